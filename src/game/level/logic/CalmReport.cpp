/*
 * Builds a log line naming the first thing that keeps the board from being at rest. Causes that
 * concern the whole level are tested first, and only then are the map's cells walked until one
 * gives a reason. Each helper returns an empty string for "nothing found", so a reason can be
 * passed straight up.
 */
#include "game/level/logic/CalmReport.h"

#include "engine/core/Format.h"
#include "game/core/GameMgr.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

// IsReparing is tested before the idle status, so an idle element that has it set is still
// reported.
std::string WhyElementIsBusy(int cell, const ElementSprite& element) {
    if (element.IsReparing)
        return Format("不稳定 elementIndex:{0} element:{1} IsReparing:{2}", cell, element.Describe(), true);
    if (element.IsStatus_Idle()) return {};
    std::string line = Format("不稳定 elementIndex:{0} element:{1} IsMoving:{2} LockCount:{3} isExchanging:{4}", cell,
                              element.Describe(), element.IsMoving(), element.LockCount(), element.isExchanging);
    // An element can still be dropping while its node is inactive; the node's path is added to
    // help find it.
    if (element.isDropMoving() && !element.node->ActiveSelf())
        line += "\n" + Format("不稳定原因，隐藏还在掉落 隐藏堆栈：{0}", element.node->Path());
    return line;
}

// The order decides what is reported: a lock hides the element, and an element hides the entrance
// tests. The two times therefore matter only for an entrance cell with no element.
std::string WhyCellIsBusy(const MapGrid& grid, Time::Moment mapTime) {
    const int cell = grid.elementIndex;
    if (MapGridEx::HasNoSkyTileLock(&grid)) return Format("不稳定 存在非天空层的锁定:{0} - {1}", cell, grid.lockType);
    if (grid.elementSprite) return WhyElementIsBusy(cell, *grid.elementSprite);
    if (!grid.isEnter) return {};
    if (mapTime < grid.recordDropTime)
        return Format("不稳定 有元素还没有生成 需要等待 elementIndex:{0} 格子上次元素掉落时的帧时间:{1} "
                      "waitCalmTime：{2} Time.time:{3}",
                      cell, grid.recordDropTime, ILevelLogic::waitCalmTime, Time::Now());
    // A creation at 12.0 with an interval of 0.5 keeps the entrance busy until map time 12.5.
    if (mapTime < grid.recordCreatTime + grid.nextCreatInterval)
        return Format("不稳定 有元素还没有生成 需要等待 elementIndex:{0} 格子上次元素生成时的帧时间:{1} "
                      "waitCalmTime：{2} Time.time:{3}",
                      cell, grid.recordCreatTime, ILevelLogic::waitCalmTime, Time::Now());
    return MapGridEx::IsCanDropStatus(&grid) ? Format("不稳定 elementIndex:{0} 入口可生成元素", cell) : "";
}

}

std::string CalmReport::WhyNotCalm(Time::Moment mapTime) {
    const Time::Moment calmTime = ILevelLogic::waitCalmTime;
    if (Time::Now() < calmTime)
        return Format("不稳定 不满足 每次变动后刷新的结束时间 waitCalmTime：{0} Time.time:{1}", calmTime, Time::Now());
    if (GameMgr::hasActivingCombo())
        return Format("不稳定 GameMgr.totalActivatingComboCount:{0}", GameMgr::totalActivatingComboCount);
    if (GameMgr::isCakeBombing()) return Format("不稳定 GameMgr.isCakeBombing:{0}", true);
    if (GameMgr::AnimCollectingCount > 0)
        return Format("不稳定 GameMgr.CandyjarCollectingCount:{0}", GameMgr::AnimCollectingCount);
    // Time::Now() has already reached calmTime here, so this fires only when the map's own clock
    // is behind it.
    if (mapTime < calmTime) return Format("不稳定 mapTime:{0} < waitCalmTime:{1}", mapTime, calmTime);
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!grid->isInMapNotNullGrid()) continue;
        if (std::string reason = WhyCellIsBusy(*grid, mapTime); !reason.empty()) return reason;
    }
    return {};
}
