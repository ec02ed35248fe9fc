// The door board's cells and what the finger does to them: a drag moves, swaps or merges, or drops an item into
// the store; the first tap selects an item and the second uses it; a bubble's tap opens its tip; the door answers
// at once. A visual travels with its item, count-down and all.
//
// What the later boards draw alike is their shared view (`MergeBoardView.h`). The door board keeps here what its
// rules have otherwise: its own highlight ring, paper that tears with a sound wherever a merge wore it, a top item
// that flashes only as a reward leaves it, rewards that grow as they set off, a bubble that bursts, the store and
// the deadlock's hand.
#include "engine/animation/Skeleton.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge4Icon, REQUIRED(icon), REQUIRED(pao), REQUIRED(timeObj), REQUIRED(txtTime), REQUIRED(max),
       REQUIRED(bubbleEff), REQUIRED(upStarEff));
FIELDS(Merge4Item, REQUIRED(parentTransform), REQUIRED(mergeIcon), REQUIRED(cover1), REQUIRED(cover2));
FIELDS(Merge4Repository, REQUIRED(showIcon), REQUIRED(numText), OPTIONAL(numRoot));

// --- The visual. ---

void Merge4Icon::Show(Merge4View& owner, int at) {
    Place(owner, at);
    const MergeCore::Cell& cell = owner.Board().At(at);
    const Merge4ItemVo* row = cell.token.IsEmpty() ? nullptr : Merge4ItemCFG::getVo(cell.token.id);
    node->SetActive(row != nullptr);
    StopCountDown();
    if (!popping) MergeCellMotion::EndBubblePop(pao, bubbleEff);
    if (!row) return;
    ShowPicture(owner.AtlasName(), row->Icon, cell.cover > 0,
                row->Type == MergeDoors::kReward ? std::optional<std::string_view>(row->Reward) : std::nullopt);
    ShowBubble(owner.Board().InBubble(at), cell.token.BubbleEnd().Ticks());
    max->SetActive(row->Level == 1 && row->Type != MergeDoors::kDoor);
    upStarEff->SetActive(!cell.top.empty());
}

// --- The board's side of it. ---

const Merge4ItemVo* Merge4View::ItemRow(int id) { return Merge4ItemCFG::getVo(id); }

bool Merge4View::AcceptsCellDrop(int current, int target) const {
    return doors.AcceptsDrop(current, target, GameMgr::isMerge4Guide);
}

void Merge4View::ChangeTwoItem(int current, int target) {
    const MergeDoors::DoorBoard::Merged merged =
        doors.ChangeTwoItem(current, target, GameMgr::isMerge4Guide, TimeU::DateTimeUtcNow(), random);
    // The paper tears wherever a merge wore it, beneath the merged item too.
    const Ref<Merge4Icon> dragged = ShowDrop(current, target, merged.outcome, [this](int worn) {
        Redraw(worn);
        PlayPooled(coverBreakPool, worn, 1.5f);
        AudioMgr::PlaySound("MainScene/Merge_General_paper");
    });
    if (merged.outcome.result == MergeCore::DropResult::Refused) return;
    if (merged.stageTips) {
        // Two equal items at the stage's cap, the door open: the next stage is offered.
        UIMgr::Instance()->ShowAlert<Merge4NewStageTips>(
            AlertName::Alert_Merge4NewStageTips(),
            {this, [this](Ref<Merge4NewStageTips> tips) { tips->enterNewStageAction = {this, &Merge4View::OpenDoor}; }},
            {.openAnimation = 1, .showBlackBgType = 1});
    }
    if (merged.outcome.result != MergeCore::DropResult::Merged) return RefreshAdAndRepository();
    SettleMerge(target, dragged);
    const Vec3 at = CellAt(target)->node->Position();
    if (merged.rewarded) PlayPooled(createLightPool, target, 1);
    if (merged.rewards.bubbleCell) {
        Redraw(*merged.rewards.bubbleCell);
        CreateReward(*merged.rewards.bubbleCell, at, true);
    }
    for (const auto& [cell, id] : merged.rewards.spilled) {
        Redraw(cell);
        CreateReward(cell, at);
    }
    if (const Merge4ItemVo* row = Merge4ItemCFG::getVo(merged.outcome.newId)) {
        AudioMgr::PlaySound(Format("MainScene/Prop_Merge{0}", std::max(row->Idx - 1, 0)));
        if (row->Type != MergeDoors::kMain && row->Type != MergeDoors::kBranch) ShowMaxItemGuide(target);
    }
    // A merge's first reward on the board, a new level's too: once it has landed the guide shows how it is
    // collected; the board waits. Each merge's first reward is the choice, so one kept while the key flew gives way.
    if (!merged.rewards.spilled.empty() && CanBeginGuide(MergeDoors::kCreateItemGuide)) {
        rewardGuideItem = merged.rewards.spilled[0].first;
        mask->SetActive(true);
    }
    RefreshAdAndRepository();
    if (merged.newLevel) {
        if (GuideRunning()) guideView->FinishSecondGuide();
        // The board is held while the new level is presented.
        itemCanChange = false;
        itemIsMoving = true;
        canClose = false;
        StartRoutine(OpenNewPage(target, merged.bigReward));
    }
}

// The door board's rewards grow to full size as they set off, on their way along the arc.
void Merge4View::CreateReward(int grid, Vec3 from, bool isBubble) {
    FlyIntoCell(grid, from, 0, 0.2f, 200, [this, isBubble, grid] {
        if (!isBubble) PlayPooled(createLightPool, grid, 1);
        CellAt(grid)->PlayAni(isBubble ? "rewardCreate" : "create");
        if (grid == rewardGuideItem) ShowRewardGuide();
    });
}

// A box's item drops in from the box button; its landing counts for the missions.
void Merge4View::CreateInit(int grid, Vec3 from) {
    FlyIntoCell(grid, from, 0, 0, kFallHome, [this, grid] {
        PlayPooled(createLightPool, grid, 1);
        CellAt(grid)->PlayAni("create");
        ActivityMgr::CheckMissionTips(114);
        ActivityMgr::CheckMissionTips(214);
    });
}

void Merge4View::OnCellTap(int grid) {
    StopNormalHandHint();
    timeDown = 0;
    itemIsMoving = false;
    const Ref<Merge4Item> cell = CellAt(grid);
    const MergeCore::Cell& state = Board().At(grid);
    if (!itemCanChange || mask->ActiveSelf() || state.token.IsEmpty() || state.cover >= 1) {
        SetSide(false, grid);
        if (state.cover == 1) cell->PlayAni(Board().InBubble(grid) ? "rewardClick" : "click");
        return RefreshDeadlockHandHint();
    }
    if (Board().InBubble(grid)) {
        SetSide(false, grid);
        return ShowGetTip(grid);
    }
    const bool door = MergeDoors::TypeOf(state.token.id) == MergeDoors::kDoor;
    if (!door && !Board().SaveSelectItem(grid)) {
        SetSide(true, grid);
        cell->PlayAni("click");
        return RefreshDeadlockHandHint();
    }
    const Vec3 at = cell->node->Position();
    const MergeDoors::DoorBoard::Tapped tapped = doors.SecondTap(grid, random);
    switch (tapped.act) {
    case MergeDoors::DoorBoard::Act::Click: cell->PlayAni("click"); break;
    case MergeDoors::DoorBoard::Act::Door:
        cell->PlayAni("click");
        AudioMgr::PlaySound("MainScene/DoorMerge_door_Click");
        MergeU::ShowBoardTip("2018214");
        SetSide(false, grid);
        OnClickCloseDoor(grid);
        break;
    case MergeDoors::DoorBoard::Act::TopItem:
        // The door board's top item flashes only as a reward leaves it.
        if (tapped.top.result == MergeCore::TopTap::Released) PlayPooled(createLightPool, grid, 1);
        ShowTopTap(grid, tapped.top, at);
        break;
    case MergeDoors::DoorBoard::Act::BoxOpened:
        ShowBoxOpened(grid, tapped.granted, [](FlyRewardMergeActivity& layer, const RewardConfigSet& rewards) {
            layer.ShowMerge4RewardLayer(rewards, MergeU::GetThemeNameRewardTitle(ActivityType::Merge4), "", false);
        });
        break;
    case MergeDoors::DoorBoard::Act::Collected: ShowCollected(grid, tapped.granted, at); break;
    case MergeDoors::DoorBoard::Act::Nothing: break;
    }
    RefreshAdAndRepository();
}

// --- Bubbles: their tip offers to pop one, buy it free or watch an advert for it. ---

// An advert's freeing sounds as a pop or a purchase does.
void Merge4View::OnBubbleGone(int, MergeBubbleGone how) {
    if (how == MergeBubbleGone::Advert) AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
}

// --- The store. ---

void Merge4Repository::Refresh(const MergeCore::Storage& storage, const std::string& atlas) {
    const bool any = storage.Count() >= 1;
    showIcon->node->SetActive(any);
    numText->node->SetActive(any);
    if (numRoot) numRoot->SetActive(any);
    if (!any) return;
    numText->SetTextStr(NumberU::GetHumenReadStr(storage.Count()));
    if (const Merge4ItemVo* row = Merge4ItemCFG::getVo(storage.ItemIds().front()))
        ResU::LoadSpriteFromAtlas(showIcon, atlas, row->Icon);
}

bool Merge4View::TryPutItemIntoRepository(int grid, Vec2 screen) {
    if (!repository->node->ActiveInHierarchy() || Board().At(grid).token.IsEmpty()) return false;
    if (!ContainsScreenPoint(*repository->node, screen)) return false;
    const Ref<Merge4Item> cell = CellAt(grid);
    ShowItemLight(-1, false);
    SetSide(false, grid);
    if (!doors.PutIntoStorage(grid)) return false;
    if (cell->mergeIcon) cell->SetChild(cell->mergeIcon, false);
    Redraw(grid);
    if (guideView && guideView->GetCurGuideType() == Merge4GuideAlert::kDeadlockRepositoryGuide)
        guideView->FinishDeadlockRepositoryGuide();
    RefreshAdAndRepository();
    return true;
}

void Merge4View::OnClickRepository() {
    StopNormalHandHint();
    if (GameMgr::isMerge4Guide && guideView && guideView->GetCurGuideType() == Merge4GuideAlert::kRepositoryGuide) {
        guideView->FinishRepositoryGuide();
        UpdateMultipleBtn();
    }
    const MergeDoors::DoorBoard::TakenOut out = doors.OnClickRepository(random);
    if (out.noRoom) return MergeU::ShowBoardTip("2018016");
    if (out.cell >= 0) {
        Redraw(out.cell);
        CreateReward(out.cell, repository->node->Position());
    }
    RefreshAdAndRepository();
}

// The store shows while it holds an item, and empty on a deadlocked board; the advert button takes its place
// otherwise, fading in a second later when it comes back.
void Merge4View::RefreshAdAndRepository() {
    if (!opened || IsDestroyed()) return;
    const bool adWasShown = adRoot->ActiveSelf();
    const bool store = doors.StorageShown();
    repository->node->SetActive(store);
    adRoot->SetActive(!store);
    if (store) repository->Refresh(doors.Storage(), AtlasName());
    if (!store) RefreshAdBtn();
    if (!store && !adWasShown) {
        adRoot->SetActive(false);
        DelayedCall(1, {this, [this] {
                            if (doors.StorageShown()) return;
                            adRoot->SetActive(true);
                            const Ref<CanvasGroup> group = adRoot->GetOrAddComponent<CanvasGroup>();
                            group->SetAlpha(0);
                            Tween::Fade(group, 1, 0.3f);
                        }});
    }
    UpdateHandbookNum();
    TryShowDeadlockRepositoryGuide();
    RefreshDeadlockHandHint();
}

// On a deadlock the hand drags the first free item into the empty store, again and again, until the board moves;
// only once the store's own guide has shown how.
void Merge4View::RefreshDeadlockHandHint() {
    const bool due = opened && !IsDestroyed() && !itemIsMoving && !isInGuide && !GameMgr::isMerge4Guide &&
                     !MergeDoors::IsShowGuideState(MergeDoors::kDeadlockRepositoryGuide) &&
                     doors.Storage().Count() < 1 && repository->node->ActiveInHierarchy() && doors.IsDeadlock();
    const int item = due ? doors.DeadlockGuideItem() : -1;
    if (item < 0) return StopDeadlockHandHint();
    if (activeHandHint == HandHint::Deadlock && deadlockGuideItem == item) return;
    StopNormalHandHint();
    StopDeadlockHandHint();
    deadlockGuideItem = item;
    activeHandHint = HandHint::Deadlock;
    const Vec3 from = CellAt(item)->node->Position();
    const Vec3 to = repository->node->Position();
    hand->SetActive(true);
    hand->SetPosition(from);
    hand->SetLocalScale(Vec3(1));
    if (handSkeleton) handSkeleton->Play("point", true);
    deadlockHandMove = Tween::Sequence()
                           .AppendInterval(0.2f)
                           .Append(Tween::Move(hand, to, 0.8f).SetEase(Ease::InOutSine))
                           .AppendInterval(0.2f)
                           .AppendCallback({this, [this, from] { hand->SetPosition(from); }})
                           .SetLoops(-1)
                           .SetTarget(hand);
}

void Merge4View::StopDeadlockHandHint() {
    deadlockHandMove.Kill();
    deadlockGuideItem = -1;
    if (activeHandHint != HandHint::Deadlock) return;
    activeHandHint = HandHint::None;
    Tween::KillAll(hand);
    if (handSkeleton) {
        handSkeleton->ClearTracks();
        handSkeleton->SetToSetupPose();
    }
    hand->SetActive(false);
}
