/*
 * Turns a roll and the number of boxes held into a drop, finds it a cell, and steps or unlocks the
 * multiplier. DrawBoxDrop changes neither the board nor the box count: it hands back the cost and
 * the multiplier for the caller to apply. The overload that takes a plain roll is the whole rule;
 * the other only draws that roll from 0 to 99.
 */
#include "game/events/merge/core/MergeBoxes.h"

namespace MergeCore {

namespace {

constexpr int kMultipleShowLevel = 5;
constexpr int kUnlockBoxes = 30;
constexpr int kUnlockUncovered = 14;
constexpr int kSecondLevelOdds = 80; // percent for level 1 while level 2 is the highest shown

}

BoxDrop DrawBoxDrop(const DropOdds& odds, int showLevel, int multiple, int boxes, int roll) {
    if (showLevel == 1) return {.level = 1, .spent = 1, .multiple = multiple};
    if (showLevel == 2) return {.level = roll < kSecondLevelOdds ? 1 : 2, .spent = 1, .multiple = multiple};
    const auto drop = [&](int base, int spent, int after) {
        return BoxDrop{.level = odds.LevelFor(base, roll), .spent = spent, .multiple = after};
    };
    // Locked values (0 and below) take this path too and come back unchanged, so a drop never
    // unlocks the button.
    if (showLevel < kMultipleShowLevel || multiple <= kMultipleX1) return drop(1, 1, multiple);
    if (multiple == kMultipleX2) return boxes >= 2 ? drop(2, 2, multiple) : drop(1, 1, kMultipleX1);
    // With 3 boxes x4 falls through: 2 are spent, the level is drawn from base 2 and the
    // multiplier becomes x2.
    if (boxes >= 4) return drop(3, 4, multiple);
    return boxes >= 2 ? drop(2, 2, kMultipleX2) : drop(1, 1, kMultipleX1);
}

BoxDrop DrawBoxDrop(const DropOdds& odds, int showLevel, int multiple, int boxes, RandomSource& random) {
    return DrawBoxDrop(odds, showLevel, multiple, boxes, random.Range(0, 100));
}

DropCell PickDropCell(const Board& board, bool guideRunning, RandomSource& random) {
    const std::vector<int> empty = board.EmptyCells(false);
    // A full board leaves `guideEnds` false, so it does not close the tutorial.
    if (empty.empty()) return {};
    const int pick = board.Traits().guideBoxPick;
    if (guideRunning && pick >= 0 && int(empty.size()) > pick) return {.cell = empty[pick]};
    return {.cell = empty[random.Range(0, int(empty.size()))], .guideEnds = guideRunning};
}

int NextMultiple(int multiple, int boxes) {
    if (multiple < kMultipleX1) return kMultipleX1;
    if (multiple == kMultipleX1 && boxes >= 2) return kMultipleX2;
    if (multiple == kMultipleX2 && boxes >= 2) return kMultipleX4;
    if (multiple >= kMultipleX4) return kMultipleX1;
    // With one box x2 stays x2 here; it is DrawBoxDrop that lowers it.
    return multiple;
}

bool CanUnlockMultiple(const Board& board, int showLevel, int boxes) {
    if (showLevel < kMultipleShowLevel || boxes < kUnlockBoxes) return false;
    return !board.Traits().covers || board.UncoveredCount() > kUnlockUncovered;
}

}
