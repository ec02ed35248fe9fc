/*
 * Wires the buttons and the input of a debug panel to ActivityMgr's debug calls, so a simulated
 * win or loss goes through the same notification as a played level and is saved with it. The
 * number typed into the Lv input is stored in _addLvCount, which AddLvN later reads as its repeat
 * count.
 */
#include "game/events/balloon_dog/BalloonDogMainAlert_GM.h"

#include "game/core/DebugEx.h"
#include "game/events/ActivityMgr.h"

FIELDS(BalloonDogMainAlert_GM);
GM_PANEL(BalloonDogMainAlert_GM, "BalloonDogMainAlert_GM");

const GMHandlers& BalloonDogMainAlert_GM::Table() {
    using P = BalloonDogMainAlert_GM;
    static const GMHandlers table = GMTable<P>("气球狗")
                                        .Button("Success", &P::OnClick_Success, "模拟胜利")
                                        .Button("Fail", &P::OnClick_Fail, "模拟失败")
                                        .Button("Reset", &P::OnClick_Reset, "清除数据")
                                        .Button("AddLvN", &P::OnClick_AddLvN, "胜利N次")
                                        .Button("AddLv1", &P::OnClick_AddLv1, "胜利1次")
                                        .Button("End", &P::OnClick_End, "结束")
                                        .Input("Lv", &P::InitInput_Lv, nullptr, &P::OnInputEnd_Lv, "次数");
    return table;
}

void BalloonDogMainAlert_GM::OnClick_Success() { ActivityMgr::DebugSimulateBalloonDogSuccess(); }
void BalloonDogMainAlert_GM::OnClick_Fail() { ActivityMgr::DebugSimulateBalloonDogFail(); }
void BalloonDogMainAlert_GM::OnClick_Reset() { ActivityMgr::DebugClearBalloonDogData(); }

void BalloonDogMainAlert_GM::OnClick_AddLvN() {
    DebugEx::LogError("未实现 OnClick_AddLvN");
    // Each pass is a full win with its own save, so one press can cross stages: at progress 1 of
    // 3, a count of 4 passes the stage and leaves progress 2 in a longer next one. The initial
    // count of 0 plays nothing.
    for (int i = 0; i < _addLvCount; ++i) OnClick_Success();
}

void BalloonDogMainAlert_GM::OnClick_AddLv1() { DebugEx::LogError("未实现 OnClick_AddLv1"); }
void BalloonDogMainAlert_GM::OnClick_End() { DebugEx::LogError("未实现 OnClick_End"); }
std::string BalloonDogMainAlert_GM::InitInput_Lv() { return "0"; }

void BalloonDogMainAlert_GM::OnInputEnd_Lv(const std::string& text) {
    DebugEx::LogError("未实现 OnInputEnd_Lv");
    _addLvCount = IntParse(text);
}
