#include "game/events/merge/gen5/Merge5Windows.h"

#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/events/ActivityMgr.h"
#include "game/rewards/RewardConfig.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge5StageCell, REQUIRED(stageText), REQUIRED(needText), REQUIRED(rewardsRoot), REQUIRED(rewardPrefab),
       REQUIRED(doneObj), REQUIRED(currentObj));
FIELDS(Merge5StageAlert, REQUIRED(list), REQUIRED(cellPrefab), HANDLER(OnClose));

// --- The stages. ---

void Merge5StageAlert::Open() {
    UIMgr::Instance()->ShowAlert<Merge5StageAlert>(AlertName::Alert_Merge5Stage(),
                                                   Unowned([](Ref<Merge5StageAlert> window) {
                                                       if (window) window->Build();
                                                   }),
                                                   {.openAnimation = 1, .showBlackBgType = 1});
}

void Merge5StageAlert::Build() {
    cellPrefab->node->SetActive(false);
    const int current = ActivityMgr::GetMerge5CurStage();
    for (const Merge5StageRewardVo& row : Merge5StageRewardCFG::Rows()) {
        const Ref<Merge5StageCell> cell = Instantiate(cellPrefab, list);
        cell->node->SetActive(true);
        cell->stageText->SetTextStr(std::to_string(row.Id));
        cell->needText->SetTextStr(std::to_string(row.NeedProgress));
        cell->rewardPrefab->node->SetActive(false);
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(row.Rewards).rewardConfigList) {
            const Ref<OneRewardTip> view = Instantiate(cell->rewardPrefab, cell->rewardsRoot);
            view->node->SetActive(true);
            view->Init(reward);
        }
        cell->doneObj->SetActive(ActivityMgr::IsMerge5CompleteThisStage(row.Id));
        cell->currentObj->SetActive(row.Id == current && !ActivityMgr::IsMerge5CompleteThisStage(row.Id));
    }
}

void Merge5StageAlert::OnClose() { OnCloseBtn(); }
