// The week gift at home: its button while the gift is open or waits at its end, with the days left to claim as its
// red count and a countdown to its end; its tap; and its two windows of the pop-up queue, at the start (after the
// purchase that activates it, and before that under its daily rules) and at the end, when unclaimed days remain.
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/WeekGiftWindows.h"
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
#include "game/shop/WeekGiftData.h"
#include "game/shop/WeekGiftMgr.h"

namespace {

constexpr ActivityType kWeek = ActivityType::WeekGift;

ActivityInfo WeekInfo() { return PlayerData::GetActivityData().GetActivityInfo(kWeek); }
bool WeekDownloaded() { return GameMgr::IsActivityDownloaded(kWeek, ActivityTheme::None); }

// Declared ahead because the two functions refer to each other: the countdown in DrawWeekGift ends
// in a refresh, and the refresh hands DrawWeekGift to the button as its init callback.
void RefreshWeekGift(MainSceneUI& ui, bool);

void DrawWeekGift(const Ref<MainSceneUI>& screen, const Ref<ActivityButton>& button) {
    if (!button || !button->activityNode) return;
    button->activityNode->ShowRedCount(WeekGiftMgr::GetUnClaimRewardsCount());
    button->activityNode->SetEndLessTime(WeekInfo().EndTime, {button, [screen] {
                                                                  // The check comes first because RefreshWeekGift
                                                                  // decides from the stored state whether the button
                                                                  // is still shown.
                                                                  ActivityMgr::CheckWeekGiftActivity();
                                                                  if (screen) RefreshWeekGift(*screen, false);
                                                              }});
}

void RefreshWeekGift(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kWeek);
    if (!button) return;
    const int state = WeekInfo().State;
    // State 1 is the running gift and state 2 the ended one whose unlocked days still wait to be
    // claimed; any other state hides the button, as does a gift that is not downloaded.
    const bool shown = WeekDownloaded() && (state == 1 || state == 2);
    if (button->node->ActiveSelf() != shown) button->node->SetActive(shown);
    if (!shown) return;
    const Ref<MainSceneUI> screen(&ui);
    // Refreshes come repeatedly, so the click listener is added only while the button is not yet
    // initialised; otherwise one tap could open several windows.
    if (!button->isInited)
        button->AddClickListener(Unowned([] {
            EventMgr::RuvEvent4("WeekGift",
                                {{"ClickEnt", ""}, {"Level", std::to_string(PlayerData::MaxUnlockLevelId())}});
            WeekGiftAlert::Open();
        }));
    button->Init(kWeek, ActivityTheme::None, {button, [screen, button] { DrawWeekGift(screen, button); }});
}

// --- The pop-ups ---

bool isWeekGiftStartByActivation = false;

// Decides whether the start window is due, and leaves in isWeekGiftStartByActivation the reason
// that ShowWeekGift reads later. The flag is cleared first so that a reason from an earlier look
// does not linger.
bool CheckWeekGiftStart() {
    isWeekGiftStartByActivation = false;
    const ActivityInfo info = WeekInfo();
    if (!WeekDownloaded() || info.State != 1) return false;
    // Tested before the daily limit: the window that follows the activating purchase is due even
    // if another was shown that day. The saved WeekGiftActivatedPopShown keeps it to one.
    if (WeekGiftMgr::IsWeekGiftActivated() && PlayerData::GetWeekGiftData().WeekGiftActivatedPopShown == 0)
        return isWeekGiftStartByActivation = true;
    if (info.PopupDailyTimes >= 1 || WeekGiftMgr::IsWeekGiftActivated()) return false;
    // Before activation there are three reasons, at most once a day: the gift has not been shown
    // yet, its last 24 hours have begun and were not announced, or the player has just come back
    // from a lost level.
    return (info.PopupTotalTimes == 0 && info.HasShowUI == 0) ||
           (!WeekGiftMgr::IsCountdown24hPopShown() && WeekGiftMgr::IsInLast24Hours()) ||
           (GameMgr::lastSceneName == "LevelScene" && !GameMgr::recordLastGameSuccess);
}

bool ShowWeekGift(MainScene& scene, bool isStart) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    WeekGiftAlert::PreLoad(queue.get());
    // The bookkeeping sits in the window callback, so a window that was merely checked for is not
    // counted as shown. The activation mark is saved with the player's record, while the 24-hour
    // mark is a plain variable that lasts until the program ends.
    return scene.ShowQueuedWindow(WeekGiftAlert::kKey, 1, 1, Unowned([isStart](Ref<BaseAlert> window) {
                                      if (isStart) {
                                          if (isWeekGiftStartByActivation) {
                                              WeekGiftData& record = PlayerData::GetWeekGiftData();
                                              record.WeekGiftActivatedPopShown = 1;
                                              record.SaveData();
                                          } else if (WeekGiftMgr::IsInLast24Hours()) {
                                              WeekGiftMgr::MarkCountdown24hPopShown();
                                          }
                                      }
                                      if (const Ref<WeekGiftAlert> gift = window.As<WeekGiftAlert>())
                                          gift->SetAutoPopFlag();
                                      // Counted for the start and the end window alike;
                                      // CheckWeekGiftStart reads the daily and total counts.
                                      MainScene::UpdatePopupData(kWeek);
                                  }),
                                  queue);
}

void MakeWeekGiftEntries(MainScene& scene) {
    // The end entry is marked in state 2 and the start entry needs state 1, so one look at the
    // queue cannot find both due.
    const PopupEntryPtr end = PopupEntries::New(PopupEntryType::WeekGiftEnd, true);
    end->checkAndMark = PopupEntries::OfEntry(
        end, [](AutoPopupEntry& self) { return self.isMarked = WeekDownloaded() && WeekInfo().State == 2; });
    end->show = PopupEntries::OfEntry(end, [&scene](AutoPopupEntry&) { return ShowWeekGift(scene, false); });
    scene.AddEntry(end);
    const PopupEntryPtr start = PopupEntries::New(PopupEntryType::WeekGiftStart, true);
    start->checkAndMark =
        PopupEntries::OfEntry(start, [](AutoPopupEntry& self) { return self.isMarked = CheckWeekGiftStart(); });
    start->show = PopupEntries::OfEntry(start, [&scene](AutoPopupEntry&) { return ShowWeekGift(scene, true); });
    scene.AddEntry(start);
}

}

ACTIVITY_BUTTON("WeekGiftBtn", kWeek);
// An offer: a level earns it nothing.
ACTIVITY_NO_GAIN("WeekGiftBtn");
ACTIVITY_REFRESH({.step = ActivityRefreshStep::WeekGift,
                  .update = &RefreshWeekGift,
                  .isOffer = true,
                  .answers = {kWeek},
                  .onDownload = [](MainSceneUI& ui, ActivityType) {
                      // A download that finishes after the gift was closed must not set it going
                      // again.
                      if (PlayerData::GetActivityData().IsActivityClosed(kWeek)) return;
                      ActivityMgr::CheckWeekGiftActivity();
                      RefreshWeekGift(ui, false);
                  }});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::WeekGiftEnd), MakeWeekGiftEntries);
