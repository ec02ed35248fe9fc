// The game speaks to the player as one friend to another: in Russian with "ты" ("Пройди уровень", "твоя команда"),
// the way its campaign, home, shop and lessons are written. A text that says "вы" to the player, its "вас", "вам" and
// "ваш", or an order or a verb in the plural ("Соберите", "Заберите сундук", "вы потеряете"), reads as another voice
// beside its neighbours in one window. An order to the whole team to do something to each other ("помогайте друг
// другу") is the team's own and stays, and the story's people speak among themselves as they will.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

namespace russian_register {

// The folders whose texts are talks between the story's people, not words to the player.
constexpr std::string_view kTalks[] = {"content/story/"};
constexpr std::u32string_view kPlainYou[] = {U"вы", U"вас", U"вам", U"вами"};
// Prepositions: a word of a plural verb's ending after one of them is a noun ("на ракете", "в пакете").
constexpr std::u32string_view kPrepositions[] = {U"в", U"во", U"на", U"о", U"об", U"обо", U"при", U"по", U"к", U"ко"};
// Verb endings of the plural you: the orders ("соберите", "играйте", "станьте") and the present or future ("можете",
// "получите"), each with its reflexive form.
constexpr std::u32string_view kPluralEndings[] = {U"ите",   U"йте",   U"ьте",   U"ете",   U"ёте",
                                                  U"итесь", U"йтесь", U"ьтесь", U"етесь", U"ётесь"};

struct Word {
    std::u32string text;      // in lower case
    bool opensPhrase = false; // a mark stands between it and the word before
};

std::vector<Word> WordsOf(std::string_view text) {
    const std::u32string letters = Strings::DecodeUtf8(text);
    std::vector<Word> words;
    bool opens = true;
    for (size_t at = 0; at < letters.size();) {
        if (!u_isalpha(UChar32(letters[at]))) {
            if (!u_isspace(UChar32(letters[at]))) opens = true;
            ++at;
            continue;
        }
        Word word{.opensPhrase = opens};
        for (; at < letters.size() && u_isalpha(UChar32(letters[at])); ++at)
            word.text += char32_t(u_tolower(UChar32(letters[at])));
        words.push_back(std::move(word));
        opens = false;
    }
    return words;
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
    for (size_t back = 0; back < 2 && back < i && !words[i - back].opensPhrase; ++back)
        if (IsOneOf(words[i - back - 1].text, kPrepositions)) return false;
    // An order to do something to each other ("помогайте друг другу") is the team's, said to all of it.
    const bool eachOther =
        i + 2 < words.size() && words[i + 1].text == U"друг" && words[i + 2].text.starts_with(U"друг");
    return !eachOther;
}

// The first word of a text that speaks to the player as "вы", or nothing.
std::u32string PluralWordIn(std::string_view text) {
    const std::vector<Word> words = WordsOf(text);
    for (size_t i = 0; i < words.size(); ++i)
        if (IsOneOf(words[i].text, kPlainYou) || words[i].text.starts_with(U"ваш") || IsPluralVerb(words, i))
            return words[i].text;
    return {};
}

}

CONTENT_CHECK(RussianRegister) {
    using namespace russian_register;
    for (const ContentCheck::TextRow& row : ContentCheck::TextRowsOf("ru")) {
        if (std::ranges::any_of(kTalks, [&](std::string_view talks) { return row.path.starts_with(talks); })) continue;
        if (const std::u32string word = PluralWordIn(row.text); !word.empty())
            Fault("{0}:{1}: Russian text {2} says \"{3}\" to the player, where the game says ты: {4}", row.path,
                  row.line, row.id, Strings::EncodeUtf8(word), row.text);
    }
}
