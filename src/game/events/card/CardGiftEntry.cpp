// The card gift offer's rules, its entry button at home and its pop-ups.
#include "engine/core/Format.h"
#include "game/core/EventMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/card/CardGiftAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kGiftOffer = ActivityType::CardGift;
constexpr std::string_view kNodeName = "CardGiftBtn";
// One day in milliseconds, the unit of the time stamps compared here.
constexpr int64_t kGiftDay = 86'400'000;

ActivityInfo GiftInfo() { return PlayerData::GetActivityData().GetActivityInfo(kGiftOffer); }

}

// --- The rules ---

bool CardMgr::IsCardGiftResReady() {
    const int period = GetCurPeriodId();
    return period >= 1 && IsDownloaded(period);
}

// At least half of the cards, rounded up, but not all of them: with 101 cards the offer needs 51.
// A set with no cards never qualifies, which also keeps a need of zero from counting as reached.
bool CardMgr::IsCardGiftCollectProgressReached() {
    const int total = GetAllCardCount();
    if (total <= 0) return false;
    const int need = int(std::ceil(float(total) * 50.f / 100.f));
    return GetCurCollectCardCount() >= need && !IsCollectAllCardsThisTime();
}

bool CardMgr::IsCardGiftSeasonRemainWithinDays(int remainDays) {
    const int64_t end = GetEndTimeStamp();
    // Five days are 432,000,000 ms. Once the end has passed the difference is negative and the
    // test still holds, so this alone does not say the season is running.
    return end >= 1 && int64_t(remainDays) * kGiftDay >= end - TimeU::Now();
}

// The conditions for a new offer. From period 5 on, the album must be showing, the season within
// five days of its end and the collection between half and full.
bool CardMgr::IsCardGiftCanOpen() {
    return CanShowCardMain() && GetCurPeriodId() >= 5 && IsCardGiftSeasonRemainWithinDays(5) &&
           IsCardGiftCollectProgressReached();
}

int64_t CardMgr::GetCardGiftEndTime() {
    const int64_t end = GetEndTimeStamp();
    // Any missing end time is reported as -1.
    return end < 1 ? -1 : end;
}

std::string CardMgr::GetCardGiftAlertPath() {
    // Falls back on a calculated season while none is set, so the path never names season 0.
    const int season = GetSeasonId() >= 1 ? GetSeasonId() : CalcSeasonId();
    return Format("Prefabs_remote/UI/Card/Season_{0}/CardGiftAlert", season);
}

// Moves the offer between its states: 0 is closed, 1 is on offer and 3 is on hold. An offer
// already open is closed, held or resumed and the method returns; only a closed one goes on to the
// opening rules. Without the season's content it hands over to CheckCardRes and leaves the state
// alone.
void CardMgr::CheckCardGiftActivity(bool isFinished) {
    if (!IsCardGiftResReady()) return CheckCardRes();
    ActivityData& events = PlayerData::GetActivityData();
    const int state = events.GetActivityInfo(kGiftOffer).State;
    if (state != 0) {
        if (isFinished || !CanShowCardMain()) {
            events.SetActivityState(kGiftOffer, 0);
            events.SetActivityEndTime(kGiftOffer, -1);
            events.SaveData();
        } else if (!IsCardGiftCollectProgressReached()) {
            // Progress out of range only puts the offer on hold, keeping its end time and pop-up
            // count. A player who completes the set goes to 3, and if a new round later brings the
            // count back to half, the offer returns to 1.
            events.SetActivityState(kGiftOffer, 3);
        } else if (state == 3) {
            events.SetActivityState(kGiftOffer, 1);
        }
        return;
    }
    // The time limit and period are tested only here, for opening. An open offer is not closed by
    // them.
    if (isFinished || !IsCardGiftCanOpen()) return;
    const int64_t end = GetEndTimeStamp();
    // Read before the offer opens, since opening resets the count that is written back below.
    if (end <= 0) return;
    // The pop-ups counted by an earlier season's offer carry over: opening again does not reset them.
    const int shown = events.GetActivityInfo(kGiftOffer).PopupTotalTimes;
    events.SetActivityState(kGiftOffer, 0);
    events.OpenActivity(kGiftOffer, end, false);
    events.SetActivityTotalPopupTimes(kGiftOffer, shown);
    events.SaveData();
}

ACTIVITY_HOOKS({.type = kGiftOffer, .check = [] { CardMgr::Instance()->CheckCardGiftActivity(false); }});
// It has an entry of its own in the home queue.
ACTIVITY_NO_POPUP(kGiftOffer);

// --- At home ---

namespace {

// State 1 is required, so the button hides while the offer is on hold as well as when it is
// closed.
bool IsShown() {
    CardMgr& cards = *CardMgr::Instance();
    return cards.IsCardGiftResReady() && GiftInfo().State == 1 && cards.CanShowCardMain();
}

void OpenGift(bool isAutoPop, Callback<Ref<BaseAlert>> opened = {}) {
    UIMgr::Instance()->ShowAlert<CardGiftAlert>(CardMgr::Instance()->GetCardGiftAlertPath(),
                                                Unowned([isAutoPop, opened](Ref<CardGiftAlert> window) {
                                                    if (isAutoPop) window->SetAutoPopFlag();
                                                    opened(window);
                                                }),
                                                {.showBlackBgType = 1});
}

void RefreshButton(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kGiftOffer);
    if (!button) return;
    // An offer whose album is no longer shown closes with it.
    if (GiftInfo().State == 1 && !CardMgr::Instance()->CanShowCardMain()) {
        CardMgr::Instance()->CheckCardGiftActivity(true);
        PlayerData::GetActivityData().SaveData();
    }
    // Asked after the check above, which may just have closed the offer.
    const bool shown = IsShown();
    // The offer is counted as shown each time its button comes up, not at every refresh that finds it up.
    if (shown && !button->node->ActiveSelf()) EventMgr::RuvEvent("CardPackShow");
    // Set after the event above, which compares with the button's previous state; the other way
    // round, the show would never be counted.
    button->node->SetActive(shown);
    if (!shown) return;
    // The listener is added only before the button's first Init, so that later refreshes do not
    // add another.
    if (!button->isInited)
        button->AddClickListener(Unowned([] {
            EventMgr::RuvEvent("CardPackClick");
            OpenGift(false);
        }));
    // The callback may run before the button has its node or after it is gone, hence the check. It
    // reads the end time afresh rather than keep the one from this refresh.
    button->Init(kGiftOffer, ActivityTheme::None, {button, [button] {
                                                       if (button->activityNode)
                                                           button->activityNode->SetEndLessTime(GiftInfo().EndTime);
                                                   }});
}

// The first pop-up as it opens, then one three to one days before the end, one on the last day and one at its end.
bool IsGiftPopupDue() {
    const ActivityInfo info = GiftInfo();
    // An offer on hold or without its content gives no pop-up, whatever the count says.
    if (!CardMgr::Instance()->IsDownloadedCurSeasonRes() || info.State != 1) return false;
    if (info.PopupTotalTimes == 0 && info.HasShowUI == 0) return true;
    if (info.EndTime <= 0) return false;
    const int64_t remaining = info.EndTime - TimeU::Now();
    // The count of pop-ups so far picks the stage, and each stage looks only at its own stretch of
    // time. With two days left, 172,800,000 ms, a count of 1 is due and a count of 2 is not. With
    // twelve hours left it is the other way round. From 4 on nothing more is due.
    switch (info.PopupTotalTimes) {
    case 1: return remaining > kGiftDay && remaining <= 3 * kGiftDay;
    case 2: return remaining >= 1 && remaining <= kGiftDay;
    case 3: return remaining <= 0;
    default: return false;
    }
}

// Its own entry of the queue, not an event announcement: it opens without a guard, and counts its pop-up once open.
bool ShowGiftPopup(MainScene& scene) {
    const bool usePopSkipBlack = scene.UseSkipBlack();
    UIMgr::Instance()->ShowAlert(CardMgr::Instance()->GetCardGiftAlertPath(), Unowned([](Ref<BaseAlert> window) {
                                     // Without a window there is nothing to mark, and the pop-up
                                     // is not counted.
                                     if (!window) return;
                                     // Marks the window as the queue's own, and the flag below
                                     // lets its closing move the queue on. A window opened from
                                     // the button gets neither.
                                     window->isFromAutoPopupQueue = true;
                                     if (const Ref<CardGiftAlert> gift = window.As<CardGiftAlert>())
                                         gift->SetAutoPopFlag();
                                     MainScene::UpdatePopupData(kGiftOffer);
                                 }),
                                 {.openAnimation = 1,
                                  .showBlackBgType = 1,
                                  .loadFailed = {&scene, &MainScene::OnAutoPopAlertLoadFailed},
                                  .usePopSkipBlack = usePopSkipBlack});
    // Reports the pop-up as started, before the window has loaded; a failed load comes back
    // through loadFailed instead.
    return true;
}

// Builds the queue entry from three parts: when it is due, how it shows and what to load
// beforehand. The show callback holds the scene by reference, so the entry must not outlive the
// scene it is added to.
void MakeGiftPopup(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::CardGift, true);
    e->checkAndMark = PopupEntries::MarkedWhen(e, &IsGiftPopupDue);
    e->show = {&scene, [&scene] { return ShowGiftPopup(scene); }};
    // The path is worked out when the preload runs, not when the entry is made, so it follows the
    // season current at that time.
    e->preLoad = [] { return MainScene::PreLoadUIOnly(CardMgr::Instance()->GetCardGiftAlertPath()); };
    scene.AddEntry(e);
}

}

// Ties the node of this name in the home screen to the offer, the same type by which RefreshButton
// looks the button up.
ACTIVITY_BUTTON(kNodeName, kGiftOffer);
// An offer: a level earns it nothing.
ACTIVITY_NO_GAIN(kNodeName);
// Registers RefreshButton as this step of the home refresh and names the offer as the activity it
// answers for.
ACTIVITY_REFRESH(
    {.step = ActivityRefreshStep::CardGift, .update = &RefreshButton, .isOffer = true, .answers = {kGiftOffer}});
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::CardGift), MakeGiftPopup);
