/*
 * Looks up and changes what lies on a board cell by the cell's index: its ground, cover, surround
 * and sky, each in a slot of the cell's MapGrid, and its lock flags. Lookups give null or false
 * where there is no cell to read, whereas adding ground, cover or surround fails through
 * ExistingCell. Locks are bits on the grid. In debug mode a side table also notes when and from
 * where each lock other than Sky was set, which lets UpdateLockCheck report those held too long.
 */
#include "game/level/board/layers/LayerRegistries.h"

#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/level/board/MapGridU.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

template <class Layer>
Ref<Layer> InLiveSlot(int elementIndex, Ref<Layer> CellContent::* slot) {
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    return grid ? grid->*slot : nullptr;
}

MapGrid& ExistingCell(int elementIndex) {
    MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    if (!grid) Fail("cell {0} is not on the board", elementIndex);
    return *grid;
}

// Reads only the cell's own slot, so an origami that spreads over the cell is not found here,
// unlike in GetGround. Both ends of the range count, which lets IsLuckyCloverLeaf and GetCarpet
// pass one type twice.
Ref<GroundSprite> GroundOfType(int elementIndex, GroundType first, GroundType last) {
    const MapGrid* grid = MapGridU::GetMapGrid(elementIndex);
    return grid && grid->groundSprite && IsBetween(grid->groundSprite->groundType, first, last) ? grid->groundSprite
                                                                                                : nullptr;
}

// An element blocks new ground only if it can neither be destroyed nor drop; a vine or a cell that
// is not live rules it out at once.
bool CanTakeNewGround(int elementIndex) {
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid || SkySpriteU::IsVine(elementIndex)) return false;
    const Ref<ElementSprite> element = grid->elementSprite;
    return !element || element->excel->isCanDestroy == 1 || element->excel->isDropable == 1;
}

struct LockInfo {
    Time::Moment time = 0;
    StackTrace stackTrace;
};

// Filled only through TraceLock, so it stays empty outside debug mode; it outlives a level unless
// ClearAll runs.
OrderedMap<int, std::map<TileLockType, LockInfo>> tileLockInfoDic;

bool debugTileLock() { return DebugMgr::IsDevMode() && QVConst::DebugStackTrace; }

// On a second lock of the same type it logs both stacks and keeps the newer record, which also
// restarts its time.
void TraceLock(int elementIndex, TileLockType lockType) {
    const LockInfo info = {Time::Now(), StackTrace::Capture()};
    auto& held = tileLockInfoDic[elementIndex];
    if (held.contains(lockType))
        DebugEx::LogErrorFormat("格子锁定冲突:{0} {1} \n {2} \n 与 {3}！", elementIndex, lockType,
                                held[lockType].stackTrace.Describe(), info.stackTrace.Describe());
    held[lockType] = info;
}

}

namespace GroundSpriteU {

Ref<GroundSprite> GetGround(int elementIndex) {
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return nullptr;
    // An origami is not in the cell's slot, so it is searched for when the slot is empty; ground
    // in the slot wins.
    return grid->groundSprite ? grid->groundSprite : GetOrigami(elementIndex);
}

bool IsGroundAttackable(int elementIndex) {
    const Ref<GroundSprite> ground = GetGround(elementIndex);
    return ground && ground->IsAttackable();
}

void AddGround(int elementIndex, Ref<GroundSprite> ground) { ExistingCell(elementIndex).groundSprite = ground; }

bool IsGlass(int elementIndex) { return bool(GroundOfType(elementIndex, GroundType::Glass1, GroundType::Glass3)); }

Ref<GroundSprite> GetGlass(int elementIndex, int showHp) {
    const Ref<GroundSprite> glass = GroundOfType(elementIndex, GroundType::Glass1, GroundType::Glass3);
    // showHp is a lower bound: asked for 2, a glass showing 3 is returned and one showing 1 is
    // not.
    return glass && glass->showHp() >= showHp ? glass : nullptr;
}

bool IsLuckyCloverLeaf(int elementIndex) {
    return bool(GroundOfType(elementIndex, GroundType::LuckyCloverLeaf, GroundType::LuckyCloverLeaf));
}

Ref<GroundSprite> GetCarpet(int elementIndex) {
    return GroundOfType(elementIndex, GroundType::Carpet, GroundType::Carpet);
}

bool IsCarpet(int elementIndex, bool containSpeading) {
    return GetCarpet(elementIndex) || (containSpeading && IsCarpetOrCarpeting(elementIndex));
}

// Covers only carpet that is waiting to be laid; IsCarpet joins it with carpet already there.
bool IsCarpetOrCarpeting(int elementIndex) {
    return ILevelLogic::Instance() && ILevelLogic::Instance()->Board().waitCreateCarpetIndexDic.contains(elementIndex);
}

Ref<GroundSprite> GetOrigami(int elementIndex) {
    if (!ILevelLogic::Instance()) return nullptr;
    for (const auto& [anchor, origami] : ILevelLogic::Instance()->Board().origamisDic)
        if (origami && origami->Contains(elementIndex)) return origami;
    return nullptr;
}

std::vector<int> GetScopeListToGenGround(int conterElementIndex, int rowScope, int colScope) {
    std::vector<int> area;
    const int centreRow = ElementU::GetRow(conterElementIndex);
    const int centreCol = ElementU::GetCol(conterElementIndex);
    // colScope is the number of rows and rowScope the number of columns. An even size leans
    // towards the higher indexes: for 4 the offsets run from -1 to 2, for 3 from -1 to 1.
    for (int row = centreRow - (colScope - 1) / 2; row <= centreRow + colScope / 2; ++row)
        for (int col = centreCol - (rowScope - 1) / 2; col <= centreCol + rowScope / 2; ++col)
            if (CanTakeNewGround(ElementU::GetIndex(row, col))) area.push_back(ElementU::GetIndex(row, col));
    return area;
}

}

namespace CoverSpriteU {

Ref<CoverSprite> GetCover(int elementIndex) { return InLiveSlot(elementIndex, &CellContent::coverSprite); }

bool IsActiveCover(int elementIndex, PropellerAim aim) {
    // IsCover has to be asked first, as GetCover may be null.
    return IsCover(elementIndex) && GetCover(elementIndex)->GetWeightHp(aim) > 0;
}

bool IsCoverAndCanotExchangeable(int elementIndex) {
    return IsCover(elementIndex) && !GetCover(elementIndex)->IsExchangeable();
}

void AddCover(int elementIndex, Ref<CoverSprite> cover) { ExistingCell(elementIndex).coverSprite = cover; }

}

namespace SurroundSpriteU {

Ref<SurroundSprite> GetSurround(int elementIndex) { return InLiveSlot(elementIndex, &CellContent::surroundSprite); }

bool IsActiveSurround(int elementIndex, PropellerAim aim) {
    return IsSurround(elementIndex) && GetSurround(elementIndex)->GetWeightHp(aim) > 0;
}

bool IsSurroundAndCanotExchangeable(int elementIndex) {
    return IsSurround(elementIndex) && !GetSurround(elementIndex)->IsExchangeable();
}

void AddSurround(int elementIndex, Ref<SurroundSprite> surround) {
    ExistingCell(elementIndex).surroundSprite = surround;
    surround->SetInMap(false);
}

void RemoveSurround(int elementIndex) {
    // The slot is emptied first, so whatever SetInMap runs finds the cell without a surround; a
    // cell that has none is left as it is.
    if (const auto surround = std::exchange(ExistingCell(elementIndex).surroundSprite, nullptr))
        surround->SetInMap(false);
}

std::string GetSurroundTypeCfgKey(SurroundType surroundType) {
    return IsBetween(surroundType, SurroundType::IceCube1, SurroundType::IceCube2) ? EnumName(surroundType) : "";
}

}

namespace SkySpriteU {

Ref<SkySprite> GetSky(int elementIndex) { return InLiveSlot(elementIndex, &CellContent::skySprite); }

bool IsVine(int elementIndex) { return IsSky(elementIndex) && GetSky(elementIndex)->skyType == SkyType::Vine; }

bool AddSkySprite(int elementIndex, Ref<SkySprite> sky) {
    MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (grid) grid->skySprite = sky;
    return grid != nullptr;
}

bool AddCottonCandyByRuntime(int elementIndex, Ref<SkySprite> cottonCandy) {
    if (!AddSkySprite(elementIndex, cottonCandy)) return false;
    LockTile(elementIndex, TileLockType::Sky);
    return true;
}

void LockTile(int elementIndex, TileLockType lockType) {
    MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return;
    if (debugTileLock()) {
        if (lockType != TileLockType::Sky) TraceLock(elementIndex, lockType);
        if (IsTileLock(elementIndex, lockType))
            return DebugEx::LogErrorFormat("格子存在同类型:{0} {1}重复锁定！", elementIndex, lockType);
    }
    // The locks are bits, not counts: two locks of one type are undone by a single UnlockTile.
    grid->lockType |= lockType;
}

void UnlockTile(int elementIndex, TileLockType lockType) {
    MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return;
    if (debugTileLock()) {
        if (auto* held = tileLockInfoDic.Find(elementIndex)) held->erase(lockType);
        if (!IsTileLock(elementIndex, lockType))
            DebugEx::LogErrorFormat("格子未被类型：{0} {1}锁定不存在！", elementIndex, lockType);
    }
    grid->lockType &= ~lockType;
    ILevelLogic::SetMapChanged();
}

void LockAreaTile(const std::vector<int>& areaIndexList, TileLockType lockType) {
    for (const int cell : areaIndexList) LockTile(cell, lockType);
}

void UnlockAreaTile(const std::vector<int>& areaIndexList, TileLockType lockType) {
    for (const int cell : areaIndexList) UnlockTile(cell, lockType);
}

TileLockType GetTileLock(int elementIndex) {
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    return grid ? grid->lockType : TileLockType::None;
}

bool IsSkyLock_CantDrop(int elementIndex) {
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    return grid && MapGridEx::IsSkyLock_CantDrop(grid);
}

bool IsTileLockCanUseHammer(int elementIndex) {
    if (!MapGridU::GetLiveGrid(elementIndex) || HasNoSkyTileLock(elementIndex)) return false;
    // Past the first check, a locked cell is refused only when it has a sky that cannot be
    // attacked; a lock without a sky does not stop the hammer.
    return !IsTileLock(elementIndex) || !IsSky(elementIndex) || GetSky(elementIndex)->IsCanBeAttack();
}

void RemapFrameLocks(GridIndexMap& shift) {
    // UnlockTile and UpdateLockCheck can empty a cell's map but leave its entry, so such entries
    // are dropped before the remap.
    tileLockInfoDic.erase_if([](const auto& cell) { return cell.second.empty(); });
    shift.Remap(tileLockInfoDic);
}

void UpdateLockCheck() {
    constexpr float kLongestLock = 6;
    for (auto& [cell, held] : tileLockInfoDic) {
        // Only the record goes, so each overdue lock is reported once while the cell itself stays
        // locked. A lock noted at time 10 is kept through 16 and reported after it.
        std::erase_if(held, [&](const auto& lock) {
            if (Time::Now() <= lock.second.time + kLongestLock) return false;
            DebugEx::LogErrorFormat("LockTile {0} {1} 超时！{2}", cell, int(lock.first),
                                    lock.second.stackTrace.Describe());
            return true;
        });
    }
}

void ClearAll() { tileLockInfoDic.clear(); }

}
