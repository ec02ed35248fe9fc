// Patches the loaded tables for players who have the propeller in place of the plane.
#pragma once

#include <array>
#include <string_view>

namespace PropellerTempConfigSet {

// What the plane's mission and new player's task show in the propeller's place: the mission's icon in
// Atlas/Mission_Icon_remote, the task's in Atlas/NewFriendTask.
inline constexpr std::string_view kMissionIcon = "CollectPropeller";
inline constexpr std::string_view kTaskIcon = "CollectIcon2";

// The texts that tell of planes, each under the id of its propeller players' twin: the plane's id takes the twin's
// words.
struct TwinTexts {
    std::string_view propeller, plane;
};
inline constexpr std::array<TwinTexts, 6> kTwinTexts = {{{"2005014", "2005005"},
                                                         {"2005015", "2005002"},
                                                         {"2005016", "2005004"},
                                                         {"2005018", "2005012"},
                                                         {"2005017", "2025030"},
                                                         {"2005019", "2005011"}}};

// The icons of the tasks that ask for planes, and the texts.
void ReplaceConfig();
// Puts the propeller's texts under the ids of the plane's.
void ReplaceLanguageConfig();

}
