// How a text reads in its language: words in another script, a line read from the wrong side, a word broken over
// two lines, and times in forms that the game does not use.
#include "lab/eyes/TextChecks.h"

#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/text/Label.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/UnitTexts.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <regex>
#include <set>

namespace {

// Japanese writes its loanwords in katakana, and a line that ends inside one breaks a word in two.
bool IsKatakana(char32_t code) {
    return (code >= 0x30A1 && code <= 0x30FA) || code == 0x30FC || (code >= 0x31F0 && code <= 0x31FF);
}

// Chinese, Japanese and Thai write their words without spaces between them.
bool IsWrittenWithoutSpaces(char32_t code) {
    return (code >= 0x0E01 && code <= 0x0E5B) || (code >= 0x3040 && code <= 0x30FF) ||
           (code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF);
}

bool IsDigit(char32_t code) { return code >= '0' && code <= '9'; }

// What a reader meets of a label, character by character in reading order: its first code, the code points it is
// made of (a Thai letter with its marks) and its line.
struct ReadCharacter {
    char32_t code = 0;
    std::u32string whole;
    int line = 0;
};

std::vector<ReadCharacter> InReadingOrder(const Label& label) {
    const TextLayout& layout = label.Layout();
    std::vector<const PlacedCharacter*> placed;
    for (const PlacedCharacter& character : layout.characters) placed.push_back(&character);
    std::ranges::sort(placed, {}, &PlacedCharacter::index);
    std::vector<int> offsets;
    for (const PlacedCharacter* character : placed) offsets.push_back(character->cluster.character.offset);
    std::ranges::sort(offsets);
    static const std::regex kTag("<[^>]*>");
    std::vector<ReadCharacter> read;
    for (const PlacedCharacter* character : placed) {
        const int from = character->cluster.character.offset;
        const auto next = std::ranges::upper_bound(offsets, from);
        const int to = next == offsets.end() ? int(label.Text().size()) : *next;
        std::string source = label.Text().substr(size_t(from), size_t(to - from));
        if (label.IsRichText()) source = std::regex_replace(source, kTag, "");
        read.push_back({character->cluster.character.code, Strings::DecodeUtf8(source), character->line});
        if (read.back().whole.empty()) read.back().whole = {read.back().code};
    }
    return read;
}

// Where the language's dictionary ends a word: after the character i when ends[i] is true.
std::vector<bool> WordEnds(const std::vector<ReadCharacter>& read) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    std::vector<bool> ends(read.size(), true);
    if (!words) return ends;
    icu::UnicodeString text;
    std::vector<size_t> owner;
    for (size_t i = 0; i < read.size(); ++i) {
        for (const char32_t code : read[i].whole) text.append(UChar32(code));
        owner.resize(size_t(text.length()), i);
    }
    words->setText(text);
    ends.assign(read.size(), false);
    for (int32_t at = words->first(); at != icu::BreakIterator::DONE; at = words->next())
        if (at > 0) ends[owner[size_t(at) - 1]] = true;
    return ends;
}

}

namespace Eyes {

// A word of the game in Latin letters, in a language that writes in another script: what the language's table says,
// and what a countdown adds to it. Names and prices, which are set as they stand, may well be Latin.
bool ShowsLatinWord(const Label& label) {
    using enum Language;
    if (!IsAnyOf(LanguageMgr::GetLanguage(), RU, ZH, ZHT, JP, KO, AR, TH)) return false;
    const Ref<TextLabelEx> game = label.node->GetComponent<TextLabelEx>();
    const bool countdown = label.node->GetComponent<Text_Time>() || label.node->GetComponent<Text_TimeCountdown>();
    if (!countdown && !(game && game->IsTableText())) return false;
    // Words these languages write in Latin letters as they stand ("TV", "OK", "NEW"), and the game's names that every
    // language keeps: the game itself, the peak of the level pass, the starter teams, the sign-in's provider. A
    // right-to-left line may hold a name in the order it is drawn, so each is known backwards too.
    static const std::regex kTag("<[^>]*>"), kLatinWord("[A-Za-z]+");
    static const std::set<std::string, std::less<>> kAsTheyStand = {"TV",        "OK",        "NEW", "Google",
                                                                    "Larkbloom", "Quillpeak", "Mali"};
    const std::string text = std::regex_replace(label.Text(), kTag, "");
    for (auto word = std::sregex_iterator(text.begin(), text.end(), kLatinWord); word != std::sregex_iterator();
         ++word) {
        const std::string found = word->str();
        // A tier's number is a Roman numeral in every language (Sprout II).
        if (found.size() < 2 || found.find_first_not_of("IVX") == std::string::npos) continue;
        const std::string backwards(found.rbegin(), found.rend());
        if (kAsTheyStand.contains(found) || kAsTheyStand.contains(backwards)) continue;
        const auto starterTeam = [&](const StarterTeamVo& team) {
            return team.Name == found || team.Name == backwards;
        };
        if (std::ranges::any_of(StarterTeamCFG::Rows(), starterTeam)) continue;
        return true;
    }
    return false;
}

// In Arabic a text in Arabic letters reads from the right, whichever call set it, and a label that may mirror its
// alignment starts it on the right: one sentence of a window laid out from the left while the next starts on the
// right is the mistake.
bool ReadsFromTheWrongSide(const Label& label) {
    if (LanguageMgr::GetLanguage() != Language::AR || !ArabicShaping::HoldsArabic(label.Text())) return false;
    if (std::ranges::any_of(label.Layout().lines, [](const PlacedLine& line) { return !line.rightToLeft; }))
        return true;
    using enum TextAlignment;
    return label.node->GetComponent<TextLocalizeAlignment>() && IsAnyOf(label.Alignment(), TopLeft, Left, BottomLeft);
}

// A time, an age or a measure put together from its language's units that reads backwards in Arabic: "س 23 ي 1" read
// from the right, where the unit's pattern says "{0} ي {1} س". Each unit's pattern, as the table has it, is looked for
// in the label's characters in the order a reader meets them, and so is the pattern with its words the other way.
bool ReadsAUnitBackwards(const Label& label) {
    if (LanguageMgr::GetLanguage() != Language::AR || !ArabicShaping::HoldsArabic(label.Text())) return false;
    std::vector<const PlacedCharacter*> placed;
    for (const PlacedCharacter& character : label.Layout().characters) placed.push_back(&character);
    std::ranges::sort(placed, {}, &PlacedCharacter::index);
    icu::UnicodeString read;
    for (const PlacedCharacter* character : placed) read.append(UChar32(character->cluster.character.code));
    UErrorCode status = U_ZERO_ERROR;
    // The joined forms of the letters are the letters themselves.
    const icu::Normalizer2* plain = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return false;
    std::string text;
    plain->normalize(read, status).toUTF8String(text);
    // Whole words: "بعد 3" holds no minutes ("{0} د") the other way round.
    const auto toRegex = [](const std::vector<std::string>& words) {
        std::string pattern = "(^| )";
        for (size_t w = 0; w < words.size(); ++w) {
            const std::string& word = words[w];
            if (w > 0) pattern += " +";
            if (word.size() >= 3 && word.front() == '{' && word.back() == '}') {
                pattern += "[0-9][0-9 .,]*";
                continue;
            }
            for (const char c : word) {
                if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) pattern += '\\';
                pattern += c;
            }
        }
        return std::regex(pattern + "( |[!.,:]|$)");
    };
    for (const UnitTexts::Unit& unit : UnitTexts::kAll) {
        std::vector<std::string> words = Strings::Split(UnitTexts::Pattern(unit), ' ');
        std::erase(words, "");
        if (words.size() < 2 || !ArabicShaping::HoldsArabic(UnitTexts::Pattern(unit))) continue;
        if (std::regex_search(text, toRegex(words))) continue;
        std::ranges::reverse(words);
        if (std::regex_search(text, toRegex(words))) return true;
    }
    return false;
}

// A line that ends inside a word of a language written without spaces (a katakana word of Japanese, "宝箱" of
// Chinese), inside a word written between spaces (a Korean word, a word too long for its line cut where it ran out),
// between the groups of a number ("5" / "000 монет"), or after the hyphen that joins a number to its ending ("6-" /
// "й") in any language.
bool BreaksAWord(const Label& label) {
    if (label.LineCount() < 2) return false;
    const std::vector<ReadCharacter> read = InReadingOrder(label);
    const bool withoutSpaces =
        IsAnyOf(LanguageMgr::GetLanguage(), Language::JP, Language::ZH, Language::ZHT, Language::TH);
    const std::vector<bool> ends = withoutSpaces ? WordEnds(read) : std::vector<bool>(read.size(), true);
    for (size_t i = 0; i + 1 < read.size(); ++i) {
        const auto& [code, whole, line] = read[i];
        const char32_t next = read[i + 1].code;
        const int nextLine = read[i + 1].line;
        if (withoutSpaces && line != nextLine && IsWrittenWithoutSpaces(code) && IsWrittenWithoutSpaces(next) &&
            (!ends[i] || (IsKatakana(code) && IsKatakana(next))))
            return true;
        // Words written between spaces end only at a space or a mark such as a hyphen: two letters or digits on
        // either side of a line's end are one word cut in two.
        const auto spaced = [](char32_t c) { return u_isalnum(UChar32(c)) && !IsWrittenWithoutSpaces(c); };
        if (line != nextLine && spaced(code) && spaced(next)) return true;
        // A digit, the group's space, then three digits and no more, on the next line.
        if (IsDigit(code) && next == ' ') {
            size_t digits = 0;
            while (i + 2 + digits < read.size() && IsDigit(read[i + 2 + digits].code)) ++digits;
            if (digits == 3 && read[i + 2].line != line) return true;
        }
        if ((code == '-' || code == 0x2010) && i > 0 && IsDigit(read[i - 1].code) && line != nextLine &&
            u_isalpha(UChar32(next)))
            return true;
    }
    return false;
}

// A clock of hours, minutes and seconds that runs past a day: "43:59:43" reads as forty-three minutes, where the
// game's own forms put days and hours ("1d 19h") or names the hours ("43 h").
bool ShowsAClockPastADay(const Label& label) {
    static const std::regex kClock("([0-9]+):([0-5][0-9]):([0-5][0-9])");
    const std::string& text = label.Text();
    for (auto clock = std::sregex_iterator(text.begin(), text.end(), kClock); clock != std::sregex_iterator();
         ++clock) {
        if ((*clock)[1].length() > 2) return true;
        const int hours = std::stoi((*clock)[1].str());
        if (hours > 24 || (hours == 24 && ((*clock)[2].str() != "00" || (*clock)[3].str() != "00"))) return true;
    }
    return false;
}

// Less than an hour in hours ("0.5h", "0,5 Std."), where every other duration of the game reads "30m".
bool ShowsPartOfAnHourInHours(const Label& label) {
    const std::string hours = Strings::Replace(UnitTexts::Pattern(UnitTexts::kHours), "{0}", "\x01");
    std::string pattern;
    for (const char c : hours) {
        if (c == '\x01') {
            pattern += "(^|[^0-9])0[.,][0-9]+";
        } else {
            if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) pattern += '\\';
            pattern += c;
        }
    }
    return std::regex_search(label.Text(), std::regex(pattern));
}

}
