// The text form in which levels are written (docs/LEVELS.md). The bake turns it into level files.
#pragma once

#include "game/level/data/LevelConfig.h"

#include <string_view>

namespace LevelText {

// The main level. One source can also hold lines for the test groups 'B' and 'C'.
inline constexpr char kMainVariant = 'A';
// A level that is not numbered is baked to the "bytes" asset of its name in this folder.
inline constexpr const char* kShowcaseFolder = "Assets/Res/Configs/Showcase/";

struct Mistake : LevelFormatError {
    Mistake(int line, const std::string& message) : LevelFormatError(message), line(line) {}
    int line; // 0 for the level as a whole
};

// Throws Mistake. As with every reader, the level's size becomes the board size of ElementU.
std::shared_ptr<LevelConfig> Parse(std::string_view text, int levelId = 0, char variant = kMainVariant);
// The level in the same form, which Parse reads back to the same level. Pieces, holes and layers are drawn on the
// board; every other setting and object is a statement of its own, one to a line.
// Like SaveToBytes, it asks the level for its rows, which is why the level is not const.
std::string Write(LevelConfig& level);
// Whether any line sets the variant apart from the main level.
bool HasVariant(std::string_view text, char variant);
// Where new pieces enter a board that names no entrance: the top tile of each column, and the top of each stretch
// of a column below a hole that no piece could reach otherwise (straight down, through a portal or past a corner).
std::vector<int> DefaultEntrances(const LevelConfig& level);
// Throws Mistake for what the file could hold but the game could not play.
void CheckPlayable(const LevelConfig& level);

// "c4": column c, fourth row from the top.
std::string CellName(const LevelConfig& level, int elementIndex);

}
