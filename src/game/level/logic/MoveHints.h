// Chooses the move that an idle player is shown, and shows it. Better moves come first, and each is shown once before
// any is shown again. A level that teaches a kind of match shows that kind whenever it can.
#pragma once

#include "game/level/logic/MatchSearch.h"

// The Target of a row of SpecialMatchTipCFG.
enum class TaughtMatch { None = 0, Red = 1, RunOfFour = 6, Cross = 7, Square = 8, RunOfFive = 9 };

class MoveHints {
public:
    // Looks at the board afresh.
    void GetNewMatchTipsList(TaughtMatch taught);
    void TipsNextMatch(TaughtMatch taught);
    // Ends the hint, and puts its pieces back to rest.
    void ClearSuggestedMatch();

    // What is being shown: one of the two, or neither.
    std::optional<MatchInfo> suggestedMatch;
    std::optional<DoubleSpecialExchangeInfo> curDoubleSpecialInfo;

private:
    // False when the lists are used up.
    bool Choose();
    void ShowMatch();
    void ShowPair();

    std::vector<DoubleSpecialExchangeInfo> DoubleSpecialExchangeList;
    std::vector<MatchInfo> SpecialMatchExchangeList; // the best first
    std::vector<MatchInfo> NormalMatchExchangeList;
    std::vector<MatchInfo> targetMatchExchangeList; // of the taught kind; never used up
    int tipsMatchPopIndex = 0;

    ElementList shownPieces;
    Ref<Node> tipTweenObj; // owns the hint's tweens and delayed calls
    Ref<Node> specialCombTipObj;
};
