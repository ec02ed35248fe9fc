// Which moves the board offers. Each swap is tried on the cells themselves, and undone.
#pragma once

#include "game/level/logic/MatchDetector.h"

// Two specials side by side.
struct DoubleSpecialExchangeInfo {
    int index1 = 0;
    int index2 = 0;
    bool isH = false; // the second is to the right of the first, or else below it
};

namespace MatchSearch {

// Swaps what two cells hold. With `testChange` only the board's record changes, for a trial that is undone.
void ExchangeContents(MapGrid& first, MapGrid& second, bool testChange);

// Whether swapping the piece with the contents of a neighbouring cell makes a match. With `realyExchange` such a swap
// stays, and the other cell may be empty.
bool TryExchangeAndFindMatch(Ref<ElementSprite> element1, int elementIndex2, bool realyExchange, bool needHasJewel);
// Adds the one or two matches that the swap would make.
void GetMatchInfo(Ref<ElementSprite> element1, Ref<ElementSprite> element2, MatchList& matches);
// Those of every swap, from the top left.
void GetAllMatch(MatchList& matches);
std::vector<DoubleSpecialExchangeInfo> GetAllComboMatch();
// For hints; lower is better.
int GetMatchPriority(const MatchInfo& match);

}
