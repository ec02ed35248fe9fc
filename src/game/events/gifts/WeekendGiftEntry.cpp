// The weekend gift at home: its button while a tier is on sale, its tap, and its window in the pop-up queue.
#include "game/core/AlertName.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/GiftSeriesEntry.h"
#include "game/events/gifts/WeekendGiftWindows.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Every tier shares this one description. The tier on sale is read from ActivityMgr::weekendType
// each time onSale is called, so the button and the tap follow a change of tier without anything
// here being rebuilt.
const GiftSeries kWeekend{
    .base = kWeekendGiftSeries.firstTier,
    .eventName = kWeekendGiftSeries.eventName,
    .onSale = [] { return ActivityMgr::weekendType; },
    .check = [](bool isFinished) { ActivityMgr::CheckWeekendActivity(isFinished, ActivityType::None); },
    .windowKey = &AlertName::Alert_WeekendGift,
    .preLoad = [](ResQueue& queue) { WeekendGiftAlert::PreLoad(&queue); },
    .open = &WeekendGiftAlert::Open};

const EventEntryClick kWeekendClick{
    .content = ActivityType::WeekendGift,
    .downloadedLog = "WeekendGift 下载WeekendGift活动成功",
    .failedLog = "WeekendGift 下载WeekendGift活动失败",
    .open = [](MainSceneUI&, const EventEntryClick&) { GiftSeriesEntry::OpenFromTap(kWeekend); }};

// The flag is ignored, so a refresh does the same work whichever value is passed.
void RefreshWeekend(MainSceneUI& ui, bool) { GiftSeriesEntry::Refresh(ui, kWeekend, kWeekendClick); }

// Content can arrive when no tier is on sale; the button is then left alone. With a tier running
// it takes the same path as an ordinary refresh.
void OnWeekendContent(MainSceneUI& ui, ActivityType) {
    if (ActivityMgr::weekendType != ActivityType::None) RefreshWeekend(ui, false);
}

// The scene and the list entry play no part: the window and its character are loaded the same way
// for each tier, and the result is always true. No queue is handed over here, unlike in kWeekend's
// preLoad.
bool PreLoadWeekend(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(AlertName::Alert_WeekendGift());
    WeekendGiftAlert::PreLoad(nullptr);
    return true;
}

}

ACTIVITY_BUTTON("WeekendBtn", ActivityType::WeekendGift);
// An offer: a level earns it nothing.
ACTIVITY_NO_GAIN("WeekendBtn");
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Weekend,
                  .update = &RefreshWeekend,
                  .isOffer = true,
                  .onDownload = &OnWeekendContent,
                  .downloads = {ActivityType::WeekendGift}});
// The initialiser makes the call while the program's statics are set up, and the bool only gives
// it a place to run. A tier missing from this list gets no pop-up from this call.
[[maybe_unused]] static const bool weekendTiersAnnounce =
    GiftSeriesEntry::AddTierPopups<kWeekend, &PreLoadWeekend, ActivityType::WeekendGift, ActivityType::WeekendGift2,
                                   ActivityType::WeekendGift3, ActivityType::WeekendGift4, ActivityType::WeekendGift5,
                                   ActivityType::WeekendGift6, ActivityType::WeekendGift7,
                                   ActivityType::WeekendGift8>();
