// The week gift's days: activation by a purchase, one unlock per 08:00-UTC day, and the claims that close it.
#include "game/shop/WeekGiftMgr.h"

#include "engine/core/DateTime.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/WeekGiftData.h"

#include <algorithm>

namespace {

constexpr ActivityType kWeekGift = ActivityType::WeekGift;
constexpr int kDays = 7;
constexpr int kAllDays = (1 << kDays) - 1;
constexpr int kNameStyle = 2; // the name style that the last day's first claim puts on
constexpr int64_t kRunMs = 336LL * 3'600'000;
constexpr int64_t kDayMs = 86'400'000;

bool countdown24hPopShown = false;

ActivityData& GiftEvents() { return PlayerData::GetActivityData(); }
ActivityInfo GiftInfo() { return GiftEvents().GetActivityInfo(kWeekGift); }
WeekGiftData& Record() { return PlayerData::GetWeekGiftData(); }

// Closes the gift and takes its name style off (kept when day 7 was claimed).
void CloseGift() {
    GiftEvents().SetActivityState(kWeekGift, ActivityInfo::kClosed);
    GiftEvents().SaveData();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kWeekGift));
    ActivityMgr::isWeekGiftNameStyleActive = false;
}

}

namespace WeekGiftMgr {

bool IsWeekGiftCanOpen() {
    const ActivityInfo info = GiftInfo();
    return info.State != ActivityInfo::kClosed && TimeU::Now() < info.EndTime;
}

bool IsWeekGiftActivated() { return Record().WeekGiftActivated == 1; }

bool IsWeekGiftInEndState() { return GiftInfo().State == ActivityInfo::kFinished; }

int64_t GetWeekGiftEndTime() { return GiftInfo().EndTime; }

void ActivateWeekGift() {
    if (!IsWeekGiftCanOpen() || IsWeekGiftActivated()) return;
    WeekGiftData& record = Record();
    record.WeekGiftActivated = 1;
    GiftEvents().SetActivityEndTime(kWeekGift, TimeU::DateTimeUtcNow().Stamp() + kRunMs);
    record.WeekGiftUnlockedDay = 1;
    record.WeekGiftLastUnlockDate = GetCurrentUtc8DayStamp();
    GiftEvents().SaveData();
    record.SaveData();
}

int64_t GetCurrentUtc8DayStamp() {
    const DateTime now = TimeU::DateTimeUtcNow();
    const DateTime turn = now.Date().AddHours(8);
    return (now.Hour() >= 8 ? turn : turn.AddDays(-1)).Stamp();
}

bool TryUnlockNextDay() {
    WeekGiftData& record = Record();
    if (!IsWeekGiftActivated() || !IsWeekGiftCanOpen() || record.WeekGiftUnlockedDay > kDays - 1) return false;
    const int64_t today = GetCurrentUtc8DayStamp();
    if (today <= record.WeekGiftLastUnlockDate) return false;
    // Days away are not made up: one more day, and today becomes the last.
    ++record.WeekGiftUnlockedDay;
    record.WeekGiftLastUnlockDate = today;
    record.SaveData();
    ObserverMgr::notifyObserver("WeekGift_DayUnlocked");
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kWeekGift));
    return true;
}

bool IsUnlockedDay(int day) { return Record().WeekGiftUnlockedDay >= day; }

bool IsDayRewardClaimed(int day) {
    return day >= 1 && day <= kDays && (Record().WeekGiftClaimedDays & (1 << (day - 1))) != 0;
}

void ClaimDayReward(int day) {
    if (day < 1 || day > kDays) return;
    // Worn with the claim that earns it: the window's flight of the name style to the profile only shows it.
    if (day == kDays && !IsDayRewardClaimed(day)) PlayerData::SetNameStyleId(kNameStyle);
    WeekGiftData& record = Record();
    record.WeekGiftClaimedDays |= 1 << (day - 1);
    record.SaveData();
    if ((record.WeekGiftClaimedDays & kAllDays) == kAllDays) CompleteWeekGift();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kWeekGift));
}

void CompleteWeekGift() {
    if (IsWeekGiftCanOpen()) CloseGift();
}

void FinishWeekGiftEnd() {
    if (IsWeekGiftInEndState()) CloseGift();
}

bool IsInLast24Hours() {
    const int64_t end = GiftInfo().EndTime;
    const int64_t left = end - TimeU::Now();
    return end >= 1 && left > 0 && left < kDayMs;
}

bool IsCountdown24hPopShown() { return countdown24hPopShown; }

void MarkCountdown24hPopShown() { countdown24hPopShown = true; }

int GetUnClaimRewardsCount() {
    if (!IsWeekGiftActivated()) return 0;
    int count = 0;
    for (int day = 1; day <= std::min(Record().WeekGiftUnlockedDay, kDays); ++day)
        if (!IsDayRewardClaimed(day)) ++count;
    return count;
}

}
