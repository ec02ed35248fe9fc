/*
 * Finds the matches that swaps would make by carrying out each swap on the live board, asking the
 * detectors and swapping back. ExchangeContents is both the swap and its undoing, so each trial
 * has to end with a second call before anything else reads the board. GetAllMatch runs such trials
 * over all swappable pairs, while GetAllComboMatch only looks at what the two cells hold.
 */
#include "game/level/logic/MatchSearch.h"

#include "game/core/DebugEx.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

bool HoldsSwappable(const MapGrid* cell) {
    if (MapGridEx::IsNullOrOutMapOrNullGrid(cell) || !cell->elementSprite) return false;
    const ElementSprite& element = *cell->elementSprite;
    if (!element.IsExchangeable() || !MapGridEx::IsCanExchangeStatus(cell)) return false;
    // A piece whose own index disagrees with its cell is refused, because a trial looks cells up
    // by that index and would swap the wrong ones.
    if (element.elementIndex == cell->elementIndex) return true;
    DebugEx::LogErrorFormat(
        "存在元素格子属性与实际所在格不一致的情况 elementSprite:{0} elementIndex:{1} real elementIndex:{2}",
        element.Describe(), element.elementIndex, cell->elementIndex);
    return false;
}

// Each pair once: a cell with the one to its right, then with the one below.
template <class Visit>
void ForEachSwappablePair(Visit visit) {
    for (const MapGrid* cell : MapGridU::MapElementGridArr()) {
        if (!HoldsSwappable(cell)) continue;
        for (const MapGrid* next : {cell->rightGrid(), cell->downGrid()}) {
            if (next && !WoodObstructU::CheckObstructBetweenTwoIndex(cell->elementIndex, next->elementIndex) &&
                HoldsSwappable(next))
                visit(*cell, *next);
        }
    }
}

}

namespace MatchSearch {

// Both pieces are read before anything is written, so calling this again with the same cells
// restores them. Either cell may be empty.
void ExchangeContents(MapGrid& first, MapGrid& second, bool testChange) {
    const Ref<ElementSprite> fromFirst = first.elementSprite;
    const Ref<ElementSprite> fromSecond = second.elementSprite;
    if (fromFirst) fromFirst->elementIndex = second.elementIndex;
    if (fromSecond) fromSecond->elementIndex = first.elementIndex;
    ILevelLogic::Instance()->ChangeElementSprite(first.elementIndex, fromFirst, second.elementIndex, fromSecond,
                                                 testChange);
}

bool TryExchangeAndFindMatch(Ref<ElementSprite> element1, int elementIndex2, bool realyExchange, bool needHasJewel) {
    if (!element1 || !element1->IsCanExchangeStatus()) return false;
    if (realyExchange &&
        (MovingFrameU::IsInputLocked(element1->elementIndex) || MovingFrameU::IsInputLocked(elementIndex2)))
        return false;
    MapGrid* first = MapGridU::GetLiveGrid(element1->elementIndex);
    MapGrid* second = MapGridU::GetLiveGrid(elementIndex2);
    if (!first || !second || first->elementSprite != element1) return false;
    if (!MapGridEx::IsCanExchangeStatus(first) || !MapGridEx::IsCanExchangeStatus(second)) return false;
    // An empty target is allowed only for a real swap; a trial needs a piece in both cells.
    if (second->elementSprite ? !second->elementSprite->IsCanExchangeStatus() : !realyExchange) return false;

    ExchangeContents(*first, *second, !realyExchange);
    const bool matches = MatchU::HasMatch(first, needHasJewel) || MatchU::HasMatch(second, needHasJewel);
    // Only a real swap that makes a match stays on the board. After a trial, true means that the
    // swap would match, with the board already back as it was.
    if (!matches || !realyExchange) ExchangeContents(*first, *second, true);
    return matches;
}

void GetMatchInfo(Ref<ElementSprite> element1, Ref<ElementSprite> element2, MatchList& matches) {
    if (!TryExchangeAndFindMatch(element1, element2->elementIndex, false, false)) return;
    // The cells are looked up before the exchange, since it changes the index of both pieces. The
    // trial above has undone its swap, so it is made once more for DetectMatch, which reads the
    // board.
    MapGrid& first = *MapGridU::GetLiveGrid(element1->elementIndex);
    MapGrid& second = *MapGridU::GetLiveGrid(element2->elementIndex);
    ExchangeContents(first, second, true);
    CorssMatchDetector::DetectMatch(first.elementIndex, matches);
    CorssMatchDetector::DetectMatch(second.elementIndex, matches);
    ExchangeContents(first, second, true);
}

void GetAllMatch(MatchList& matches) {
    matches.Clear();
    ForEachSwappablePair([&](const MapGrid& cell, const MapGrid& next) {
        GetMatchInfo(cell.elementSprite, next.elementSprite, matches);
    });
}

std::vector<DoubleSpecialExchangeInfo> GetAllComboMatch() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    std::vector<DoubleSpecialExchangeInfo> pairs;
    ForEachSwappablePair([&](const MapGrid& cell, const MapGrid& next) {
        // Two specials need no match to be swapped, so no trial is made. The last value tells
        // whether the pair lies in one row.
        if (level->IsEffectElement(cell.elementSprite) && level->IsEffectElement(next.elementSprite))
            pairs.push_back({cell.elementIndex, next.elementIndex, cell.row == next.row});
    });
    return pairs;
}

int GetMatchPriority(const MatchInfo& match) {
    // RunLength is 0 for crosses and squares, so only a straight run can pass here; a cross with
    // an arm of five still gets 2. Straight runs of five, four and three give 1, 4 and 9.
    if (match.RunLength() >= 5) return 1;
    if (match.matchType == MatchType::Corss) return 2;
    if (match.matchType == MatchType::Tian) return 3;
    return match.RunLength() == 4 ? 4 : 9;
}

}
