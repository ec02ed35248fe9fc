/*
 * Estimates what a move would do for the level's goals by following its hits without carrying them
 * out. A match goes in through `Clear`, which also touches neighbours, while specials go in
 * through `Fire` or `FireTogether`, which call `Strike`, and that may fire further specials. What
 * each hit earns comes from `WorthOf` and adds up in one `HitTally`, whose lists of what was
 * already hit or fired stop anything being counted too often. A tally can be copied, and `Fly`
 * relies on this to compare landings. `Nearness` is separate and looks only at the distance to
 * goals.
 */
#include "lab/bot/BoardValues.h"

#include "engine/core/Lists.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

using Special = SpecialElementType;

constexpr float kPlainPieceWorth = 0.5f;
constexpr float kMostWorth = 20;
constexpr float kGoalWorth = 10; // at least, for anything but a coloured piece
constexpr float kCarpetWorth = 8;
constexpr float kWayOutWorth = 7;
constexpr int kBombReach = 2;
constexpr int kWholeBoard = 16;

bool ServesGoal(const Ref<ElementSprite>& element) {
    const Ref<IEarnElement> earner = element.As<IEarnElement>();
    return CollectTargetU::isNeedCollect(element->collectType) ||
           (earner && CollectTargetU::isNeedCollect(earner->earnElementCollectType()));
}

// The weights run from 1 into the thousands, and only their order is meant.
float WorthOf(const Ref<ElementSprite>& target, int weight) {
    if (weight <= 0) return 0;
    if (weight == 1) return kPlainPieceWorth;
    const float worth = std::min(std::sqrt(float(weight)), kMostWorth);
    if (target->IsFiveColorBaseElement()) return worth * 0.7f;
    return ServesGoal(target) ? std::max(worth, kGoalWorth) : worth * 0.6f;
}

int WeightOf(const Ref<ElementSprite>& target, int cell) {
    const Ref<SkySprite> sky = target.As<SkySprite>();
    return sky ? sky->GetPlaneTargetSkyWeight(cell) : target->GetPlaneTargetWeight(cell, {});
}

// At most one layer takes the hit, looked for in this order. While any of them is there, the
// element and the ground below are out of reach. Null means the cell is open.
Ref<ElementSprite> ShieldOf(const MapGrid& grid) {
    if (grid.skySprite) return grid.skySprite;
    if (grid.coverSprite) return grid.coverSprite;
    return grid.surroundSprite;
}

// Whether something that has to reach an exit stands upstream of the cell.
bool LiesOnWayOut(int cell) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Starts with the cell itself. The step limit ends the walk even if the path should lead back
    // into itself.
    for (int step = 0; step < ElementU::MapGridCount && cell >= 0; ++step) {
        const Ref<ElementSprite> element = level->GetElementSprite(cell);
        const Ref<IExitCollect> traveller = element.As<IExitCollect>();
        // One that climbs to its exit by itself only loses ground when the cells under it are cleared.
        if (traveller && !element.Is<IStepChangeElement>() && CollectTargetU::isNeedCollect(traveller->CollectType()))
            return true;
        cell = level->GetElementIndex_Pre(cell, true);
    }
    return false;
}

bool IsRocket(Special type) { return type == Special::SpecialRow || type == Special::SpecialCol; }

std::vector<int> CellsOfColor(int color) {
    std::vector<int> cells;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (grid->isInMapNotNullGrid() && MapGridEx::IsMatchType(grid, color)) cells.push_back(grid->elementIndex);
    }
    return cells;
}

}

float HitTally::Take(Ref<ElementSprite> target, int weight) {
    // The list holds an entry for each hit, so its count says how many the target has had. With 3
    // hit points the first three hits earn the full worth and a fourth earns nothing. Negative hit
    // points are taken as good for four hits.
    const int usefulHits = target->isAtkRemoveDuplicate() ? 1 : target->Hp() < 0 ? 4 : std::max(target->Hp(), 1);
    if (std::ranges::count(hit, target) >= usefulHits) return 0;
    hit.push_back(target);
    return WorthOf(target, weight);
}

// Once picked up, carpet stays with the tally. Only `StrikeLine` puts the earlier state back.
void HitTally::PickUpCarpet(int cell) { carpet = carpet || ILevelLogic::Instance()->CanCreateCarpet(cell, true); }

void HitTally::HitCell(const MapGrid& grid, Ref<ElementSprite> element) {
    const int cell = grid.elementIndex;
    const Ref<ElementSprite> shield = ShieldOf(grid);
    // A shield takes the hit in place of the element. Things that must reach an exit earn nothing
    // by being hit themselves; clearing the way for them does, through the bonus below.
    if (const Ref<ElementSprite> target = shield ? shield : element; target && !target.Is<IExitCollect>()) {
        const float gain = Take(target, WeightOf(target, cell));
        worth += gain + (gain > 0 && LiesOnWayOut(cell) ? kWayOutWorth : 0);
    }
    const bool reachesGround = !shield && (!element || element->IsCanEffectGround());
    // The ground of a cell counts once per tally, however many blasts cross it.
    if (!reachesGround || !Lists::AddUnique(groundHit, cell)) return;
    if (const Ref<ElementSprite> ground = GroundSpriteU::GetGround(cell); GroundSpriteU::IsGroundAttackable(cell))
        worth += WorthOf(ground, WeightOf(ground, cell));
    if (carpet && !GroundSpriteU::GetCarpet(cell) && CollectTargetU::isNeedCollect(LevelCollectType::Carpet))
        worth += kCarpetWorth;
}

void HitTally::HitFromSide(const MapGrid& grid, int color) {
    const Ref<ElementSprite> shield = ShieldOf(grid);
    const Ref<ElementSprite> target = shield ? shield : grid.elementSprite;
    // One entry in the list is enough to rule out a side hit, so an obstacle that touches three
    // pieces of a match is counted once and not three times.
    if (!target || !target->IsCanBeSide() || Lists::Contains(hit, target)) return;
    // An obstacle with a colour of its own gives way only to that.
    if (target->MatchColorType() > 0 && target->MatchColorType() != color && !target->IsMatchable()) return;
    const float gain = Take(target, WeightOf(target, grid.elementIndex));
    worth += gain + (gain > 0 && LiesOnWayOut(grid.elementIndex) ? kWayOutWorth : 0);
}

// The piece is passed in because the swap has not been made: the grid still holds whatever stood
// in the cell before. The cell must have a live grid, as the pointer is used unchecked.
void HitTally::Clear(Ref<ElementSprite> piece, int cell) {
    using enum DirectionType;
    const MapGrid* grid = MapGridU::GetLiveGrid(cell);
    HitCell(*grid, piece);
    // A piece under a shield is not cleared itself, so its neighbours feel nothing.
    if (ShieldOf(*grid)) return;
    for (const DirectionType side : {Left, Right, Up, Down}) {
        if (const MapGrid* neighbor = grid->Neighbor(side)) HitFromSide(*neighbor, piece->MatchColorType());
    }
}

void HitTally::Strike(int cell) {
    const MapGrid* grid = MapGridU::GetLiveGrid(cell);
    if (!grid) return;
    const Ref<ElementSprite>& element = grid->elementSprite;
    HitCell(*grid, element);
    // The special is marked as spent before it fires. Otherwise two specials in reach of each
    // other would set each other off without end. The shield is tested first, so a shielded
    // special is not marked and can still go off later.
    if (element && element->IsSpecial() && !ShieldOf(*grid) && Lists::AddUnique(spent, element))
        Fire(element->GetSpecialElementType(), cell);
}

// Makes no attempt to stay on the board. `Strike` passes over cells without a live grid, which
// lets callers ask for a reach larger than the board.
void HitTally::StrikeArea(int cell, int rowsOut, int colsOut) {
    for (int row = -rowsOut; row <= rowsOut; ++row) {
        for (int col = -colsOut; col <= colsOut; ++col)
            Strike(ElementU::GetIndex(ElementU::GetRow(cell) + row, ElementU::GetCol(cell) + col));
    }
}

void HitTally::StrikeLine(int cell, DirectionType direction) {
    const bool carpetAtStart = carpet;
    // Steps before it strikes, so the starting cell is left to `Fire`.
    while ((cell = ElementU::GetIndexByDirection(cell, direction)) >= 0) {
        PickUpCarpet(cell);
        Strike(cell);
    }
    // Carpet met along one arm must not help the opposite arm or later hits.
    carpet = carpetAtStart;
}

void HitTally::Fly(Special cargo) {
    // Starting from the present state means that a flight which gains nothing changes nothing, and
    // that the first of equally good cells wins.
    HitTally best = *this;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        // Only the landing is tried: following every chain from every cell would take far too long.
        if (!grid->isInMapNotNullGrid() || (grid->elementSprite && grid->elementSprite->IsSpecial())) continue;
        HitTally trial = *this;
        // Marks all the board's specials as spent for the trial, which keeps `Strike` from
        // following chains.
        Lists::Append(trial.spent, ILevelLogic::Instance()->Board().specialElementSprites);
        if (cargo == Special::None)
            trial.Strike(grid->elementIndex);
        else
            trial.Fire(cargo, grid->elementIndex);
        // The true list goes back before the trial can be kept, or later hits of the same move
        // could set off no special. The hits stay, so a second plane finds less to gain where the
        // first has used up a target.
        trial.spent = spent;
        if (trial.worth > best.worth) best = std::move(trial);
    }
    *this = std::move(best);
}

void HitTally::ClearColor(int color) {
    for (const int cell : CellsOfColor(color)) Clear(ElementU::GetElementSprite(cell), cell);
}

void HitTally::Fire(Special type, int cell) {
    using enum DirectionType;
    PickUpCarpet(cell);
    // This would set off a special standing here as well, so a caller that fires one from its own
    // cell has to call `Spend` first.
    Strike(cell);
    switch (type) {
    case Special::SpecialRow:
        for (const DirectionType way : {Left, Right}) StrikeLine(cell, way);
        break;
    case Special::SpecialCol:
        for (const DirectionType way : {Up, Down}) StrikeLine(cell, way);
        break;
    case Special::SpecialBomb: StrikeArea(cell, kBombReach, kBombReach); break;
    case Special::SpecialPlane:
        for (const int beside : ElementU::GetNear4(cell)) Strike(beside);
        Fly(Special::None);
        break;
    case Special::SpecialColor: ClearColor(ILevelLogic::Instance()->GetMaxColor()); break;
    case Special::None: break;
    }
}

void HitTally::FireTogether(Special first, Special second, int cell) {
    // After the swap, first is the later of the two in the enum. Testing second alone is then
    // enough to recognise a pair of the same kind below.
    if (first < second) std::swap(first, second); // rockets, bomb, plane, colour ball
    PickUpCarpet(cell);
    if (second == Special::SpecialColor) {
        StrikeArea(cell, kWholeBoard, kWholeBoard);
    } else if (first == Special::SpecialColor) {
        for (const int made : CellsOfColor(ILevelLogic::Instance()->GetMaxColor()))
            Fire(IsRocket(second) ? (made % 2 ? Special::SpecialRow : Special::SpecialCol) : second, made);
    } else if (second == Special::SpecialPlane) {
        // Three flights in all, one within `Fire` and two more. Each starts from the tally that
        // the one before it left.
        Fire(Special::SpecialPlane, cell);
        Fly(Special::None);
        Fly(Special::None);
    } else if (first == Special::SpecialPlane) {
        Fly(second);
    } else if (second == Special::SpecialBomb) {
        StrikeArea(cell, 2 * kBombReach, 2 * kBombReach);
    } else {
        // A bomb with a rocket clears three rows and three columns, two rockets one of each.
        const int width = first == Special::SpecialBomb ? 1 : 0;
        StrikeArea(cell, width, kWholeBoard);
        StrikeArea(cell, kWholeBoard, width);
    }
}

// Each cell takes the value of its nearest goal, 2 / (2 + steps), counting steps along rows and
// columns: 1 on the goal, 0.67 beside it, 0.5 two steps away. Without goals all stay 0.
std::vector<float> BoardValues::Nearness() {
    std::vector<float> nearness(ElementU::MapGridCount);
    for (const MapGrid* source : MapGridU::MapElementGridArr()) {
        const auto isGoal = [](const Ref<ElementSprite>& layer) {
            // Coloured pieces are left out even when a goal collects them.
            return layer && !layer->IsFiveColorBaseElement() && ServesGoal(layer);
        };
        const bool wantsCarpet = CollectTargetU::isNeedCollect(LevelCollectType::Carpet);
        // When carpet is wanted, a cell without carpet is itself a goal, and the ground's own
        // sprite is not looked at.
        const bool groundCounts =
            wantsCarpet ? !GroundSpriteU::GetCarpet(source->elementIndex) : isGoal(source->groundSprite);
        if (!source->isInMapNotNullGrid() ||
            !(groundCounts || isGoal(source->elementSprite) || isGoal(ShieldOf(*source))))
            continue;
        for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
            const int steps = std::abs(grid->row - source->row) + std::abs(grid->col - source->col);
            nearness[grid->elementIndex] = std::max(nearness[grid->elementIndex], 2.0f / (2 + steps));
        }
    }
    return nearness;
}
