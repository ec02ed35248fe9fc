// The balloon dog at home: its button in the left column (the countdown, the stage's ring, the balloons and the
// chests waiting), a won level jumping into it, its tap, and the pop-up that grants the chests left at the end.
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_dog/BalloonDogRuns.h"
#include "game/events/balloon_dog/BalloonDogWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kBalloonDog = ActivityType::BalloonDog;
constexpr std::string_view kButtonName = "BalloonDogBtn";

ActivityData& DogRecord() { return PlayerData::GetActivityData(); }

// Null when there is no button or it has no activityNode yet, so callers test the result before
// using it.
Ref<BalloonDogEnterNode> NodeOf(const Ref<ActivityButton>& button) {
    return button && button->activityNode ? button->activityNode->node->GetComponentInChildren<BalloonDogEnterNode>()
                                          : nullptr;
}

// An ended run hands out what was not claimed, and closes.
void CloseEndedRun() {
    // Both callers run the grant before coming here. Afterwards the state is no longer 4, so the
    // pop-up entry's test does not match this run again.
    BalloonDogRuns::LetGo();
    ActivityData& data = DogRecord();
    data.SetActivityState(kBalloonDog, ActivityInfo::kClosed);
    data.SetActivityEndTime(kBalloonDog, -1);
    data.ResetBalloonDogActivityData();
}

// Answers false, with nothing touched, until the event has ended. Unlike ShowLeftChests, it
// ignores the grant's result and closes the run either way.
bool GrantWhenEnded(MainSceneUI& ui, const EventEntryClick&) {
    if (!EventEntryHasEnded(kBalloonDog)) return false;
    ActivityMgr::GetNotGainedBalloonDogGifts({}, false, false);
    if (const Ref<ActivityButton> button = ui.ActivityBtn(kBalloonDog)) button->node->SetActive(false);
    CloseEndedRun();
    return true;
}

void OpenRoad(MainSceneUI&, const EventEntryClick&) {
    // One queue goes both to PreLoad and to the alert's options, which ties the window to the
    // loads queued for it.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    BalloonDogMainAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(BalloonDogMainAlert::kKey, {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

const EventEntryClick kDogClick{.content = kBalloonDog,
                                .downloadedLog = "下载BalloonDog活动成功",
                                .failedLog = "下载BalloonDog活动失败",
                                .whenEnded = &GrantWhenEnded,
                                .open = &OpenRoad};

void OnTap(MainSceneUI& ui) {
    EventMgr::RuvEvent2("BalloonDog", "K1", "Click");
    ui.OnEventEntryClick(kDogClick);
}

// With chests unclaimed the state becomes 3, which RefreshButton still draws as ended, so the
// button stays to be tapped. With none left the button is hidden, and the state is not changed
// here.
void OnTimeOut(MainSceneUI& ui) {
    if (ActivityMgr::CheckNotGainedBalloonDogGifts()) {
        DogRecord().SetActivityState(kBalloonDog, 3);
        return;
    }
    if (const Ref<ActivityButton> button = ui.ActivityBtn(kBalloonDog)) button->node->SetActive(false);
}

void DrawNode(MainSceneUI& ui, const Ref<ActivityButton>& button, bool running) {
    const Ref<BalloonDogEnterNode> dogNode = NodeOf(button);
    if (!dogNode) return;
    const Ref<MainSceneUI> screen(&ui);
    // An ended run gets an empty callback, so OnTimeOut is bound for state 1 alone and cannot put
    // a run in state 4 back to 3.
    dogNode->SetTimeOutCallback(running ? Callback<>{screen, [screen] { OnTimeOut(*screen); }} : Callback<>{});
    dogNode->UpdateBalloonDogActivity();
}

void RefreshButton(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kBalloonDog);
    if (!button) return;
    // Without its content the button has nothing to draw or open: it comes once the content has arrived.
    if (!GameMgr::IsActivityDownloaded(kBalloonDog)) return button->node->SetActive(false);
    const int state = DogRecord().GetActivityInfo(kBalloonDog).State;
    // State 1 shows a running event, and 3 or 4 an ended one that keeps its button. With any other
    // value the button is hidden.
    const bool running = state == 1, ended = state == 3 || state == 4;
    if (!running && !ended) {
        button->node->SetActive(false);
        return;
    }
    // Must come before SetActive(true): the button still being inactive is what limits the Show
    // event to its appearance, rather than logging it at every refresh.
    if (running && !button->node->ActiveSelf()) EventMgr::RuvEvent2("BalloonDog", "K1", "Show");
    button->node->SetActive(true);
    const Ref<MainSceneUI> screen(&ui);
    // Refreshes come repeatedly, so the listener is added only while the button is not yet
    // initialised; otherwise one tap could run OnTap several times.
    if (!button->isInited) button->AddClickListener({screen, [screen] { OnTap(*screen); }});
    // The callback tests the screen again in case it is gone by the time it runs. It holds the
    // value of running from this refresh, not the state at that later moment.
    button->Init(kBalloonDog, ActivityTheme::None, {button, [screen, button, running] {
                                                        if (screen) DrawNode(*screen, button, running);
                                                    }});
}

void OnContentArrived(MainSceneUI& ui, ActivityType) {
    if (PlayerData::GetActivityData().IsActivityClosed(kBalloonDog)) return;
    // The check runs before the refresh because RefreshButton only reads the stored state and
    // would otherwise draw the one from before the check.
    ActivityMgr::CheckBalloonDog();
    RefreshButton(ui, true);
}

// A won level rises into the button; the ring then fills, and a passed stage shows its chest waiting.
float PresentLevelWon(MainSceneUI& ui, ActivityType) {
    // Returns the seconds-like wait of the jump, or 0 when nothing played. The flag is cleared
    // before the button is examined, so a win met while the button is hidden is dropped, not
    // replayed on a later call.
    if (!ActivityMgr::IsBalloonDogGottenProgress) return 0;
    ActivityMgr::IsBalloonDogGottenProgress = false;
    const Ref<ActivityButton> button = ui.ActivityBtn(kBalloonDog);
    const Ref<BalloonDogEnterNode> dogNode = NodeOf(button);
    if (!button || !button->node->ActiveInHierarchy()) return 0;
    const auto afterJump = Unowned([dogNode] {
        if (!dogNode) return;
        dogNode->ProgressToCurrent({dogNode, [dogNode] {
                                        const int count = ActivityMgr::GetBalloonDogUnclaimedRewardCount();
                                        // The chest is announced only when the count has grown:
                                        // with 1 last displayed and 2 unclaimed, the flag opens
                                        // and 2 is shown; with 2 and 2, nothing more happens.
                                        if (ActivityMgr::LastBalloonDogDisplayRewardInEnter >= count) return;
                                        dogNode->ShowOpenFlag();
                                        dogNode->ShowRewardCount(count, true);
                                    }});
    });
    // The 1 and false here must match those given to JumpTime below, or the returned time would
    // belong to a different jump.
    if (!ui._TryPlayActsssivityRewards(button, 1, false, afterJump)) return 0;
    return MainSceneUI::JumpTime(1, false);
}

// --- The chests left at the end ---

bool ShowLeftChests(MainScene& scene) {
    const auto grant = [](Callback<const std::string&> loadFailed, bool usePopSkipBlack) {
        return ActivityMgr::GetNotGainedBalloonDogGifts(std::move(loadFailed), usePopSkipBlack, true);
    };
    // A false answer leaves the run as it was, still in state 4, so the entry's test can match
    // again. Closing comes only after true, and the notice follows it so that observers read the
    // closed state.
    if (!scene.ShowDelegated("弹窗错误 预判有弹窗实际检测没有 不卡玩家 BalloonDogRewards", grant)) return false;
    CloseEndedRun();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kBalloonDog));
    return true;
}

void MakeLeftChests(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::BalloonDogRewards, true);
    // Only state 4 brings the pop-up; a run that OnTimeOut left in state 3 keeps its button but
    // does not match here. The result is stored in isMarked and returned at once, so the two
    // cannot differ.
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) {
        return self.isMarked =
                   DogRecord().GetActivityInfo(kBalloonDog).State == 4 && ActivityMgr::CheckNotGainedBalloonDogGifts();
    });
    // The scene is captured by reference, so the entry must not be shown after that scene is gone;
    // it is added to the same scene below.
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) { return ShowLeftChests(scene); });
    e->preLoad = [] { return MainScene::PreLoadUIOnly("Prefabs/UI/MainScene/Reward/FlyRewardMergeActivity"); };
    scene.AddEntry(e);
}

}

ACTIVITY_BUTTON(kButtonName, kBalloonDog);
// Ties the refresh step to this event alone, and has arriving content go through OnContentArrived,
// which checks the event before drawing.
ACTIVITY_REFRESH({.step = ActivityRefreshStep::BalloonDog,
                  .update = &RefreshButton,
                  .answers = {kBalloonDog},
                  .onDownload = &OnContentArrived});
ACTIVITY_REWARDS(kButtonName, &PresentLevelWon);
// The type given to PlaceOf must be the one MakeLeftChests passes to New, so that the entry's
// place and the entry itself agree.
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::BalloonDogRewards), MakeLeftChests);
