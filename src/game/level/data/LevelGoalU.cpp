/*
 * Turns a level's board, object records and spawners into the number that a goal should ask for,
 * or into nothing when no number can be worked out. CountArea deals with goals that cover ground
 * or sky, CountObjects with obstacles and falling pieces. CountObjects first sets aside the goals
 * left to the designer, then tries the object records, the cell codes and the table of falling
 * goals in turn; the first that knows the goal answers. In the first two tables an empty optional
 * means that the goal is not listed there, while 0 is a real count. The level is read and not
 * changed.
 */
#include "game/level/data/LevelGoalU.h"

#include <algorithm>

#include "game/core/DebugEx.h"
#include "game/level/data/LevelConfig.h"

namespace {

// The layer is a member pointer, so one function serves all the coded layers. Both ends of the
// range count: callers pass the same code twice to ask for a single kind.
template <class Code>
int CountCodes(const LevelConfig& level, Code ElementConfig::* layer, Code first, Code last) {
    return int(std::ranges::count_if(level.elementConfigArr,
                                     [&](const ElementConfig& cell) { return IsBetween(cell.*layer, first, last); }));
}

// Leaves out the cells that IsBare reports, so a code left behind on a bare cell does not raise
// the goal.
template <class Code>
int CountCodesOnTiles(const LevelConfig& level, Code ElementConfig::* layer, Code first, Code last) {
    return int(std::ranges::count_if(level.elementConfigArr, [&](const ElementConfig& cell) {
        return IsBetween(cell.*layer, first, last) && !level.IsBare(cell.elementIndex);
    }));
}

// The path gives one car fewer than its cells, and the hidden cars come on top: 5 cells with
// hideLen 3 make 4 + 3 = 7. The cast to int has to come before the subtraction, as an unsigned 0
// minus 1 would wrap instead of being raised to 0.
int CountTrainCars(const LevelConfig& level) {
    int cars = 0;
    for (const auto& [start, train] : level.trainConfigDic)
        cars += std::max(int(train->areaIndexList.size()) - 1, 0) + train->hideLen;
    return cars;
}

int CountGachaBalls(const LevelConfig& level) {
    int balls = 0;
    for (const auto& [anchor, gacha] : level.gachaConfigDic) balls += gacha->BallCollectCount();
    return balls;
}

// The factors are the pieces that one record stands for: 2 milk baskets give 10 * 2 = 20. A goal
// listed here gives 0 when the level has no such record, and CountObjects stops there; an unlisted
// goal gives nothing and is looked up among the cells.
std::optional<int> CountFromRecords(const LevelConfig& level, LevelCollectType type) {
    using enum LevelCollectType;
    switch (type) {
    case Milk: return 10 * level.milkBasketConfigDic.size();
    case Origami: return level.origamiDic.size();
    case TapeMeasure: return level.tapeMeasureDic.size();
    case Balloon: return 4 * level.balloonBoxConfigDic.size();
    case TNT: return 8 * level.tntConfigDic.size();
    case SafeBox: return level.safeBoxConfigDic.size();
    case Snowman: return level.snowmanConfigDic.size();
    case SmallGummy: return 4 * level.bigGummyConfigDic.size();
    case NeonLight: return 6 * level.neonLightConfigDic.size();
    case Incubator: return level.incubatorConfigDic.size();
    case StoneColumn: return level.stoneColumnDic.size();
    case Train: return CountTrainCars(level);
    case ShootingTarget: return 6 * level.shootingTargetBoxConfigDic.size();
    case Jigsaw: return level.jigsawGroupList.size();
    case Mole: return 4 * level.moleConfigDic.size();
    case SlotMachine: return level.slotMachineConfigDic.size();
    case Duck: return 2 * level.duckGroupList.size();
    case Lvy: return level.lvyConfigDic.size();
    case Whale: return level.whaleBoxConfigDic.size();
    case Hive: return level.hiveConfigDic.size();
    case Tesla: return level.teslaConfigDic.size();
    case Slabstone: return level.slabstoneDic.size();
    case Gacha: return CountGachaBalls(level);
    case Blinds: return level.blindsDic.size();
    default: return std::nullopt;
    }
}

// A vine on a bare cell is logged and then left out of the count, so the log explains a goal that
// is lower than the number of vines placed.
int CountVines(const LevelConfig& level) {
    for (const ElementConfig& cell : level.elementConfigArr)
        if (cell.skyType == SkyType::Vine && level.IsBare(cell.elementIndex))
            DebugEx::LogErrorFormat("存在空格{0}处存在 SkyType.Vine 元素", cell.elementIndex);
    return CountCodesOnTiles(level, &ElementConfig::skyType, SkyType::Vine, SkyType::Vine);
}

// A cell holds one code in each layer, so an object counts once at whichever stage of its run it
// starts. A new code placed inside a run joins that goal.
std::optional<int> CountFromCells(const LevelConfig& level, LevelCollectType type) {
    using Goal = LevelCollectType;
    using enum BarrierElementType;
    const auto barriers = [&](BarrierElementType first, BarrierElementType last) {
        return CountCodesOnTiles(level, &ElementConfig::barrierType, first, last);
    };
    switch (type) {
    case Goal::OwlStatue: return barriers(OwlStatue1, OwlStatue3);
    case Goal::ColorBox: return barriers(ColorBoxBlue1, ColorBoxYellow3);
    case Goal::WoodBox: return barriers(WoodBox1, WoodBox5);
    case Goal::BowTie: return barriers(BowTie1, BowTie10);
    case Goal::Key: return barriers(KeyCabinet, KeyCabinet);
    case Goal::PaintCan: return barriers(PaintCan, PaintCan);
    case Goal::ConveyorToy: return barriers(ConveyorToy, ConveyorToy);
    case Goal::Chick: return barriers(Chicken, Chicken);
    case Goal::MagicLamp: return barriers(MagicLamp, MagicLamp);
    case Goal::Marble:
        return CountCodesOnTiles(level, &ElementConfig::groundType, GroundType::Marble1, GroundType::Marble2);
    case Goal::IceCube:
        return CountCodesOnTiles(level, &ElementConfig::surroundType, SurroundType::IceCube1, SurroundType::IceCube3);
    case Goal::Vine: return CountVines(level);
    default: return std::nullopt;
    }
}

// The pieces that count for a goal: a run of codes.
struct FallingGoal {
    LevelCollectType goal;
    FlexElementType first;
    // A goal with a single code leaves this out, which makes a run of one.
    FlexElementType last = first;

    // The coloured televisions, TV_Red to TV_Pink, are folded into plain TV before the range test,
    // so one code in the table takes them all. Other types are compared as they stand.
    bool Holds(FlexElementType type) const {
        const bool colouredTV = IsBetween(type, FlexElementType::TV_Red, FlexElementType::TV_Pink);
        return IsBetween(colouredTV ? FlexElementType::TV : type, first, last);
    }
};

constexpr FallingGoal kFallingGoals[] = {
    {LevelCollectType::Penguin, FlexElementType::Penguin},
    {LevelCollectType::Donut, FlexElementType::Donut1, FlexElementType::Donut3},
    {LevelCollectType::Biscuit, FlexElementType::Biscuit1, FlexElementType::Biscuit3},
    {LevelCollectType::Lamp, FlexElementType::Lamp},
    {LevelCollectType::Locket, FlexElementType::Locket1, FlexElementType::Locket3},
    {LevelCollectType::LuckyClover, FlexElementType::LuckyClover},
    {LevelCollectType::Candlestick, FlexElementType::Candlestick1, FlexElementType::Candlestick3},
    {LevelCollectType::NutFruit, FlexElementType::NutFruit},
    {LevelCollectType::RingBox, FlexElementType::RingBox_Open, FlexElementType::RingBox_Close},
    {LevelCollectType::CottonCandyMaker, FlexElementType::CottonCandyMaker},
    {LevelCollectType::TV, FlexElementType::TV},
    {LevelCollectType::Pizza, FlexElementType::Pizza},
    {LevelCollectType::ChocolateBomb, FlexElementType::ChocolateBomb},
    {LevelCollectType::Ladybug, FlexElementType::Ladybug},
};

// Asks the custom chance rules alone, not the level-wide drop list. An entry must weigh more than
// 0 to count as a source.
bool ArrivesByChance(const LevelConfig& level, const FallingGoal& pieces) {
    for (const auto& [key, rule] : level.entranceCustomChanceConfigDic)
        for (const EntranceGenConfig& entry : rule->entranceConfigList)
            if (entry.weights > 0 && pieces.Holds(entry.flexType)) return true;
    return false;
}

// Pieces that objects on the level bring out: 2 incubators give 2 * 3 = 6 penguins, and a lamp
// generator over 4 cells gives 3 lamps. Other goals get 0.
int CountProduced(const LevelConfig& level, LevelCollectType goal) {
    constexpr int kPenguinsPerIncubator = 3;
    int count = 0;
    if (goal == LevelCollectType::Penguin) count = kPenguinsPerIncubator * int(level.incubatorConfigDic.size());
    if (goal == LevelCollectType::Lamp)
        for (const auto& [start, generator] : level.lampGeneratorDic)
            count += std::max(int(generator->areaIndexList.size()) - 1, 0);
    return count;
}

// A random source has no total of its own, so the goal becomes the maxGenCount of the first limit
// whose start piece belongs to it, and pieces on the board or in queues are not added. With no
// random source the parts are summed: 6 penguins from incubators, 4 queued and 2 on tiles make 12.
std::optional<int> CountFalling(const LevelConfig& level, const FallingGoal& pieces) {
    if (ArrivesByChance(level, pieces)) {
        for (const CountControlConfig& limit : level.countControlConfigList)
            if (pieces.Holds(limit.startFlexType)) return limit.maxGenCount;
        DebugEx::LogErrorFormat("有概率配置 未设置限制数量：{0}", EnumName(pieces.goal));
        return std::nullopt;
    }
    int count = CountProduced(level, pieces.goal);
    for (const auto& [key, rule] : level.entranceCustomPresetConfigDic)
        for (const PresetElementConfig& preset : rule->presetElementConfigList)
            if (preset.count > 0 && pieces.Holds(preset.flexType)) count += preset.count;
    for (const ElementConfig& cell : level.elementConfigArr)
        count += pieces.Holds(cell.flexType) && !level.IsBare(cell.elementIndex);
    return count;
}

// Goal codes from here upward are left to the designer and raise no message.
constexpr int kFirstUncountedGoal = 700;

// Speaks for CountObjects alone: CountArea does count some of these, such as Glass and Carpet.
bool IsChosenByDesigner(LevelCollectType type) {
    using enum LevelCollectType;
    constexpr LevelCollectType kChosen[] = {Bear,  Bread,  CandyJar,        CannedSoda,  TopHatFlower,
                                            Glass, Carpet, LuckyCloverLeaf, CottonCandy, RoofTile};
    return IsBetween(type, JewelRed, JewelRescue2) || int(type) >= kFirstUncountedGoal ||
           std::ranges::count(kChosen, type) > 0;
}

// The hundreds of the code pick the layer named in the message: 412 / 100 is 4, the ground layer.
// Codes outside 300 to 699 get the message for falling pieces.
const char* UnsupportedGoalMessage(LevelCollectType type) {
    switch (int(type) / 100) {
    case 3: return "未支持自动计数的关卡目标类型 障碍层or大型：";
    case 4: return "未支持自动计数的关卡目标类型 地表层：";
    case 5: return "未支持自动计数的关卡目标类型 天空层：";
    case 6: return "未支持自动计数的关卡目标类型 环绕层：";
    default: return "未支持自动计数的关卡目标类型 可掉落：";
    }
}

} // namespace

namespace LevelGoalU {

// Either sign is enough, so a cannon on the board is found even without a recorded direction.
bool HasSnowCannonOnLevel(const LevelConfig& level) {
    constexpr auto kCannon = BarrierElementType::SnowCannon;
    return !level.snowCannonDirectionDic.empty() ||
           CountCodes(level, &ElementConfig::barrierType, kCannon, kCannon) > 0;
}

int getGoalCount_Glass(const LevelConfig& level) {
    return CountCodes(level, &ElementConfig::groundType, GroundType::Glass1, GroundType::Glass3);
}

// Counts the tiles and takes away those that are already claimed: 81 cells with 5 bare ones and 10
// claimed tiles give 81 - 5 - 10 = 66. The tests share one flag, so a carpeted cell with a bread
// machine is taken away once.
int getGoalCount_Carpet(const LevelConfig& level) {
    int count = 0;
    for (const ElementConfig& cell : level.elementConfigArr) {
        const bool takesNone = cell.groundType == GroundType::Carpet || cell.IsBedsideTable() ||
                               cell.barrierType == BarrierElementType::BreadMachine ||
                               cell.barrierType == BarrierElementType::TopHat;
        count += int(!level.IsBare(cell.elementIndex)) - int(takesNone);
    }
    return count;
}

// The two codes are counted apart and added, so they need not be neighbours in SkyType.
int getGoalCount_CottonCandy(const LevelConfig& level) {
    return getGoalCount_Sky(level, SkyType::CottonCandy) + getGoalCount_Sky(level, SkyType::CottonCandy2);
}

int getGoalCount_LuckyCloverLeaf() {
    return 0; // every leaf is added to the goal as it is laid
}

// Takes in marble on bare cells too, which the marble case of CountFromCells leaves out.
int getGoalCount_Marble(const LevelConfig& level) {
    return CountCodes(level, &ElementConfig::groundType, GroundType::Marble1, GroundType::Marble2);
}

int getGoalCount_Sky(const LevelConfig& level, SkyType skyType) {
    return CountCodes(level, &ElementConfig::skyType, skyType, skyType);
}

std::optional<int> CountArea(const LevelConfig& level, LevelCollectType type) {
    using enum LevelCollectType;
    switch (type) {
    case Glass: return HasSnowCannonOnLevel(level) ? std::nullopt : std::optional(getGoalCount_Glass(level));
    case Carpet: return getGoalCount_Carpet(level);
    case CottonCandy: return getGoalCount_CottonCandy(level);
    case LuckyCloverLeaf: return getGoalCount_LuckyCloverLeaf();
    case Marble: return getGoalCount_Marble(level);
    case RoofTile: return getGoalCount_Sky(level, SkyType::RoofTile);
    default: return std::nullopt;
    }
}

// The order matters: a goal left to the designer returns before the error log can be reached, and
// a goal is reported as unsupported after all the tables have failed to list it. For a falling
// goal the answer of CountFalling is final, even when it is empty.
std::optional<int> CountObjects(const LevelConfig& level, LevelCollectType type) {
    if (IsChosenByDesigner(type)) return std::nullopt;
    if (const auto count = CountFromRecords(level, type)) return count;
    if (const auto count = CountFromCells(level, type)) return count;
    const auto falling = std::ranges::find(kFallingGoals, type, &FallingGoal::goal);
    if (falling != std::end(kFallingGoals)) return CountFalling(level, *falling);
    DebugEx::LogErrorFormat("{0}{1}", UnsupportedGoalMessage(type), EnumName(type));
    return std::nullopt;
}

} // namespace LevelGoalU
