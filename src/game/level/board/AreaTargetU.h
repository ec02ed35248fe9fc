// Cells that throwers may aim at: the areas drawn for them in the level, and the cells that can take a piece now.
#pragma once

#include "game/level/data/LevelConfig.h"

#include <vector>

class ElementSprite;

namespace AreaTargetU {

// The cells of plain coloured gems that a thrown element may take, in board order: settled, unlocked, in play, with no
// sky, surround or cover on them and nothing else coming down on them.
std::vector<int> GetNormalJewelIndexList_NoSky_NoSurround_NoCover();
// The cells through which new pieces come onto the board.
std::vector<int> GetEntrenceGirdList();
// Appends the cells of that kind of area, in the order of the level.
void GetTargetAreaList(const TargetAreaDic& areas, TargetAreaType areaType, std::vector<int>& list);
// Appends every cell that could take a thrown piece of `kind` now: live, unlocked, no bedside table's target, nothing
// falling into it, and either empty or holding a plain coloured piece at rest with no layer over it.
void GetBedsideTableTargetIndexList(FlexElementType kind, std::vector<int>& list);
// The same for a top hat's flowers: no cell that another top hat has already chosen.
void GetTopHatTargetIndexList(std::vector<int>& list);
// A snow cannon's candidates, in board order: live and unlocked cells that no cannon has chosen yet, with nothing
// falling into them, no layer of any kind and no cannon on them. A cell that holds a large element or a fixed
// barrier is a low-priority candidate, any other a normal one.
bool IsSnowCannonCandidate(int cell);
void GetSnowCannonTargetIndexList(std::vector<int>& list);
void GetSnowCannonLowPriorityTargetIndexList(std::vector<int>& list);
// Whether a piece at rest may be replaced by a thrown one: idle, unlocked, alive, and with no layer over it.
bool CheckElementState(const ElementSprite& piece);
// Puts a piece that was thrown at `target` in its place, lowered again by the `lift` it flew with: what stood there
// is cleared, the piece is unlocked and bounces as it lands.
void SettleThrownPiece(const Ref<ElementSprite>& piece, int target, int lift);
// Takes out of `from` the cells of `wanted` that it holds, in the order of `wanted`.
std::vector<int> TakeOut(std::vector<int>& from, const std::vector<int>& wanted);

}
