// A text's words, and the walk over a language's texts for the checks of the register.
#include "lab/checks/RegisterWords.h"

#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace RegisterWords {

namespace {

// The folders whose texts are talks between the story's people, not words to the player.
constexpr std::string_view kTalks[] = {"content/story/"};

}

// "Achetez-le !" gives "achetez" (first, after '-') and "le" (before "-", after a space). The
// closing " !" belongs to no word's `before`, since only a following word takes it.
std::vector<Word> WordsOf(std::string_view text) {
    const std::u32string letters = Strings::DecodeUtf8(text);
    std::vector<Word> words;
    std::u32string before;
    for (size_t at = 0; at < letters.size();) {
        // Digits, spaces and apostrophes all part words, so "l'équipe" is "l" and "équipe";
        // decoding first lets "é" count as one letter.
        if (!u_isalpha(UChar32(letters[at]))) {
            before += letters[at++];
            continue;
        }
        Word word{.before = std::move(before), .first = words.empty()};
        // A moved-from string has no promised content, so it is emptied before the next gap is
        // gathered.
        before.clear();
        for (; at < letters.size() && u_isalpha(UChar32(letters[at])); ++at)
            word.text += char32_t(u_tolower(UChar32(letters[at])));
        // The character is only looked at, not passed: it also opens the next word's `before`. At
        // the text's end it is 0.
        word.after = at < letters.size() ? letters[at] : 0;
        words.push_back(std::move(word));
    }
    return words;
}

void NameTextsInTheOtherRegister(std::string_view code, std::string_view language, std::string_view ours,
                                 const std::function<std::u32string(std::string_view)>& wordToThePlayer) {
    for (const ContentCheck::TextRow& row : ContentCheck::TextRowsOf(code)) {
        if (std::ranges::any_of(kTalks, [&](std::string_view talks) { return row.path.starts_with(talks); })) continue;
        // An empty answer means that the text keeps to the game's register.
        if (const std::u32string word = wordToThePlayer(row.text); !word.empty())
            Fault("{0}:{1}: {2} text {3} says \"{4}\" to the player, where the game says {5}: {6}", row.path, row.line,
                  language, row.id, Strings::EncodeUtf8(word), ours, row.text);
    }
}

}
