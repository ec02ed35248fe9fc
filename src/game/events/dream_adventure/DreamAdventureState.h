// The climb's states and numbers, shared by its rules, its windows, its panel and its home button.
#pragma once

#include <cstdint>
#include <string_view>

namespace DreamAdventure {

// ActivityData::DreamAdventureState.
inline constexpr int kNone = 0;          // the event is closed
inline constexpr int kReady = 1;         // a climb may start, after the cool-down when there is one
inline constexpr int kClimbing = 2;      // the step is DreamAdventureWinStreakCount
inline constexpr int kPrizeTaken = 3;    // the top was reached and the coins granted
inline constexpr int kWinShown = 4;      // finished after 3
inline constexpr int kLostNoTime = 5;    // lost, and no further climb fits before the end
inline constexpr int kLostShown = 6;     // finished after 5
inline constexpr int kTopReached = 7;    // the top was reached, the coins not yet granted
inline constexpr int kTimedOut = 8;      // the climb's time ran out
inline constexpr int kTimedOutShown = 9; // finished after 8
inline constexpr int kEndedReady = 10;   // the event ended while no climb ran

inline constexpr int kSteps = 7;
inline constexpr int kPlayers = 100;
inline constexpr int kPot = 10000;
inline constexpr int64_t kCoolDownMs = 30 * 60 * 1000;
inline constexpr int64_t kClimbMs = 24 * 60 * 60 * 1000;
// Set by the home screen once it has announced the end of a cool-down; a new cool-down sets it back.
inline constexpr std::string_view kCoolDownAnnouncedKey = "DreamCDEndPoped";

}
