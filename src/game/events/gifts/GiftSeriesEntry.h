// The home button of a gift series (the weekend, new-year and monthly gifts): shown while a tier of the series is on
// sale, counting down to that tier's end; at its end the series is checked again. A tap, and the series' window in
// the pop-up queue, open the series' window.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/kinds/ActivityType.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/EventEntryClick.h"

#include <string>
#include <string_view>

class BaseAlert;
class MainScene;
class MainSceneUI;
class ResQueue;
struct ActivityListVo;

struct GiftSeries {
    ActivityType base = ActivityType::None;
    std::string_view eventName; // of its analytics
    ActivityType (*onSale)() = nullptr;
    void (*check)(bool isFinished) = nullptr;
    std::string (*windowKey)() = nullptr;
    void (*preLoad)(ResQueue& queue) = nullptr;
    void (*open)() = nullptr;
    // Sets the window up once the pop-up queue has opened it.
    void (*setUp)(Ref<BaseAlert> window) = nullptr;
    // The holiday series also announce the halving of a tier's price that a purchase unlocked.
    bool announcesHalfPrice = false;
};

namespace GiftSeriesEntry {

// "Home_1" for the series' first tier, "Home_2" for the others.
std::string HomeValue(const GiftSeries& series);
void Refresh(MainSceneUI& ui, const GiftSeries& series, const EventEntryClick& click);
void OpenFromTap(const GiftSeries& series);
// Whether `tier`, the row's own, is the tier on sale and announces itself; the tiers of a series share one answer a
// visit.
bool CheckPopup(MainScene& scene, const GiftSeries& series, ActivityType tier);
bool OpenPopup(MainScene& scene, const ActivityListVo& row, const GiftSeries& series, bool usePopSkipBlack);

// Each tier of a series announces itself by its own row of the event list, at that row's place in the queue and with
// the pop-ups counted on that tier's record.
template <const GiftSeries& series, bool (*preLoad)(MainScene&, const ActivityListVo&), ActivityType... tiers>
bool AddTierPopups() {
    (ActivityPopups::Add(tiers, {[](MainScene& scene) { return CheckPopup(scene, series, tiers); },
                                 [](MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
                                     return OpenPopup(scene, row, series, usePopSkipBlack);
                                 },
                                 preLoad}),
     ...);
    return true;
}

}
