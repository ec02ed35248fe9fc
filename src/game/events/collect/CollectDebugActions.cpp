// The console's entries of the stage-reward collect events: a stage up or down, and a fresh start, each saved and
// shown at once; and the progress window's own panel, which also adds collected items as a level would.
#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityMgr.h"
#include "game/events/collect/CollectActivityBar.h"
#include "game/events/collect/CollectU.h"
#include "game/events/collect/CollectWindows.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

int LastStage() { return std::max(0, int(ActivityMgr::curCollectRewards.size()) - 1); }

// Moves the running stage and the saved one, starts both counts again, and lets the event's check see the new
// stage before its goal is shown.
void SetCollectStage(int managerStage, int savedStage) {
    ActivityMgr::curCollectLevel = managerStage;
    ActivityMgr::curCollectNum = 0;
    ActivityData& events = CollectU::Data();
    events.SetCollectActivityLv(savedStage);
    events.CollectActivityNum = 0;
    events.SaveData();
    ActivityMgr::CheckCollectActivity(false);
    const auto& rewards = ActivityMgr::curCollectRewards;
    const int stage = ActivityMgr::curCollectLevel;
    ActivityMgr::curCollectRewardVo = stage >= 0 && size_t(stage) < rewards.size() ? rewards[size_t(stage)] : nullptr;
    if (ActivityMgr::curCollectRewardVo) ActivityMgr::curCollectTargetNum = ActivityMgr::curCollectRewardVo->CollectNum;
    ActivityMgr::ResetCollectActivity();
}

// The console's step keeps each stage within the stage rewards, so that the bar always has a row to show.
void StepCollectStage(int managerStage, int savedStage) {
    SetCollectStage(std::clamp(managerStage, 0, LastStage()), std::clamp(savedStage, 0, LastStage()));
    ObserverMgr::notifyObserver("MainSceneUI_CollectActivityFinished");
}

// The stages are reached again, paid again: the notes of what their chests paid go too.
void ResetCollectStages() {
    CollectU::Data().SetActivityState(CollectU::kRed, ActivityInfo::kClosed);
    CollectU::Data().SetActivityState(CollectU::kPlane, ActivityInfo::kClosed);
    PlayerData::ForgetRunsPaid(CollectU::kRed);
    PlayerData::ForgetRunsPaid(CollectU::kPlane);
    StepCollectStage(0, 0);
}

Ref<MainSceneUI> HomeScreen() {
    const Ref<MainScene> home = MainScene::Instance();
    return home ? home->mainSceneUI : Ref<MainSceneUI>();
}

}

void DebugInterface::Collect_AddStage() {
    StepCollectStage(ActivityMgr::curCollectLevel + 1, CollectU::Data().CollectActivityLv + 1);
}

void DebugInterface::Collect_ReduceStage() {
    StepCollectStage(ActivityMgr::curCollectLevel - 1, CollectU::Data().CollectActivityLv - 1);
}

void DebugInterface::Collect_ResetStage() { ResetCollectStages(); }

// ---- The progress window's panel ----

class CollectActivityProgressAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    int _editLv = 0;
    int _editNum = 0;

    void OnClick_AddLv_1() { ChangeLv(-1); }
    void OnClick_AddLv1() { ChangeLv(1); }
    void OnClick_AddLvN() { ChangeLv(_editLv); }
    void OnClick_AddItem();
    void OnClick_Reset() { ResetCollectStages(); }

    // A change past the first or the last stage is cut to it; at that stage the button does nothing.
    void ChangeLv(int change);

private:
    COMPONENT(CollectActivityProgressAlert_GM, Base_GM);
};

FIELDS(CollectActivityProgressAlert_GM);
GM_PANEL(CollectActivityProgressAlert_GM, "CollectActivityProgressAlert_GM");

const GMHandlers& CollectActivityProgressAlert_GM::Table() {
    using P = CollectActivityProgressAlert_GM;
    static const GMHandlers table = GMTable<P>("阶段奖励")
                                        .Number("Lv", &P::_editLv, "等级", GMTakes::WhenDone)
                                        .Number("Num", &P::_editNum, "数量", GMTakes::WhenDone)
                                        .Button("AddLv_1", &P::OnClick_AddLv_1, "等级-1")
                                        .Button("AddLv1", &P::OnClick_AddLv1, "等级+1")
                                        .Button("AddLvN", &P::OnClick_AddLvN, "等级+N")
                                        .Button("AddItem", &P::OnClick_AddItem, "道具+N")
                                        .Button("Reset", &P::OnClick_Reset, "重置数据");
    return table;
}

void CollectActivityProgressAlert_GM::ChangeLv(int change) {
    const int stage = ActivityMgr::curCollectLevel;
    if (change == 0 || (change < 0 && stage < 1) || (change > 0 && stage >= LastStage())) return;
    change = std::clamp(change, -stage, LastStage() - stage);
    SetCollectStage(stage + change, CollectU::Data().CollectActivityLv + change);
    if (const Ref<MainSceneUI> home = HomeScreen(); home && home->collectActivityBar)
        home->collectActivityBar->SetData(nullptr);
    const Ref<UIMgr> windows = UIMgr::Instance();
    if (const auto window = windows
                                ? windows->GetAlert<CollectActivityProgressAlert>(CollectActivityProgressAlert::kKey)
                                : Ref<CollectActivityProgressAlert>())
        window->SetData();
}

void CollectActivityProgressAlert_GM::OnClick_AddItem() {
    CollectActivityType kind = CollectActivityType::R;
    if (CollectU::IsClosed(CollectU::kRed)) {
        if (CollectU::IsClosed(CollectU::kPlane)) return DebugActionsU::Notice("无开启中的阶段奖励！");
        kind = CollectActivityType::P;
    }
    ActivityMgr::AddCollectActivityItems(kind, _editNum);
    if (ActivityMgr::lastCollectLevel < ActivityMgr::curCollectLevel) {
        if (const Ref<MainSceneUI> home = HomeScreen()) home->SetForbidClick(true, 0);
        DebugEx::LogError("调试弹窗 阶段奖励升级自动领奖");
    }
    if (const Ref<MainScene> home = MainScene::Instance()) home->DebugResetAutoPopAlertType();
}
