/*
 * Scores the cells of the board and picks where a plane should strike. GetPlaneTargetTileList
 * scores the live cells for a single hit, a row, a column, a bomb or a bee's square and keeps the
 * best; GetTargetElement draws one of them. GetTargetWeight_Single gives one cell's worth, and the
 * area scores add up such values through an AreaWeigher, so the same walks serve other weighers.
 * Ground picked for a strike is marked by CheckLockGround, so that later choices see it as taken.
 * GetTargetElement prepares the jigsaw weights first; callers of the other scoring functions have
 * to see to that themselves.
 */
#include "game/level/board/PlaneTargetU.h"

#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/RandomU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/biscuit/Biscuit.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/layers/Grounds.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/layers/Origami.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialSprite.h"

namespace PlaneTargetU {

namespace {

// Worth of a cell the flight would newly carpet. The larger value below replaces this one, and is
// not added to it, once IsEndCollectGoal holds for carpet.
constexpr int kCarpetWeight = 500;
constexpr int kLastCarpetWeight = 2500;
constexpr int kExitBelowWeight = 1000;
// Bounds the climb in ExitBonus even if the links between cells formed a loop.
constexpr int kMaxClimb = 100;
// Counted per side, so a row or column covers at most 21 cells with its centre.
constexpr int kMaxReach = 10;
constexpr int kBombReach = 2;

// One table for the whole program; counts outlive a level until ClearAll is called.
OrderedMap<int, int>& AimingCounts() {
    static OrderedMap<int, int> counts;
    return counts;
}

bool IsLive(const MapGrid* grid) { return !MapGridEx::IsNullOrOutMapOrNullGrid(grid); }
// The lock bit and the sky sprite are separate, so callers test both before using the sprite.
bool HasSkyBit(const MapGrid* grid) { return (grid->lockType & TileLockType::Sky) != TileLockType::None; }

bool IsSpreadingCarpet(int planeElementIndex) { return GroundSpriteU::IsCarpet(planeElementIndex, true); }

// A rocket's blast ends at a biscuit, which falls with the pieces.
bool IsBiscuit(const Ref<ElementSprite>& element) { return element.Is<Biscuit>(); }

// What a hit on the cell meets first, so that an object of several cells counts once.
Ref<ElementSprite> MetObject(const MapGrid* grid) {
    // A sky of no worth is looked through, and the element below counts as the one met.
    if (HasSkyBit(grid) && grid->skySprite && grid->skySprite->GetPlaneTargetSkyWeight(grid->elementIndex) > 0)
        return grid->skySprite;
    return grid->elementSprite;
}

// False when the object counts once per move and has been counted.
bool CountOnce(const MapGrid* grid, std::vector<Ref<ElementSprite>>& seen) {
    // A first meeting is recorded as well as reported, so asking twice about the same cell gives
    // false the second time. Empty cells and objects that may count repeatedly pass without being
    // recorded.
    const Ref<ElementSprite> met = MetObject(grid);
    if (!met || !met->isAtkRemoveDuplicate()) return true;
    if (std::ranges::find(seen, met) != seen.end()) return false;
    seen.push_back(met);
    return true;
}

}

// Whatever has to drop out of an exit and stands above the cell: hitting the cell clears its way down.
int ExitBonus(const MapGrid* grid, bool isSkyCase, const PropellerAim& aim) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<ElementSprite> own = grid->elementSprite;
    const int cell = grid->elementIndex;
    // An object that has to leave gains from a hit on its own cell only while a cover holds it;
    // the hit then works on the cover.
    if (!isSkyCase && own && own.Is<IExitCollect>()) {
        return grid->coverSprite ? own.As<IExitCollect>()->GetPlaneTargetWeightForNextDown(cell, aim) : 0;
    }
    // An empty cell stands in nobody's way: what waits above it falls anyway.
    if (!isSkyCase && (!own || own->IgnoreAddWidget(aim))) return 0;
    int index = cell;
    // Climbs against the direction of falling, one feeding cell at a time, until it meets an
    // object bound for the exit or something that blocks the way.
    for (int step = 0; step < kMaxClimb; ++step) {
        const int above = level->GetElementIndex_Pre(index, true);
        // There is nothing further up, or a wooden barrier lies between the two cells, so a hit
        // here would free nothing.
        if (above < 0 || WoodObstructU::CheckObstructBetweenTwoIndex(above, index)) return 0;
        const MapGrid* aboveGrid = MapGridU::GetMapGrid(above);
        if (!aboveGrid) return 0;
        const Ref<ElementSprite> element = aboveGrid->elementSprite;
        const auto exitCollect = element.As<IExitCollect>();
        if (isSkyCase) {
            // Under a sky, anything that is not a droppable exit object is passed over, fixed
            // pieces included.
            if (exitCollect && element->IsDropable()) {
                if (aboveGrid->coverSprite) return 0;
                // If the object's own weight were 300, it would give 1300 when it stands directly
                // above an exit cell, and 300 from further up.
                return exitCollect->GetPlaneTargetWeightForNextDown(above, aim) +
                       (step == 0 && grid->isExit ? kExitBelowWeight : 0);
            }
        } else if (element && element != own) {
            if (exitCollect) {
                // The object is held by its own cover, so clearing the cell below would not let it
                // fall.
                if (aboveGrid->coverSprite) return 0;
                return exitCollect->GetPlaneTargetWeightForNextDown(above, aim) +
                       (step == 0 && grid->isExit ? kExitBelowWeight : 0);
            }
            // A column of the same kind of breakable piece does not end the climb, although its
            // pieces do not drop.
            const bool sameBreaker = own && own.Is<ICollectEnoughBrokenElement>() &&
                                     own->GetBarrierElementType() == element->GetBarrierElementType() &&
                                     own->GetFlexElementType() == element->GetFlexElementType();
            // Any other fixed piece would still stand in the way after the hit.
            if (!element->IsDropable() && !sameBreaker) return 0;
        }
        index = above;
    }
    return 0;
}

namespace {

bool IsLastBlood(const MapGrid* grid) {
    const Ref<ILargeElement> large = MultiCellObjectHit(grid);
    return large && large->IsLastBlood(grid->elementIndex, {});
}

void Draw(const std::vector<int>& cells, int& result) {
    // An empty list leaves result as it was, which keeps the -1 set by GetTargetElement_Random.
    if (!cells.empty()) result = cells.at(Random::Range(0, int(cells.size())));
}

} // namespace

// Goes through the layers from the top. A sky decides alone, even when it is no large object and
// the answer is null. Below it a large element comes first, then the ground, unless the element
// standing there keeps hits from reaching it.
Ref<ILargeElement> MultiCellObjectHit(const MapGrid* grid) {
    if (HasSkyBit(grid)) return grid->skySprite.As<ILargeElement>();
    if (const auto large = grid->elementSprite.As<ILargeElement>()) return large;
    if (grid->elementSprite && grid->elementSprite->excel->isCanEffectGround < 1) return nullptr;
    return GroundSpriteU::GetGround(grid->elementIndex).As<ILargeElement>();
}

void AddLock(int tileIndex) { ++AimingCounts()[tileIndex]; }

// A tile without a count is ignored. The last lock removes the entry, so stored counts stay at 1
// or more.
void RemoveLock(int tileIndex) {
    auto& counts = AimingCounts();
    const auto found = counts.find(tileIndex);
    if (found == counts.end()) return;
    if (found->second >= 2)
        --found->second;
    else
        counts.erase(tileIndex);
}

int LockCount(int tileIndex) {
    const auto& counts = AimingCounts();
    // Uses find because the index operator would add an entry for each tile merely asked about.
    const auto found = counts.find(tileIndex);
    return found == counts.end() ? 0 : found->second;
}

void ClearAll() { AimingCounts().clear(); }

void PreCheckMapWeight() { JigsawU::PreCaculateWeight(); }

int GetTargetElement(int planeElementIndex, bool& lockGround, PlaneWeightType weightType) {
    // Has to come first, as the scores below may draw on the jigsaw weights.
    PreCheckMapWeight();
    std::vector<int> cells;
    GetPlaneTargetTileList(planeElementIndex, weightType, cells);
    // The upper bound of randomInt is inclusive, hence the minus one; Random::Range elsewhere
    // takes the bare size.
    const int result = cells.empty() ? 0 : cells.at(RandomU::randomInt(0, int(cells.size()) - 1));
    // CheckLockGround marks the ground it accepts, so it stands last and runs only for a single
    // hit when the rule allows it.
    lockGround = weightType == PlaneWeightType::Single && isPlaneCanAtkSameIce &&
                 CheckLockGround(result, IsSpreadingCarpet(planeElementIndex));
    return result;
}

// Cells where a hit would finish a large object win over all others, whatever their score; the
// rest need a score of at least 1. Returns -1 when nothing qualifies.
int GetTargetElement_Random(int planeElementIndex, bool& lockGround) {
    lockGround = false;
    const bool spread = IsSpreadingCarpet(planeElementIndex);
    std::vector<int> finishing;
    std::vector<int> plain;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!IsLive(grid) || !CheckPlaneSingleWeightable(grid, planeElementIndex, spread)) continue;
        if (IsLastBlood(grid))
            finishing.push_back(grid->elementIndex);
        else if (finishing.empty() && GetTargetWeight_Single(grid, planeElementIndex, spread) >= 1)
            plain.push_back(grid->elementIndex);
    }
    int result = -1;
    Draw(finishing.empty() ? plain : finishing, result);
    if (result >= 0) lockGround = CheckLockGround(result, spread);
    return result;
}

void GetPlaneTargetTileList(int planeElementIndex, PlaneWeightType type, std::vector<int>& list) {
    list.clear();
    const bool spread = IsSpreadingCarpet(planeElementIndex);
    // The lowest integer lets the first scored cell in even when its score is negative.
    int best = std::numeric_limits<int>::min();
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        // A sky that cannot be attacked rules the cell out for every kind of strike.
        if (!IsLive(grid) || (grid->skySprite && !grid->skySprite->IsCanBeAttack())) continue;
        int score = 0;
        switch (type) {
        case PlaneWeightType::Single:
            if (!CheckPlaneSingleWeightable(grid, planeElementIndex, spread)) continue;
            score = GetTargetWeight_Single(grid, planeElementIndex, spread);
            break;
        case PlaneWeightType::Row: score = GetTargetWeight_Row(grid, planeElementIndex, spread); break;
        case PlaneWeightType::Col: score = GetTargetWeight_Col(grid, planeElementIndex, spread); break;
        case PlaneWeightType::Bomb: score = GetTargetWeight_Bomb(grid, planeElementIndex, spread); break;
        // The cell is the corner with the lowest row and column of a two by two square. The other
        // three must be live, so squares reaching over the edge or a hole are dropped before
        // scoring.
        case PlaneWeightType::Bee: {
            const auto live = [&](int row, int col) {
                return IsLive(MapGridU::GetMapGrid(ElementU::GetIndex(row, col)));
            };
            if (!live(grid->row + 1, grid->col) || !live(grid->row, grid->col + 1) ||
                !live(grid->row + 1, grid->col + 1))
                continue;
            score = GetTargetWeight_Bee(grid, planeElementIndex, spread);
            break;
        }
        default: continue;
        }
        // A higher score discards the cells kept so far and an equal one joins them: scores 4, 7,
        // 7 leave the last two.
        if (score > best) {
            list.clear();
            best = score;
        }
        if (score == best) list.push_back(grid->elementIndex);
    }
    if (type != PlaneWeightType::Row && type != PlaneWeightType::Col && type != PlaneWeightType::Bomb) return;
    // Equal areas: the landing cell's own worth decides.
    std::vector<int> kept;
    // If two landing cells both give a row worth 10 but are worth 3 and 5 themselves, only the
    // second is kept.
    int bestOwn = std::numeric_limits<int>::min();
    for (const int cell : list) {
        const int own = GetTargetWeight_Single(MapGridU::GetMapGrid(cell), planeElementIndex, spread);
        if (own > bestOwn) {
            kept.clear();
            bestOwn = own;
        }
        if (own == bestOwn) kept.push_back(cell);
    }
    list = std::move(kept);
}

// Tells whether one plane may aim at the cell, apart from how much that would be worth.
bool CheckPlaneSingleWeightable(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet) {
    const int cell = grid->elementIndex;
    if (MapGridEx::HasNoSkyTileLock(grid)) return false;
    // The sky takes the hit, so it decides alone: it must be open to attack and not already aimed
    // at.
    if (grid->skySprite) return grid->skySprite->LockCount() < 1 && grid->skySprite->IsCanBeAttack();
    // Reached only without a sky sprite, so a bit that is still set contradicts the board and is
    // logged.
    if (HasSkyBit(grid)) {
        DebugEx::LogErrorFormat("飞机目标：没有天空层 却还没有移除天空锁定 elementIndex:{0}", cell);
        return false;
    }
    const Ref<ElementSprite> element = grid->elementSprite;
    if (!element) return true;
    if (element->IsMoving() || element->isExchanging || element->isInvalid) return false;
    // An element with no hit points left will not use up the hit, so the cell qualifies only
    // through what lies beneath it.
    if (element->Hp() == 0) {
        if (!isPlaneCanAtkSameIce) return false;
        // Jewels and specials skip this test; other elements must be destroyable and not large.
        if (!element.Is<FiveColorSprite>() && !element.Is<SpecialSprite>() &&
            (!element->IsCanDestroy() || element.Is<LargeSprite>()))
            return false;
        if (const Ref<GroundSprite> ground = GroundSpriteU::GetGround(cell)) {
            if (ground->Hp() < 1) return false;
            if (const auto origami = ground.As<Origami>(); origami && !origami->GridCanlock(cell)) return false;
        } else if (GroundSpriteU::IsCarpetOrCarpeting(cell) || !isSpreadCarpet) {
            return false;
        }
    }
    // An element already aimed at is refused, except on the plane's own cell or when the rules let
    // planes share a target.
    return cell == planeElementIndex || element->LockCount() < 1 || isPlaneCanAtkSame;
}

// True for a punch box and for the cells in front of it, at any distance along its direction. Rows
// grow downwards: a box at row 2, column 4 facing Down covers column 4 from row 3 on.
bool GetPunchBoxWidget(int elementIndex) {
    const auto isPunchBox = [](const Ref<ElementSprite>& element) {
        const auto large = element.As<LargeSprite>();
        return large && large->largeType == LargeElementType::PunchBox;
    };
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level) return false;
    if (isPunchBox(level->GetElementSprite(elementIndex))) return true;
    const int row = ElementU::GetRow(elementIndex);
    const int col = ElementU::GetCol(elementIndex);
    for (const auto& [start, config] : level->levelConfig->punchBoxConfigDic) {
        const int box = config->StartElementIndex;
        // The configuration outlives the box, so the board is asked whether the box still stands.
        if (box == elementIndex || !isPunchBox(level->GetElementSprite(box))) continue;
        const int boxRow = ElementU::GetRow(box);
        const int boxCol = ElementU::GetCol(box);
        using enum DirectionType;
        switch (config->Direction) {
        case Down:
            if (boxCol == col && boxRow < row) return true;
            break;
        case Up:
            if (boxCol == col && boxRow > row) return true;
            break;
        case Right:
            if (boxRow == row && boxCol < col) return true;
            break;
        case Left:
            if (boxRow == row && boxCol > col) return true;
            break;
        default: break;
        }
    }
    return false;
}

int GetTargetWeight_Single(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet) {
    const int cell = grid->elementIndex;
    // Cells belonging to a punch box or in its path are worth nothing, whatever else they hold.
    if (GetPunchBoxWidget(cell)) return 0;
    if (HasSkyBit(grid)) {
        if (!grid->skySprite) return 0;
        const int weight = grid->skySprite->GetPlaneTargetSkyWeight(cell);
        // A sky that is worthless or unwanted keeps its value, so the exit bonus cannot turn it
        // into a target.
        return weight <= 0 ? weight : weight + ExitBonus(grid, true);
    }
    const Ref<ElementSprite> element = grid->elementSprite;
    // Stays -1 for an empty cell and for the plane's own, which ranks them below a cell worth 0.
    // Ground worth 100 under an empty cell thus gives 99, before any other share.
    int weight = -1;
    if (element && cell != planeElementIndex) weight = element->GetPlaneTargetWeight(cell, {});
    // An element that ignores additions shuts out the ground and carpet shares; surround, cover
    // and exit shares are still added.
    if (!element || !element->IgnoreAddWidget({})) {
        if (const Ref<GroundSprite> ground = GroundSpriteU::GetGround(cell); ground && ground->Hp() > 0)
            weight += ground->GetPlaneTargetWeight(cell, {});
        // A cell reserved by CheckLockGround will get its carpet from an earlier plane, so it
        // earns no second share.
        if (isSpreadCarpet && !GroundSpriteU::IsCarpet(cell, true) && !grid->isPlaneCarpetLock)
            weight += CollectTargetU::IsEndCollectGoal(LevelCollectType::Carpet) ? kLastCarpetWeight : kCarpetWeight;
    }
    if (grid->surroundSprite) weight += grid->surroundSprite->GetPlaneTargetWeight(cell, {});
    if (grid->coverSprite) weight += grid->coverSprite->GetPlaneTargetWeight(cell, {});
    weight += ExitBonus(grid, false);
    // An element with no hit points left and nothing else of worth ranks with the empty cells, not
    // with live elements worth 0.
    if (weight == 0 && element) return element->Hp() == 0 ? -1 : 0;
    return weight;
}

namespace {

// The plane's own worth of a cell; its own cell is worth nothing.
class PlaneWeigher final : public AreaWeigher {
public:
    explicit PlaneWeigher(int planeElementIndex) : planeElementIndex(planeElementIndex) {}
    int Weigh(const MapGrid* grid, bool isSpreadCarpet) const override {
        return GetTargetWeight_Single(grid, planeElementIndex, isSpreadCarpet);
    }

private:
    int planeElementIndex;
};

// Carpet already on the landing cell spreads from there whatever the flight carries.
bool SpreadsFrom(const MapGrid* grid, bool isSpreadCarpet) {
    return isSpreadCarpet || GroundSpriteU::GetGround(grid->elementIndex).Is<Carpet>();
}

int LineWeight(const MapGrid* grid, bool isSpreadCarpet, const AreaWeigher& weigher, std::optional<int> centreWeight,
               DirectionType first, DirectionType second) {
    const bool spread = SpreadsFrom(grid, isSpreadCarpet);
    // The caller weighed the centre under its own carpet setting. When the landing cell changes
    // that setting the number no longer fits and is worked out again.
    if (spread != isSpreadCarpet) centreWeight.reset();
    const PropellerAim aim = weigher.Aim();
    // A centre that cannot be hit adds nothing, but the walk to both sides still takes place.
    int total = CheckPlaneRangeWeightable(grid, aim) ? centreWeight.value_or(weigher.Weigh(grid, spread)) : 0;
    std::vector<Ref<ElementSprite>> seen;
    // The centre's object is entered before the walk, so its other cells along the line do not
    // count again.
    if (grid->elementSprite && grid->elementSprite->isAtkRemoveDuplicate()) seen.push_back(grid->elementSprite);
    for (const DirectionType direction : {first, second}) {
        const MapGrid* walk = grid;
        for (int step = 0; step < kMaxReach; ++step) {
            walk = walk->GetLink(direction);
            if (!walk || !walk->isInCurrentMap) break;
            // A cell of an object already counted is stepped over; the line goes on behind it.
            if (!CountOnce(walk, seen)) continue;
            if (!CheckPlaneRangeWeightable(walk, aim)) continue;
            total += weigher.Weigh(walk, spread);
            // Tested after the weight is added, so the biscuit itself counts and only the cells
            // behind it are lost.
            if (SpreadBreaked(walk, aim)) break;
        }
    }
    return total;
}

} // namespace

int RowWeight(const MapGrid* grid, bool isSpreadCarpet, const AreaWeigher& weigher, std::optional<int> centreWeight,
              bool debugLog) {
    const int total =
        LineWeight(grid, isSpreadCarpet, weigher, centreWeight, DirectionType::Left, DirectionType::Right);
    if (debugLog) DebugEx::LogErrorFormat("GetTargetWeight_Row grid:{0} widget:{1}", grid->elementIndex, total);
    return total;
}

int ColumnWeight(const MapGrid* grid, bool isSpreadCarpet, const AreaWeigher& weigher,
                 std::optional<int> centreWeight) {
    return LineWeight(grid, isSpreadCarpet, weigher, centreWeight, DirectionType::Up, DirectionType::Down);
}

// Sums a five by five square around the cell without its four corners, 21 cells at most.
int BombWeight(const MapGrid* grid, bool isSpreadCarpet, const AreaWeigher& weigher, std::optional<int> centreWeight) {
    const bool spread = SpreadsFrom(grid, isSpreadCarpet);
    if (spread != isSpreadCarpet) centreWeight.reset();
    const PropellerAim aim = weigher.Aim();
    std::vector<Ref<ElementSprite>> seen;
    int total = 0;
    for (int dc = -kBombReach; dc <= kBombReach; ++dc) {
        for (int dr = -kBombReach; dr <= kBombReach; ++dr) {
            // Only at a corner do both distances reach 2 and add up to 4.
            if (std::abs(dc) + std::abs(dr) == 2 * kBombReach) continue;
            const int row = grid->row + dr;
            const int col = grid->col + dc;
            // Tested before GetIndex, so that positions outside the board are not turned into an
            // index.
            if (row < 0 || col < 0 || row >= ElementU::MapRow || col >= ElementU::MapCol) continue;
            const MapGrid* cell = MapGridU::GetMapGrid(ElementU::GetIndex(row, col));
            // The range test comes first because it rejects a null cell, which CountOnce would
            // dereference; it also keeps rejected cells out of the seen list.
            if (!CheckPlaneRangeWeightable(cell, aim) || !CountOnce(cell, seen)) continue;
            const bool isCentre = dc == 0 && dr == 0;
            total += isCentre && centreWeight ? *centreWeight : weigher.Weigh(cell, spread);
        }
    }
    return total;
}

int GetTargetWeight_Row(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet, bool debugLog) {
    return RowWeight(grid, isSpreadCarpet, PlaneWeigher(planeElementIndex), std::nullopt, debugLog);
}

int GetTargetWeight_Col(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet) {
    return ColumnWeight(grid, isSpreadCarpet, PlaneWeigher(planeElementIndex), std::nullopt);
}

int GetTargetWeight_Bomb(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet) {
    return BombWeight(grid, isSpreadCarpet, PlaneWeigher(planeElementIndex), std::nullopt);
}

int GetTargetWeight_Bee(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet) {
    std::vector<Ref<ElementSprite>> seen;
    int total = 0;
    // Uses the same corner as the bee case of GetPlaneTargetTileList, so the square reaches one
    // row and one column further.
    for (int dc = 0; dc <= 1; ++dc) {
        for (int dr = 0; dr <= 1; ++dr) {
            const MapGrid* cell = MapGridU::GetMapGrid(ElementU::GetIndex(grid->row + dr, grid->col + dc));
            // As for the bomb, the range test must precede CountOnce, which needs a cell that
            // exists.
            if (!CheckBeeRangeWeightable(cell) || !CountOnce(cell, seen)) continue;
            total += GetTargetWeight_Single(cell, planeElementIndex, isSpreadCarpet);
        }
    }
    return total;
}

// Used for the cells of an area, where a cell that fails adds nothing. An empty cell passes, since
// its ground may still be worth something.
bool CheckPlaneRangeWeightable(const MapGrid* grid, PropellerAim aim) {
    if (!IsLive(grid)) return false;
    if (HasSkyBit(grid) && grid->skySprite && grid->skySprite->LockCount() > 0) return false;
    return !grid->elementSprite || !grid->elementSprite->IsMovingLockDead(aim);
}

// Differs from the plane's test in that it does not depend on an aim: a moving, spent or invalid
// element rules the cell out directly.
bool CheckBeeRangeWeightable(const MapGrid* grid) {
    if (!IsLive(grid)) return false;
    if (HasSkyBit(grid) && grid->skySprite && grid->skySprite->LockCount() > 0) return false;
    const Ref<ElementSprite> element = grid->elementSprite;
    return !element || (!element->IsMoving() && element->Hp() > 0 && !element->isInvalid);
}

bool SpreadBreaked(const MapGrid* grid, PropellerAim aim) {
    // A biscuit under a sky, or one that is moving, locked or dead for this aim, does not stop the
    // blast.
    if (HasSkyBit(grid) || !grid->elementSprite || grid->elementSprite->IsMovingLockDead(aim)) return false;
    return IsBiscuit(grid->elementSprite);
}

// Changes the board when it returns true: the ground, or the bare cell due for carpet, is then
// marked as taken. It should be called only for a cell that has really been chosen.
bool CheckLockGround(int elementIndex, bool isSpreadCarpet) {
    MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    if (!IsLive(grid) || SkySpriteU::IsTileLock(elementIndex)) return false;
    // Any of these layers with hit points left would take the hit before the ground does.
    for (const Ref<ElementSprite> layer : {Ref<ElementSprite>(grid->skySprite), Ref<ElementSprite>(grid->coverSprite),
                                           Ref<ElementSprite>(grid->surroundSprite)})
        if (layer && layer->Hp() > 0) return false;
    const Ref<ElementSprite> element = grid->elementSprite;
    // A live element also shields the ground, except jewels and specials, which let the claim go
    // ahead.
    if (element && !element.Is<FiveColorSprite>() && !element.Is<SpecialSprite>() && element->Hp() != 0) return false;
    const Ref<GroundSprite> ground = GroundSpriteU::GetGround(elementIndex);
    if (!ground) {
        // With no ground to lock, the cell itself is reserved for the coming carpet, provided it
        // has none and no earlier plane reserved it.
        if (!isSpreadCarpet || grid->isPlaneCarpetLock || GroundSpriteU::IsCarpetOrCarpeting(elementIndex))
            return false;
        grid->isPlaneCarpetLock = true;
        return true;
    }
    const auto origami = ground.As<Origami>();
    // Origami is asked about this particular cell as well, since hit points alone do not make the
    // cell lockable.
    if (ground->Hp() > 0 && (!origami || origami->GridCanlock(elementIndex))) {
        ground->AddLock();
        ground->AddLockProtectTime(6);
        ground->isPlaneLock = true;
        return true;
    }
    return false;
}

} // namespace PlaneTargetU
