// The digging board's cells and what the finger does to them: a tap on a mine digs it; a drag moves, swaps or
// merges; the first tap selects an item and the second uses it; a bubble's tap opens its tip. A visual travels
// with its item, count-down and all.
//
// What the later boards draw alike is their shared view (`MergeBoardView.h`). The digging board keeps here what
// its rules have otherwise: the mines and their hit points, earth beneath the merged item that breaks as a single
// layer, rewards that jump as high as their way asks and fly on to the handbook, the gems, and a tap whose failure
// is reported with the step it reached.
#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge5Icon, REQUIRED(icon), REQUIRED(pao), REQUIRED(timeObj), REQUIRED(txtTime), REQUIRED(max),
       REQUIRED(upStarEff), OPTIONAL(bubbleEff), REQUIRED(hpRoots), REQUIRED(hpPips1), REQUIRED(hpPips2),
       REQUIRED(hpPips3), OPTIONAL(iconShadowImg), OPTIONAL(flyTrailBind));
FIELDS(Merge5Item, REQUIRED(parentTransform), REQUIRED(mergeIcon), REQUIRED(cover1), REQUIRED(cover2), REQUIRED(tile));

// --- The visual. ---

void Merge5Icon::FlyToTargetPosWithShadow(Vec3 target, float duration, float arcHeight, Callback<> onComplete,
                                          std::string setId, bool needAutoFitTime) {
    icon->node->SetLocalScale(Vec3(1));
    icon->node->SetLocalPosition(Vec3(0));
    if (iconShadowImg) {
        iconShadowImg->SetSprite(icon->GetSprite());
        iconShadowImg->node->SetLocalPosition(Vec3(0));
        iconShadowImg->node->SetActive(true);
    }
    if (flyTrailBind) flyTrailBind->SetActive(true);
    const Ref<Merge5Icon> self(this);
    FlyAnimU::PlayArcFlyWithShadow(node, iconShadowImg ? iconShadowImg->node : Ref<Node>(), icon->node,
                                   node->Position(), target, duration,
                                   {.arcHeight = arcHeight,
                                    .onComplete = {this,
                                                   [self, onComplete] {
                                                       self->EndFlight();
                                                       if (onComplete) onComplete();
                                                   }},
                                    .setId = std::move(setId),
                                    .needAutoFitTime = needAutoFitTime,
                                    .shadowOffset = Vec3(0)});
}

void Merge5Icon::EndFlight() {
    if (iconShadowImg) iconShadowImg->node->SetActive(false);
    if (flyTrailBind) flyTrailBind->SetActive(false);
}

void Merge5Icon::Show(Merge5View& owner, const MergeCore::Cell& cell, int at) {
    EndFlight();
    Place(owner, at);
    const Merge5ItemVo* row = cell.token.IsEmpty() ? nullptr : Merge5ItemCFG::getVo(cell.token.id);
    node->SetActive(row != nullptr);
    StopCountDown();
    if (!row) return;
    ShowPicture(owner.AtlasName(), row->Icon, cell.cover > 0);
    const bool mine = MergeDig::IsMineType(row->Type);
    ShowBubble(at >= 0 && owner.Board().InBubble(at), cell.token.BubbleEnd().Ticks());
    max->SetActive(!mine && row->Level == 1);
    upStarEff->SetActive(!cell.stored.empty());
    HideHp();
    if (mine) ShowHp(MergeDig::MineHp(cell.token.id), MergeDig::MineMaxHp(cell.token.id));
}

void Merge5Icon::ShowHp(int cur, int max) {
    const int hits = max - cur;
    if (hits < 1 || hpRoots.empty()) return;
    hpRoots[size_t(std::clamp(max - 1, 0, int(hpRoots.size()) - 1))]->SetActive(true);
    const std::vector<Ref<Node>>* pips = max == 1 ? &hpPips1 : max == 2 ? &hpPips2 : max == 3 ? &hpPips3 : nullptr;
    if (!pips) return;
    for (int i = 0; i < std::min(hits, int(pips->size())); ++i) (*pips)[size_t(i)]->SetActive(true);
}

void Merge5Icon::HideHp() {
    for (const Ref<Node>& root : hpRoots) root->SetActive(false);
    for (const std::vector<Ref<Node>>* pips : {&hpPips1, &hpPips2, &hpPips3})
        for (const Ref<Node>& pip : *pips) pip->SetActive(false);
}

void Merge5Icon::ShowHpInDigAnim(int id, bool digging) {
    if (!digging && id == 0) return;
    int max = 0;
    for (int k = 0; k < int(hpRoots.size()); ++k)
        if (hpRoots[size_t(k)]->ActiveSelf()) max = k + 1;
    HideHp();
    ShowHp(MergeDig::MineHp(id), max);
}

// --- The cell. ---

void Merge5Item::SetTile(bool light) {
    if (const Ref<Image> image = tile->GetComponent<Image>())
        image->SetColor(light ? Color(1, 1, 1, 1) : Merge5Icon::kCovered);
}

// --- The board's side of it. ---

const Merge5ItemVo* Merge5View::ItemRow(int id) { return Merge5ItemCFG::getVo(id); }

void Merge5View::Redraw(int grid, int slot) { DrawCell(slot, Board().At(grid), grid); }

void Merge5View::DrawCell(int slot, const MergeCore::Cell& cell, int grid) {
    const Ref<Merge5Item> item = CellAt(slot);
    item->node->SetActive(true);
    item->cover1->SetActive(cell.cover == 1);
    item->cover2->SetActive(cell.cover >= 2);
    if (item->mergeIcon) item->mergeIcon->Show(*this, cell, grid);
}

void Merge5View::ChangeTwoItem(int current, int target) {
    const MergeDig::Dig::Merged merged = dig->ChangeTwoItem(current, target, TimeU::DateTimeUtcNow(), random);
    // The earth breaks where a merge wore it, with its sound: beneath the merged item its only layer, beside it a
    // thick one.
    const Ref<Merge5Icon> dragged = ShowDrop(current, target, merged.outcome, [this, target](int worn) {
        Redraw(worn);
        PlayPooled(worn == target ? halfCoverBreakPool : coverBreakPool, worn, 1.5f);
        PlayBreakSound();
    });
    if (merged.outcome.result != MergeCore::DropResult::Merged) return;
    SettleMerge(target, dragged);
    const Vec3 at = CellAt(target)->node->Position();
    if (merged.rewards.bubbleCell) CreateReward(*merged.rewards.bubbleCell, at, 200, true);
    for (const auto& [cell, id] : merged.rewards.spilled) {
        Redraw(cell);
        CreateReward(cell, at);
    }
    // A merge's first reward, once a player, shows how it is collected once it has landed; the board waits for it.
    if (!merged.rewards.spilled.empty() && rewardGuideItem < 0 && !GameMgr::isMerge5Guide &&
        IsShowGuideState(Merge5GuideAlert::kCreateItemGuide)) {
        rewardGuideItem = merged.rewards.spilled.front().first;
        mask->SetActive(true);
    }
    if (merged.newInHandbook) PlayFlyToHandbookAnim(merged.outcome.newId, at, true);
    if (merged.topItem && merged.type != MergeDig::kMain) ShowMaxItemGuide(target);
    if (const Merge5ItemVo* row = Merge5ItemCFG::getVo(merged.outcome.newId))
        AudioMgr::PlaySound(Format("MainScene/Prop_Merge{0}", std::clamp(row->Idx - 1, 0, 9)));
    UpdateHandbookNum();
    if (merged.newLevel) {
        ReportPassCompleteEvent();
        RefreshPassEntry();
        if (GameMgr::isMerge5Guide && guideView) guideView->FinishThirdGuide();
        TryTriggerMergePassGuideIfNeeded(merged.previousLevel);
    }
}

// The cell already holds the item; its visual is raised above the board while it comes.
void Merge5View::CreateReward(int grid, Vec3 from, float jumpHeight, bool isBubble) {
    FlyIn(grid, Board().At(grid).token.id, from, jumpHeight, isBubble);
}

void Merge5View::FlyIn(int slot, int id, Vec3 from, float jumpHeight, bool isBubble) {
    // What the rules found for the first time waits to fly to the handbook until it has landed.
    for (const int found : dig->TakeNewlyFound()) waitFlyToHandbookItemIds.push_back(found);
    // A low jump is quicker: 0.6 s for a jump of 200, in proportion, and the way's share on top. The item grows to its
    // size as it sets off, as the door board's do.
    FlyIntoCell(slot, from, 0, 0.2f, jumpHeight, [this, isBubble, slot, id] {
        if (isBubble) {
            Board().BubbleLanded();
        } else {
            PlayPooled(createLightPool, slot, 1);
            PlayFlyToHandbookAnim(id, CellAt(slot)->node->Position(), false);
        }
        CellAt(slot)->PlayAni(isBubble ? "rewardCreate" : "create");
        if (!isBubble && slot == rewardGuideItem) ShowRewardGuide();
    });
}

// A tap whose handling fails is reported with the last step it passed and the cell's item, and goes no further.
void Merge5View::OnCellTap(int grid) {
    int step = CrashU::LineNum(__LINE__);
    try {
        TapCell(grid, step);
    } catch (const std::exception& error) {
        const int id = grid >= 0 && grid < Board().Size() ? Board().At(grid).token.id : 0;
        FirebaseMgr::LogException(Format("Merge5Item.OnClick 崩溃行数:{0},id:{1} {2}", step, id, error.what()));
        DebugEx::LogError(error);
    }
}

void Merge5View::TapCell(int grid, int& step) {
    // The tutorial's second step takes the mine's tap alone; its other steps leave taps to its window.
    if (GameMgr::isMerge5Guide && !(guideView && guideView->GuideType() == Merge5GuideAlert::kNormalGuide &&
                                    guideView->GuideStep() == 2 && grid == Merge5GuideAlert::kMineCell))
        return;
    step = CrashU::LineNum(__LINE__);
    hand->SetActive(false);
    timeDown = 0;
    itemIsMoving = false;
    if (isMapMoving) return;
    const Ref<Merge5Item> cell = CellAt(grid);
    const MergeCore::Cell& state = Board().At(grid);
    const bool bubble = Board().InBubble(grid);
    step = CrashU::LineNum(__LINE__);
    if (!itemCanChange || state.token.IsEmpty() || state.cover >= 1) {
        SetSide(false, grid);
        if (state.cover == 1) cell->PlayAni(bubble ? "rewardClick" : "click");
        if (state.cover >= 2) MergeU::ShowBoardTip("2018258");
        return;
    }
    step = CrashU::LineNum(__LINE__);
    if (bubble) {
        cell->PlayAni("rewardClick");
        SetSide(false, grid);
        return ShowGetTip(grid);
    }
    step = CrashU::LineNum(__LINE__);
    const std::optional<MergeCore::ItemFacts> facts = Board().Facts(grid);
    const bool mine = facts && MergeDig::IsMineType(facts->type);
    if (mine && !cell->isDigging && !cell->waitBreakCover) {
        SetSide(true, grid);
        return DigMine(grid);
    }
    step = CrashU::LineNum(__LINE__);
    if (!Board().SaveSelectItem(grid)) {
        SetSide(true, grid);
        return cell->PlayAni("click");
    }
    // A mine being dug, or waiting for its neighbour's cover to break, is only selected.
    if (mine) return;
    step = CrashU::LineNum(__LINE__);
    const Vec3 at = cell->node->Position();
    const MergeDig::Dig::Tapped tapped = dig->SecondTap(grid, random);
    step = CrashU::LineNum(__LINE__);
    switch (tapped.act) {
    case MergeDig::Dig::Act::Click: return cell->PlayAni("click");
    case MergeDig::Dig::Act::TopItem:
        ShowTopTap(grid, tapped.top, at);
        UpdateHandbookNum();
        return;
    case MergeDig::Dig::Act::BoxOpened:
        // The digging board's boxes open in its own reward layer.
        return ShowBoxOpened(grid, tapped.granted, [](FlyRewardMergeActivity& layer, const RewardConfigSet& rewards) {
            layer.ShowMerge5RewardLayer(rewards, MergeU::GetThemeNameRewardTitle(ActivityType::Merge5), "", false);
        });
    case MergeDig::Dig::Act::Collected: return ShowCollected(grid, tapped.granted, at);
    case MergeDig::Dig::Act::Gem:
        SetSide(false, grid);
        if (!tapped.gem.collected) return;
        // The gem left its cell in the record; its visual breaks into pieces that fly to the stage box.
        StartRoutine(FlyGem(grid, tapped.gem));
        return;
    case MergeDig::Dig::Act::Nothing: return;
    }
}

// --- Bubbles: their tip offers to pop one, buy it free or watch an advert. ---
