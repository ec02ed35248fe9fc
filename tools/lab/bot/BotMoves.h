// The moves that the running board offers, as a good player would rank them without knowing what will fall.
#pragma once

#include <vector>

struct BotMove {
    int from = 0;
    int to = 0; // the same cell for a tap
    float score = 0;

    bool IsTap() const { return from == to; }
};

// The best first. The board must be calm.
std::vector<BotMove> RankMoves();
// The same moves as the board reads, row by row from the top left, as one who weighs none of them sees them.
std::vector<BotMove> MovesInReadingOrder();
