// UIMgr's opening of a mission's tip, once its event is open and its mission has a row.
#include "game/config/MissionTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionTipsView.h"
#include "game/ui/windows/UIMgr.h"

void UIMgr::ShowMissionTips(const MissionTipsData& data) {
    if (data.MissionId <= 0 || !ActivityMgr::IsMissionTipsActivityOpening(data.MissionId)) {
        if (data.MissionId > 0) ActivityMgr::DiscardClosedActivityMissionTips(data.MissionId);
        ActivityMgr::IsShowingMissionTips = false;
        return;
    }
    // A tip whose mission has no row has nothing to show: it is dropped, and the queue goes on.
    if (!MissionCFG::getVo(data.MissionId)) {
        ActivityMgr::IsShowingMissionTips = false;
        return;
    }
    const ResQueuePtr queue = ResQueueU::GetQueue();
    MissionTipsView::PreLoad(data, *queue);
    ActivityMgr::IsShowingMissionTips = true;
    ShowAlert<MissionTipsView>(
        "Prefabs_remote/UI/Mission/MissionTipsView",
        Unowned([data](Ref<MissionTipsView> view) { view->ShowTips(data); }),
        {.uiOrder = UIOrder::Alert2, .openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue, .loadFailed = [] {
             ActivityMgr::IsShowingMissionTips = false;
         }});
}
