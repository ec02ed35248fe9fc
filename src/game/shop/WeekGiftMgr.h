// The week gift: a bundle that opens one more day of rewards each day. The rules live with the gift offers; this is
// what the home screen, the window and the profile ask of them.
#pragma once

#include <cstdint>

namespace WeekGiftMgr {

// Open and not past its end.
bool IsWeekGiftCanOpen();
bool IsWeekGiftActivated();
// Ended with unlocked days still to claim.
bool IsWeekGiftInEndState();
int64_t GetWeekGiftEndTime();
// A purchase turns the gift on: 336 hours from now, day 1 unlocked.
void ActivateWeekGift();
// 08:00 UTC of the gift's current day, in milliseconds.
int64_t GetCurrentUtc8DayStamp();
// Called about once a second at home: one new day at most, and only on a later day than the last.
bool TryUnlockNextDay();
bool IsUnlockedDay(int day);
// Whether the reward of that day, 1 to 7, was taken.
bool IsDayRewardClaimed(int day);
// Marks the day claimed (the caller grants); the seventh claim closes the gift.
void ClaimDayReward(int day);
void CompleteWeekGift();
void FinishWeekGiftEnd();
bool IsInLast24Hours();
bool IsCountdown24hPopShown();
void MarkCountdown24hPopShown();
int GetUnClaimRewardsCount();

}
