// The week gift: a bundle that opens one more day of rewards each day.
#pragma once

namespace WeekGiftMgr {

// Called about once a second at home.
void TryUnlockNextDay();
// Whether the reward of that day, 1 to 7, was taken.
bool IsDayRewardClaimed(int day);

}
