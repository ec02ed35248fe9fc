/*
 * Decides when a gift series' home button and pop-ups appear, reading whatever is particular to
 * one series from the GiftSeries passed in. Refresh hides the button or sets it up for the tier on
 * sale, and gives its node a countdown whose end checks the series, hides the button and saves the
 * record. CheckPopup answers the pop-up queue for one tier's row, and OpenPopup builds the window
 * to show from the same series.
 */
#include "game/events/gifts/GiftSeriesEntry.h"

#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/holiday_gifts/HolidayGiftTierData.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"

namespace GiftSeriesEntry {

std::string HomeValue(const GiftSeries& series) { return series.onSale() == series.base ? "Home_1" : "Home_2"; }

void OpenFromTap(const GiftSeries& series) {
    // HomeValue would give "Home_2" with nothing on sale, so the tap is logged only while a tier
    // is; the window opens either way.
    if (series.onSale() != ActivityType::None) EventMgr::RuvEvent(series.eventName, "K2", HomeValue(series));
    series.open();
}

void Refresh(MainSceneUI& ui, const GiftSeries& series, const EventEntryClick& click) {
    const Ref<ActivityButton> button = ui.ActivityBtn(series.base);
    if (!button) return;
    ActivityData& data = PlayerData::GetActivityData();
    const ActivityTheme theme = data.GetActivityTheme(series.base);
    if (!GameMgr::IsActivityDownloaded(series.base, theme)) return button->node->SetActive(false);
    const ActivityType tier = series.onSale();
    // The tier that the last check put on sale, while it is still open.
    const bool shown = tier != ActivityType::None && data.IsActivityOpening(tier);
    // Logged only on the change from hidden to shown, so ActiveSelf has to be read before
    // SetActive below.
    if (shown && !button->node->ActiveSelf()) EventMgr::RuvEvent(series.eventName, "K1", HomeValue(series));
    button->node->SetActive(shown);
    if (!shown) return;
    const Ref<MainSceneUI> screen(&ui);
    // The listener keeps click by reference, so the caller's object must outlive it.
    if (!button->isInited)
        button->AddClickListener({button, [screen, &click] {
                                      if (screen) screen->OnEventEntryClick(click);
                                  }});
    // Copied by value because the callbacks run later and must not depend on the series reference.
    const auto check = series.check;
    button->Init(tier, theme,
                 {button, [screen, button, tier, check] {
                      if (!button || !button->activityNode) return;
                      // The tier's time ran out on the screen: the series moves on or closes, and
                      // the button goes until the next refresh.
                      button->activityNode->SetEndLessTime(PlayerData::GetActivityData().GetActivityInfo(tier).EndTime,
                                                           {button, [screen, button, check] {
                                                                check(true);
                                                                if (button) button->node->SetActive(false);
                                                                if (screen) screen->RefreshActivityBtnVisible();
                                                                PlayerData::GetActivityData().SaveData();
                                                            }});
                  }});
}

bool CheckPopup(MainScene& scene, const GiftSeries& series, ActivityType tier) {
    // One flag for the whole series, keyed by its base. A row whose tier is not on sale returns
    // false and leaves it clear, so the row of the tier on sale can still answer.
    bool& flag = scene.VisitFlag(series.base);
    if (flag) return false;
    if (series.announcesHalfPrice) ActivityMgr::TryClearNeedHalfDowngradePopupIfNoShowChance();
    if (tier == ActivityType::None || tier != series.onSale() || !GameMgr::IsActivityDownloaded(series.base))
        return false;
    const bool halfPrice = series.announcesHalfPrice && PlayerData::GetHolidayGiftTierData().NeedHalfDowngradePopup;
    // A pending half-price notice is enough by itself: CheckActivityPopup is then not called.
    return flag = halfPrice || ActivityMgr::CheckActivityPopup(tier, false);
}

bool OpenPopup(MainScene& scene, const ActivityListVo& row, const GiftSeries& series, bool usePopSkipBlack) {
    const ActivityPopupWindow window{
        .label = series.eventName, .key = series.windowKey(), .preLoad = series.preLoad, .setUp = series.setUp};
    return scene.ShowActivityWindow(row, window, usePopSkipBlack);
}

}
