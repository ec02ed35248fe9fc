// Patches the loaded tables for players who have the propeller in place of the plane.
#pragma once

#include <string_view>

namespace PropellerTempConfigSet {

// What the plane's mission and new player's task show in the propeller's place: the mission's icon in
// Atlas/Mission_Icon_remote, the task's in Atlas/NewFriendTask.
inline constexpr std::string_view kMissionIcon = "CollectPropeller";
inline constexpr std::string_view kTaskIcon = "CollectIcon2";

// The icons of the tasks that ask for planes, and the texts.
void ReplaceConfig();
// Puts the propeller's texts under the ids of the plane's.
void ReplaceLanguageConfig();

}
