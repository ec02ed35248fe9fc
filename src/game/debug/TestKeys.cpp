/*
 * Turns key presses into debug windows and player data changes, polled once per frame in each
 * OnUpdate. The daily sign keys all work on one running count: a key adjusts it, Show opens the
 * window for the week and month day taken from it, and only a successful opening moves it on. The
 * reward keys are rows of a table fed to ShowAlert, and the guide key edits the player data
 * directly.
 */
#include "game/debug/TestKeys.h"

#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/core/kinds/ItemId.h"
#include "game/debug/DebugActionsU.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/layers/OneRewardPopAlert.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TestDailySign, FIELD(total));
FIELDS(TestOneReward);
FIELDS(TestConfigGuide);

namespace {

constexpr int kWeek = 7, kMonth = 30;
// Days count from 0, so a week runs 0 to 6.
constexpr int kLastDayOfWeek = kWeek - 1;
// The days that key 8 rounds up to; the month's last is 29, not 28.
constexpr int kMonthMilestones[] = {7, 14, 21, 29};
constexpr int kShownWeekOnP = 6, kShownMonthOnP = 7;
constexpr int64_t kThreeHours = 10800;

DailySignData& Sign() { return PlayerData::GetDailySignData(); }

}

void TestDailySign::OnStart() { Scenes::KeepAcrossScenes(node); }

// The callers work out week and month from the old total, so the window shows the day before the
// increment.
bool TestDailySign::Show(int week, int month) {
    if (!DebugActionsU::ShowDailySign(total, week, month)) return false;
    ++total;
    return true;
}

void TestDailySign::OnUpdate() {
    using enum KeyCode;
    if (Input::KeyPressed(R)) {
        total = 0;
        Sign().firstSignWeekDEnd = false;
    }
    // While the window is open a key does nothing, and the keys after it wait for another frame.
    if (Input::KeyPressed(T) && !Show(total % kWeek, total % kMonth)) return;
    if (Input::KeyPressed(Digit7)) {
        if (UIMgr::Instance()->GetAlert(DebugActionsU::kDailySignKey)) return;
        // Jumps to the last day of the current week: 9 becomes 7 + 6 = 13, and Show then leaves
        // 14.
        total = total / kWeek * kWeek + kLastDayOfWeek;
        Sign().firstSignWeekDEnd = total > kLastDayOfWeek;
        Show(total % kWeek, total % kMonth);
    }
    if (Input::KeyPressed(Digit8)) {
        if (UIMgr::Instance()->GetAlert(DebugActionsU::kDailySignKey)) return;
        total %= kMonth;
        // Taken before the rounding below: 5 gives false, 10 gives true.
        Sign().firstSignWeekDEnd = total > kLastDayOfWeek;
        // Needs ascending milestones, as the first one not below the count wins: 10 becomes 14, 22
        // becomes 29. The wrapped count is at most 29, so the last entry catches the rest.
        for (const int milestone : kMonthMilestones)
            if (total <= milestone) {
                total = milestone;
                break;
            }
        Show(total % kWeek, total % kMonth);
    }
    if (Input::KeyPressed(P)) {
        if (UIMgr::Instance()->GetAlert(DebugActionsU::kDailySignKey)) return;
        total %= kMonth;
        Sign().firstSignWeekDEnd = false;
        // The days shown are fixed; the count is only wrapped and moved on by one.
        Show(kShownWeekOnP, kShownMonthOnP);
    }
}

void TestOneReward::ShowAlert(int itemId, int itemCount, int64_t itemTime) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    OneRewardPopAlert::PreLoad(queue, itemId, itemCount, itemTime);
    UIMgr::Instance()->ShowAlert<OneRewardPopAlert>(
        OneRewardPopAlert::kKey, Unowned([itemId, itemCount, itemTime](Ref<OneRewardPopAlert> window) {
            // The values are captured by copy, so they stay valid after ShowAlert returns.
            window->SetData(itemId, itemCount, itemTime);
        }),
        {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
}

void TestOneReward::OnUpdate() {
    using enum KeyCode;
    struct Shown {
        KeyCode key;
        int itemId, count;
        int64_t seconds;
    };
    // Each row gives either a count or a time and leaves the other at 0.
    static constexpr Shown kKeys[] = {{Digit1, ItemId::GoldCoin, 0, kThreeHours},
                                      {Digit2, ItemId::GoldCoin, 300, 0},
                                      {Digit3, ItemId::Item_StartColor, 30, 0},
                                      {Digit4, ItemId::Item_StartColor, 0, kThreeHours},
                                      {Digit5, ItemId::Life, 30, 0},
                                      {Digit6, ItemId::Life, 0, kThreeHours}};
    for (const Shown& shown : kKeys)
        if (Input::KeyPressed(shown.key)) ShowAlert(shown.itemId, shown.count, shown.seconds);
}

void TestConfigGuide::OnUpdate() {
    if (Input::KeyPressed(KeyCode::Digit9)) PlayerData::RemoveCompleteConfigGuide(kGuideId);
}
