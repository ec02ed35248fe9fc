// A count reads right in every language only through its language's plural rule. So a text that the code gives a
// count, and that a language with several plural forms writes with a word bound to the count ("{0} уровней"), holds
// that language's forms; every text that holds forms holds as many as its language's rule tells apart; and no text
// writes out an amount of its own, which would be grouped unlike the game's counts and outlive a change of the amount.
// A text that the code or a window shows holds no amount under a thousand either, which the code knows as well and
// fills in ("Teams open at level {0}"); a number that belongs to a name is no amount (below). A text that a table's row
// names sits beside that row's own numbers, which the table's reader fills in.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "game/config/MissionTables.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/level/specials/PropellerTempConfigSet.h"
#include "game/resources/ResU.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace counted_texts {

// The languages whose words take a form of their own for a few and for many, or, in Arabic, for two, a few and many.
constexpr Language kSeveralForms[] = {Language::RU, Language::PL, Language::AR};

bool IsLetter(char32_t c) {
    return (c < 128 && std::isalpha(int(c))) || (c >= 0xC0 && c < 0x250 && c != 0xD7 && c != 0xF7) ||
           (c >= 0x400 && c < 0x530) || (c >= 0x620 && c < 0x64B);
}

// What may follow a count in any of its forms: "5 подряд", "5 z rzędu", "5 على التوالي", the abbreviated "5 pkt" and
// "5 очк.".
constexpr std::u32string_view kAnyCount[] = {U"подряд", U"z rzędu", U"على التوالي", U"pkt", U"очк."};

// The count stands right before a word, which then has to agree with it.
bool BindsAWordToTheCount(std::string_view text) {
    for (size_t at = text.find("{0}"); at != text.npos; at = text.find("{0}", at + 1)) {
        const std::u32string rest = Strings::DecodeUtf8(text.substr(at + 3));
        const size_t word = rest.find_first_not_of(U" \u00A0");
        if (word == 0 || word == rest.npos || !IsLetter(rest[word])) continue;
        const std::u32string_view next = std::u32string_view(rest).substr(word);
        if (std::ranges::none_of(kAnyCount, [&](std::u32string_view any) { return next.starts_with(any); }))
            return true;
    }
    return false;
}

// An amount of a thousand or more written out ("10,000", "10.000", "5000"), where the code knows the amount and groups
// it alike in every language: such a number belongs in a placeholder.
std::string WrittenAmount(std::string_view text) {
    std::string digits;
    for (size_t at = 0; at <= text.size(); ++at) {
        const char c = at < text.size() ? text[at] : ' ';
        if (c == '{' || c == '<') {
            const size_t end = text.find(c == '{' ? '}' : '>', at);
            if (end == text.npos) break;
            at = end;
            digits.clear();
            continue;
        }
        const bool grouping = (c == ',' || c == '.' || c == ' ') && !digits.empty() && at + 1 < text.size() &&
                              std::isdigit(static_cast<unsigned char>(text[at + 1]));
        if (std::isdigit(static_cast<unsigned char>(c)) || grouping) {
            digits += c;
            continue;
        }
        if (std::ranges::count_if(digits, [](char d) { return std::isdigit(static_cast<unsigned char>(d)); }) >= 4)
            return digits;
        digits.clear();
    }
    return {};
}

// A number written into a text, its digits and where it stands in the text with its tags and placeholders masked.
struct WrittenNumber {
    std::u32string digits;
    size_t at = 0, end = 0;
};

std::u32string Masked(std::string_view text) {
    std::u32string masked = Strings::DecodeUtf8(text);
    for (size_t at = 0; at < masked.size(); ++at) {
        if (masked[at] != U'{' && masked[at] != U'<') continue;
        const size_t end = masked.find(masked[at] == U'{' ? U'}' : U'>', at);
        if (end == masked.npos) break;
        std::fill(masked.begin() + std::ptrdiff_t(at), masked.begin() + std::ptrdiff_t(end) + 1, U'\0');
        at = end;
    }
    return masked;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The numbers under a thousand, with a decimal mark ("0.5") as one number.
std::vector<WrittenNumber> SmallNumbersIn(const std::u32string& masked) {
    std::vector<WrittenNumber> numbers;
    for (size_t at = 0; at < masked.size();) {
        if (!IsDigit(masked[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < masked.size() && (IsDigit(masked[end]) || ((masked[end] == U'.' || masked[end] == U',') &&
                                                                end + 1 < masked.size() && IsDigit(masked[end + 1]))))
            ++end;
        const std::u32string digits = masked.substr(at, end - at);
        if (std::ranges::count_if(digits, IsDigit) < 4) numbers.push_back({digits, at, end});
        at = end;
    }
    return numbers;
}

// The text with the number taken out: texts of one series read alike but for their number.
std::u32string SeriesKey(const std::u32string& masked, const WrittenNumber& number) {
    return masked.substr(0, number.at) + U'#' + masked.substr(number.end);
}

// A number that is no amount: 1, which a text for one thing writes as another says "one"; the number that tells apart
// the texts of a series, rows of one table that read alike but for it ("Round 2", "The chest of stage 3"); and, in a
// language that parts its words with spaces, a number joined to a word ("24-hour", "6th", "x2").
bool BelongsToAName(const std::u32string& masked, const WrittenNumber& number, bool spaced,
                    const std::map<std::u32string, std::set<std::u32string>>& series) {
    if (number.digits == U"1") return true;
    if (const auto found = series.find(SeriesKey(masked, number)); found != series.end() && found->second.size() > 1)
        return true;
    if (!spaced) return false;
    const auto joins = [](char32_t c) { return c == U'-' || u_isalpha(UChar32(c)); };
    return (number.at > 0 && joins(masked[number.at - 1])) || (number.end < masked.size() && joins(masked[number.end]));
}

struct CountedUse {
    std::string id;
    std::string where;
};

// The arguments of the call whose opening parenthesis stands at `open`, up to its closing one.
std::string_view ArgumentsOf(std::string_view source, size_t open) {
    int depth = 0;
    for (size_t at = open; at < source.size(); ++at) {
        if (source[at] == '(') ++depth;
        if (source[at] == ')' && --depth == 0) return source.substr(open + 1, at - open - 1);
    }
    return {};
}

// The text ids to which the code hands a count: GetCountText's, and GetFormatText's given a grouped number first. A
// counted text chosen among several ("few ? \"2004920\" : ...") and a helper of a feature that picks the counted text
// of its ids (a CountText) hand the count to every id they name.
std::vector<CountedUse> CountedIdsIn(const std::filesystem::path& file) {
    static const std::regex kCounted(
        R"re((GetCountText\(|GetFormatText\()\s*"([0-9]{7,8})"\s*(,\s*\{\s*NumberU::GetHumenReadStr)?)re");
    static const std::regex kChosen(R"re(\b(Get)?CountText\()re"), kId(R"re("([0-9]{7,8})")re");
    std::vector<CountedUse> uses;
    const std::string source = Files::Read(file.string()).value_or("");
    const auto where = [&](size_t at) {
        return Format("{0}:{1}", file.generic_string(),
                      1 + std::count(source.begin(), source.begin() + std::ptrdiff_t(at), '\n'));
    };
    for (auto match = std::sregex_iterator(source.begin(), source.end(), kCounted); match != std::sregex_iterator();
         ++match) {
        if ((*match)[1] == "GetFormatText(" && !(*match)[3].matched) continue;
        uses.push_back({(*match)[2].str(), where(size_t(match->position(0)))});
    }
    for (auto match = std::sregex_iterator(source.begin(), source.end(), kChosen); match != std::sregex_iterator();
         ++match) {
        const size_t open = size_t(match->position(0) + match->length(0)) - 1;
        const std::string arguments(ArgumentsOf(source, open));
        for (auto id = std::sregex_iterator(arguments.begin(), arguments.end(), kId); id != std::sregex_iterator();
             ++id)
            if (std::ranges::none_of(uses, [&](const CountedUse& use) { return use.id == (*id)[1].str(); }))
                uses.push_back({(*id)[1].str(), where(size_t(match->position(0)))});
    }
    return uses;
}

// A counted text that the language's plural rule picks among three ids, for one, a few and many
// (GetFormatTextByCount): each id is read at the counts that pick it.
struct ChosenUse {
    std::array<std::string, 3> ids;
    std::string where;
};

std::vector<ChosenUse> ChosenIdsIn(const std::filesystem::path& file) {
    static const std::regex kByCount(R"re(\bGetFormatTextByCount\()re"), kId(R"re("([0-9]{7,8})")re");
    std::vector<ChosenUse> uses;
    const std::string source = Files::Read(file.string()).value_or("");
    for (auto match = std::sregex_iterator(source.begin(), source.end(), kByCount); match != std::sregex_iterator();
         ++match) {
        const size_t open = size_t(match->position(0) + match->length(0)) - 1;
        const std::string arguments(ArgumentsOf(source, open));
        ChosenUse use{.where = Format("{0}:{1}", file.generic_string(),
                                      1 + std::count(source.begin(), source.begin() + match->position(0), '\n'))};
        size_t found = 0;
        for (auto id = std::sregex_iterator(arguments.begin(), arguments.end(), kId);
             id != std::sregex_iterator() && found < use.ids.size(); ++id)
            use.ids.at(found++) = (*id)[1].str();
        if (found == use.ids.size()) uses.push_back(std::move(use));
    }
    return uses;
}

// The forms of its row that each of the three ids is read in, over the counts a player meets, as the language's rule
// picks the id (an id the table lacks gives way to the first) and the row's form.
std::array<std::set<std::string_view>, 3> FormsReadOf(const ChosenUse& use, Language language) {
    static constexpr std::string_view kFormIndex = "0|1|2|3";
    std::array<std::set<std::string_view>, 3> read;
    for (int count = 0; count <= 200; ++count) {
        const LanguageMgr::PluralForm form = LanguageMgr::PluralFormOf(count, language);
        size_t key = form == LanguageMgr::PluralForm::Few ? 1 : form == LanguageMgr::PluralForm::Many ? 2 : 0;
        if (key > 0 && !LanguageMgr::HasLanguageKey(use.ids.at(key))) key = 0;
        read.at(key).insert(LanguageMgr::CountedForm(kFormIndex, count, language));
    }
    return read;
}

// The text ids that the game's code or its windows name: "2004501" in the code; "#2004501" in a template, or an id in
// a template's list of them. `code` holds the game's sources.
std::set<std::string> ShownIds(const std::vector<std::filesystem::path>& code) {
    static const std::regex kInCode(R"re("([0-9]{7,8})")re"), kInTemplate(R"re(\b([0-9]{7,8})\b)re");
    std::set<std::string> ids;
    const auto take = [&](const std::filesystem::path& file, const std::regex& pattern) {
        const std::string source = Files::Read(file.string()).value_or("");
        for (auto match = std::sregex_iterator(source.begin(), source.end(), pattern); match != std::sregex_iterator();
             ++match)
            ids.insert((*match)[1].str());
    };
    for (const std::filesystem::path& file : code) take(file, kInCode);
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content"))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") take(entry.path(), kInTemplate);
    return ids;
}

// Each shown text's numbers, told apart into amounts and numbers of names, in one language's table as it is read.
struct Judged {
    std::set<std::u32string> amounts, names;
};

std::map<std::string, Judged> JudgeNumbers(const std::set<std::string>& shown, bool spaced,
                                           const std::map<std::string, Judged>* english) {
    std::map<std::u32string, std::set<std::u32string>> series;
    for (const LanguageVo& row : LanguageCFG::Rows()) {
        const std::u32string masked = Masked(row.Content);
        for (const WrittenNumber& number : SmallNumbersIn(masked))
            series[SeriesKey(masked, number)].insert(number.digits);
    }
    std::map<std::string, Judged> judged;
    for (const LanguageVo& row : LanguageCFG::Rows()) {
        if (!shown.contains(row.Id)) continue;
        const std::u32string masked = Masked(row.Content);
        const Judged* original = nullptr;
        if (english)
            if (const auto found = english->find(row.Id); found != english->end()) original = &found->second;
        for (const WrittenNumber& number : SmallNumbersIn(masked)) {
            // A language that writes its words together judges its numbers as English does; any language takes a
            // number that English writes as a name for a name.
            bool amount = !BelongsToAName(masked, number, spaced, series);
            if (english && !spaced) amount = original && original->amounts.contains(number.digits);
            if (original && original->names.contains(number.digits)) amount = false;
            (amount ? judged[row.Id].amounts : judged[row.Id].names).insert(number.digits);
        }
    }
    return judged;
}

}

CONTENT_CHECK(CountedTexts) {
    using namespace counted_texts;
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    std::vector<CountedUse> uses;
    for (const std::filesystem::path& file : *files)
        for (CountedUse& use : CountedIdsIn(file)) uses.push_back(std::move(use));
    // The propeller players read their twin's words under a plane's id, with the count that the code gives it.
    for (const auto& [propeller, plane] : PropellerTempConfigSet::kTwinTexts)
        for (size_t at = 0, counted = uses.size(); at < counted; ++at)
            if (uses[at].id == plane)
                uses.push_back({std::string(propeller), Format("{0} (for the propeller players)", uses[at].where)});
    // The missions' texts, which their rows name and MissionU::MissionText counts with the target, and the ticket
    // boxes' descriptions, which GetMission2RewardBoxDesc counts with the tickets still missing.
    std::set<std::string> rowTexts;
    for (const MissionVo& row : MissionCFG::Rows())
        for (const std::string* id :
             {&row.MissionDesc, &row.MissionDescSpecial, &row.MissionTips, &row.MissionTipsSpecial})
            if (!id->empty() && rowTexts.insert(*id).second)
                uses.push_back({*id, Format("the mission table's row {0}", row.Id)});
    for (const MissionRewardBoxVo& row : MissionRewardBoxCFG::Rows())
        if (row.Id > 200 && !row.Desc.empty() && rowTexts.insert(row.Desc).second)
            uses.push_back({row.Desc, Format("the mission box table's row {0}", row.Id)});
    std::ranges::sort(uses, {}, &CountedUse::where);
    std::vector<ChosenUse> chosen;
    for (const std::filesystem::path& file : *files)
        for (ChosenUse& use : ChosenIdsIn(file)) chosen.push_back(std::move(use));
    const std::set<std::string> shown = ShownIds(*files);
    std::map<std::string, Judged> english;

    for (const Language language : PlayableLanguages()) {
        if (!ContentCheck::ReadTextTable(language)) continue;
        const int forms = LanguageMgr::RowForms(language);
        for (const LanguageVo& row : LanguageCFG::Rows()) {
            const int written = 1 + int(std::ranges::count(row.Content, LanguageMgr::kFormSeparator));
            if (const std::string amount = WrittenAmount(row.Content); !amount.empty())
                Fault("{0} text {1} writes the amount {2} into the text: {3}", EnumName(language), row.Id, amount,
                      row.Content);
            if (written > 1 && written != forms)
                Fault("{0} text {1} holds {2} forms where its language counts in {3}: {4}", EnumName(language), row.Id,
                      written, forms, row.Content);
        }
        const auto set = LanguageMgr::languageSetDic.find(language);
        const bool spaced = set == LanguageMgr::languageSetDic.end() || !set->second.noSpace;
        const std::map<std::string, Judged> judged =
            JudgeNumbers(shown, spaced, language == Language::EN ? nullptr : &english);
        for (const auto& [id, numbers] : judged)
            for (const std::u32string& amount : numbers.amounts)
                Fault("{0} text {1} writes the amount {2} into the text, which the code knows: {3}", EnumName(language),
                      id, Strings::EncodeUtf8(amount), LanguageCFG::getVo(id)->Content);
        if (language == Language::EN) english = judged;
        if (std::ranges::find(kSeveralForms, language) == std::end(kSeveralForms)) continue;
        for (const CountedUse& use : uses) {
            const LanguageVo* row = LanguageCFG::getVo(use.id);
            if (row && row->Content.find(LanguageMgr::kFormSeparator) == std::string::npos &&
                BindsAWordToTheCount(row->Content))
                Fault("{0}: {1} text {2} reads in one form for every count: {3}", use.where, EnumName(language), use.id,
                      row->Content);
        }
        for (const ChosenUse& use : chosen) {
            const std::array<std::set<std::string_view>, 3> read = FormsReadOf(use, language);
            for (size_t key = 0; key < use.ids.size(); ++key) {
                const LanguageVo* row = LanguageCFG::getVo(use.ids.at(key));
                if (row && read.at(key).size() > 1 &&
                    row->Content.find(LanguageMgr::kFormSeparator) == std::string::npos &&
                    BindsAWordToTheCount(row->Content))
                    Fault("{0}: {1} text {2} is read at counts of {3} forms and reads in one: {4}", use.where,
                          EnumName(language), use.ids.at(key), read.at(key).size(), row->Content);
            }
        }
    }
    // The texts of the language on show come back.
    if (const auto table = ResU::LoadAsset<Blob>(LanguageTablePath(LanguageMgr::GetLanguage())))
        LanguageCFG::Instance()->Read(table->Bytes());
}
