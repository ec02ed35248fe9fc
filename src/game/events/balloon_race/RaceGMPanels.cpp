/*
 * Builds the console panels of the two race windows: each class has a static table that ties a
 * button's name and caption to one of its methods. The success and reset buttons, and the balloon
 * race's fail button, pass straight to ActivityMgr, so they act on the real race state and not on
 * a copy. The panels keep no state of their own.
 */
#include "game/events/balloon_race/RaceGMPanels.h"

#include "game/core/DebugEx.h"
#include "game/events/ActivityMgr.h"

FIELDS(BalloonRaceMainAlert_GM);
FIELDS(CumulativeWinsMainAlert_GM);

GM_PANEL(BalloonRaceMainAlert_GM, "BalloonRaceMainAlert_GM");
GM_PANEL(CumulativeWinsMainAlert_GM, "CumulativeWinsMainAlert_GM");

// The table is built on the first call and the same object is returned from then on, so the
// reference stays valid. A new button needs both a handler method and a row here.
const GMHandlers& BalloonRaceMainAlert_GM::Table() {
    static const GMHandlers table = GMTable<BalloonRaceMainAlert_GM>("气球竞赛")
                                        .Button("Success", &BalloonRaceMainAlert_GM::OnClick_Success, "模拟胜利")
                                        .Button("Fail", &BalloonRaceMainAlert_GM::OnClick_Fail, "模拟失败")
                                        .Button("Reset", &BalloonRaceMainAlert_GM::OnClick_Reset, "清除数据")
                                        .Button("SetFirst", &BalloonRaceMainAlert_GM::OnClick_SetFirst, "模拟第一");
    return table;
}

// The same call as the console's BalloonRace_SimulateWin entry, so both must be kept in step.
void BalloonRaceMainAlert_GM::OnClick_Success() { ActivityMgr::NotifyBalloonRaceSuccess(); }
void BalloonRaceMainAlert_GM::OnClick_Fail() { ActivityMgr::NotifyBalloonRaceFailed(); }
void BalloonRaceMainAlert_GM::OnClick_Reset() { ActivityMgr::ResetBalloonRace(); }
void BalloonRaceMainAlert_GM::OnClick_SetFirst() { DebugEx::LogError("未实现 模拟第一"); }

const GMHandlers& CumulativeWinsMainAlert_GM::Table() {
    static const GMHandlers table = GMTable<CumulativeWinsMainAlert_GM>("小狗赛跑")
                                        .Button("Success", &CumulativeWinsMainAlert_GM::OnClick_Success, "模拟胜利")
                                        .Button("Fail", &CumulativeWinsMainAlert_GM::OnClick_Fail, "模拟失败")
                                        .Button("Reset", &CumulativeWinsMainAlert_GM::OnClick_Reset, "清除数据")
                                        .Button("End", &CumulativeWinsMainAlert_GM::OnClick_End, "结束");
    return table;
}

void CumulativeWinsMainAlert_GM::OnClick_Success() { ActivityMgr::NotifyCumulativeWinsSuccess(); }
void CumulativeWinsMainAlert_GM::OnClick_Fail() { DebugEx::LogError("未实现 OnClick_Fail"); }
void CumulativeWinsMainAlert_GM::OnClick_Reset() { ActivityMgr::ResetCumulativeWins(); }
void CumulativeWinsMainAlert_GM::OnClick_End() { DebugEx::LogError("未实现 OnClick_End"); }
