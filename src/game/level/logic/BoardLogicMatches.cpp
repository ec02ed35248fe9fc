// The board's doors to finding and clearing matches.
#include "game/level/logic/BoardLogic.h"

#include "engine/core/Lists.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/FlexSprite.h"
#include "game/level/logic/MatchResolver.h"
#include "game/level/logic/MatchSearch.h"

bool BoardLogic::CheckAndHandleMatch(bool clear, bool isPlayerMatch, bool isFromCarpet) {
    // Cleared before the search, so that a check asked for while matches are being cleared is kept
    // for the next call.
    isNeedCheckMatch = false;
    const std::span<const MatchInfo> found = CorssMatchDetector::DetectMatches();
    if (found.empty()) return false;
    // Without clear the call only tells whether there are matches, and leaves the board alone.
    if (clear) {
        // A copy, since an element that is hit may look for matches itself.
        const std::vector<MatchInfo> matches(found.begin(), found.end());
        MatchResolver(*this, play, isPlayerMatch, isFromCarpet).ClearMatchInfoList(matches);
    }
    return true;
}

bool BoardLogic::TryExchangeAndFindMatch(Ref<ElementSprite> element1, int elementIndex2, bool realyExchange,
                                         bool needHasJewel) {
    return MatchSearch::TryExchangeAndFindMatch(element1, elementIndex2, realyExchange, needHasJewel);
}

// The span looks into play.canMatchExchangeList, so use it before the next call searches again.
std::span<const MatchInfo> BoardLogic::GetAllExchangedMatchable() {
    MatchSearch::GetAllMatch(play.canMatchExchangeList);
    return play.canMatchExchangeList.All();
}

// Adds to the caller's list without emptying it, each cell once, going through the matches from
// last to first.
void BoardLogic::GetSpecialMatchTiles(std::vector<int>& tiles) {
    if (gameStatus == LevelGameStatus::Over) return;
    const std::span<const MatchInfo> matches = GetAllExchangedMatchable();
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        if (match->Special() == SpecialElementType::None) continue;
        for (const Ref<ElementSprite>& piece : match->elementSpriteList) Lists::AddUnique(tiles, piece->elementIndex);
    }
}

// Gives -1 when no piece counts.
int BoardLogic::GetMaxColor() {
    constexpr int kLastColor = 6;
    OrderedMap<int, int> counts; // a tie goes to the colour that was met first
    for (int col = 0; col < ElementU::MapCol; ++col) {
        for (int row = 0; row < ElementU::MapRow; ++row) {
            const int cell = ElementU::GetIndex(row, col);
            const Ref<ElementSprite> piece = GetElementSprite(cell);
            // Pieces with a hit booked, or on a locked tile, are left out.
            if (!piece.Is<FlexSprite>() || piece->LockCount() != 0 || SkySpriteU::IsTileLock(cell)) continue;
            const int color = piece->MatchColorType();
            // Colours already in either colour ball list are skipped, so the answer is never one
            // of those.
            if (color >= 1 && color <= kLastColor && !Lists::Contains(Board().colorBallMatchTypes, color) &&
                !Lists::Contains(Board().olderColorBallMatchTypes, color))
                ++counts[color];
        }
    }
    int best = -1;
    int most = 0;
    for (const auto& [color, count] : counts) {
        // Only a higher count wins: if colour 3 has 5 pieces, then 1 has 7 and 4 has 7, the answer
        // is 1.
        if (count <= most) continue;
        best = color;
        most = count;
    }
    return best;
}
