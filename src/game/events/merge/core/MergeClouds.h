// Clouds over blocks of cells. Each lies on a rectangle of the board from the start of the event and lifts when the
// main chain first reaches its level, in the order of their ids; the saved state is only the id of the next one to
// lift. Nothing here draws: the board window places the cloud views where this says and flies the key.
#pragma once

#include "game/events/merge/core/MergeBoard.h"

#include <optional>
#include <span>
#include <vector>

namespace MergeCore {

// A row of the cloud table: `pos` is the cell number (index + 1) of its top-left cell.
struct CloudRow {
    int id = 0;
    int level = 0;
    int pos = 0;
    int width = 0;
    int height = 0;
};

// The centre of cell number n (1 to width x height) in the board's units: the middle cell at the origin, y up, one
// cell pitch apart.
struct GridPoint {
    float x = 0;
    float y = 0;
};
GridPoint GridPos(const MergeTraits& traits, int n, float pitch);

// The cells a cloud hides, row by row from its top-left cell; a block that runs past the board's last cell loses
// what lies beyond it.
std::vector<int> CloudCells(const MergeTraits& traits, const CloudRow& cloud);
// The middle of the cloud's first and last cells.
GridPoint CloudCentre(const MergeTraits& traits, const CloudRow& cloud, float pitch);

// The clouds still closed with the next one to lift at `unlockIdx`, in table order.
std::vector<CloudRow> ClosedClouds(std::span<const CloudRow> rows, int unlockIdx);
// The cloud that reaching `level` lifts; none for most levels.
std::optional<CloudRow> CloudOfLevel(std::span<const CloudRow> rows, int level);
// Where the slider's key stands: the first cloud above the level reached.
std::optional<CloudRow> NextKeyCloud(std::span<const CloudRow> rows, int showLevel);

// Lays the closed clouds over their cells; returns them.
std::vector<CloudRow> PlaceClouds(Board& board, std::span<const CloudRow> rows, int unlockIdx);
// Lifts a cloud off its cells; returns the cells it freed that lie under no cover, which count as discovered.
std::vector<int> LiftCloud(Board& board, const CloudRow& cloud);

// The clouds whose level was reached while they stayed closed (a board left before the key landed): they lift as the
// board is built, and the next one to lift moves past them. Returns them and raises `unlockIdx`.
std::vector<CloudRow> CloudsLeftBehind(std::span<const CloudRow> rows, int& unlockIdx, int showLevel);

}
