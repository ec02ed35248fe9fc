// The game speaks to the player as one friend to another: in French with "tu" ("Gagne des niveaux", "ton équipe"), the
// way most of its French is written. A text that says "vous" to the player, its "votre" and "vos", a "vous" that does
// something, an order in the plural ("Gagnez", "Achetez-le"), reads as another voice beside its neighbours in one
// window. "Vous" as "each other" ("vous envoyer des vies") is the team's own and stays, and the story's people speak
// among themselves as they will.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

namespace players_register {

// The folders whose texts are talks between the story's people, not words to the player.
constexpr std::string_view kTalks[] = {"content/story/"};
// Words that end as a plural order does and are none.
constexpr std::u32string_view kNoOrders[] = {U"chez", U"assez", U"nez", U"rez"};

struct Word {
    std::u32string text; // in lower case
    bool opensSentence = false;
    char32_t after = 0; // the character right after it
};

std::vector<Word> WordsOf(std::string_view text) {
    const std::u32string letters = Strings::DecodeUtf8(text);
    std::vector<Word> words;
    bool opens = true;
    for (size_t at = 0; at < letters.size();) {
        const char32_t c = letters[at];
        if (!u_isalpha(UChar32(c))) {
            if (c == U'.' || c == U'!' || c == U'?' || c == U':' || c == U'…' || c == U'«' || c == U'"') opens = true;
            ++at;
            continue;
        }
        size_t end = at;
        while (end < letters.size() && u_isalpha(UChar32(letters[end]))) ++end;
        Word word{.opensSentence = opens, .after = end < letters.size() ? letters[end] : 0};
        for (size_t i = at; i < end; ++i) word.text += char32_t(u_tolower(UChar32(letters[i])));
        words.push_back(std::move(word));
        opens = false;
        at = end;
    }
    return words;
}

bool IsPluralOrder(const Word& word) {
    if (word.text.size() < 4 || !word.text.ends_with(U"ez")) return false;
    for (const std::u32string_view none : kNoOrders)
        if (word.text == none) return false;
    return word.opensSentence || word.after == U'-';
}

// The first word of a text that speaks to the player as "vous", or nothing.
std::u32string PoliteWordIn(std::string_view text) {
    const std::vector<Word> words = WordsOf(text);
    for (size_t i = 0; i < words.size(); ++i) {
        const Word& word = words[i];
        if (word.text == U"votre" || word.text == U"vos") return word.text;
        if (word.text == U"vous" && i + 1 < words.size()) {
            const std::u32string& verb = words[i + 1].text;
            if (verb.ends_with(U"ez") || verb == U"êtes") return word.text + U" " + verb;
        }
        if (IsPluralOrder(word)) return word.text;
    }
    return {};
}

}

CONTENT_CHECK(PlayersRegister) {
    using namespace players_register;
    for (const ContentCheck::TextRow& row : ContentCheck::TextRowsOf("fr")) {
        if (std::ranges::any_of(kTalks, [&](std::string_view talks) { return row.path.starts_with(talks); })) continue;
        if (const std::u32string word = PoliteWordIn(row.text); !word.empty())
            Fault("{0}:{1}: French text {2} says \"{3}\" to the player, where the game says tu: {4}", row.path,
                  row.line, row.id, Strings::EncodeUtf8(word), row.text);
    }
}
