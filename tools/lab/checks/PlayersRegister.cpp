// The game speaks to the player as one friend to another: in French with "tu" ("Gagne des niveaux", "ton équipe"), the
// way most of its French is written. A text that says "vous" to the player, its "votre" and "vos", a "vous" that does
// something, an order in the plural ("Gagnez", "Achetez-le"), reads as another voice beside its neighbours in one
// window. "Vous" as "each other" ("vous envoyer des vies") is the team's own and stays, and the story's people speak
// among themselves as they will.
#include "lab/ContentCheck.h"
#include "lab/checks/RegisterWords.h"

#include <string>
#include <vector>

namespace players_register {

using RegisterWords::Word;

// Words that end as a plural order does and are none.
constexpr std::u32string_view kNoOrders[] = {U"chez", U"assez", U"nez", U"rez"};

// The first word of a sentence: of the text, or after its end, a colon or an opening quote.
bool OpensSentence(const Word& word) {
    return word.first || word.before.find_first_of(U".!?:…«\"") != std::u32string::npos;
}

bool IsPluralOrder(const Word& word) {
    if (word.text.size() < 4 || !word.text.ends_with(U"ez")) return false;
    for (const std::u32string_view none : kNoOrders)
        if (word.text == none) return false;
    return OpensSentence(word) || word.after == U'-';
}

// The first word of a text that speaks to the player as "vous", or nothing.
std::u32string PoliteWordIn(std::string_view text) {
    const std::vector<Word> words = RegisterWords::WordsOf(text);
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
    RegisterWords::NameTextsInTheOtherRegister("fr", "French", "tu", players_register::PoliteWordIn);
}
