// The console's board without moves for the door board: every cell filled with items that cannot pair, so that the
// empty store and its hint can be tried at once.
#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/merge/gen4/Merge4Doors.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

// The stage the player's board has now, by the level and the door waiting, without changing the record.
int DebugStage(const ActivityData& data) {
    const int level = data.Merge4ShowLevel;
    const int rows = MergeDoors::StageCount();
    if (data.Merge4NeedOpenDoor)
        for (const Merge4StageVo& row : Merge4StageCFG::Rows())
            if (row.UnlockLevel == level) return std::clamp(row.Id - 1, 1, std::max(rows, 1));
    int stage = 1;
    for (const Merge4StageVo& row : Merge4StageCFG::Rows())
        if (row.UnlockLevel <= level) stage = row.Id;
    return stage;
}

}

void DebugInterface::Merge4_SetDeadlockBoard() {
    ActivityData& data = PlayerData::GetActivityData();
    if (!data.IsActivityOpening(ActivityType::Merge4)) return DebugActionsU::Tip("请先开启Merge4活动");
    const Merge4StageVo* stage = Merge4StageCFG::getVo(DebugStage(data));
    if (!stage) return DebugActionsU::Tip("Merge4阶段配置不存在");
    const std::optional<std::string> cells = MergeDoors::DeadlockBoardCells(stage->MapWidth * stage->MapHeight);
    if (!cells) return DebugActionsU::Tip("Merge4配置不足，无法生成死局测试棋盘");
    data.Merge4ShowScore = *cells;
    data.Merge4SaveID = {};
    data.Merge4RepositoryID = {};
    data.Merge4ItemNum = 0;
    data.Merge4MaxBubbleNum = 0;
    data.Merge4NeedOpenDoor = false;
    data.SetActivityGuideState(ActivityType::Merge4, -65);
    data.SaveData();
    const Ref<UIMgr> ui = UIMgr::Instance();
    if (ui && ui->GetAlert<Merge4View>(AlertName::Alert_Merge4View())) {
        ui->CloseAlert(AlertName::Alert_Merge4View());
        const ResQueuePtr queue = ResQueueU::GetQueue();
        Merge4View::PreLoad(queue.get());
        ui->ShowAlert(AlertName::Alert_Merge4View(), {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
    }
    DebugActionsU::Tip("已写入Merge4死局测试棋盘");
}
