// The help that a new player gets in the first hours.
#pragma once

namespace NewFriendExperienceU {

constexpr bool IsInGameStartPopTest() { return true; }
// Once for each save.
void RepairNewbiTestStar();
// Forgets what the last level showed of the new player's help.
void Reset();
// Whether that finger hint is running.
bool IsInFingerGuideUsing(int mask);
// Whether the player takes part in the 24-hour rescue event: it is open or finished.
bool HasRescue24AbTest();

}
