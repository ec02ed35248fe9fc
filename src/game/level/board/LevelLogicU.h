// Small services of the level engine, and the question whether a match should wait for a piece that is about to land.
#pragma once

#include "engine/core/OrderedMap.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/board/MapGrid.h"

namespace LevelLogicU {

void LockOneTile(int tileIndex, TileLockType lockType);
void UnLockOneTile(int tileIndex, TileLockType lockType);
// Removes the piece of a cell on which something else is landing. It still counts for its goal.
void DestroyTileElementAmongLock(int tileIndex);

// The last thing that an entrance made and how often in a row, as one entry. Null before its first.
OrderedMap<int, int>* GetEntranceFixedWightDic(int entranceElementIndex);
void SetEntranceFixedWightDic(int entranceElementIndex, int key, int count);

// Whether an arriving piece would turn this match into a better one: for a match that makes a special, and for a run
// of three, sorted from the left or from the bottom.
bool ClearMatchInfoList_IsNeedWaitForMore1(const ElementList& matchElementSpriteList,
                                           SpecialElementType specialElementType);
bool ClearMatchInfoList_IsNeedWaitForMore2(const ElementList& sortedElementSpriteList);
// Whether the cell has, or is about to have, a piece of that colour. `isV`: it continues a column of the match.
bool CheckIsMoreMatchable(const MapGrid* grid, int colorType, bool isV);
bool CheckIsMoreMatchable(int row, int col, int matchColorType, bool isV);
bool CheckPlaneWaitMoreAxis(const ElementList& matchElementSpriteList, const MapGrid* firstGrid,
                            const MapGrid* secondGrid, int colorType, bool firstIsV, bool checkBothSides);
bool IsElementIndexInMatchList(const ElementList& matchElementSpriteList, int elementIndex);

}
