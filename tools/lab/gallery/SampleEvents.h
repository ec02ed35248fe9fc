// Sample live events that go through the real event frame: their rows of the event list and of the column layout,
// their open check, their entry button and its refresh, and their own pop-up. The gallery and the tests of the frame
// use them; no build of the game registers them.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string>
#include <vector>

namespace SampleEvents {

// The sample node in the kit's look.
inline constexpr std::string_view kNodePath = "Assets/Res/Prefabs/Kit/ActivityBtn";
inline constexpr std::string_view kPopupKey = "Prefabs/Kit/Window";

struct Sample {
    ActivityType type = ActivityType::None;
    std::string nodeName;
    int layout = 2;       // 1 left, 2 right
    int hidePriority = 1; // the higher, the longer it stays shown
    int hours = 30;       // open for this long once opened
    int red = 0;          // the count on its red dot
    std::string showTiming = "0";
    int gain = 0;         // items that the next home visit's presentation jumps into its button
    bool doubled = false; // and whether they count double
    // A tap goes the events' common road: its content fetched when missing, its end handled, its window opened.
    bool tapOpens = false;
    // The content that tap needs on the device: its own kind's, unless another's is named.
    ActivityType content = ActivityType::None;
};

// The samples' tap: the key it sets on opening straight, and what it logs.
inline constexpr std::string_view kOpenedKey = "SampleEventOpened";
inline constexpr std::string_view kEndedLog = "sample ended";

// Call after the launch, then visit home again: the rows replace what the tables said for these kinds, and the
// columns hold the samples alone.
void Register(const std::vector<Sample>& samples);
// Items for the next presentation of a sample's gain.
void SetGain(ActivityType type, int gain, bool doubled = false);
// The samples whose gain has been presented, in order, with the game time at which each began.
std::vector<std::pair<ActivityType, double>> Presented();
// The samples' buttons that a column shows, from the top.
std::vector<std::string> ShownButtons(int layout);

}
