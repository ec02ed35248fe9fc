// Puts boosters on the board: those that a level starts with, and the one that the player picks from the bar.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/level/board/ElementSprite.h"

class LevelBoosterButton;

ENUM(BoosterHitType, None, Hammer, H, V);

namespace MapBoosterU {

// ---- At the start of a level. With `selectedTileIndices`, which may be null, the specials keep apart. ----

// Start it on the level's component. It clears isGameStartItemReady until the specials stand.
Routine UseStartBooster();
// These two place nothing, and answer false, unless there is a free plain piece for every booster.
bool UseStartBooster1(const std::vector<int>& items, std::vector<int>* selectedTileIndices);
bool UseWinningStreakBooster(const std::vector<RewardConfig>& rewards, std::vector<int>* selectedTileIndices);
// `rowAndCol` makes all the rockets of a streak rows (0) or columns.
void CreateStartBooster(Ref<ElementSprite> tile, int itemId, bool isStreak, int rowAndCol);
Ref<ElementSprite> FindNonAdjacentTile(const ElementList& candidates, const std::vector<int>& selectedIndices);
bool IsAdjacentToAny(int tileIndex, const std::vector<int>& selectedIndices);

// ---- During play ----

// Set by a booster while it books or lands a hit.
inline ::BoosterHitType BoosterHitType{};
// The cells chosen for the exchange so far.
inline std::vector<int> exchangeIndexList;
inline bool isMapDraging = false;

// Every frame while the button's booster is selected, in place of the swap input.
void UseGameBooster(Ref<LevelBoosterButton> button);
bool CheckItemExchangable(int tileIndex);
bool CheckItemExchange(Ref<ElementSprite> firstElement, int toTileIndex);
void ShowItemExchangeEffect(Ref<ElementSprite> element);
void HideItemExchangeEffect();
// Forgets the chosen cells and hides their marks.
void ClearExchangeSelection();
// The same, if the shift moves one of them.
void ClearFrameSelection(const GridIndexMap& shift);

}
