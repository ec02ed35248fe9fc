// The console's entries for the weekend gift and the three-row gift: each series wiped so that its next check starts
// it afresh; and the week gift window's panel.
#include "game/core/ObserverMgr.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/WeekGiftWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/WeekGiftData.h"
#include "game/shop/WeekGiftMgr.h"

#include <algorithm>

// The record is replaced whole except for its popup level and theme. No check runs here, so a new
// run waits for the next CheckThreeRowGiftActivity.
void DebugInterface::ThreeRowGift_ResetData() { ActivityMgr::DebugResetThreeRowGiftData(); }

void DebugInterface::WeekendGift_Reset() {
    ActivityData& data = PlayerData::GetActivityData();
    // Walks the enum by number, so the eight weekend tiers must keep consecutive values.
    for (int type = int(ActivityType::WeekendGift); type <= int(ActivityType::WeekendGift8); ++type)
        data.SetActivityState(ActivityType(type), ActivityInfo::kClosed);
    // At 0 the next look is picked by the month; at 1 or more GetCurWeekendGiftThemeIdx returns
    // index 0.
    data.WeekendGiftNormalThemeIdx = 0;
    // At 0 NewWeekendStartTier picks the start from the tiers' end times instead of stepping from
    // the last period.
    data.WeekEndGiftIdx = 0;
    data.SaveData();
    // This is held apart from the saved data; None makes BuyCurWeekendActivitySale do nothing
    // until a check sets a tier again.
    ActivityMgr::weekendType = ActivityType::None;
}

// ---- The week gift window's panel: days unlocked or the gift wiped, then its button and window show the change ----

namespace {

constexpr int kWeekGiftDays = 7;

void AfterWeekGiftChange(const Ref<Node>& panel) {
    PlayerData::GetWeekGiftData().SaveData();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::WeekGift));
    // The panel may stand outside the gift window; then only the save and the button's update take
    // place.
    if (const Ref<WeekGiftAlert> window = panel->GetComponentInParent<WeekGiftAlert>()) window->Refresh();
}

// Changes the data without saving it, so each caller follows with AfterWeekGiftChange.
void UnlockWeekGiftDays(int unlockedDay, int64_t unlockDate) {
    WeekGiftData& gift = PlayerData::GetWeekGiftData();
    gift.WeekGiftClaimedDays = 0;
    gift.WeekGiftUnlockedDay = unlockedDay;
    gift.WeekGiftLastUnlockDate = unlockDate;
}

}

class WeekGiftAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    int _editDay = 1;

    void OnClick_Reset() {
        PlayerData::GetWeekGiftData() = WeekGiftData{};
        AfterWeekGiftChange(node);
    }
    void OnClick_UnlockAll() {
        UnlockWeekGiftDays(kWeekGiftDays, 0);
        AfterWeekGiftChange(node);
    }
    void OnClick_UnlockDay() {
        // A typed 0 unlocks day 1 and a typed 12 unlocks day 7.
        UnlockWeekGiftDays(std::clamp(_editDay, 1, kWeekGiftDays), WeekGiftMgr::GetCurrentUtc8DayStamp());
        AfterWeekGiftChange(node);
    }

private:
    COMPONENT(WeekGiftAlert_GM, Base_GM);
};

FIELDS(WeekGiftAlert_GM);
GM_PANEL(WeekGiftAlert_GM, "WeekGiftAlert_GM");

const GMHandlers& WeekGiftAlert_GM::Table() {
    using P = WeekGiftAlert_GM;
    // Built at the first call and shared by all panels; the member pointer lets each panel edit
    // its own _editDay.
    static const GMHandlers table = GMTable<P>("周礼包")
                                        .Number("Day", &P::_editDay, "天", GMTakes::WhenDone)
                                        .Button("Reset", &P::OnClick_Reset, "重置数据")
                                        .Button("UnlockAll", &P::OnClick_UnlockAll, "全部解锁")
                                        .Button("UnlockDay", &P::OnClick_UnlockDay, "解锁第N天");
    return table;
}
