// What a level has to keep to beyond what its file can hold.
#include "game/level/data/LevelSections.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/terrain/MovingFrameU.h"

namespace LevelText {
namespace {

// The cache of an unfinished level keeps a cell or a count in one byte.
constexpr int kMaxCachedValue = 255;

template <class... Args>
void Require(bool holds, std::string_view pattern, const Args&... args) {
    if (!holds) throw Mistake(0, Format(pattern, args...));
}

void CheckSize(const LevelConfig& level) {
    const bool fitsOneScreen = level.mapRow <= QVConst::kChesskScreenRow && level.mapCol <= QVConst::kChesskScreenCol;
    Require(fitsOneScreen || level.mapScreenElementIndexList.size() >= 2,
            "a board of more than 11 rows or 9 columns needs two screens");
    Require(level.mapGridCount() <= kMaxCachedValue + 1, "a board has at most 256 cells");
    Require(level.stepLimit > 0, "a level needs moves");
}

void CheckGoals(const LevelConfig& level) {
    const std::vector<LevelTarget>& goals = level.levelTargetConfig.levelTargetList;
    Require(goals.at(0).targetType != LevelTargetType::None, "a level needs a goal");
    Require(goals.size() <= LevelTargetConfig::kSlots, "the goal panel has room for four goals");
    for (const LevelTarget& goal : goals) {
        // These may start at nothing, and grow as other elements lay them.
        const bool grows = goal.collectType == LevelCollectType::Glass ||
                           goal.collectType == LevelCollectType::LuckyCloverLeaf ||
                           goal.collectType == LevelCollectType::CottonCandy;
        Require(goal.collectType == LevelCollectType::None || goal.collectCount > 0 || grows,
                "there is no {0} to collect", goal.collectType);
    }
}

void CheckColors(const LevelConfig& level) {
    int stated = 0;
    int shared = 0;
    for (const auto& [color, weight] : level.colorWeightDic)
        (weight == LevelConfig::kSharedWeight ? shared : stated) += weight;
    Require(stated <= 100, "the weights of the colours add up to {0}, more than 100", stated);
    Require(stated > 0 || shared != 0, "a level needs a colour");
}

// Where a piece that leaves `cell` goes, or -1.
int CellDownstream(const LevelConfig& level, int cell) {
    const TileConfig& tile = level.tileConfigArr[cell];
    const int next = tile.GetIndexByRelativeDirection(DirectionType::Down);
    const bool fallsStraightOn = tile.moveToDirection == DirectionType::Down && !level.IsBare(next);
    for (const PortalConfig& portal : level.portalConfigList)
        if (portal.enterElementIndex == cell && !fallsStraightOn) return portal.exitElementIndex;
    return !level.IsBare(next) && level.tileConfigArr[next].moveFromDirection == tile.moveToDirection ? next : -1;
}

// A magic box, or an obstacle that makes pieces of its own.
bool MakesPieces(const LevelConfig& level, int cell) {
    using enum BarrierElementType;
    const BarrierElementType barrier = level.elementConfigArr[cell].barrierType;
    return level.magicBoxConfigDic.contains(cell) || barrier == BreadMachine ||
           IsBetween(barrier, BedsideTable1, BedsideTable3) || barrier == TopHat || barrier == SnowCannon;
}

bool AreOpposite(DirectionType first, DirectionType second) {
    using enum DirectionType;
    return (first == Up && second == Down) || (first == Down && second == Up) || (first == Left && second == Right) ||
           (first == Right && second == Left);
}

// The cells into which pieces from the sources can come: straight on along gravity, through portals, and sliding
// down a corner into a cell whose gravity does not turn them back (never into a source, which makes its own).
std::vector<bool> Reached(const LevelConfig& level, const std::vector<int>& sources) {
    std::vector<bool> isSource(level.mapGridCount(), false);
    for (const int source : sources) isSource[source] = true;
    std::vector<bool> reached(level.mapGridCount(), false);
    std::vector<int> open;
    const auto reach = [&](int cell) {
        if (level.IsBare(cell) || reached[cell]) return;
        reached[cell] = true;
        open.push_back(cell);
    };
    for (const int source : sources) reach(source);
    while (!open.empty()) {
        const int cell = open.back();
        open.pop_back();
        const TileConfig& tile = level.tileConfigArr[cell];
        reach(CellDownstream(level, cell));
        for (const DirectionType corner : {DirectionType::LeftDown, DirectionType::RightDown}) {
            const int next = tile.GetIndexByRelativeDirection(corner);
            if (!level.IsBare(next) && !isSource[next] &&
                !AreOpposite(tile.moveToDirection, level.tileConfigArr[next].moveFromDirection))
                reach(next);
        }
    }
    return reached;
}

void CheckGravity(const LevelConfig& level) {
    for (int start = 0; start < level.mapGridCount(); ++start) {
        int cell = start;
        for (int step = 0; step <= level.mapGridCount() && !level.IsBare(cell); ++step)
            cell = CellDownstream(level, cell);
        Require(level.IsBare(cell), "pieces from {0} fall in a circle", CellName(level, start));
    }
}

void CheckObjects(const LevelConfig& level) {
    for (const AreaConfig* footprint : level.Footprints()) {
        Require(footprint->areaIndexList.size() > 0, "an object covers no cell");
        const std::string place = CellName(level, footprint->areaIndexList.front());
        if (const auto* line = dynamic_cast<const LineConfig*>(footprint))
            Require(line->Direction != DirectionType::None, "the object on {0} must lie along a row or a column",
                    place);
        if (const auto* order = dynamic_cast<const CollectOrder*>(footprint))
            Require(order->collectCount > 0 && order->collectCount <= kMaxCachedValue,
                    "the object on {0} must ask for 1 to 255 pieces", place);
    }
    // Ruler boxes load and save with a level, but play makes none of them: they would leave their cells empty.
    for (const auto& [start, ruler] : level.tapeMeasure2Dic)
        Require(false, "the ruler box on {0} is not played: lay a candy column instead", CellName(level, start));
    for (const auto& graph : level.bowTieGraphList)
        for (const auto& node : graph->Nodes)
            Require(IsBetween(level.elementConfigArr[node.Data].barrierType, BarrierElementType::BowTie1,
                              BarrierElementType::BowTie10),
                    "there is no bow tie on {0}", CellName(level, node.Data));
    std::string error;
    const bool framesAreSound = level.CheckMovingFrames(error);
    Require(framesAreSound, "moving frames: {0}", error);
}

// Ice forms only round a piece: the board makes none in a cell that holds an obstacle, so such ice would never show,
// never shatter, and keep an ice goal that counts it from ever being met.
void CheckIceOnlyRoundPieces(const LevelConfig& level) {
    for (const ElementConfig& cell : level.elementConfigArr)
        Require(cell.surroundType == SurroundType::None || !cell.IsBarrierElementType() ||
                    level.IsBare(cell.elementIndex),
                "the {0} on {1} stands in ice, which never forms round an obstacle: put the ice beside it",
                cell.barrierType, CellName(level, cell.elementIndex));
}

// The board is drawn again until it has no match, which cannot help when the level itself names the colours.
void CheckNoStandingMatch(const LevelConfig& level) {
    const auto openColorAt = [&](int row, int col) {
        const int index = level.GetElementIndex(row, col, true);
        if (level.IsBare(index)) return FlexElementType::None;
        const ElementConfig& cell = level.elementConfigArr[index];
        const bool covered =
            cell.skyType != SkyType::None ||
            std::ranges::any_of(level.blindsDic, [&](const auto& it) { return it.second->Contain(index); }) ||
            std::ranges::any_of(level.picnicClothDic, [&](const auto& it) { return it.second->Contain(index); });
        return covered ? FlexElementType::None : cell.flexType;
    };
    for (int cell = 0; cell < level.mapGridCount(); ++cell) {
        const int row = cell / level.mapCol;
        const int col = cell % level.mapCol;
        if (!IsFiveColor(openColorAt(row, col))) continue;
        const auto same = [&](int down, int right) {
            return openColorAt(row + down, col + right) == openColorAt(row, col);
        };
        const bool matches =
            (same(0, 1) && same(0, 2)) || (same(1, 0) && same(2, 0)) || (same(0, 1) && same(1, 0) && same(1, 1));
        Require(!matches, "the piece on {0} is part of a match from the start", CellName(level, cell));
    }
}

// A cell that no piece can come into stays empty once it is cleared. Where moving frames go, the frames' own check
// plays them through every place they reach; the rest of the board is held to the rule of a board without them.
void CheckEveryCellFed(const LevelConfig& level) {
    std::vector<bool> carried(level.mapGridCount(), false);
    if (!level.movingFrameList.empty()) {
        // The frames' check reads the level and leaves it as it is.
        Require(MovingFrameU::CheckFrameEntrances(const_cast<LevelConfig&>(level), carried),
                "a moving frame carries a cell that no entrance can ever feed");
    }
    std::vector<int> sources;
    for (int cell = 0; cell < level.mapGridCount(); ++cell) {
        const TileType tile = level.tileConfigArr[cell].tileType;
        if (tile == TileType::Enter || tile == TileType::MagicBox || (!level.IsBare(cell) && MakesPieces(level, cell)))
            sources.push_back(cell);
    }
    const std::vector<bool> reached = Reached(level, sources);
    for (int cell = 0; cell < level.mapGridCount(); ++cell)
        Require(level.IsBare(cell) || reached[cell] || carried[cell],
                "no piece can ever come into {0}: make it an entrance with Enter", CellName(level, cell));
}

void CheckEntrances(const LevelConfig& level, const std::vector<int>& cells) {
    for (const int cell : cells) {
        const TileType tile = level.tileConfigArr[cell].tileType;
        Require(tile == TileType::Enter || tile == TileType::MagicBox, "{0} is no entrance", CellName(level, cell));
    }
}

}

std::vector<int> DefaultEntrances(const LevelConfig& level) {
    level.SetMapArea();
    std::vector<int> entrances;
    for (int col = 0; col < level.mapCol; ++col) {
        for (int row = 0; row < level.mapRow; ++row) {
            const int cell = level.GetElementIndex(row, col);
            if (level.IsBare(cell)) continue;
            entrances.push_back(cell);
            break;
        }
    }
    if (!level.movingFrameList.empty()) return entrances;
    const auto isPortalExit = [&](int cell) {
        return std::ranges::find(level.portalConfigList, cell, &PortalConfig::exitElementIndex) !=
               level.portalConfigList.end();
    };
    std::vector<int> makers;
    for (int cell = 0; cell < level.mapGridCount(); ++cell)
        if (!level.IsBare(cell) && MakesPieces(level, cell)) makers.push_back(cell);
    for (int cell = 0; cell < level.mapGridCount(); ++cell) {
        const TileConfig& tile = level.tileConfigArr[cell];
        const bool isPlain = tile.tileType == TileType::Normal || tile.tileType == TileType::Enter;
        if (level.IsBare(cell) || !isPlain || isPortalExit(cell) ||
            !level.IsBare(tile.GetIndexByRelativeDirection(DirectionType::Up)) ||
            std::ranges::find(entrances, cell) != entrances.end())
            continue;
        std::vector<int> sources = entrances;
        sources.insert(sources.end(), makers.begin(), makers.end());
        if (!Reached(level, sources)[cell]) entrances.push_back(cell);
    }
    std::ranges::sort(entrances);
    return entrances;
}

void CheckPlayable(const LevelConfig& level) {
    level.SetMapArea();
    CheckSize(level);
    CheckGoals(level);
    CheckColors(level);
    CheckGravity(level);
    CheckObjects(level);
    CheckIceOnlyRoundPieces(level);
    CheckNoStandingMatch(level);
    CheckEveryCellFed(level);
    for (const auto& [key, rule] : level.entranceCustomChanceConfigDic) CheckEntrances(level, rule->elementIndexList);
    for (const auto& [key, rule] : level.entranceCustomPresetConfigDic) CheckEntrances(level, rule->elementIndexList);
    Require(level.CheckEditLevelConfig(), "a piece already matches with pieces under a sky layer");
}

}
