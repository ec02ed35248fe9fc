// The farm's cells and what the finger does to them: a drag moves, swaps or merges; the first tap selects an item
// and the second uses it; a bubble's tap opens its tip. A visual travels with its item, count-down and all.
//
// What the later boards draw alike is their shared view (`MergeBoardView.h`). The farm keeps here what its rules
// have otherwise: its soil falls away without a sound beneath the merged item, its top item flashes as it gives
// (and as it would give but for the items it stores), its opened box shows in a window titled with its theme, and
// its producers' items fall in rather than jump.
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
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
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge3Icon, REQUIRED(icon), REQUIRED(pao), REQUIRED(timeObj), REQUIRED(txtTime), REQUIRED(max),
       REQUIRED(upStarEff), OPTIONAL(bubbleEff));
FIELDS(Merge3Item, REQUIRED(parentTransform), REQUIRED(mergeIcon), REQUIRED(cover1), REQUIRED(cover2));

// --- The visual. ---

void Merge3Icon::Show(Merge3View& owner, int at) {
    Place(owner, at);
    const MergeCore::Cell& cell = owner.Board().At(at);
    const Merge3ItemVo* row = cell.token.IsEmpty() ? nullptr : Merge3ItemCFG::getVo(cell.token.id);
    node->SetActive(row != nullptr);
    StopCountDown();
    if (!row) return;
    ShowPicture(owner.AtlasName(), row->Icon, cell.cover > 0,
                row->Type == MergeFarm::kPrize ? std::optional<std::string_view>(row->Reward) : std::nullopt);
    ShowBubble(owner.Board().InBubble(at), cell.token.BubbleEnd().Ticks());
    max->SetActive(row->Level == 1);
    upStarEff->SetActive(!cell.stored.empty());
}

// --- The board's side of it. ---

const Merge3ItemVo* Merge3View::ItemRow(int id) { return Merge3ItemCFG::getVo(id); }

void Merge3View::ChangeTwoItem(int current, int target) {
    const MergeFarm::Farm::Merged merged = farm->ChangeTwoItem(current, target, TimeU::DateTimeUtcNow(), random);
    // The soil falls away where a merge wore it; beneath the merged item it goes without a sound.
    const Ref<Merge3Icon> dragged = ShowDrop(current, target, merged.outcome, [this, target](int worn) {
        Redraw(worn);
        PlayPooled(coverBreakPool, worn, 1.5f);
        if (worn != target) AudioMgr::PlaySound("MainScene/Farm_soil_disappears");
    });
    if (merged.outcome.result != MergeCore::DropResult::Merged) return;
    SettleMerge(target, dragged);
    if (merged.rewarded) PlayPooled(lightPool, target, 1);
    const Vec3 at = CellAt(target)->node->Position();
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
    FlyIntoCell(grid, from, 0, 0, 200, [this, isBubble, grid] {
        if (isBubble) {
            Board().BubbleLanded();
        } else {
            PlayPooled(createLightPool, grid, 1);
        }
        CellAt(grid)->PlayAni(isBubble ? "rewardCreate" : "create");
        if (grid == rewardGuideItem) ShowRewardGuide();
    });
}

// A harvested or shorn item falls from where it grew; its landing counts for the missions.
void Merge3View::CreateInit(int grid, Vec3 from, float startScale) {
    const std::optional<float> t = FlyIntoCell(grid, from, startScale, 0, kFallHome, [this, grid] {
        PlayPooled(createLightPool, grid, 1);
        CellAt(grid)->PlayAni("create");
    });
    if (!t) return;
    DelayedCall(*t, Unowned([] {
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
    if (!itemCanChange || state.token.IsEmpty() || state.cover >= 1 || state.underCloud || UnderOpeningCloud(grid)) {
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
        // The farm's top item flashes as it gives, and as it would give but for the items it stores.
        if (tapped.top.result != MergeCore::TopTap::NoFreeCell && tapped.top.result != MergeCore::TopTap::StoredFirst)
            PlayPooled(lightPool, grid, 1);
        ShowTopTap(grid, tapped.top, at);
        UpdateHandbookNum();
        return;
    case MergeFarm::Farm::Act::BoxOpened:
        // The farm's reward window bears the theme's title.
        return ShowBoxOpened(grid, tapped.granted, [](FlyRewardMergeActivity& layer, const RewardConfigSet& rewards) {
            layer.ShowMerge3RewardLayer(rewards, MergeU::GetThemeNameRewardTitle(ActivityType::Merge3), "", false);
        });
    case MergeFarm::Farm::Act::Collected: return ShowCollected(grid, tapped.granted, at);
    case MergeFarm::Farm::Act::Nothing: return;
    }
}

// --- Bubbles: their tip offers to pop one or buy it free. ---
