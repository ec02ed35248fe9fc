// The level's records of terrain, and the settings of objects that stand on a single cell.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/SpawnRules.h"

class LevelConfig;

// ---- Settings of one cell ----

struct PhotoConfig {
    PhotoType Type{};
    DirectionType Direction{};
};

struct SpawnListConfig {
    std::vector<EntranceGenConfig> entranceConfigList;
};
using TinCanConfig = SpawnListConfig;
using SnowConfig = SpawnListConfig;

struct BedsideTableConfig {
    ColorType colorType{};
    int genJewelCount = 0;
};

using ClockworkBoxGenConfig = SpecialWeight;

struct ClockworkBoxConfig {
    std::vector<ClockworkBoxGenConfig> genConfigs; // one for each special, in the order of their codes

    // Even weights are what a box without a record has.
    bool IsDefault() const;
};

struct TVConfig {
    static constexpr int kDefaultHp = 5;

    int HP = kDefaultHp;
    int colorType = 0;      // 1 to 5 for a fixed colour
    int controledColor = 0; // in base 6, lowest digit first: the colour at the start and after each hit; 0 is random

    bool IsDefault() const { return HP == kDefaultHp && controledColor == 0; }
};

struct ChickenConfig {
    int elementIndex = 0;
    uint8_t pairId = 0;
    bool isEmpty = true; // changes in play

    void RemapFrame(GridIndexMap& shift);
};

struct JigsawGroup {
    int groupIndex = 0; // the lowest is filled first
    std::vector<int> list;
};

// ---- Terrain ----

struct PortalConfig {
    int enterElementIndex = 0;
    int exitElementIndex = 0;
};

// A wall between two cells; -1 is the outside of the board.
struct ObstructConfig {
    int elementIndex1 = 0;
    int elementIndex2 = 0;
    ObstructType obstructType{};
};

// A route along which gravity bends. Play reads the tiles' own directions; this keeps the route editable.
struct TileDirectionConfig {
    std::vector<int> keyPointIndexs;
    std::vector<int> allPointIndexs;
    OrderedMap<int, DirectionType> index_MoveDirection1; // into each cell
    OrderedMap<int, DirectionType> index_MoveDirection2; // out of it

    void addKeyPoint(int elementIndex);
    int getFirstKeyPointIndex() const { return keyPointIndexs.empty() ? -1 : keyPointIndexs.front(); }
    int getLastKeyPointIndex() const { return keyPointIndexs.empty() ? -1 : keyPointIndexs.back(); }
    void genMoveDirection();
    // Gives the tiles along the route its directions, or straight gravity back.
    void updateTileConfig(LevelConfig& level) const;
    void clearTileConfig(LevelConfig& level) const;
    TileDirectionConfig Dcpy() const { return *this; }
    void Reset() { *this = {}; }
    void RemapFrame(GridIndexMap& shift);
};

struct ConveyorPoint {
    int elementIndex = 0;
    ConveyorPoint* FrontPoint = nullptr;
    ConveyorPoint* NextPoint = nullptr;
};

struct ConveyorConfig {
    std::vector<int> editPointIndexList; // in travel order; a closed belt repeats its first cell
    // Always a ring: an open belt carries its last cell back to the first.
    std::vector<ConveyorPoint> linkedPointIndexList;
    bool IsFirstEqualLast = false;
    int Step = 1;

    ConveyorConfig() = default;
    ConveyorConfig(const ConveyorConfig&) = delete; // the points link to one another

    void Init(std::vector<int> path);
    int GetFirstEditTilePoint() const { return editPointIndexList.empty() ? 0 : editPointIndexList.front(); }
    int GetLastEditTilePoint() const { return editPointIndexList.empty() ? 0 : editPointIndexList.back(); }
    void AddTileEditPoint(int tileIndex) { editPointIndexList.push_back(tileIndex); }
    void Reset();
    void RemapFrame(GridIndexMap& shift);
};

// A rectangle of cells: x and y are the column and row of its top-left cell.
struct CellRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(int col, int row) const { return col >= x && col < x + width && row >= y && row < y + height; }
    bool operator==(const CellRect&) const = default;
};

// A rectangle that slides over the holes of the board with everything on it. The cells are those of its home.
struct MovingFrameConfig {
    int startIndex = 0;
    int endIndex = 0;
    DirectionType direction = DirectionType::Right;

    CellRect GetRect(int origin, int mapCol) const;
};

// A cell that travels along a path. No level file carries these.
struct MoveGridValue {
    bool loop = false;
    bool timeMove = false;
    float interValTime = 5;
    float moveTime = 0.5f;
    int stepCount = 1;
    std::vector<Vec2> path; // x is a column, y a row
};

struct SpecialConfig {};
