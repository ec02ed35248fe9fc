// The dream adventure at home: its button, which counts down a cool-down, shows the climb's progress or its outcome
// and opens the window that the climb's state calls for; the prize of a climb found at the top; and the join window
// in the pop-up queue.
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/events/dream_adventure/DreamAdventureWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/nodes/PlayerHeadIcon.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

using namespace DreamAdventure;

// The calls below pass this one activity type, so its data, windows and registrations refer to the
// same event.
constexpr ActivityType kDream = ActivityType::DreamAdventure;
constexpr float kFinishedButtonLife = 3600;

ActivityData& DreamData() { return PlayerData::GetActivityData(); }
int64_t DreamEnd() { return DreamData().GetActivityInfo(kDream).EndTime; }

// The node's parts, found when the node is ready.
struct DreamNodeParts {
    Ref<ProcessNode> process;
    Ref<MessageNode> message;
    Ref<ReferenceNode> reference;
    Ref<TimeNode> time;
};

// One static set shared by the helpers and the button's callbacks. The refs are null until
// InitDreamAdventureBtn fills them, which is why every use tests its part first.
DreamNodeParts& Parts() {
    static DreamNodeParts parts;
    return parts;
}

void LogStateError(int state) {
    DebugEx::LogError(Format("状态错误：PlayerData.ActivityData.DreamAdventureState == {0}", state));
}

void Show(int index, bool shown) {
    if (Parts().reference) Parts().reference->SetShow(index, shown);
}

// Sets the four entries together, so nothing shown for an earlier state stays on. Entry 0 alone
// stands for a running climb, a cool-down or a finished climb, entry 1 for a prize waiting (with
// entry 3 once the state is kTopReached), entries 2 and 3 for a climb ready to join.
void ShowReferences(bool r0, bool r1, bool r2, bool r3) {
    Show(0, r0);
    Show(1, r1);
    Show(2, r2);
    Show(3, r3);
}

// Preload fills the queue for this open type and ShowAlert gets the same queue, so what is loaded
// matches what the window will play. The type itself reaches the window through the callback.
void OpenClimb(DreamAdventureOpenType type) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    DreamAdventureAlert::Preload(*queue, type);
    UIMgr::Instance()->ShowAlert<DreamAdventureAlert>(
        DreamAdventureAlert::kKey, Unowned([type](Ref<DreamAdventureAlert> window) { window->SetOpenType(type); }),
        {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
}

void OpenJoin(bool coolDown, int openAnimation) {
    UIMgr::Instance()->ShowAlert<DreamAdventureJoinAlert>(DreamAdventureJoinAlert::kKey,
                                                          Unowned([coolDown](Ref<DreamAdventureJoinAlert> window) {
                                                              if (coolDown) window->SetCDState();
                                                          }),
                                                          {.openAnimation = openAnimation, .showBlackBgType = 1});
}

// A next time of 0 means no cool-down. With a next time of 5000 the wait holds at 4999 and is over
// at 5000; the field is not cleared by that, which lets CheckJoinAlert recognise a cool-down that
// has run out.
bool InCoolDown() {
    const ActivityData& data = DreamData();
    return data.DreamAdventureNextTime > 0 && TimeU::Now() < data.DreamAdventureNextTime;
}

void Refresh(MainSceneUI& ui, bool) { ui.UpdateDreamAdventureActivity(); }

// The climb's content has arrived: its button comes now rather than at the next refresh of all.
void OnContentArrived(MainSceneUI& ui, ActivityType) {
    if (DreamData().IsActivityClosed(kDream)) return;
    ActivityMgr::CheckDreamAdventureActivity(0);
    ui.UpdateDreamAdventureActivity();
}

// --- The join window in the pop-up queue: by the event's own rule, or once when a cool-down has ended ---

bool CheckJoinAlert(MainScene& scene) {
    // Once the window has been found due, later calls answer false while the flag stands. A call
    // that finds it not due stores false, so the next one looks again.
    if (scene.VisitFlag(kDream)) return false;
    const ActivityData& data = DreamData();
    const bool ready = data.DreamAdventureState == kReady && GameMgr::IsActivityDownloaded(kDream) &&
                       !data.IsActivityClosed(kDream) && TimeU::Now() < DreamEnd() && !InCoolDown();
    // Tells only that a cool-down was set and not yet announced; that it has run out comes from
    // ready, which is false during one.
    const bool coolDownEnded = data.DreamAdventureNextTime > 0 && PrefsU::GetInt(kCoolDownAnnouncedKey, 0) == 0;
    const bool due = ready && (ActivityMgr::CheckActivityPopup(kDream, false) || coolDownEnded);
    return scene.VisitFlag(kDream) = due;
}

bool OpenJoinFromQueue(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    // The end of a cool-down counts as announced once the window has opened, not when it was asked for.
    const auto setUp = [](Ref<BaseAlert>) {
        // With no next time there was no cool-down to announce, so an ordinary opening does not
        // use up the mark.
        if (DreamData().DreamAdventureNextTime > 0) PrefsU::SetInt(kCoolDownAnnouncedKey, 1);
    };
    return scene.ShowActivityWindow(
        row, {.label = "Alert_DreamAdventureJoin", .key = std::string(DreamAdventureJoinAlert::kKey), .setUp = setUp},
        usePopSkipBlack);
}

// The join window, and the climb that joining leads to.
bool PreLoadJoin(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(DreamAdventureJoinAlert::kKey);
    DreamAdventureAlert::Preload(*ResQueueU::GetQueue(), DreamAdventureOpenType::StaticProcess);
    UIMgr::Instance()->PreLoadUI(DreamAdventureAlert::kKey);
    return true;
}

}

void MainSceneUI::UpdateDreamAdventureActivity() {
    const Ref<ActivityButton> button = ActivityBtn(kDream);
    if (!button) return;
    // Hidden first, so that each early return below leaves it hidden.
    button->node->SetActive(false);
    if (!GameMgr::IsActivityDownloaded(kDream) || DreamData().IsActivityClosed(kDream)) return;
    const int state = DreamData().DreamAdventureState;
    // These states have nothing more to offer at home. SetDreamAdventureFinish moves an outcome to
    // one of them, so the finished button lasts only until the next refresh.
    if (state == kNone || state == kWinShown || state == kLostShown || state == kTimedOutShown || state == kEndedReady)
        return LogStateError(state);
    button->node->SetActive(true);
    if (!button->isInited) button->AddClickListener({this, &MainSceneUI::OnDreamAdventureBtnClick});
    button->Init(kDream, ActivityTheme::None, {this, &MainSceneUI::InitDreamAdventureBtn});
}

// Draws the button from the saved state and starts its countdowns. An end that passed while the
// game was closed is settled here, as the ready and climbing states compare it with now before
// they start a countdown.
void MainSceneUI::InitDreamAdventureBtn() {
    const Ref<ActivityButton> button = ActivityBtn(kDream);
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    const Ref<Node> at = node->node;
    Parts() = {at->GetComponentInChildren<ProcessNode>(true), at->GetComponentInChildren<MessageNode>(true),
               at->GetComponentInChildren<ReferenceNode>(true), at->GetComponentInChildren<TimeNode>(true)};
    const int state = DreamData().DreamAdventureState, step = DreamData().DreamAdventureWinStreakCount;
    switch (state) {
    case kReady:
        if (TimeU::Now() >= DreamEnd()) return OnDreamAdventureEnd();
        if (Parts().time) {
            // Two clocks can run in the ready state: this one to the event's end, and during a
            // cool-down the message's one to the next time.
            Parts().time->SetEndTime_AllowOverTime(DreamEnd(), 1, {this, &MainSceneUI::OnDreamAdventureTimeEnd});
            Parts().time->SetEnabled(true);
        }
        if (InCoolDown()) {
            if (Parts().message)
                Parts().message->SetEndTime_AllowOverTime(DreamData().DreamAdventureNextTime,
                                                          {this, &MainSceneUI::OnDreamAdventureCDEnd},
                                                          {this, &MainSceneUI::OnDreamAdventureCDUpdate});
            ShowReferences(true, false, false, false);
        } else {
            if (Parts().message) Parts().message->SetMsgText();
            ShowReferences(false, false, true, true);
        }
        return;
    case kClimbing:
        // Tested before the end time, so a climb with its seven wins keeps its prize when its 24
        // hours are over: with step 7 and a passed end it returns here and is not timed out.
        if (step >= kSteps) {
            if (Parts().message) Parts().message->SetMsgText();
            return ShowReferences(false, true, false, false);
        }
        if (TimeU::Now() >= DreamEnd()) return OnDreamAdventureEnd();
        if (Parts().process) Parts().process->SetProgress(step, kSteps, 0.5f);
        if (Parts().message)
            Parts().message->SetEndTime_AllowOverTime(DreamEnd(), {this, &MainSceneUI::OnDreamAdventureEnd});
        return ShowReferences(true, false, false, false);
    case kTopReached:
        if (Parts().message) Parts().message->SetMsgText();
        return ShowReferences(false, true, false, true);
    // Outcomes not yet displayed. SetDreamAdventureFinish moves the state on, so each passes here
    // once.
    case kPrizeTaken:
    case kLostNoTime:
    case kTimedOut: return SetDreamAdventureFinish();
    default:
        if (state > kEndedReady) return;
        button->node->SetActive(false);
        LogStateError(state);
    }
}

// Shows a finished climb and records that it was shown, by moving kTimedOut, kLostNoTime or
// kPrizeTaken to its shown counterpart, from which a later click picks the window's open type. Any
// other state is logged and nothing is saved.
void MainSceneUI::SetDreamAdventureFinish() {
    if (Parts().process) Parts().process->SetProgress(0, 10, 0);
    if (Parts().message) Parts().message->SetMsgText();
    ShowReferences(true, false, false, false);
    ActivityData& data = DreamData();
    const int state = data.DreamAdventureState;
    bool stepped = true;
    if (state == kTimedOut) {
        data.DreamAdventureState = kTimedOutShown;
    } else if (state == kLostNoTime) {
        data.DreamAdventureState = kLostShown;
    } else if (state == kPrizeTaken) {
        data.DreamAdventureState = kWinShown;
        data.DreamAdventureWinStreakCount = 0;
    } else {
        stepped = false;
        DebugEx::LogError(Format("梦境探险状态错误 DreamAdventureState:{0}", state));
    }
    if (stepped) {
        data.DreamAdventureNextTime = 0;
        data.SaveData();
    }
    const Ref<ActivityButton> button = ActivityBtn(kDream);
    DelayedCall(kFinishedButtonLife, {button, [button] { button->node->SetActive(false); }});
}

// Ends a climb or an open offer whose time is over. kTimedOut is saved before the finish is drawn,
// so if the game stops in between, the next InitDreamAdventureBtn still shows the outcome.
void MainSceneUI::OnDreamAdventureEnd() {
    ActivityData& data = DreamData();
    // A player who has not joined has not failed, so only a running climb is reported. After three
    // wins the last event reads Fail_3.
    if (data.DreamAdventureState == kClimbing) {
        EventMgr::RuvEvent2("DreamQuest", "K2", "Fail");
        EventMgr::RuvEvent2("DreamQuest", "K2", "Timeout_Fail");
        EventMgr::RuvEvent2("DreamQuest", "K3", Format("Fail_{0}", data.DreamAdventureWinStreakCount));
    }
    data.DreamAdventureState = kTimedOut;
    data.DreamAdventureNextTime = 0;
    data.SaveData();
    SetDreamAdventureFinish();
}

// The event's end in the ready state: there is no climb to report, so the button goes at once,
// without the finished display that OnDreamAdventureEnd gives. In other states only the clock
// stops.
void MainSceneUI::OnDreamAdventureTimeEnd() {
    if (Parts().time) Parts().time->SetEnabled(false);
    ActivityData& data = DreamData();
    if (data.DreamAdventureState != kReady) return;
    data.DreamAdventureState = kEndedReady;
    data.DreamAdventureNextTime = 0;
    data.SaveData();
    if (const Ref<ActivityButton> button = ActivityBtn(kDream)) button->node->SetActive(false);
}

void MainSceneUI::OnDreamAdventureCDEnd() {
    if (DreamData().DreamAdventureState != kReady) return;
    if (Parts().message) Parts().message->SetMsgText();
    ShowReferences(false, false, true, true);
}

// The message counts to the cool-down's end, not the event's, so an event that ends first has to
// be caught during the updates.
void MainSceneUI::OnDreamAdventureCDUpdate() {
    if (DreamEnd() < TimeU::Now()) OnDreamAdventureEnd();
}

// The prize and the state that says it was received are saved together.
void MainSceneUI::OnDreamAdventureReceive() { DreamAdventureRewardsAlert::paidCoins = ReceivePrize(true); }

void MainSceneUI::OnDreamAdventureBtnClick() {
    if (!AcceptClick()) return;
    const Ref<ActivityButton> button = ActivityBtn(kDream);
    if (!GameMgr::IsActivityDownloaded(kDream) || DreamData().IsActivityClosed(kDream)) {
        if (button) button->node->SetActive(false);
        return;
    }
    const int state = DreamData().DreamAdventureState, step = DreamData().DreamAdventureWinStreakCount;
    if (state == kReady) {
        if (DeviceU::IsNoInternet()) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2016003"), -400, -200);
        return OpenJoin(InCoolDown(), 1);
    }
    if ((state == kClimbing && step >= kSteps) || state == kTopReached) {
        // Paid before the window is asked for, so the coins are saved even if it does not open.
        // ReceivePrize leaves kPrizeTaken, which SetDreamAdventureFinish needs when the window's
        // callback runs it; in the other order it would log an error.
        OnDreamAdventureReceive();
        const Ref<MainSceneUI> screen(this);
        const ResQueuePtr queue = ResQueueU::GetQueue();
        DreamAdventureRewardsAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(DreamAdventureAlert::kRewardsKey,
                                     {screen, [screen](Ref<BaseAlert>) { screen->SetDreamAdventureFinish(); }},
                                     {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
        return;
    }
    if (state == kClimbing) return OpenClimb(DreamAdventureOpenType::StaticProcess);
    // Reached while the finished button still stands: a tap shows the outcome again.
    if (state == kWinShown) return OpenClimb(DreamAdventureOpenType::StaticWin);
    if (state == kLostShown) return OpenClimb(DreamAdventureOpenType::StaticLose);
    if (state == kTimedOutShown) return OpenClimb(DreamAdventureOpenType::StaticTimeOutLose);
    LogStateError(state);
    if (state == kEndedReady && button) button->node->SetActive(false);
}

ACTIVITY_BUTTON("DreamAdventureBtn", kDream);
// The tower shows a won level in its own window.
ACTIVITY_NO_GAIN("DreamAdventureBtn");
ACTIVITY_REFRESH({.step = ActivityRefreshStep::DreamAdventure,
                  .update = &Refresh,
                  .answers = {kDream},
                  .onDownload = &OnContentArrived});
// In this order: whether the window is due, how it opens, and what to load ahead of it.
ACTIVITY_POPUP(kDream, {&CheckJoinAlert, &OpenJoinFromQueue, &PreLoadJoin});
