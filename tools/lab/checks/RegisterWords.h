// What the checks of the register that the game speaks to the player in share: a text's words, and the walk over a
// language's texts that names each that says a word to the player in the register the game does not use.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace RegisterWords {

struct Word {
    std::u32string text;   // in lower case
    std::u32string before; // what stands between it and the word before it, or the text's start
    char32_t after = 0;    // the character right after it
    bool first = false;    // the text's first word
};

// A text's runs of letters.
std::vector<Word> WordsOf(std::string_view text);

// Names each text of the language `code` in which `wordToThePlayer` finds a word in the other register: "LANGUAGE
// text ID says "WORD" to the player, where the game says OURS". The story's people speak among themselves as they
// will: their talks are not words to the player.
void NameTextsInTheOtherRegister(std::string_view code, std::string_view language, std::string_view ours,
                                 const std::function<std::u32string(std::string_view)>& wordToThePlayer);

}
