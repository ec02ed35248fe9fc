/*
 * Shows the digging event's stages in a window, one row a stage with its needed progress and
 * rewards. Open asks for the window and calls Build once it has come; Build then clones a row for
 * each listed stage and lets the row fill itself from ActivityMgr. The scroll position is held
 * below a ceiling both when the list opens and after a drag.
 */
#include "game/events/merge/gen5/Merge5Windows.h"

#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/AlertName.h"
#include "game/core/NumberU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge5StageCell, REQUIRED(stageText), REQUIRED(needText), REQUIRED(rewardsRoot), REQUIRED(rewardPrefab),
       REQUIRED(doneObj), REQUIRED(doneBg), REQUIRED(currentObj));
FIELDS(Merge5StageAlert, REQUIRED(list), REQUIRED(cellPrefab), REQUIRED(lastStageRow), REQUIRED(extraProgress),
       REQUIRED(scroll), HANDLER(OnClose), HANDLER(OnEndDrag));

// --- The stages. ---

void Merge5StageAlert::Open() {
    UIMgr::Instance()->ShowAlert<Merge5StageAlert>(AlertName::Alert_Merge5Stage(),
                                                   Unowned([](Ref<Merge5StageAlert> window) {
                                                       // The window may come back null, and then there is
                                                       // nothing to build.
                                                       if (window) window->Build();
                                                   }),
                                                   {.openAnimation = 1, .showBlackBgType = 1});
}

void Merge5StageCell::Init(int stage, bool allDone) {
    const Merge5StageRewardVo* row = ActivityMgr::GetMerge5StageRewardVo(stage);
    // A stage without a table row hides its cell and leaves the rest unfilled.
    node->SetActive(row != nullptr);
    if (!row) return;
    const bool done = ActivityMgr::IsMerge5CompleteThisStage(stage);
    stageText->SetTextStr(NumberU::GetPlainStr(stage));
    stageText->SetDefaultOutlineColorType(done ? LabelColorType::Outline1_ButtonTextOutline_Green
                                               : LabelColorType::Outline43_Purple7);
    needText->SetTextStr(NumberU::GetHumenReadStr(row->NeedProgress));
    doneObj->SetActive(done);
    doneBg->SetActive(done);
    // With all stages done no row is marked as current, whatever stage number ActivityMgr still
    // gives.
    currentObj->SetActive(!allDone && stage == ActivityMgr::GetMerge5CurStage());
    // The prefab is a hidden template and its clones are switched on one by one. Init adds clones
    // and removes none, so a cell is meant to be filled once.
    rewardPrefab->node->SetActive(false);
    for (const RewardConfig& reward : RewardConfigSet::ParseStr(row->Rewards).rewardConfigList) {
        const Ref<OneRewardTip> view = Instantiate(rewardPrefab, rewardsRoot);
        view->node->SetActive(true);
        view->Init(reward);
        // Coins show as a heap.
        if (reward.itemId == int(ItemId::GoldCoin) && view->rewardIcon)
            ResU::LoadSpriteFromAtlas(view->rewardIcon, "Common_Icon", "Icon_CoinMore");
    }
}

void Merge5StageAlert::Build() {
    cellPrefab->node->SetActive(false);
    const int last = ActivityMgr::GetMerge5MaxStage();
    const bool allDone = ActivityMgr::IsMerge5CompleteAllStage();
    // While the last stage is still to win it stands on its own above the list.
    lastStageRow->node->SetActive(!allDone);
    extraProgress->SetActive(!allDone);
    if (!allDone) lastStageRow->Init(last, false);
    // Counting down puts the highest stage on top. With 10 stages the list runs from 9 to 1 while
    // the tenth has its own row, and from 10 to 1 once all are done.
    for (int stage = allDone ? last : last - 1; stage >= 1; --stage) {
        const Ref<Merge5StageCell> cell = Instantiate(cellPrefab, list);
        cell->Init(stage, allDone);
    }
    // The list, highest stage on top, opens at the stage being filled: 0 is its bottom, stage 1.
    const float at = last > 0 ? float(ActivityMgr::GetMerge5CurStage() - 1) / float(last) : 0;
    // With 10 stages, stage 4 gives 3 / 10 = 0.3, while stage 8 gives 0.7 and is held at 0.65.
    scroll->SetVerticalNormalizedPosition(std::min(at, kHighestScroll));
}

void Merge5StageAlert::OnEndDrag() {
    const float at = scroll->VerticalNormalizedPosition();
    // At or below the ceiling the list stays where the drag left it.
    if (at <= kHighestScroll) return;
    // The tween starts from the present position, so the list glides back without a jump.
    Tween::Float(at, kHighestScroll, 0.3f, {scroll, [s = scroll](float v) { s->SetVerticalNormalizedPosition(v); }})
        .SetTarget(scroll);
}

void Merge5StageAlert::OnClose() { OnCloseBtn(); }
