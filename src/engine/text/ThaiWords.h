#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Thai is written without spaces between its words. This splits a run of Thai into the words of the game's own
// vocabulary, taking the reading with the fewest characters left unknown and then the fewest words.
struct ThaiWord {
    size_t begin = 0;
    size_t length = 0;
    bool known = false; // false: a character that no word of the list covers
};

std::vector<ThaiWord> SplitThaiWords(std::u32string_view text);
