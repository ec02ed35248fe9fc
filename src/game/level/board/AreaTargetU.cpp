/*
 * Works out which board cells a thrown piece may land on, and puts the piece there when it
 * arrives. The searches walk the board's grids and drop cells that are locked, covered or being
 * fallen into; those that take a list append to it without clearing it. The lists of cells already
 * chosen live on the level's Board and are only read here, so a thrower's choice has to be entered
 * there before the next search can respect it.
 */
#include "game/level/board/AreaTargetU.h"

#include "engine/tween/Tween.h"
#include "game/core/ElementU.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"

#include <algorithm>

namespace AreaTargetU {

namespace {

// Ground is not among these layers; the snow cannon's test asks for it separately.
bool HasLayerOver(int cell) {
    return SkySpriteU::IsSky(cell) || CoverSpriteU::IsCover(cell) || SurroundSpriteU::IsSurround(cell);
}

bool IsSnowCannonTarget(int cell) {
    const auto& locked = ILevelLogic::Instance()->Board().snowCannonLockGrids;
    return std::ranges::find(locked, cell) != locked.end();
}

// A candidate that the cannons aim at only once no other is left.
bool IsLowPrioritySnowCannonTarget(const MapGrid& grid) {
    // An empty cell gives false here and so ranks as a normal target.
    const Ref<ElementSprite> element = grid.elementSprite;
    return element && (element.Is<LargeSprite>() || !element->IsDropable());
}

bool TakesAPiece(const MapGrid& grid) {
    const Ref<ElementSprite> element = grid.elementSprite;
    // With no element on it, a cell qualifies only if its tile exists and is not of type None; a
    // hole in the board is no target.
    if (!element) return grid.tileConfig && grid.tileConfig->tileType != TileType::None;
    const Ref<FiveColorSprite> piece = element.As<FiveColorSprite>();
    return piece && CheckElementState(*piece);
}

// Empty tiles and settled gems that no thrower of the kind has taken, and that no falling piece is coming into.
void AddThrowTargets(const std::vector<int>& takenByThrowers, std::vector<int>& list) {
    for (MapGrid* grid : MapGridU::MapElementGridArr()) {
        if (!grid) continue;
        const int cell = grid->elementIndex;
        // A fall can show on the grid or on the sprite that stands there, and either one rules the
        // cell out.
        if (MovingFrameU::IsInputLocked(cell) || !ElementU::IsInMap(cell) || SkySpriteU::IsTileLock(cell) ||
            std::ranges::find(takenByThrowers, cell) != takenByThrowers.end() || grid->IsInDroping() ||
            (grid->elementSprite && grid->elementSprite->isDropMoving()))
            continue;
        if (TakesAPiece(*grid)) list.push_back(cell);
    }
}

}

bool CheckElementState(const ElementSprite& piece) {
    // Hp falls as soon as a hit is booked, so a piece whose last hit has yet to land is refused
    // while it can still be seen.
    return piece.IsStatus_Idle() && !piece.IsMoving() && !piece.isExchanging && piece.LockCount() <= 0 &&
           piece.Hp() != 0 && !piece.isInvalid && !HasLayerOver(piece.elementIndex);
}

std::vector<int> GetNormalJewelIndexList_NoSky_NoSurround_NoCover() {
    std::vector<int> cells;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        // Empty tiles are left out here, and the throwers' own lists of chosen cells are not
        // consulted, unlike in AddThrowTargets.
        if (!grid || !grid->isInMapNotNullGrid() || !grid->elementSprite || grid->IsInDroping()) continue;
        const int cell = grid->elementIndex;
        const ElementSprite& gem = *grid->elementSprite;
        if (!gem.IsFiveColorBaseElement() || gem.isDropMoving() || !CheckElementState(gem)) continue;
        // Taken already: something is being thrown there, or the cell is shut.
        if (MovingFrameU::IsInputLocked(cell) || SkySpriteU::IsTileLock(cell)) continue;
        cells.push_back(cell);
    }
    return cells;
}

std::vector<int> GetEntrenceGirdList() {
    std::vector<int> cells;
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        if (grid && !grid->isNullGrid && grid->isEnter) cells.push_back(grid->elementIndex);
    return cells;
}

void GetTargetAreaList(const TargetAreaDic& areas, TargetAreaType areaType, std::vector<int>& list) {
    for (const auto& [cell, area] : areas)
        if (area.areaType == areaType) list.push_back(area.elementIndex);
}

void GetBedsideTableTargetIndexList(FlexElementType, std::vector<int>& list) {
    AddThrowTargets(ILevelLogic::Instance()->Board().bedsideTableLockGrids, list);
}

void GetTopHatTargetIndexList(std::vector<int>& list) {
    AddThrowTargets(ILevelLogic::Instance()->Board().topHatLockGrids, list);
}

bool IsSnowCannonCandidate(int cell) {
    const MapGrid* grid = MapGridU::GetLiveGrid(cell);
    if (!grid || !ElementU::IsInMap(cell) || MovingFrameU::IsInputLocked(cell) || SkySpriteU::IsTileLock(cell) ||
        IsSnowCannonTarget(cell))
        return false;
    // The occupant need not be idle or a coloured gem, as CheckElementState is not asked; it is
    // enough that it is not falling and is no cannon itself.
    const Ref<ElementSprite> element = grid->elementSprite;
    if (grid->IsInDroping() ||
        (element && (element->isDropMoving() || element->GetBarrierElementType() == BarrierElementType::SnowCannon)))
        return false;
    if (HasLayerOver(cell) || GroundSpriteU::IsGround(cell)) return false;
    return grid->tileConfig && grid->tileConfig->tileType != TileType::None;
}

void GetSnowCannonTargetIndexList(std::vector<int>& list) {
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        if (grid && IsSnowCannonCandidate(grid->elementIndex) && !IsLowPrioritySnowCannonTarget(*grid))
            list.push_back(grid->elementIndex);
    // Sorts the whole list, with what the caller had in it: {9} joined by 3 and 7 becomes {3, 7,
    // 9}.
    std::ranges::sort(list);
}

void GetSnowCannonLowPriorityTargetIndexList(std::vector<int>& list) {
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        if (grid && IsSnowCannonCandidate(grid->elementIndex) && IsLowPrioritySnowCannonTarget(*grid))
            list.push_back(grid->elementIndex);
    std::ranges::sort(list);
}

void SettleThrownPiece(const Ref<ElementSprite>& piece, int target, int lift) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Must come before the piece is entered at the target, or the lookup would find the new piece
    // and explode that.
    if (const Ref<ElementSprite> occupant = level->GetElementSprite(target))
        level->ExplodeTileNonRecursive(false, occupant, false, true);
    piece->SetInMap(true);
    piece->elementIndex = target;
    piece->node->SetPosition(level->getTilePosition(target));
    level->SetElementSprite(target, piece, false);
    // Undoes the raise made for the flight: a piece lifted by 500 arrives with a lift of 500 and
    // drops back by as much.
    piece->AddOrder(-lift);
    // A locked piece fails CheckElementState, so until this line no other thrower can pick it as a
    // target.
    piece->RemoveLock();
    piece->node->SetLocalScale(1.05f);
    Tween::Sequence()
        .Append(Tween::Scale(piece->node, 0.9f, 0.1f))
        .Append(Tween::Scale(piece->node, 1.0f, 0.1f))
        .SetTarget(piece->node);
}

std::vector<int> TakeOut(std::vector<int>& from, const std::vector<int>& wanted) {
    std::vector<int> taken;
    // With `from` {4, 7, 9} and `wanted` {9, 5, 4} the result is {9, 4} and `from` keeps {7}. A
    // cell wanted twice is taken twice only if `from` holds it twice.
    for (const int cell : wanted)
        if (const auto at = std::ranges::find(from, cell); at != from.end()) {
            taken.push_back(cell);
            from.erase(at);
        }
    return taken;
}

}
