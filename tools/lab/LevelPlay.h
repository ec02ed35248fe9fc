// Gets the driver into a level, and plays its board by touch. Rows and columns count from 0, from the top left.
#pragma once

#include "lab/Driver.h"

class LevelConfig;

namespace LevelPlay {

// The number under which a level that has none is played: one that introduces nothing.
inline constexpr int kSpareLevelId = 199;

// These start a driver that has not started yet, and return once the player may move.
// `name` is a level's number, or the name of a showcase level.
void Open(Driver& driver, const std::string& name);
void Open(Driver& driver, std::shared_ptr<LevelConfig> level);
// From a game that is running. Returns as soon as the board stands.
void Enter(Driver& driver, int levelId);
// The same, and returns once the player may move.
void EnterAndWait(Driver& driver, int levelId);
std::shared_ptr<LevelConfig> LoadShowcase(const std::string& name);

Vec2 PointOf(int row, int col);
void Swap(Driver& driver, int row, int col, int toRow, int toCol);
void TapCell(Driver& driver, int row, int col);
// Until nothing moves, or the level is over.
void WaitUntilCalm(Driver& driver, float timeout = Driver::kPatience);

// The units of rescue energy that the board's elements have sent since the first call: a rescue board's energy bar
// counts them.
int RescueEnergySent();

// A line for each row. Plain pieces are r g b y p, specials - | * ^ @, anything else #, no element . and a hole _
std::string BoardText();

}
