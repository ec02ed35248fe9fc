/*
 * Runs the home screen's side of a race entirely through the RaceEntry it is handed, so the same
 * code serves both races. Refresh ties the screen to the race's restart key and then runs the
 * given update; Update shows or hides the button and gives it its tap and draw callbacks, and Draw
 * and Open choose its look. The pop-up queue takes another path: CheckStartAlert decides whether
 * something is due and OpenStartFromQueue opens it. The flags behind showPic and gottenProgress
 * link the paths: the first makes a start window due, the second holds back the open box until
 * PresentLevelWon has cleared it.
 */
#include "game/events/balloon_race/RaceEntry.h"

#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/nodes/PlayerHeadIcon.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

#include <map>

namespace {

// The won level's step takes a second to land.
constexpr float kStepJumpTime = 1;

ActivityInfo RecordOf(const RaceEntry& race) { return PlayerData::GetActivityData().GetActivityInfo(race.type); }

// The screen that listens for a lost round's restart, once per screen and race.
Ref<MainSceneUI>& ListeningScreen(ActivityType type) {
    // The map is static and so outlives a single screen; Refresh compares against it to notice
    // that a new MainSceneUI has taken over.
    static std::map<ActivityType, Ref<MainSceneUI>> screens;
    return screens[type];
}

}

void RaceEntries::OpenStartAlert(const RaceEntry& race) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The preloads go into the same queue that ShowAlert receives below, so they have to be added
    // before that call.
    race.preLoadStart(queue.get());
    UIMgr::Instance()->ShowAlert(race.startKey, {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

bool RaceEntries::PreLoadStartFromQueue(const RaceEntry& race) {
    // True here only means that the queue may go on: nothing is preloaded, because
    // OpenStartFromQueue will open the race's own window instead of the start window.
    if (race.hasReward() || race.isFinished()) return true;
    UIMgr::Instance()->PreLoadUI(race.startKey);
    race.preLoadStart(nullptr);
    UIMgr::Instance()->PreLoadUI(race.mainKey);
    race.preLoadMain(nullptr);
    return true;
}

// A round's box opened or a round lost: the next round's start window when one is due; a race that ended with its
// last box has none, and the home pop-ups go on.
void RaceEntries::OnStartDue(const RaceEntry& race) {
    if (!*race.showPic) return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    OpenStartAlert(race);
}

void RaceEntries::Refresh(MainSceneUI& ui, const RaceEntry& race, void (MainSceneUI::*update)()) {
    Ref<MainSceneUI>& listening = ListeningScreen(race.type);
    // Refresh can run many times for one screen. Without this check each run would add another
    // observer, and one restart would then open several start windows.
    if (listening != Ref<MainSceneUI>(&ui)) {
        listening = Ref<MainSceneUI>(&ui);
        // The observer keeps this address, not a copy, so the RaceEntry must live as long as the
        // observer does; a temporary must not be passed.
        const RaceEntry* described = &race;
        ObserverMgr::addObserver(race.restartKey, {Ref<MainSceneUI>(&ui), [described] { OnStartDue(*described); }});
    }
    (ui.*update)();
}

void RaceEntries::Update(MainSceneUI& ui, const RaceEntry& race, void (MainSceneUI::*tap)(),
                         void (MainSceneUI::*draw)()) {
    const Ref<ActivityButton> button = ui.ActivityBtn(race.type);
    if (!button) return;
    // The button needs both an activity that is not closed and its downloaded content; otherwise
    // it is hidden and left without Init.
    const bool shown =
        !PlayerData::GetActivityData().IsActivityClosed(race.type) && GameMgr::IsActivityDownloaded(race.type);
    button->node->SetActive(shown);
    if (!shown) return;
    // Added only while the button is not yet inited, so that repeated updates do not stack tap
    // listeners.
    if (!button->isInited) button->AddClickListener({&ui, tap});
    button->Init(race.type, ActivityTheme::None, {&ui, draw});
}

void RaceEntries::Draw(MainSceneUI& ui, const RaceEntry& race, void (MainSceneUI::*timeOut)(),
                       void (MainSceneUI::*open)()) {
    const Ref<ActivityButton> button = ui.ActivityBtn(race.type);
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    const ActivityInfo record = RecordOf(race);
    record.HasShowUI != 0 ? node->HideRed() : node->ShowRed();
    // The countdown is set only while the end lies ahead; a record already past its end gets no
    // timeOut callback from here.
    if (const Ref<TimeNode> time = node->node->GetComponent<TimeNode>(); time && TimeU::Now() < record.EndTime)
        time->SetEndTime_AllowOverTime(record.EndTime, 1, {&ui, timeOut});
    if (race.isInitialized()) {
        // playerRank counts from 0, so the leader's 0 is shown as 1.
        node->SetRankText(race.playerRank() + 1);
        (ui.*open)();
    } else {
        node->SetStart();
        node->SetRankActive(false);
    }
}

void RaceEntries::Open(MainSceneUI& ui, const RaceEntry& race) {
    const Ref<ActivityButton> button = ui.ActivityBtn(race.type);
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    // While a won step is still to be played, the button keeps its countdown even if a reward
    // waits. PresentLevelWon clears the flag and calls Open again when the step lands, which then
    // shows the box.
    if (race.hasReward() && !*race.gottenProgress)
        node->SetOpen(false, true);
    else
        node->SetEndLessTime(RecordOf(race).EndTime);
}

float RaceEntries::PresentLevelWon(MainSceneUI& ui, const RaceEntry& race) {
    // The flag is cleared before the button is looked at, so a step won while the button is
    // missing or hidden is dropped and not replayed later. Clearing it early also lets Open,
    // called from the hit callback, pass its own test of the flag.
    if (!*race.gottenProgress) return 0;
    *race.gottenProgress = false;
    const Ref<ActivityButton> button = ui.ActivityBtn(race.type);
    if (!button || !button->node->ActiveInHierarchy()) return 0;
    const RaceEntry* shown = &race;
    const Ref<MainSceneUI> screen(&ui);
    // As the step hits the button, its racer springs up and the button opens when a reward waits.
    const Callback<> hit{screen, [screen, button, shown] {
                             if (shown->playActive && button && button->activityNode)
                                 shown->playActive(*button->activityNode->node);
                             Open(*screen, *shown);
                         }};
    return ui._TryPlayActsssivityRewards(button, 1, false, {}, hit) ? kStepJumpTime : 0;
}

void RaceEntries::TimeOut(MainSceneUI& ui, const RaceEntry& race, void (MainSceneUI::*update)()) {
    // The race's state is checked first, so that the update and the button visibility after it
    // work from the result.
    race.check();
    (ui.*update)();
    ui.RefreshActivityBtnVisible();
}

void RaceEntries::ShowPicOrEnter(const RaceEntry& race) {
    if (race.isInitialized())
        race.enter();
    else
        OpenStartAlert(race);
}

// A race that has ended while its event runs opens its own window by itself at each visit for as long as it stands
// ended (its reward waiting or its round lost); a round to start shows its start window once a visit.
bool RaceEntries::CheckStartAlert(MainScene& scene, const RaceEntry& race) {
    const bool running =
        PlayerData::GetActivityData().IsActivityOpening(race.type) && GameMgr::IsActivityDownloaded(race.type);
    // Answered before the visit flag is read or written, which is why an ended race comes up again
    // within the same visit.
    if (running && (race.hasReward() || race.isFinished())) return true;
    if (scene.VisitFlag(race.type)) return false;
    const bool due = *race.showPic && running && !race.isInitialized();
    // Stores and returns the same value. A false leaves the flag clear, so a start window that
    // becomes due later in the visit is still shown; only a true uses the visit up.
    return scene.VisitFlag(race.type) = due;
}

bool RaceEntries::OpenStartFromQueue(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack,
                                     const RaceEntry& race) {
    if (race.hasReward() || race.isFinished()) {
        // The race's window opens without a mask of its own.
        if (usePopSkipBlack) {
            DebugEx::LogError("不应该有预留黑幕，执行纠错关闭");
            MainScene::CloseConsumedSkipBlack();
        }
        // The type is copied because the callbacks may run after this function has returned; they
        // hold no reference to race. The true returned below means that opening was begun, not
        // that a window stands.
        const ActivityType type = race.type;
        const Callback<const std::string&> failed{&scene, &MainScene::OnAutoPopAlertLoadFailed};
        // A race that cannot open (offline) answers with no window: the walk goes on as after a failed load.
        race.enterFromQueue(MainScene::WithAutoPopupMark(Unowned([type, failed](Ref<BaseAlert> window) {
                                if (!window) return failed(std::string(""));
                                MainScene::UpdatePopupData(type);
                            })),
                            failed);
        return true;
    }
    return scene.ShowActivityWindow(
        row, {.label = race.startLabel, .key = std::string(race.startKey), .preLoad = race.queueStart},
        usePopSkipBlack);
}

void RaceEntries::OpenNextLevelStart(int blackBgType) {
    // An unlocked level beyond the last existing one means that all are won: with 100 levels, an
    // unlocked id of 101 goes to the level pass.
    if (PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId()) {
        MainScene::OpenLevelPass(1, {}, false);
        return;
    }
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // Holds the queue open while the config is fetched. The matching RemoveQueueLoad comes after
    // PreLoad, so the window's own loads join before the hold ends, and it also runs for a null
    // config, which would otherwise leave the queue waiting.
    queue->AddQueueLoad();
    // A shared box for the config: one callback fills it and the window's callback reads it,
    // whichever objects are gone by then. If it is still empty, the window is not initialised.
    const auto level = std::make_shared<std::shared_ptr<LevelConfig>>();
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(Unowned([queue, level](std::shared_ptr<LevelConfig> config) {
        *level = config;
        if (config) GameStartAlert::PreLoad(*queue, config, false, false);
        queue->RemoveQueueLoad();
    }));
    UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey, Unowned([level](Ref<GameStartAlert> window) {
                                                     if (window && *level)
                                                         window->Init(*level, false, true, false, false, false);
                                                 }),
                                                 {.openAnimation = 1, .showBlackBgType = blackBgType, .queue = queue});
}
