// The home screen's event columns as a test meets them. A column shows five buttons, those of the higher slots first,
// and the events that a level and a day open come up as their content arrives, during the first visit: a test that
// looks at some buttons closes the events whose buttons would keep their places before them.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <vector>

class Driver;

namespace HomeColumns {

// The kinds whose buttons keep their places before those of these kinds in their columns, when more than five of a
// column are due. Read from the home layout table, which the launch loads.
std::vector<ActivityType> KindsAbove(const std::vector<ActivityType>& kinds);
// Closes those through the switchboard, whose switches this holds in the player's build, and answers those that stayed
// open: an event whose own rule keeps a running season to its end (the battle pass) stays open once it has opened, so
// a test asks for the room before their content has come.
std::vector<ActivityType> LeaveRoomFor(const std::vector<ActivityType>& kinds);
// Driver::LaunchToHome, with that room left for these kinds' buttons between the launch and the first look at home.
std::vector<ActivityType> LaunchToHomeWithRoomFor(Driver& driver, int level, const std::vector<ActivityType>& kinds);

}
