// Launches of a loaded save at moments of the clock, as the game's own: each settles what the clock has not reached
// and leaves the save written at its moment, which is how the next launch knows how far the save had lived.
#pragma once

#include "game/core/TimeU.h"
#include "game/player/DBU.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerLocal.h"

#include <cstdint>
#include <string>

namespace LoadedLaunches {

// Marks the save as loaded for the time it lives.
struct LoadedSave {
    LoadedSave() { PlayerData::localPlayer.isLoaded = true; }
    ~LoadedSave() { PlayerData::localPlayer.isLoaded = false; }
    LoadedSave(const LoadedSave&) = delete;
    LoadedSave& operator=(const LoadedSave&) = delete;
};

// A launch at `now`: the clock moved there and what it has not reached settled; `checks` then runs the sections'
// checks, and the save is written at the launch's moment.
template <typename Checks>
void LaunchAt(int64_t now, Checks&& checks) {
    TimeU::TravelTo(now);
    PlayerData::SettleWhatTheClockHasNotReached();
    checks();
    DBU::SetString(DBU::kStampKey, std::to_string(TimeU::Now()));
}

}
