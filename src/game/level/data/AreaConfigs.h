// The level's records of objects that cover several cells. Each works out its footprint when it is made, from the
// board size in ElementU. The level and the element on the board share one record, by shared_ptr.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/ElementU.h"
#include "game/core/kinds/ElementTypes.h"

class GridIndexMap;

struct AreaConfig {
    std::vector<int> areaIndexList; // the footprint; a cell beyond the edge of the board is -1

    virtual ~AreaConfig() = default;

    bool Contain(int elementIndex) const;
    // Moves every cell the record holds, once per shift however many owners ask.
    void RemapFrame(GridIndexMap& shift);

protected:
    // The cells held besides the footprint.
    virtual void RemapCells(GridIndexMap&) {}
};

struct LargeConfig : AreaConfig {
    // The code that the cells of the footprint carry.
    virtual LargeElementType Type() const = 0;
};

// ---- Rectangles, named by their top-left cell ----

struct AnchoredConfig : LargeConfig {
    int elementIndex;

    AnchoredConfig(int anchor, int rows, int cols);

protected:
    void RemapCells(GridIndexMap& shift) override;
};

template <LargeElementType kType, int kRows = 2, int kCols = 2>
struct BlockConfig : AnchoredConfig {
    explicit BlockConfig(int anchor) : AnchoredConfig(anchor, kRows, kCols) {}
    LargeElementType Type() const override { return kType; }
};

using MilkBasketConfig = BlockConfig<LargeElementType::MilkBasket>;
using BigFishTankConfig = BlockConfig<LargeElementType::BigFishTank>;
using TntConfig = BlockConfig<LargeElementType::TNT>;
using SafeBoxConfig = BlockConfig<LargeElementType::SafeBox>;
using SnowmanConfig = BlockConfig<LargeElementType::SnowMan>;
using IncubatorConfig = BlockConfig<LargeElementType::Incubator>;
using ShootingTargetBoxConfig = BlockConfig<LargeElementType::ShootingTargetBox>;
using MoleConfig = BlockConfig<LargeElementType::Mole>;
using HiveConfig = BlockConfig<LargeElementType::Hive>;
using WhaleBoxConfig = BlockConfig<LargeElementType::WhaleBox, 3, 3>;

struct ExplodeUmbrellaConfig : AnchoredConfig {
    LargeElementType umbrellaType;

    explicit ExplodeUmbrellaConfig(int anchor, LargeElementType type = {})
        : AnchoredConfig(anchor, 2, 2), umbrellaType(type) {}
    LargeElementType Type() const override { return umbrellaType; }
};

struct BalloonBoxConfig : BlockConfig<LargeElementType::BalloonBox> {
    BallonBoxColorType ballonBoxColorType;

    BalloonBoxConfig(int anchor, BallonBoxColorType colors) : BlockConfig(anchor), ballonBoxColorType(colors) {}
};

struct BigGummyConfig : BlockConfig<LargeElementType::BigGummy> {
    int weight_H; // the odds, in percent, that a piece it splits into lies flat
    int weight_V; // the rest; only the editor reads it

    BigGummyConfig(int anchor, int flat, int upright) : BlockConfig(anchor), weight_H(flat), weight_V(upright) {}
};

// Only made in play. The first cell is the left or upper one.
struct MidGummyConfig : LargeConfig {
    MidGummyConfig(int first, int second) { areaIndexList = {first, second}; }
    LargeElementType Type() const override { return LargeElementType::MidGummy; }
};

struct NeonLightConfig : BlockConfig<LargeElementType::NeonLight, 3, 3> {
    NeonLightCircleColorType circleColorType;
    ColorType startColorType;

    NeonLightConfig(int anchor, NeonLightCircleColorType cycle, ColorType start)
        : BlockConfig(anchor), circleColorType(cycle), startColorType(start) {}
};

// How likely a box or machine is to give one kind of special.
struct SpecialWeight {
    static constexpr int kEven = 20;

    SpecialElementType specialType{};
    uint8_t weights = 0;
};
using SlotMachineGenConfig = SpecialWeight;

struct SlotMachineConfig : BlockConfig<LargeElementType::SlotMachine, 2, 3> {
    std::vector<SlotMachineGenConfig> genConfigs; // one for each special, in the order of their codes
    std::vector<FlexElementType> replaceTypeList; // the pieces its specials replace; empty means any plain one

    using BlockConfig::BlockConfig;
};

struct HenhouseConfig : BlockConfig<LargeElementType::Henhouse> {
    uint8_t pairId; // served by the chickens of the same id

    HenhouseConfig(int anchor, uint8_t pair) : BlockConfig(anchor), pairId(pair) {}
};

struct TeslaConfig : BlockConfig<LargeElementType::Tesla, 3, 2> {
    int collectCount;    // batteries needed to open it
    int collectPriority; // the lowest is served first

    explicit TeslaConfig(int anchor, int count = 1, int priority = 1)
        : BlockConfig(anchor), collectCount(count), collectPriority(priority) {}
};

struct GachaConfig : AnchoredConfig {
    bool isLarge;
    bool isOpening; // the door is open at the start

    GachaConfig(int anchor, bool large, bool open)
        : AnchoredConfig(anchor, large ? 3 : 2, large ? 2 : 1), isLarge(large), isOpening(open) {}
    LargeElementType Type() const override { return LargeElementType::Gacha; }

    // The balls that the machine gives in all.
    int BallCollectCount() const { return BallCountOfSize(isLarge); }
    static int BallCountOfSize(bool isLarge);
};

// ---- Straight lines, from a start cell to an end cell ----

struct LineConfig : LargeConfig {
    int StartElementIndex;
    int EndElementIndex;
    DirectionType Direction; // None unless the two cells differ and share a row or column

    LineConfig(int start, int end);

protected:
    void RemapCells(GridIndexMap& shift) override;
};

template <LargeElementType kType>
struct LineConfigOf : LineConfig {
    using LineConfig::LineConfig;
    LargeElementType Type() const override { return kType; }
};

using LampGeneratorConfig = LineConfigOf<LargeElementType::LampGenerator>;

struct TapeMeasureConfig : LineConfigOf<LargeElementType::TapeMeasure> {
    using LineConfigOf::LineConfigOf;
    std::string GetPrefabNameByDirType() const { return "TapeMeasure/TapeMeasure"; }
};

struct TapeMeasure2Config : LineConfigOf<LargeElementType::TapeMeasure2> {
    using LineConfigOf::LineConfigOf;
    std::string GetPrefabNameByDirType() const;
};

struct StoneColumnConfig : LineConfigOf<LargeElementType::StoneColumn> {
    using LineConfigOf::LineConfigOf;
    std::string GetPrefabNameByDirType() const { return "StoneColumn/StoneColumn"; }
};

// An order for pieces of one kind, which a punch box or a picnic cloth takes before the goals do.
struct CollectOrder {
    LevelCollectType collectType{};
    int collectCount = 0;
    int collectPriority = 0; // the lowest is served first

    void SetCollectData(LevelCollectType type, int count, int priority) { *this = {type, count, priority}; }
};

// The box stands on the start cell; the end cell is its neighbour in the direction of the punch.
struct PunchBoxConfig : LineConfigOf<LargeElementType::PunchBox>, CollectOrder {
    PunchBoxConfig(int start, int end) : LineConfigOf(start, end), CollectOrder{.collectCount = 20} {}
};

// ---- Paths of straight legs ----

struct TrainConfig : LargeConfig {
    std::vector<int> cornerIndexList; // the start, every turn and the end; the footprint is in travel order
    int elementIndex;                 // the start
    int hideLen = 0;                  // cars still inside the port
    int layer = 0;                    // 0 to 2: which of two crossing trains is drawn on top

    // The track stays empty unless the two cells are in line.
    TrainConfig(int startIndex, int endIndex);
    // Does nothing unless the cell is in line with the end of the track.
    void AppendLine(int endIndex);
    LargeElementType Type() const override { return LargeElementType::Train; }

protected:
    void RemapCells(GridIndexMap& shift) override;
};

// A potted plant, from the pot to the tip. Built like a train's track.
struct LvyConfig : AreaConfig {
    std::vector<int> cornerIndexList;

    LvyConfig(int startIndex, int endIndex);
    void AppendLine(int endIndex);

protected:
    void RemapCells(GridIndexMap& shift) override;
};

// Every cell of the path through `corners`, in order. A corner that is out of line with the last one is skipped.
std::vector<int> CellsAlongPath(const std::vector<int>& corners);
// The two ends of the path through `points` and the cells where it turns, in order: a point that the path runs
// straight on through is no turn. Every other point stays as it is given, out of line or not.
std::vector<int> TurnsAlongPath(const std::vector<int>& points);

// ---- Rectangles between two corners ----

struct SpanConfig : AreaConfig {
    int StartElementIndex;
    int EndElementIndex;
    int RowLen;
    int ColLen;

    SpanConfig(int start, int end, bool columnByColumn = false);

protected:
    void RemapCells(GridIndexMap& shift) override;
};

// The footprint starts with the line along the rail.
struct BlindsConfig : SpanConfig {
    bool IsHor = false;
    DirectionType Direction{}; // from the rail to the free end

    BlindsConfig(int start, int end, bool isHor);
    // As older files have them: a single row or column.
    BlindsConfig(int start, int end);
};

struct PicnicClothConfig : SpanConfig, CollectOrder {
    PicnicClothConfig(int start, int end) : SpanConfig(start, end), CollectOrder{.collectCount = 99} {}
};

struct SlabstoneConfig : SpanConfig {
    // From any two opposite corners; the start becomes the top-left one.
    SlabstoneConfig(int corner, int opposite);
};

// ---- Other shapes ----

// A square of 4 x 4 cells; the footprint is in the order in which they fold.
struct OrigamiConfig : AreaConfig {
    int leftUpIndex = 0;
    DirectionType direction{};

    OrigamiConfig() = default;
    OrigamiConfig(int leftUp, DirectionType foldDirection) { Init(leftUp, foldDirection); }
    void Init(int leftUp, DirectionType foldDirection);

protected:
    void RemapCells(GridIndexMap& shift) override;
};

struct MagicLampConfig : LargeConfig {
    MagicLampType type;
    MagicLampColor color; // at the start

    MagicLampConfig(MagicLampType cycle, MagicLampColor start, std::vector<int> cells = {})
        : type(cycle), color(start) {
        areaIndexList = std::move(cells);
    }
    LargeElementType Type() const override { return LargeElementType::None; } // its cells are barriers
    bool Contains(int elementIndex) const { return Contain(elementIndex); }
};
