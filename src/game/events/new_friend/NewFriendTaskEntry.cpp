// The new player's task list at home: its entry button at the foot of the left column, which shows how far the
// current task has come and how many rewards wait to be claimed; the levels a win brought it, jumping into the
// button; its announcement in the pop-up queue; and its rewards opening over the home screen.
#include "game/config/MissionTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendTaskAlert.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kTasks = ActivityType::NewFriendTask;
constexpr std::string_view kNodeName = "NewFriendTaskBtn";
// The "new" mark waits for the home screen's show before it appears.
constexpr float kNewMarkDelay = 1.2f;

ActivityInfo Record() { return PlayerData::GetActivityData().GetActivityInfo(kTasks); }

// The level at which the task at `index` is done; `fallback` past the list or for a kind without a level.
int TaskLevel(int index, int fallback) {
    const auto& tasks = ActivityMgr::newFriendTaskVos;
    if (index < 0 || index >= int(tasks.size()) || !tasks[size_t(index)]) return fallback;
    return ActivityMgr::GetNewFriendTaskTarget(*tasks[size_t(index)], fallback);
}

struct TaskDraw {
    bool isStart = false;
    int won = 0;       // levels won since the last presentation
    int lastLevel = 0; // the level at which the tasks end
    int red = 0;       // rewards waiting
};

// The "new" mark of a list never opened: the button's own, or else its node's.
Ref<Node> NewMark(const Ref<ActivityButton>& button) {
    if (const Ref<Node> extra = button->ExtraObject()) return extra;
    return button->activityNode->node->Find("NewMark");
}

// The "new" mark, until the list has been opened once; then the count of waiting rewards.
void ShowNewMarkOrRed(MainSceneUI& ui, const Ref<ActivityButton>& button, const TaskDraw& draw) {
    const Ref<Node> mark = NewMark(button);
    if (Record().PopupTotalTimes >= 1) {
        if (mark) mark->SetActive(false);
        button->activityNode->ShowRedCount(draw.red);
        return;
    }
    if (!mark) return;
    if (mark->Parent() != button->activityNode->node) mark->SetParent(button->activityNode->node);
    mark->SetSiblingIndex(1);
    mark->SetActive(!draw.isStart);
    if (draw.isStart) ui.DelayedCall(kNewMarkDelay, {mark, [mark] { mark->SetActive(true); }});
}

// A bar of `current` out of `total` levels, when the tasks give it a length.
void ShowLevels(const Ref<ActivityNode>& node, int current, int total, float time, bool complete) {
    if (total > 0) node->SetProgress(current, total, time, complete);
}

// The progress shows the state before the levels just won: their jump moves it on.
void DrawTasks(MainSceneUI& ui, const Ref<ActivityButton>& button, const TaskDraw& draw) {
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    ShowNewMarkOrRed(ui, button, draw);
    const int level = PlayerData::MaxUnlockLevelId();
    if (draw.lastLevel < level) return node->SetOpen(false, true);
    int index = ActivityMgr::newFriendTaskCurId;
    if (index < 0) return;
    const int count = int(ActivityMgr::newFriendTaskVos.size());
    const int target = TaskLevel(std::min(index, count - 1), 1);
    if (index >= count && level == draw.lastLevel && draw.won >= 1) index = count;
    const int previous = index >= 1 ? TaskLevel(index - 1, 1) : 0;
    if (draw.won < 1) {
        if (level == draw.lastLevel) return node->SetOpen(false, true);
        ShowLevels(node, level - previous, target - previous, 0, false);
        node->ShowMsg(LanguageMgr::GetText("2004020"), true);
        return;
    }
    if (level == previous) {
        // A task has just been reached: the bar shows the one before it, filling.
        const int before = index >= 2 ? TaskLevel(index - 2, 1) : 0;
        ShowLevels(node, level - before - draw.won, level - before, 0, false);
        if (Record().PopupTotalTimes >= 1) {
            if (const Ref<Node> mark = NewMark(button)) mark->SetActive(false);
            node->ShowRedCount(draw.red - 1);
        }
        return;
    }
    ShowLevels(node, level - previous - draw.won, target - previous, 0, false);
}

void Refresh(MainSceneUI& ui, bool isStart) { ui.UpdateNewFriendTaskActivity(isStart); }

// --- What a won level brought. ---

void MoveTasksOn(Ref<ActivityButton> button, int won) {
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node || won < 1 || ActivityMgr::newFriendTaskCurId < 0) return;
    const int count = int(ActivityMgr::newFriendTaskVos.size());
    const int level = PlayerData::MaxUnlockLevelId();
    int index = ActivityMgr::newFriendTaskCurId;
    const int target = TaskLevel(std::min(index, count - 1), 1);
    if (index >= count && ActivityMgr::newFriendTaskBounsVo && level == ActivityMgr::newFriendTaskBounsVo->TargetNum)
        index = count;
    const int previous = index >= 1 ? TaskLevel(index - 1, 0) : 0;
    if (level == previous) {
        const int before = index >= 2 ? TaskLevel(index - 2, 0) : 0;
        ShowLevels(node, level - before, level - before, -1, true);
        return;
    }
    ShowLevels(node, level - previous, target - previous, -1, false);
}

float PresentLevelsWon(MainSceneUI& ui, ActivityType) {
    if (!PlayerData::GetActivityData().IsActivityOpening(kTasks)) return 0;
    const NewFriendTaskVo* bonus = ActivityMgr::newFriendTaskBounsVo;
    if (!bonus) {
        DebugEx::LogError("ActivityMgr.Instance.newFriendTaskBounsVo == null");
        FirebaseMgr::LogError("_TryPlayActivityRewards ActivityMgr.Instance.newFriendTaskBounsVo == null");
        return 0;
    }
    const int level = PlayerData::MaxUnlockLevelId();
    if (bonus->TargetNum < level) return 0;
    const int won = level - ActivityMgr::lastNewFriendTaskLv;
    ActivityMgr::lastNewFriendTaskLv = level;
    const Ref<ActivityButton> button = ui.ActivityBtn(kTasks);
    return ui._TryPlayActsssivityRewards(button, won, false, Unowned([button, won] { MoveTasksOn(button, won); })) ? 1
                                                                                                                   : 0;
}

// --- The announcement. ---

bool CheckTasksAlert(MainScene& scene) {
    // Until the list's own window is in the game it is never announced.
    if (!ResU::Exists(Format("Assets/Res/{0}", NewFriendTaskAlert::kKey)) || scene.VisitFlag(kTasks)) return false;
    const bool due =
        PlayerData::GetActivityData().IsActivityOpening(kTasks) && ActivityMgr::CheckActivityPopup(kTasks, false);
    return scene.VisitFlag(kTasks) = due;
}

bool OpenTasksAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_NewFriendTask",
                                     .key = std::string(NewFriendTaskAlert::kKey),
                                     .preLoad = [](ResQueue& queue) { NewFriendTaskAlert::PreLoad(&queue); }},
                                    usePopSkipBlack);
}

bool PreLoadTasksAlert(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(NewFriendTaskAlert::kKey);
    NewFriendTaskAlert::PreLoad(nullptr);
    return true;
}

}

void MainSceneUI::UpdateNewFriendTaskActivity(bool isStart) {
    const Ref<ActivityButton> button = ActivityBtn(kTasks);
    if (!button) return;
    const bool open = Record().State == ActivityInfo::kOpen;
    button->node->SetActive(open);
    if (!open) return;
    if (isStart) EventMgr::RuvEvent("Welfare", "K1", "Show");
    const NewFriendTaskVo* bonus = ActivityMgr::newFriendTaskBounsVo;
    const TaskDraw draw{.isStart = isStart,
                        .won = PlayerData::MaxUnlockLevelId() - ActivityMgr::lastNewFriendTaskLv,
                        .lastLevel = bonus ? bonus->TargetNum : 0,
                        .red = ActivityMgr::GetNewFriendTaskUnClaimRewardCount()};
    if (!button->isInited) button->AddClickListener({this, &MainSceneUI::OnNewFriendTaskBtnClick});
    const Ref<MainSceneUI> screen(this);
    button->Init(kTasks, ActivityTheme::None, {button, [screen, button, draw] {
                                                   if (screen) DrawTasks(*screen, button, draw);
                                               }});
}

// Opened whenever it is tapped: the list has no content to fetch and no end of its own.
void MainSceneUI::OnNewFriendTaskBtnClick() {
    NewFriendTaskAlert::PreLoad(nullptr);
    if (ResU::Exists(Format("Assets/Res/{0}", NewFriendTaskAlert::kKey)))
        UIMgr::Instance()->ShowAlert(NewFriendTaskAlert::kKey);
    else
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("1002901"));
    ActivityData& data = PlayerData::GetActivityData();
    if (data.GetActivityInfo(kTasks).PopupTotalTimes < 1) {
        data.SetActivityTotalPopupTimes(kTasks, 1);
        data.SaveData();
    }
    UpdateNewFriendTaskActivity(true);
    EventMgr::RuvEvent("Welfare", "K1", "Click");
}

// A task's reward, from the task list, opens over the home screen; the button then shows what is left.
void MainSceneUI::FlyNewFriendTaskRewards(const Payload& payload) {
    const Ref<Node> reward = payload.Get<std::optional<Ref<Node>>>(0).value_or(nullptr);
    if (reward) {
        const RewardConfigSet rewards = payload.Get<std::optional<RewardConfigSet>>(1).value_or(RewardConfigSet{});
        const Callback<> closed = payload.Get<std::optional<Callback<>>>(2).value_or(Callback<>{});
        OpenCollectRewardLayer(reward, true, [rewards, closed](Ref<FlyRewardCollectActivity> layer, Ref<Node> copy) {
            layer->ShowRewardLayer(copy, rewards, kTasks, false, closed);
        });
    }
    UpdateNewFriendTaskActivity(true);
}

ACTIVITY_BUTTON(kNodeName, kTasks);
ACTIVITY_REFRESH(
    {.step = ActivityRefreshStep::NewFriendTask, .update = &Refresh, .startAlone = true, .answers = {kTasks}});
ACTIVITY_REWARDS(kNodeName, &PresentLevelsWon);
ACTIVITY_POPUP(kTasks, {&CheckTasksAlert, &OpenTasksAlert, &PreLoadTasksAlert});
