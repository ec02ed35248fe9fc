// The game speaks to the player as one friend to another: in Russian with "ты" ("Пройди уровень", "твоя команда"),
// the way its campaign, home, shop and lessons are written. A text that says "вы" to the player, its "вас", "вам" and
// "ваш", or an order or a verb in the plural ("Соберите", "Заберите сундук", "вы потеряете"), reads as another voice
// beside its neighbours in one window. An order to the whole team to do something to each other ("помогайте друг
// другу") is the team's own and stays, and the story's people speak among themselves as they will.
#include "lab/ContentCheck.h"
#include "lab/checks/RegisterWords.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

namespace russian_register {

using RegisterWords::Word;

constexpr std::u32string_view kPlainYou[] = {U"вы", U"вас", U"вам", U"вами"};
// Prepositions: a word of a plural verb's ending after one of them is a noun ("на ракете", "в пакете").
constexpr std::u32string_view kPrepositions[] = {U"в", U"во", U"на", U"о", U"об", U"обо", U"при", U"по", U"к", U"ко"};
// Verb endings of the plural you: the orders ("соберите", "играйте", "станьте") and the present or future ("можете",
// "получите"), each with its reflexive form.
constexpr std::u32string_view kPluralEndings[] = {U"ите",   U"йте",   U"ьте",   U"ете",   U"ёте",
                                                  U"итесь", U"йтесь", U"ьтесь", U"етесь", U"ётесь"};

// The text's first word, or one with a mark between it and the word before.
bool OpensPhrase(const Word& word) {
    return word.first || std::ranges::any_of(word.before, [](char32_t c) { return !u_isspace(UChar32(c)); });
}

template <size_t N>
bool IsOneOf(const std::u32string& word, const std::u32string_view (&list)[N]) {
    return std::ranges::find(list, word) != std::end(list);
}

bool IsPluralVerb(const std::vector<Word>& words, size_t i) {
    const std::u32string& word = words[i].text;
    if (word.size() < 5 ||
        std::ranges::none_of(kPluralEndings, [&](std::u32string_view e) { return word.ends_with(e); }))
        return false;
    for (size_t back = 0; back < 2 && back < i && !OpensPhrase(words[i - back]); ++back)
        if (IsOneOf(words[i - back - 1].text, kPrepositions)) return false;
    // An order to do something to each other ("помогайте друг другу") is the team's, said to all of it.
    const bool eachOther =
        i + 2 < words.size() && words[i + 1].text == U"друг" && words[i + 2].text.starts_with(U"друг");
    return !eachOther;
}

// The first word of a text that speaks to the player as "вы", or nothing.
std::u32string PluralWordIn(std::string_view text) {
    const std::vector<Word> words = RegisterWords::WordsOf(text);
    for (size_t i = 0; i < words.size(); ++i)
        if (IsOneOf(words[i].text, kPlainYou) || words[i].text.starts_with(U"ваш") || IsPluralVerb(words, i))
            return words[i].text;
    return {};
}

}

CONTENT_CHECK(RussianRegister) {
    RegisterWords::NameTextsInTheOtherRegister("ru", "Russian", "ты", russian_register::PluralWordIn);
}
