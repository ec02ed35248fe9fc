/*
 * Turns edited routes, belts and frames into the data that tiles and play read, and renumbers
 * stored cells when the grid shifts. A gravity route grows by key points, each rebuilding its
 * direction maps, which are then written onto the level's tiles. A belt's path becomes a ring of
 * linked points.
 */
#include "game/level/data/ObjectConfigs.h"

#include <algorithm>

#include "game/level/data/GridIndexMap.h"
#include "game/level/data/LevelConfig.h"

bool ClockworkBoxConfig::IsDefault() const {
    // An empty list passes too, so a box with no entries counts as default.
    return std::ranges::all_of(genConfigs, [](SpecialWeight entry) { return entry.weights == SpecialWeight::kEven; });
}

void ChickenConfig::RemapFrame(GridIndexMap& shift) {
    if (shift.Visit(*this)) elementIndex = shift.Get(elementIndex);
}

void TileDirectionConfig::addKeyPoint(int elementIndex) {
    if (!keyPointIndexs.empty() && keyPointIndexs.back() == elementIndex) return;
    keyPointIndexs.push_back(elementIndex);
    genMoveDirection();
}

void TileDirectionConfig::genMoveDirection() {
    // A single point has no direction yet, so the maps stay as they were.
    if (keyPointIndexs.size() < 2) return;
    index_MoveDirection1.clear();
    index_MoveDirection2.clear();
    allPointIndexs.clear();
    for (size_t leg = 0; leg + 1 < keyPointIndexs.size(); ++leg) {
        const int from = keyPointIndexs[leg];
        const int to = keyPointIndexs[leg + 1];
        const DirectionType direction = ElementU::GetDirection4(from, to);
        if (direction == DirectionType::None) continue;
        for (const int cell : CellsAlongPath({from, to})) {
            index_MoveDirection1[cell] = direction;
            index_MoveDirection2[cell] = direction;
            // The leg's last cell is left to the next leg, which starts on it; otherwise corners
            // would be listed twice.
            if (cell != to) allPointIndexs.push_back(cell);
        }
        // This leg has just overwritten the corner's way in. With key points A, B, C, cell B is
        // entered in the direction A to B and left in the direction B to C.
        if (leg > 0) index_MoveDirection1[from] = ElementU::GetDirection4(keyPointIndexs[leg - 1], from);
    }
    // A closed route has its last cell listed already, as the first.
    if (keyPointIndexs.back() != keyPointIndexs.front()) allPointIndexs.push_back(keyPointIndexs.back());
}

void TileDirectionConfig::updateTileConfig(LevelConfig& level) const {
    for (const auto& [cell, into] : index_MoveDirection1) {
        if (level.IsBare(cell) || !index_MoveDirection2.contains(cell)) continue;
        level.tileConfigArr[cell].moveFromDirection = into;
        level.tileConfigArr[cell].moveToDirection = index_MoveDirection2.at(cell);
    }
}

// Directions from before the route are not kept: its tiles end up pointing down.
void TileDirectionConfig::clearTileConfig(LevelConfig& level) const {
    for (const auto& [cell, into] : index_MoveDirection1) {
        if (level.IsBare(cell)) continue;
        level.tileConfigArr[cell].moveFromDirection = DirectionType::Down;
        level.tileConfigArr[cell].moveToDirection = DirectionType::Down;
    }
}

void TileDirectionConfig::RemapFrame(GridIndexMap& shift) {
    shift.Remap(keyPointIndexs);
    shift.Remap(allPointIndexs);
    shift.Remap(index_MoveDirection1);
    shift.Remap(index_MoveDirection2);
}

void ConveyorConfig::Init(std::vector<int> path) {
    editPointIndexList = path;
    IsFirstEqualLast = !path.empty() && path.front() == path.back();
    // The ring closes by itself, so 3, 4, 5, 3 gives three points, with 5 leading to 3.
    if (IsFirstEqualLast) path.pop_back();

    const size_t count = path.size();
    // Sized before linking, since growing the vector later would leave the points' pointers
    // dangling.
    linkedPointIndexList.assign(count, {});
    for (size_t i = 0; i < count; ++i) {
        ConveyorPoint& point = linkedPointIndexList[i];
        point.elementIndex = path[i];
        if (count < 2) continue;
        point.NextPoint = &linkedPointIndexList[(i + 1) % count];
        point.NextPoint->FrontPoint = &point;
    }
}

void ConveyorConfig::Reset() {
    editPointIndexList.clear();
    IsFirstEqualLast = false;
    Step = 1;
}

void ConveyorConfig::RemapFrame(GridIndexMap& shift) {
    shift.Remap(editPointIndexList);
    for (ConveyorPoint& point : linkedPointIndexList)
        if (shift.Visit(point)) point.elementIndex = shift.Get(point.elementIndex);
}

// Size comes from the home corners, position from `origin`. With 9 columns, start 10, end 21 and
// origin 30, the result is x 3, y 3, width 3, height 2.
CellRect MovingFrameConfig::GetRect(int origin, int mapCol) const {
    return {origin % mapCol, origin / mapCol, endIndex % mapCol - startIndex % mapCol + 1,
            endIndex / mapCol - startIndex / mapCol + 1};
}
