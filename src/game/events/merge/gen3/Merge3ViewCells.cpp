// The farm's cells and what the finger does to them: a drag moves, swaps or merges; the first tap selects an item
// and the second uses it; a bubble's tap opens its tip. A visual travels with its item, count-down and all.
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen3/Merge3GuideAlert.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge3Icon, REQUIRED(icon), REQUIRED(pao), REQUIRED(timeObj), REQUIRED(txtTime), REQUIRED(max),
       REQUIRED(upStarEff));
FIELDS(Merge3Item, REQUIRED(parentTransform), REQUIRED(mergeIcon), REQUIRED(cover1), REQUIRED(cover2));

namespace {

constexpr float kMergeGlide = 0.067f;
const Color kCovered{0.7f, 0.7f, 0.7f, 1};

}

// --- The visual. ---

void Merge3Icon::Show(Merge3View& owner, int at) {
    Place(owner, at);
    const MergeCore::Cell& cell = owner.Board().At(at);
    const Merge3ItemVo* row = cell.token.IsEmpty() ? nullptr : Merge3ItemCFG::getVo(cell.token.id);
    node->SetActive(row != nullptr);
    StopCountDown();
    if (!row) return;
    if (row->Type == MergeFarm::kPrize) {
        // A prize wears the picture of what it grants.
        if (const std::optional<RewardConfig> reward = RewardConfig::ParseStr(row->Reward, true))
            ResU::LoadSpriteFromPath(
                icon, ResU::GetLoadItemIdSpritePath(reward->itemId, reward->rewardCount, 0, ActivityType::None));
    } else {
        ResU::LoadSpriteFromAtlas(icon, owner.AtlasName(), row->Icon);
    }
    icon->SetColor(cell.cover > 0 ? kCovered : Color(1, 1, 1, 1));
    ShowBubble(owner.Board().InBubble(at), cell.token.BubbleEnd().Ticks());
    max->SetActive(row->Level == 1);
    upStarEff->SetActive(!cell.stored.empty());
}

// --- The board's side of it. ---

const Merge3ItemVo* Merge3View::ItemRow(int id) { return Merge3ItemCFG::getVo(id); }

void Merge3View::Redraw(int grid) {
    const Ref<Merge3Item> cell = CellAt(grid);
    const int cover = Board().At(grid).cover;
    cell->cover1->SetActive(cover == 1);
    cell->cover2->SetActive(cover >= 2);
    if (cell->mergeIcon) cell->mergeIcon->Show(*this, grid);
}

void Merge3View::ShowItemLight(int target, bool on) {
    MergeCellMotion::Highlight(light, on && target >= 0 ? CellAt(target)->node : nullptr);
}

void Merge3View::SetSide(bool isOpen, int grid) {
    side->SetActive(isOpen);
    if (isOpen)
        MergeCellMotion::Frame(side, CellAt(grid)->node);
    else
        Board().ClearSelection();
}

void Merge3View::ChangeTwoItem(int current, int target) {
    const Ref<Merge3Item> from = CellAt(current);
    const Ref<Merge3Item> to = CellAt(target);
    const MergeFarm::Farm::Merged merged = farm->ChangeTwoItem(current, target, TimeU::DateTimeUtcNow(), random);
    if (merged.outcome.result == MergeCore::DropResult::Refused) return from->SetChild(from->mergeIcon, true);
    // The dragged visual goes with its item to the target; the target's old one takes the source's place.
    const Ref<Merge3Icon> dragged = from->mergeIcon;
    const Ref<Merge3Icon> other = to->mergeIcon;
    to->SetChild(dragged, true);
    from->SetChild(other, merged.outcome.result != MergeCore::DropResult::Merged);
    SetSide(true, target);
    Redraw(current);
    Redraw(target);
    for (const int worn : merged.outcome.coversWornAway) {
        Redraw(worn);
        PlayPooled(coverBreakPool, worn, 1.5f);
        if (worn != target) AudioMgr::PlaySound("MainScene/Farm_soil_disappears");
    }
    if (merged.outcome.result != MergeCore::DropResult::Merged) return;
    to->PlayAni("add");
    Tween::LocalMove(dragged->node, Vec3(0), kMergeGlide);
    if (merged.rewarded) PlayPooled(lightPool, target, 1);
    const Vec3 at = to->node->Position();
    if (merged.rewards.bubbleCell) CreateReward(*merged.rewards.bubbleCell, at, true);
    for (const auto& [cell, id] : merged.rewards.spilled) {
        Redraw(cell);
        CreateReward(cell, at);
    }
    if (const Merge3ItemVo* row = Merge3ItemCFG::getVo(merged.outcome.newId)) {
        AudioMgr::PlaySound(Format("MainScene/Prop_Merge{0}", std::max(row->Idx - 1, 0)));
        if (row->Type != MergeFarm::kMain && row->Type != MergeFarm::kWool) ShowMaxItemGuide(target);
    }
    // A merge's first reward on the board: once it has landed the guide shows how it is collected; the board waits.
    if (!merged.rewards.spilled.empty() && IsShowGuideState(2) && rewardGuideItem < 0) {
        rewardGuideItem = merged.rewards.spilled[0].first;
        StopPlayerAutoMerge(false);
        mask->SetActive(true);
    }
    UpdateHandbookNum();
    if (merged.newLevel) {
        if (GameMgr::isMerge3Guide && guideView) guideView->FinishSecondGuide();
        AbortRemainingAutoMergeFlies();
        StartRoutine(OpenNewPage(target, merged.outcome.newId, merged.bigReward));
    }
}

void Merge3View::CreateReward(int grid, Vec3 from, bool isBubble) {
    const Ref<Merge3Icon> visual = CellAt(grid)->mergeIcon;
    if (!visual) return;
    const Ref<Canvas> above = CellAt(grid)->RaiseForFlight(from);
    visual->node->SetLocalScale(Vec3(0));
    const float d = MergeCellMotion::ArcHome(visual->node);
    DelayedCall(d, {this, [this, above, isBubble, grid] {
                        if (above) above->SetOverrideSorting(false);
                        if (isBubble) {
                            Board().BubbleLanded();
                        } else {
                            PlayPooled(createLightPool, grid, 1);
                        }
                        CellAt(grid)->PlayAni(isBubble ? "rewardCreate" : "create");
                        if (grid == rewardGuideItem) ShowRewardGuide();
                    }});
}

// A harvested or shorn item falls from where it grew; its landing counts for the missions.
void Merge3View::CreateInit(int grid, Vec3 from, float startScale) {
    const Ref<Merge3Icon> visual = CellAt(grid)->mergeIcon;
    if (!visual) return;
    const Ref<Canvas> above = CellAt(grid)->RaiseForFlight(from);
    visual->node->SetLocalScale(Vec3(startScale));
    const float t = MergeCellMotion::FallHome(visual->node);
    DelayedCall(t, {this, [this, above, grid] {
                        if (above) above->SetOverrideSorting(false);
                        PlayPooled(createLightPool, grid, 1);
                        CellAt(grid)->PlayAni("create");
                    }});
    DelayedCall(t, Unowned([] {
                    ActivityMgr::CheckMissionTips(113);
                    ActivityMgr::CheckMissionTips(213);
                }));
}

void Merge3View::OnCellTap(int grid) {
    hand->SetActive(false);
    timeDown = 0;
    itemIsMoving = false;
    const Ref<Merge3Item> cell = CellAt(grid);
    const MergeCore::Cell& state = Board().At(grid);
    if (!itemCanChange || state.token.IsEmpty() || state.cover >= 1 || state.underCloud) {
        SetSide(false, grid);
        if (state.cover == 1) cell->PlayAni(Board().InBubble(grid) ? "rewardClick" : "click");
        return;
    }
    if (Board().InBubble(grid)) {
        SetSide(false, grid);
        return ShowGetTip(grid);
    }
    if (!Board().SaveSelectItem(grid)) {
        SetSide(true, grid);
        return cell->PlayAni("click");
    }
    const Vec3 at = cell->node->Position();
    const MergeFarm::Farm::Tapped tapped = farm->SecondTap(grid, random);
    switch (tapped.act) {
    case MergeFarm::Farm::Act::Click: return cell->PlayAni("click");
    case MergeFarm::Farm::Act::Seed: return OnClickSeed(grid);
    case MergeFarm::Farm::Act::Food: return OnClickFood(grid);
    case MergeFarm::Farm::Act::TopItem:
        if (tapped.top.result == MergeCore::TopTap::NoFreeCell) MergeU::ShowBoardTip("2018016");
        if (tapped.top.result != MergeCore::TopTap::NoFreeCell && tapped.top.result != MergeCore::TopTap::StoredFirst)
            PlayPooled(lightPool, grid, 1);
        if (tapped.top.result == MergeCore::TopTap::Released) {
            AudioMgr::PlaySound("MainScene/Prop_Get");
            Redraw(tapped.top.cell);
            CreateReward(tapped.top.cell, at);
        }
        Redraw(grid);
        if (tapped.top.removed) SetSide(false, grid);
        UpdateHandbookNum();
        return;
    case MergeFarm::Farm::Act::BoxOpened: {
        // An opened box shows what it held in the farm's reward window.
        AudioMgr::PlaySound("MainScene/Collect");
        Redraw(grid);
        SetSide(false, grid);
        ObserverMgr::notifyObserver("Coin_ShowChange");
        const RewardConfigSet rewards = tapped.granted;
        if (rewards.Count() > 0)
            if (const Ref<UIMgr> ui = UIMgr::Instance())
                ui->ShowAlert<FlyRewardMergeActivity>(
                    std::string(FlyRewardMergeActivity::kKey), Unowned([rewards](Ref<FlyRewardMergeActivity> layer) {
                        if (layer)
                            layer->ShowMerge3RewardLayer(rewards, MergeU::GetThemeNameRewardTitle(ActivityType::Merge3),
                                                         "", false);
                    }),
                    {.openAnimation = 0, .showBlackBgType = 1});
        return;
    }
    case MergeFarm::Farm::Act::Collected: {
        // A coin or a prize pops out of its cell as it is collected; the board plays on.
        const RewardConfigSet rewards = tapped.granted;
        if (rewards.Count() > 0) RewardU::PopUpRewards3(rewards, node, at, 50, 100, 0);
        AudioMgr::PlaySound("MainScene/Collect");
        Redraw(grid);
        SetSide(false, grid);
        ObserverMgr::notifyObserver("Coin_ShowChange");
        return;
    }
    case MergeFarm::Farm::Act::Nothing: return;
    }
}

// --- Bubbles: their tip offers to pop one or buy it free. ---
