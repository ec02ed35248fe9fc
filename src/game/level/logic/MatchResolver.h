// Turns the matches that were found into changes of the board: each is cleared, or merges into a special. One that
// cannot be resolved yet stays on the board, to be found again.
#pragma once

#include "game/level/logic/MatchDetector.h"

class BoardLogic;
struct PlayState;

class MatchResolver {
public:
    // `isFromCarpet`: one of the swapped pieces came off a carpet.
    MatchResolver(BoardLogic& level, PlayState& play, bool isPlayerMatch, bool isFromCarpet)
        : level(level), play(play), isPlayerMatch(isPlayerMatch), isFromCarpet(isFromCarpet) {}

    void ClearMatchInfoList(std::span<const MatchInfo> matches);

private:
    // Takes the match's cells, unless an earlier one has any of them.
    bool Claim(const MatchInfo& match);
    void Resolve(const MatchInfo& match);
    Ref<ElementSprite> TakeSwappedPiece();

    void ClearPlain(Ref<ElementSprite> mainPiece);
    void BreakPieces(const ElementList& sorted);

    // Where the special forms when no swap decides it.
    Ref<ElementSprite> ChooseMainPiece() const;
    void Merge(Ref<ElementSprite> mainPiece, SpecialElementType type);
    Ref<ElementSprite> CreateEffectElementAndAnimation(SpecialElementType type, int cell);
    void SendCopiesToGoals(Ref<ElementSprite> mainPiece);

    void BookHits();
    void HitNeighbors(const ElementList& from);
    void SpreadCarpet();
    // For a piece that neither shatters nor merges: one under a layer, or with hit points to spare.
    void HitInPlace(Ref<ElementSprite> piece);

    BoardLogic& level;
    PlayState& play;
    const bool isPlayerMatch;
    const bool isFromCarpet;
    std::vector<int> MatchedIndex;

    // The match in hand.
    ElementList pieces;
    ElementList realCollectableElementList; // those of them without a cover or surround
    bool spreadsCarpet = false;
};
