// The week gift: a bundle that opens one more day of rewards each day.
#pragma once

namespace WeekGiftMgr {

// Called about once a second at home.
void TryUnlockNextDay();

}
