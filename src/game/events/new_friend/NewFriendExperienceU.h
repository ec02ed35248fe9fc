// The help that a new player gets in the first hours.
#pragma once

namespace NewFriendExperienceU {

// Once for each save.
void RepairNewbiTestStar();
// Whether that finger hint is running.
bool IsInFingerGuideUsing(int mask);

}
