// A merge board set down for a test or a picture: its cells as its save writes them, and draws laid down in turn.
#pragma once

#include "engine/core/Strings.h"
#include "game/events/merge/core/MergeRewards.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace MergeCells {

// `count` cells as a board's save writes them ("token|token|..."), all `rest` but those given.
inline std::string SavedCells(int count, std::initializer_list<std::pair<int, std::string>> items,
                              const std::string& rest = "0") {
    std::vector<std::string> cells(size_t(count), rest);
    for (const auto& [cell, token] : items) cells.at(size_t(cell)) = token;
    return Strings::Join(cells, "|");
}

// The draws a test lays down, taken in turn and each kept within the range asked; past them, the least of each range.
class ScriptedDraws final : public MergeCore::RandomSource {
public:
    explicit ScriptedDraws(std::initializer_list<int> draws = {}) : draws(draws) {}
    int Range(int min, int end) override {
        ++calls;
        if (draws.empty()) return min;
        const int value = std::clamp(draws.front(), min, end - 1);
        draws.pop_front();
        return value;
    }
    std::deque<int> draws;
    int calls = 0; // how many draws were asked for
};

}
