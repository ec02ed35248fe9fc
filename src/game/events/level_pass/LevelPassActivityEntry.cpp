// The earlier level pass at home: its rule, its button in the right column while it runs, and the button's tap, which
// opens the window of its three boxes.
#include "engine/core/Format.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassActivityAlert.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kEarlierPass = ActivityType::LevelPass;

void CheckEarlierPass() { ActivityMgr::CheckLevelPassActivity(); }

// The cycle and its boxes start again; the level lists keep their orders.
void ResetEarlierPass() {
    ActivityData& data = PlayerData::GetActivityData();
    data.levelPassCurIdx = 0;
    data.levelPassRewardIdx = 0;
    data.SaveData();
}

// The countdown of a pass that ends; the cycle's count of one that runs on.
void DrawEarlierPass(const Ref<ActivityButton>& button) {
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    const ActivityData& data = PlayerData::GetActivityData();
    const int64_t end = data.GetActivityInfo(kEarlierPass).EndTime;
    if (end >= 1) return node->SetEndLessTime(end);
    node->SetMsg(
        Format("{0}/{1}", data.levelPassCurIdx % LevelPassActivityAlert::kCycle, LevelPassActivityAlert::kCycle), true);
}

void RefreshEarlierPassButton(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kEarlierPass);
    if (!button) return;
    const bool shown = PlayerData::GetActivityData().IsActivityOpening(kEarlierPass);
    button->node->SetActive(shown);
    if (!shown) return;
    if (!button->isInited) button->AddClickListener({Ref<MainSceneUI>(&ui), &MainSceneUI::OnLevelPassButton});
    button->Init(kEarlierPass, ActivityTheme::None, {button, [button] { DrawEarlierPass(button); }});
}

}

// At most one tap in two frames, as for the screen's other buttons.
void MainSceneUI::OnLevelPassButton() {
    if (!AcceptClick()) return;
    UIMgr::Instance()->ShowAlert<LevelPassActivityAlert>(LevelPassActivityAlert::kKey,
                                                         Unowned([](Ref<LevelPassActivityAlert> window) {
                                                             if (window) window->SetData(false, 1);
                                                         }));
}

ACTIVITY_HOOKS({.type = kEarlierPass, .check = &CheckEarlierPass, .freshStart = &ResetEarlierPass});
// A pass's end has an entry of its own in the home queue.
ACTIVITY_NO_POPUP(kEarlierPass);
ACTIVITY_BUTTON("LevelPassBtn", kEarlierPass);
// Its keys jump into the button once the walk after a level has ended, not during it.
ACTIVITY_NO_GAIN("LevelPassBtn");
ACTIVITY_REFRESH({.step = ActivityRefreshStep::LevelPass,
                  .update = &RefreshEarlierPassButton,
                  .answers = {kEarlierPass}});
