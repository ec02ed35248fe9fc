// The layer slots and the locks of the board's cells, by index. A cell that is not live reads as empty.
//
// A kind needs no entry here: `GetGround(i).As<Glass>()` finds one, and `Remove<Glass>(i)` empties a slot that holds
// one.
#pragma once

#include "game/level/board/MapGrid.h"
#include "game/level/board/layers/LayerSprites.h"

class GridIndexMap;

namespace GroundSpriteU {

// The slot's own ground, or else the origami that lies there.
Ref<GroundSprite> GetGround(int elementIndex);
inline bool IsGround(int elementIndex) { return bool(GetGround(elementIndex)); }
bool IsGroundAttackable(int elementIndex);
void AddGround(int elementIndex, Ref<GroundSprite> ground);
inline void RemoveGround(int elementIndex) { AddGround(elementIndex, nullptr); }
template <class Kind>
void Remove(int elementIndex) {
    if (GetGround(elementIndex).Is<Kind>()) RemoveGround(elementIndex);
}

bool IsGlass(int elementIndex);
// Missing unless it shows at least that many hit points.
Ref<GroundSprite> GetGlass(int elementIndex, int showHp);
bool IsLuckyCloverLeaf(int elementIndex);
Ref<GroundSprite> GetCarpet(int elementIndex);
bool IsCarpet(int elementIndex, bool containSpeading);
// Whether a carpet is on its way to the cell.
bool IsCarpetOrCarpeting(int elementIndex);
Ref<GroundSprite> GetOrigami(int elementIndex);
inline bool IsOrigami(int elementIndex) { return bool(GetOrigami(elementIndex)); }

// The cells round a centre on which new ground may be laid: `colScope` rows of `rowScope` cells.
std::vector<int> GetScopeListToGenGround(int conterElementIndex, int rowScope, int colScope);

}

namespace CoverSpriteU {

Ref<CoverSprite> GetCover(int elementIndex);
inline bool IsCover(int elementIndex) { return bool(GetCover(elementIndex)); }
// Whether it has hit points that no plane is after.
bool IsActiveCover(int elementIndex, PropellerAim aim);
bool IsCoverAndCanotExchangeable(int elementIndex);
void AddCover(int elementIndex, Ref<CoverSprite> cover);
inline void RemoveCover(int elementIndex) { AddCover(elementIndex, nullptr); }
template <class Kind>
void Remove(int elementIndex) {
    if (GetCover(elementIndex).Is<Kind>()) RemoveCover(elementIndex);
}

}

namespace SurroundSpriteU {

Ref<SurroundSprite> GetSurround(int elementIndex);
inline bool IsSurround(int elementIndex) { return bool(GetSurround(elementIndex)); }
bool IsActiveSurround(int elementIndex, PropellerAim aim);
bool IsSurroundAndCanotExchangeable(int elementIndex);
void AddSurround(int elementIndex, Ref<SurroundSprite> surround);
void RemoveSurround(int elementIndex);
// Its row of ElementCFG for the difficulty score, or "".
std::string GetSurroundTypeCfgKey(SurroundType surroundType);

}

namespace SkySpriteU {

Ref<SkySprite> GetSky(int elementIndex);
inline bool IsSky(int elementIndex) { return bool(GetSky(elementIndex)); }
bool IsVine(int elementIndex);
// False when the cell is not live.
bool AddSkySprite(int elementIndex, Ref<SkySprite> sky);
// The same, and locks the cell.
bool AddCottonCandyByRuntime(int elementIndex, Ref<SkySprite> cottonCandy);
inline void RemoveSkySprite(int elementIndex) { AddSkySprite(elementIndex, nullptr); }
template <class Kind>
void Remove(int elementIndex) {
    if (GetSky(elementIndex).Is<Kind>()) RemoveSkySprite(elementIndex);
}

// Whoever takes a lock releases it. Development builds report a double, a missing and a forgotten one.
void LockTile(int elementIndex, TileLockType lockType);
void UnlockTile(int elementIndex, TileLockType lockType);
void LockAreaTile(const std::vector<int>& areaIndexList, TileLockType lockType);
void UnlockAreaTile(const std::vector<int>& areaIndexList, TileLockType lockType);
TileLockType GetTileLock(int elementIndex);
// Whether any of those bits is set.
inline bool IsTileLock(int elementIndex, TileLockType type = ~TileLockType::None) {
    return (GetTileLock(elementIndex) & type) != TileLockType::None;
}
inline bool HasNoSkyTileLock(int elementIndex) { return IsTileLock(elementIndex, ~TileLockType::Sky); }
bool IsSkyLock_CantDrop(int elementIndex);
inline bool IsTileLock_CantDrop(int elementIndex) {
    return HasNoSkyTileLock(elementIndex) || IsSkyLock_CantDrop(elementIndex);
}
bool IsTileLockCanUseHammer(int elementIndex);

// The development builds' record of who holds which lock.
void RemapFrameLocks(GridIndexMap& shift);
void UpdateLockCheck();
void ClearAll();

}
