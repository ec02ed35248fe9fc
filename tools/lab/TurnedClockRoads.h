// What the clock's scripts and its sweep share: the look a launch leaves, written and read across processes, the save
// played up to a first moment, and the comparison of a turned road with its honest one.
#pragma once

#include "game/core/TimeU.h"
#include "lab/TurnedClocks.h"

#include <functional>
#include <string>
#include <utility>

namespace TurnedClocks {

constexpr int64_t kDay = TimeU::kMsPerDay;
constexpr int64_t kHour = TimeU::kMsPerHour;

// A moment as the reports write it.
std::string Text(int64_t stamp);
// An event's kind by its name, or its number where it has none.
std::string KindName(ActivityType kind);

// The look, a line a value, written by the launch's process and read by the test's.
void Write(const Look& look, const std::string& file);
Look Read(const std::string& file);

// The player at the options' level whose save began a month before `first`, with every event's content on the
// device, who played on each of the three days before it and at it, signing in each time. Answers its folder and
// what the launch at `first` left.
std::pair<std::string, Look> SaveUpTo(int64_t first, const Options& options, std::string folder = {});
// A copy of the save's folder, in a folder of its own.
std::string CopyOf(const std::string& folder);

// What the honest road left at a true moment of the script, played with those options.
using HonestAt = std::function<Look(const Launch&, const Options&)>;

// Plays the script's wrong road on `turned`, whose first launch left `before`, against the honest road.
Outcome CompareRoads(const Script& script, const Options& options, const std::string& turned, Look before,
                     const HonestAt& honestAt);

} // namespace TurnedClocks
