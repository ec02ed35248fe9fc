// The new-year and monthly gifts at home: each series' button while one of its tiers is on sale, its tap, and its
// window in the pop-up queue.
#include "game/core/AlertName.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/GiftSeriesEntry.h"
#include "game/events/holiday_gifts/HolidayGiftWindows.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The offer is read through a call, not copied, because the check changes it while the game runs.
// setUp ignores the window it is given: the new-year window is not filled from here, and only the
// shared period's popup flag is cleared.
const GiftSeries kNewYear{
    .base = kNewYearGiftSeries.firstTier,
    .eventName = kNewYearGiftSeries.eventName,
    .onSale = [] { return ActivityMgr::newYearType; },
    .check = [](bool isFinished) { ActivityMgr::CheckNewYearActivity(isFinished, ActivityType::None); },
    .windowKey = &AlertName::Alert_NewYearGift,
    .preLoad = [](ResQueue& queue) { NewYearGiftAlert::PreLoad(&queue); },
    .open = &NewYearGiftAlert::Open,
    .setUp = [](Ref<BaseAlert>) { ActivityMgr::ClearNeedHalfDowngradePopup(); },
    .announcesHalfPrice = true};

// Opening goes through a lambda because the monthly window's Open takes arguments, which are left
// at their defaults here.
const GiftSeries kMonthly{
    .base = kMonthlyGiftSeries.firstTier,
    .eventName = kMonthlyGiftSeries.eventName,
    .onSale = [] { return ActivityMgr::monthlyGiftType; },
    .check = [](bool isFinished) { ActivityMgr::CheckMonthlyGiftActivity(isFinished, ActivityType::None); },
    .windowKey = &AlertName::Alert_MonthlyGift,
    .preLoad = [](ResQueue& queue) { MonthlyGiftAlert::PreLoad(&queue); },
    .open = [] { MonthlyGiftAlert::Open(); },
    .setUp =
        [](Ref<BaseAlert> window) {
            // Open passes an Init step of its own; this does the same for a window handed to
            // setUp. The empty string and null product mean the tier on sale now, and Init closes
            // the window when there is none.
            if (const Ref<MonthlyGiftAlert> gift = window.As<MonthlyGiftAlert>()) gift->Init({}, nullptr);
            ActivityMgr::ClearNeedHalfDowngradePopup();
        },
    .announcesHalfPrice = true};

// Taps and downloads go by the first tier's kind, whichever tier is on sale.
const EventEntryClick kNewYearClick{
    .content = ActivityType::NewYearGift,
    .downloadedLog = "NewYearGift 下载NewYearGift活动成功",
    .failedLog = "NewYearGift 下载NewYearGift活动失败",
    .open = [](MainSceneUI&, const EventEntryClick&) { GiftSeriesEntry::OpenFromTap(kNewYear); }};
const EventEntryClick kMonthlyClick{
    .content = ActivityType::MonthlyGift,
    .downloadedLog = "MonthlyGift 下载MonthlyGift活动成功",
    .failedLog = "MonthlyGift 下载MonthlyGift活动失败",
    .open = [](MainSceneUI&, const EventEntryClick&) { GiftSeriesEntry::OpenFromTap(kMonthly); }};

// The flag that the refresh signature carries is not used by either series.
void RefreshNewYear(MainSceneUI& ui, bool) { GiftSeriesEntry::Refresh(ui, kNewYear, kNewYearClick); }
void RefreshMonthly(MainSceneUI& ui, bool) { GiftSeriesEntry::Refresh(ui, kMonthly, kMonthlyClick); }

// The window is loaded first, then its character. No queue is given, while Open passes the one its
// window is shown with. The result is true in every case, even when PreLoad finds no character and
// skips it.
bool PreLoadNewYear(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(AlertName::Alert_NewYearGift());
    NewYearGiftAlert::PreLoad(nullptr);
    return true;
}

bool PreLoadMonthly(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(AlertName::Alert_MonthlyGift());
    MonthlyGiftAlert::PreLoad(nullptr);
    return true;
}

}

ACTIVITY_BUTTON("NewYearBtn", ActivityType::NewYearGift);
ACTIVITY_BUTTON("MonthlyGiftBtn", ActivityType::MonthlyGift);
// Offers: a level earns them nothing.
ACTIVITY_NO_GAIN("NewYearBtn");
ACTIVITY_NO_GAIN("MonthlyGiftBtn");
ACTIVITY_REFRESH({.step = ActivityRefreshStep::NewYear,
                  .update = &RefreshNewYear,
                  .isOffer = true,
                  .answers = {ActivityType::NewYearGift},
                  .onDownload = [](MainSceneUI& ui, ActivityType) {
                      // The download may end when no tier is on offer, and the button is then left
                      // alone.
                      if (ActivityMgr::newYearType != ActivityType::None) RefreshNewYear(ui, false);
                  }});
ACTIVITY_REFRESH({.step = ActivityRefreshStep::MonthlyGift,
                  .update = &RefreshMonthly,
                  .isOffer = true,
                  .answers = {ActivityType::MonthlyGift},
                  .onDownload = [](MainSceneUI& ui, ActivityType) {
                      if (ActivityMgr::monthlyGiftType != ActivityType::None) RefreshMonthly(ui, false);
                  }});
// The constant exists for its initialiser, which registers the popups as the program starts. All
// eight tiers are listed, since any of them can be the one on sale; the order is by number, not by
// price, where NewYearGift8 comes fourth.
[[maybe_unused]] static const bool newYearTiersAnnounce =
    GiftSeriesEntry::AddTierPopups<kNewYear, &PreLoadNewYear, ActivityType::NewYearGift, ActivityType::NewYearGift2,
                                   ActivityType::NewYearGift3, ActivityType::NewYearGift4, ActivityType::NewYearGift5,
                                   ActivityType::NewYearGift6, ActivityType::NewYearGift7,
                                   ActivityType::NewYearGift8>();
// One preload serves all the monthly tiers, as Init finds the tier on sale by itself.
[[maybe_unused]] static const bool monthlyTiersAnnounce =
    GiftSeriesEntry::AddTierPopups<kMonthly, &PreLoadMonthly, ActivityType::MonthlyGift, ActivityType::MonthlyGift2,
                                   ActivityType::MonthlyGift3, ActivityType::MonthlyGift4, ActivityType::MonthlyGift5,
                                   ActivityType::MonthlyGift6, ActivityType::MonthlyGift7,
                                   ActivityType::MonthlyGift8>();
