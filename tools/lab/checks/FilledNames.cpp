// A text that the code fills with a name reads without the name's own word said twice: "The {0} album has ended"
// filled with "Garden Album" reads "The Garden Album album has ended". The check follows each formatting call of the
// game's sources to the texts it formats and to the names it can put in each placeholder (the ids a getter returns,
// and the columns of the tables whose text it reads), fills every such text with every such name in every language
// of the content, and names each result that repeats a word of the name beside the placeholder.
#include "lab/ContentCheck.h"

#include "engine/core/Enum.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "game/config/language/Language.h"
#include "game/config/language/LanguageMgr.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>

namespace filled_names {

// The end of the bracket that opens at `open` ('(' or '{'), or npos.
size_t Closing(std::string_view code, size_t open) {
    int depth = 0;
    for (size_t at = open; at < code.size(); ++at) {
        const char c = code[at];
        if (c == '"') {
            at = code.find('"', at + 1);
            if (at == code.npos) return at;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == '}' || c == ']') && --depth == 0) {
            return at;
        }
    }
    return code.npos;
}

// The pieces of a list between top-level commas.
std::vector<std::string> Pieces(std::string_view list) {
    std::vector<std::string> pieces;
    int depth = 0;
    size_t start = 0;
    for (size_t at = 0; at < list.size(); ++at) {
        const char c = list[at];
        if (c == '"') {
            at = std::min(list.find('"', at + 1), list.size() - 1);
        } else if (c == '(' || c == '{' || c == '[' || c == '<') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']' || c == '>') {
            if (!(c == '>' && at > 0 && list[at - 1] == '-')) --depth;
        } else if (c == ',' && depth == 0) {
            pieces.emplace_back(Strings::Trim(list.substr(start, at - start)));
            start = at + 1;
        }
    }
    pieces.emplace_back(Strings::Trim(list.substr(start)));
    return pieces;
}

struct Function {
    std::string name;      // its last part
    std::string qualified; // as the definition says it
    bool inNamespace = false;
    bool returnsText = false;
    // The language manager's own lookups, which find the text of the id they are given.
    bool looksUpTexts = false;
    std::vector<std::string> parameters;
    size_t begin = 0, end = 0; // of the body, in its file's code
    std::string body;
};

struct Code {
    std::vector<std::string> files;                                         // without comments
    std::map<std::string, std::vector<std::pair<size_t, Function>>> byName; // name -> (file, function)
    std::vector<std::vector<Function>> inFile;                              // every function of each file
};

constexpr std::string_view kLanguageManager = "config/language/";

bool IsKeyword(std::string_view word) {
    static const std::set<std::string_view> kKeywords = {"if",          "for",     "while",   "switch",
                                                         "catch",       "return",  "sizeof",  "decltype",
                                                         "static_cast", "defined", "alignof", "noexcept"};
    return kKeywords.contains(word);
}

// What stands before a body's brace when it is a function's: `Name(parameters) const override -> Type {`.
struct Head {
    std::string qualified, name, parameters;
    size_t start = 0;
};

std::optional<Head> HeadBefore(const std::string& text, size_t brace) {
    const auto isName = [](char c) { return std::isalnum((unsigned char)c) || c == '_'; };
    size_t at = brace;
    const auto skipSpace = [&] {
        while (at > 0 && std::isspace((unsigned char)text[at - 1])) --at;
    };
    skipSpace();
    for (const std::string_view word : {"override", "noexcept", "const", "override"}) {
        if (at >= word.size() && text.compare(at - word.size(), word.size(), word) == 0 &&
            (at == word.size() || !isName(text[at - word.size() - 1]))) {
            at -= word.size();
            skipSpace();
        }
    }
    if (at == 0 || text[at - 1] != ')') return std::nullopt;
    const size_t close = at - 1;
    int depth = 0;
    size_t open = close + 1;
    for (size_t back = close + 1; back-- > 0;) {
        if (text[back] == ')') ++depth;
        if (text[back] == '(' && --depth == 0) {
            open = back;
            break;
        }
        if (text[back] == ';' || text[back] == '{' || text[back] == '}') return std::nullopt;
    }
    if (open > close) return std::nullopt;
    at = open;
    skipSpace();
    const size_t nameEnd = at;
    while (at > 0 && (isName(text[at - 1]) || (text[at - 1] == ':' && at > 1 && text[at - 2] == ':'))) {
        at -= text[at - 1] == ':' ? 2 : 1;
    }
    if (at == nameEnd) return std::nullopt;
    Head head{
        .qualified = text.substr(at, nameEnd - at), .parameters = text.substr(open + 1, close - open - 1), .start = at};
    const size_t last = head.qualified.rfind("::");
    head.name = last == std::string::npos ? head.qualified : head.qualified.substr(last + 2);
    if (head.name.empty() || std::isdigit((unsigned char)head.name[0])) return std::nullopt;
    return head;
}

Code Index(const std::map<std::string, std::string>& sources) {
    Code code;
    for (const auto& [path, source] : sources) {
        const size_t file = code.files.size();
        code.files.push_back(ContentCheck::WithoutComments(source, ContentCheck::TextsKept::WithoutBlockMarks));
        code.inFile.emplace_back();
        const std::string& text = code.files.back();
        for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
            const std::optional<Head> found = HeadBefore(text, open);
            if (!found || IsKeyword(found->name)) continue;
            const std::string& name = found->name;
            const size_t close = Closing(text, open);
            if (close == text.npos) continue;
            // What the definition begins with, back to the statement before it, says what it returns.
            const size_t from = text.find_last_of(";{}", found->start);
            const std::string head =
                text.substr(from == text.npos ? 0 : from + 1, found->start - (from == text.npos ? 0 : from + 1));
            static const std::regex kText(R"re(\b(std::string|string_view|char\s*\*|auto)\b)re");
            Function function{.name = name,
                              .qualified = found->qualified,
                              .returnsText = std::regex_search(head, kText),
                              .looksUpTexts = path.find(kLanguageManager) != path.npos,
                              .begin = open,
                              .end = close,
                              .body = text.substr(open, close - open)};
            for (const std::string& parameter : Pieces(found->parameters)) {
                static const std::regex kName(R"((\w+)\s*(?:=.*)?$)");
                std::smatch last;
                // Only a text can carry a text's id; the others keep their place.
                const bool text =
                    parameter.find("string") != parameter.npos || parameter.find("char") != parameter.npos;
                if (std::regex_search(parameter, last, kName)) function.parameters.push_back(text ? last[1].str() : "");
            }
            code.inFile[file].push_back(function);
            code.byName[name].emplace_back(file, std::move(function));
        }
    }
    return code;
}

std::vector<std::string> IdsIn(std::string_view text) {
    static const std::regex kId(R"re("([0-9]{7})")re");
    std::vector<std::string> ids;
    const std::string copy(text);
    for (auto match = std::sregex_iterator(copy.begin(), copy.end(), kId); match != std::sregex_iterator(); ++match)
        ids.push_back((*match)[1].str());
    return ids;
}

// The cells of column `field` of the tables whose rows `context` names by their type (`CardSetVo` is CardSet's).
std::set<std::string> ColumnCells(const ContentCheck::TableColumns& tables, const std::string& field,
                                  std::string_view context) {
    static const std::regex kRowType(R"(\b(\w+)Vo\b)");
    std::set<std::string> cells;
    const std::string copy(context);
    for (auto match = std::sregex_iterator(copy.begin(), copy.end(), kRowType); match != std::sregex_iterator();
         ++match) {
        const auto table = tables.find((*match)[1].str());
        if (table == tables.end()) continue;
        const auto column = table->second.find(field);
        if (column == table->second.end()) continue;
        for (const std::string& cell : column->second)
            if (cell.size() == 7 && std::ranges::all_of(cell, [](char c) { return std::isdigit((unsigned char)c); }))
                cells.insert(cell);
    }
    return cells;
}

class Follower {
public:
    Follower(const Code& code, const ContentCheck::TableColumns& tables) : _code(code), _tables(tables) {}

    // The text ids that `expression`, said in `within`, can stand for: its own quoted ids, the table columns it reads
    // (`row.Name`, `set->Name`), the locals it names, and what the functions it calls return.
    std::set<std::string> Reach(const std::string& expression, const Function* within, int depth) const {
        std::set<std::string> ids;
        for (std::string& id : IdsIn(expression)) ids.insert(std::move(id));
        if (depth > 4) return ids;
        const int level = std::max(depth, 0);
        // A row's field is a text when a lookup reads it, or when it is the text formatted.
        static const std::regex kLookedUp(R"(GetText\w*\(\s*(?:std::string\()?\s*\w+(?:->|\.)(\w+)\b(?!\s*\())");
        static const std::regex kField(R"(^\s*\w+(?:->|\.)(\w+)\s*$)");
        const std::regex& fields = depth < 0 ? kField : kLookedUp;
        const std::string context = within ? within->body : std::string();
        for (auto match = std::sregex_iterator(expression.begin(), expression.end(), fields);
             match != std::sregex_iterator(); ++match)
            ids.merge(ColumnCells(_tables, (*match)[1].str(), context + expression));
        static const std::regex kWord(R"(\b([A-Za-z_]\w*)\b(\s*\()?)");
        for (auto match = std::sregex_iterator(expression.begin(), expression.end(), kWord);
             match != std::sregex_iterator(); ++match) {
            const std::string word = (*match)[1].str();
            // A member or a qualified name is no local of the function.
            const size_t at = size_t(match->position(1));
            if (!(*match)[2].matched && at > 0 &&
                (expression[at - 1] == '.' || expression[at - 1] == '>' || expression[at - 1] == ':'))
                continue;
            if ((*match)[2].matched) {
                const auto found = _code.byName.find(word);
                // A text lookup reads the id that it is given, which the expression says itself.
                if (found == _code.byName.end() || IsKeyword(word) || word.starts_with("GetText")) continue;
                // A call qualified by a class or namespace goes to the definitions that it can name.
                std::string owner;
                if (at >= 2 && expression.compare(at - 2, 2, "::") == 0) {
                    size_t start = at - 2;
                    while (start > 0 &&
                           (std::isalnum((unsigned char)expression[start - 1]) || expression[start - 1] == '_'))
                        --start;
                    owner = expression.substr(start, at - 2 - start);
                }
                for (const auto& [file, function] : found->second)
                    if ((owner.empty() || function.qualified.starts_with(owner + "::") ||
                         _code.files[file].find("namespace " + owner + " {") != std::string::npos) &&
                        function.returnsText && !function.looksUpTexts && &function != within)
                        ids.merge(Returns(function, level));
            } else if (within) {
                ids.merge(Local(word, *within, level));
            }
        }
        return ids;
    }

private:
    // What a function can return, worked out once.
    std::set<std::string> Returns(const Function& function, int depth) const {
        const auto known = _returns.find(&function);
        if (known != _returns.end()) return known->second;
        _returns[&function] = {}; // a call back into itself adds nothing
        std::set<std::string> ids = Reach(Returned(function.body), &function, depth + 1);
        _returns[&function] = ids;
        return ids;
    }

    // What a body's return statements say, or the whole body when it has none.
    static std::string Returned(const std::string& body) {
        static const std::regex kReturn(R"(\breturn\b([^;]*);)");
        std::string returned;
        for (auto match = std::sregex_iterator(body.begin(), body.end(), kReturn); match != std::sregex_iterator();
             ++match)
            returned += (*match)[1].str() + "\n";
        return returned.empty() ? body : returned;
    }

    // A local given its value in the function, a constant of the sources, or a parameter: what the callers pass.
    std::set<std::string> Local(const std::string& word, const Function& within, int depth) const {
        std::set<std::string> ids;
        const std::regex assigned("\\b" + word + R"(\s*(?:\[\])?\s*=\s*([^;]+);)");
        std::smatch match;
        // The regular expressions are slow: a text that does not hold the name at all is passed by unread.
        if (within.body.find(word) != std::string::npos && std::regex_search(within.body, match, assigned))
            return Reach(match[1].str(), &within, depth + 1);
        const auto parameter = std::ranges::find(within.parameters, word);
        if (parameter != within.parameters.end()) {
            const size_t index = size_t(parameter - within.parameters.begin());
            const std::string key = within.name + "#" + std::to_string(index);
            if (const auto known = _passed.find(key); known != _passed.end()) return known->second;
            const std::regex call("\\b" + within.name + R"(\s*\()");
            for (const std::string& file : _code.files) {
                if (file.find(within.name) == std::string::npos) continue;
                for (auto at = std::sregex_iterator(file.begin(), file.end(), call); at != std::sregex_iterator();
                     ++at) {
                    const size_t open = size_t(at->position(0) + at->length(0) - 1);
                    const size_t close = Closing(file, open);
                    if (close == file.npos) continue;
                    const std::vector<std::string> arguments = Pieces(file.substr(open + 1, close - open - 1));
                    if (index < arguments.size())
                        for (std::string& id : IdsIn(arguments[index])) ids.insert(std::move(id));
                }
            }
            _passed[key] = ids;
            return ids;
        }
        // The sources name a constant kLikeThis.
        if (word.size() < 2 || word[0] != 'k' || !std::isupper((unsigned char)word[1])) return ids;
        if (const auto known = _constants.find(word); known != _constants.end()) return known->second;
        const std::regex constant("\\b" + word + R"re(\b[^=;\n]*=\s*"([0-9]{7})")re");
        for (const std::string& file : _code.files)
            for (size_t at = file.find(word + " "); at != file.npos; at = file.find(word + " ", at + 1)) {
                const size_t end = file.find_first_of(";\n", at);
                const std::string statement = file.substr(at, end == file.npos ? file.npos : end - at);
                if (std::regex_search(statement, match, constant)) ids.insert(match[1].str());
            }
        _constants[word] = ids;
        return ids;
    }

    const Code& _code;
    const ContentCheck::TableColumns& _tables;
    mutable std::map<const Function*, std::set<std::string>> _returns;
    mutable std::map<std::string, std::set<std::string>> _passed;
    mutable std::map<std::string, std::set<std::string>> _constants;
};

const Function* Enclosing(const std::vector<Function>& functions, size_t at) {
    const Function* enclosing = nullptr;
    for (const Function& function : functions)
        if (function.begin <= at && at <= function.end && (!enclosing || function.begin > enclosing->begin))
            enclosing = &function;
    return enclosing;
}

// The words of a text: runs of letters and digits, split at spaces, punctuation, apostrophes and dashes.
std::vector<std::u32string> Words(std::u32string_view text) {
    const auto isLetter = [](char32_t c) {
        if (c < 0x80) return std::isalnum(int(c)) != 0;
        if (c == 0xAB || c == 0xBB || c == 0xA1 || c == 0xBF || c == 0xB7 || c == 0xA0) return false;
        if (c >= 0x2000 && c <= 0x206F) return false; // dashes, quotes, spaces
        if (c >= 0x3000 && c <= 0x303F) return false; // the ideographic marks
        if (c >= 0xFF00 && c <= 0xFF0F) return false;
        if (c == 0x30FB || c == 0x060C || c == 0x061F || c == 0x061B) return false;
        return true;
    };
    std::vector<std::u32string> words;
    std::u32string word;
    for (const char32_t c : text) {
        if (isLetter(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::u32string Folded(std::u32string_view word) {
    return Strings::DecodeUtf8(Strings::FoldCase(Strings::EncodeUtf8(word)));
}

// One word is the other, or the other with an ending ("albumu", "앨범이") or a first half ("Gartenalbum"): the
// shorter keeps four letters of a Latin or Cyrillic word, two of a syllable script's.
bool SameWord(std::u32string_view a, std::u32string_view b) {
    if (a.size() > b.size()) std::swap(a, b);
    if (a.empty()) return false;
    // A word of two letters ("de", "of") is a small word of the sentence, not a name's.
    if (a.size() < (a.front() >= 0x1100 ? 1u : 3u)) return false;
    if (a == b) return true;
    const size_t least = a.front() >= 0x1100 ? 2 : 4;
    if (a.size() < least) return false;
    if (b.size() - a.size() <= 2 && b.starts_with(a)) return true;
    return a.size() >= 5 && b.ends_with(a);
}

// Letters only, as they stand: for the texts written without spaces.
std::u32string Letters(std::u32string_view text) {
    std::u32string letters;
    for (const std::u32string& word : Words(text)) letters += word;
    return letters;
}

std::string RepeatedBesideName(std::string_view pattern, int index, std::string_view name, bool unspaced) {
    static const std::regex kAnyPlaceholder(R"(\{[0-9][^}]*\})");
    const std::regex placeholder("\\{" + std::to_string(index) + "(:[^}]*)?\\}");
    const std::string text(pattern);
    std::smatch found;
    if (!std::regex_search(text, found, placeholder)) return {};
    const std::string before = std::regex_replace(found.prefix().str(), kAnyPlaceholder, " ");
    const std::string after = std::regex_replace(found.suffix().str(), kAnyPlaceholder, " ");
    const std::u32string filler = Strings::DecodeUtf8(name);
    if (unspaced) {
        // The name's last letters followed by the same letters, or its first ones after them.
        const std::u32string named = Folded(Letters(filler)), ahead = Folded(Letters(Strings::DecodeUtf8(after))),
                             behind = Folded(Letters(Strings::DecodeUtf8(before)));
        for (size_t length = std::min(named.size(), ahead.size()); length >= 2; --length)
            if (std::u32string_view(named).substr(named.size() - length) ==
                std::u32string_view(ahead).substr(0, length))
                return Strings::EncodeUtf8(ahead.substr(0, length));
        for (size_t length = std::min(named.size(), behind.size()); length >= 2; --length)
            if (std::u32string_view(named).substr(0, length) ==
                std::u32string_view(behind).substr(behind.size() - length))
                return Strings::EncodeUtf8(named.substr(0, length));
        return {};
    }
    // A word of the name against the two words on either side of it.
    std::vector<std::u32string> beside = Words(Strings::DecodeUtf8(before));
    beside.erase(beside.begin(), beside.end() - std::ptrdiff_t(std::min<size_t>(beside.size(), 2)));
    const std::vector<std::u32string> following = Words(Strings::DecodeUtf8(after));
    beside.insert(beside.end(), following.begin(),
                  following.begin() + std::ptrdiff_t(std::min<size_t>(following.size(), 2)));
    for (const std::u32string& word : Words(filler))
        for (const std::u32string& near : beside)
            if (SameWord(Folded(word), Folded(near))) return Strings::EncodeUtf8(near);
    return {};
}

// The small words of a language that a name can meet before it.
struct SmallWords {
    // Said whole before a consonant, elided before a vowel: "de" and "d'".
    std::map<std::u32string, std::u32string> elided;
    // A preposition that joins the article that follows it into one word: "de" with "le" is "du".
    std::map<std::u32string, std::map<std::u32string, std::u32string>> joined;
    std::set<std::u32string> articles;
    // Prepositions before which a name would take another case than the one it is written in.
    std::set<std::u32string> governing;
    // Prepositions that may take the accusative, which differs from the name's case only for some endings.
    std::set<std::u32string> accusing;
    std::u32string_view changingInAccusative; // the last letters of a word whose accusative differs
    // A name set in quotes after a preposition reads as a title that is cited.
    bool quotesHold = false;
    // Prepositions before which a name that begins with a word of the language takes its article ("du Pass").
    std::set<std::u32string> articled;
    // The name's own word may not begin with a vowel after them: an h says nothing, for it may be sounded.
    bool elidesBeforeVowels = false;
};

const std::map<std::string, SmallWords, std::less<>>& LanguagesSmallWords() {
    static const std::map<std::string, SmallWords, std::less<>> kWords = {
        {"en", {.articles = {U"the", U"a", U"an"}}},
        {"fr",
         {.elided =
              {{U"de", U"d'"}, {U"le", U"l'"}, {U"la", U"l'"}, {U"que", U"qu'"}, {U"du", U"de l'"}, {U"au", U"à l'"}},
          .joined = {{U"de", {{U"le", U"du"}, {U"les", U"des"}}}, {U"à", {{U"le", U"au"}, {U"les", U"aux"}}}},
          .articles = {U"le", U"la", U"les", U"l", U"un", U"une", U"du", U"des", U"au", U"aux"},
          .articled = {U"de", U"à", U"pour", U"par", U"avec", U"sans", U"sur", U"dans"},
          .elidesBeforeVowels = true}},
        {"it",
         {.elided = {{U"lo", U"l'"},
                     {U"la", U"l'"},
                     {U"una", U"un'"},
                     {U"dello", U"dell'"},
                     {U"della", U"dell'"},
                     {U"nello", U"nell'"},
                     {U"nella", U"nell'"},
                     {U"allo", U"all'"},
                     {U"alla", U"all'"},
                     {U"dallo", U"dall'"},
                     {U"dalla", U"dall'"},
                     {U"sullo", U"sull'"},
                     {U"sulla", U"sull'"}},
          .joined = {{U"di",
                      {{U"il", U"del"},
                       {U"lo", U"dello"},
                       {U"la", U"della"},
                       {U"l", U"dell'"},
                       {U"i", U"dei"},
                       {U"gli", U"degli"},
                       {U"le", U"delle"}}},
                     {U"a",
                      {{U"il", U"al"},
                       {U"lo", U"allo"},
                       {U"la", U"alla"},
                       {U"l", U"all'"},
                       {U"i", U"ai"},
                       {U"gli", U"agli"},
                       {U"le", U"alle"}}},
                     {U"da",
                      {{U"il", U"dal"},
                       {U"lo", U"dallo"},
                       {U"la", U"dalla"},
                       {U"l", U"dall'"},
                       {U"i", U"dai"},
                       {U"gli", U"dagli"},
                       {U"le", U"dalle"}}},
                     {U"in",
                      {{U"il", U"nel"},
                       {U"lo", U"nello"},
                       {U"la", U"nella"},
                       {U"l", U"nell'"},
                       {U"i", U"nei"},
                       {U"gli", U"negli"},
                       {U"le", U"nelle"}}},
                     {U"su",
                      {{U"il", U"sul"},
                       {U"lo", U"sullo"},
                       {U"la", U"sulla"},
                       {U"l", U"sull'"},
                       {U"i", U"sui"},
                       {U"gli", U"sugli"},
                       {U"le", U"sulle"}}}},
          .articles = {U"il",  U"lo",    U"la",    U"l",   U"i",     U"gli",   U"le", U"un",   U"uno", U"una",
                       U"del", U"della", U"dello", U"dei", U"degli", U"delle", U"al", U"alla", U"nel", U"nella"},
          .articled = {U"di", U"a", U"da", U"in", U"su", U"per", U"con", U"senza"},
          .elidesBeforeVowels = true}},
        {"es",
         {.joined = {{U"de", {{U"el", U"del"}}}, {U"a", {{U"el", U"al"}}}},
          .articles = {U"el", U"la", U"los", U"las", U"un", U"una", U"del", U"al"},
          .articled = {U"de", U"a", U"en", U"para", U"por", U"con", U"sin", U"sobre"}}},
        {"pt",
         {.joined = {{U"de", {{U"o", U"do"}, {U"a", U"da"}, {U"os", U"dos"}, {U"as", U"das"}}},
                     {U"em", {{U"o", U"no"}, {U"a", U"na"}, {U"os", U"nos"}, {U"as", U"nas"}}},
                     {U"a", {{U"o", U"ao"}, {U"a", U"à"}, {U"os", U"aos"}, {U"as", U"às"}}},
                     {U"por", {{U"o", U"pelo"}, {U"a", U"pela"}, {U"os", U"pelos"}, {U"as", U"pelas"}}}},
          .articles = {U"o", U"a", U"os", U"as", U"um", U"uma", U"do", U"da", U"dos", U"das", U"no", U"na", U"ao",
                       U"à"},
          // "a" is an article as well as a preposition: "ganhou a Chave" says the article.
          .articled = {U"de", U"em", U"para", U"por", U"com", U"sem", U"sobre"}}},
        {"de",
         {.articles = {U"der", U"die", U"das", U"den", U"dem", U"des", U"ein", U"eine", U"einen", U"einem", U"im",
                       U"am", U"vom", U"zum", U"zur", U"beim", U"ins"},
          .governing = {U"in",   U"von",   U"mit", U"bei",  U"aus",   U"für",  U"zu",    U"an", U"auf",     U"nach",
                        U"über", U"unter", U"vor", U"seit", U"durch", U"ohne", U"gegen", U"um", U"während", U"wegen"},
          .quotesHold = true}},
        {"ru",
         {.governing = {U"из", U"для", U"с",   U"со",  U"к", U"ко",  U"по",    U"от",    U"до",    U"о",
                        U"об", U"обо", U"при", U"без", U"у", U"над", U"перед", U"после", U"около", U"среди"},
          .accusing = {U"в", U"во", U"на", U"за", U"про", U"через", U"под"},
          .changingInAccusative = U"ая"}},
        {"pl",
         {.governing = {U"z", U"ze", U"do", U"dla", U"od", U"przy", U"bez", U"u", U"ku", U"według", U"podczas"},
          .accusing = {U"w", U"we", U"na", U"za", U"przez", U"o", U"po", U"nad", U"pod", U"przed"},
          .changingInAccusative = U"a"}},
    };
    return kWords;
}

bool IsVowel(char32_t c) {
    static const std::u32string_view kVowels = U"aeiouyàáâäãåæèéêëìíîïòóôöõøœùúûüÿ";
    return kVowels.find(c) != kVowels.npos;
}

bool IsApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

bool IsQuoteMark(char32_t c) {
    return c == U'"' || c == U'\u00AB' || c == U'\u00BB' || c == U'\u201C' || c == U'\u201D' || c == U'\u201E' ||
           c == U'\u2039' || c == U'\u203A';
}

std::string DisagreementBesideName(std::string_view language, std::string_view pattern, int index,
                                   std::string_view name, const std::set<std::string>& commonWords) {
    const auto& all = LanguagesSmallWords();
    const auto found = all.find(language);
    if (found == all.end()) return {};
    const SmallWords& words = found->second;
    const std::regex placeholder("\\{" + std::to_string(index) + "(:[^}]*)?\\}");
    const std::string text(pattern);
    std::smatch at;
    if (!std::regex_search(text, at, placeholder)) return {};
    std::u32string before = Strings::DecodeUtf8(at.prefix().str());
    // What stands between the word before and the name: nothing, a space, a quote mark.
    bool quoted = false, elided = false;
    while (!before.empty() && (before.back() == U' ' || before.back() == U'\u00A0' || IsQuoteMark(before.back()))) {
        quoted = quoted || IsQuoteMark(before.back());
        before.pop_back();
    }
    if (!before.empty() && IsApostrophe(before.back()) && !quoted) {
        elided = true;
        before.pop_back();
    }
    if (before.empty()) return {};
    size_t start = before.size();
    while (start > 0 && !Words(before.substr(start - 1, 1)).empty()) --start;
    const std::u32string word = Folded(before.substr(start));
    if (word.empty() || (start > 0 && before[start - 1] == U'{')) return {};
    const std::u32string written = before.substr(start) + (elided ? U"'" : U"");
    const std::vector<std::u32string> nameWords = Words(Strings::DecodeUtf8(name));
    if (nameWords.empty()) return {};
    const std::u32string first = Folded(nameWords.front());
    const auto say = [&](std::string_view why) {
        return Format("\"{0}\" before \"{1}\": {2}", Strings::EncodeUtf8(written), name, why);
    };
    const bool recased = words.governing.contains(word) ||
                         (words.accusing.contains(word) && std::ranges::any_of(nameWords, [&](const std::u32string& w) {
                              return !words.changingInAccusative.empty() &&
                                     words.changingInAccusative.find(Folded(w).back()) != std::u32string_view::npos;
                          }));
    if (recased && !(quoted && words.quotesHold))
        return say("the name would take another case after it; name its kind before it or set it apart");
    if (quoted) return {};
    // The name begins with its own article when its first word is one and more follow it, or it is elided ("L'Album").
    const std::u32string whole = Strings::DecodeUtf8(name);
    const bool ownArticle =
        words.articles.contains(first) &&
        (nameWords.size() > 1 || (whole.size() > first.size() && IsApostrophe(whole[first.size()])));
    if (!elided) {
        if (const auto joins = words.joined.find(word); joins != words.joined.end() && ownArticle)
            if (const auto into = joins->second.find(first); into != joins->second.end())
                return say(Format("it joins the name's article into \"{0}\"", Strings::EncodeUtf8(into->second)));
        if (words.articles.contains(word) && ownArticle) return say("the name says its own article");
    }
    // A name written as a title, in a capital, that begins with a word the language writes small.
    const bool titled = Folded(nameWords.front()) != nameWords.front();
    if (!elided && !ownArticle && titled && words.articled.contains(word) &&
        commonWords.contains(Strings::EncodeUtf8(first)))
        return say("the name begins with a word of the language, which takes its article after it");
    if (!words.elidesBeforeVowels) return {};
    const bool vowel = IsVowel(first.front());
    if (elided && !vowel && first.front() != U'h' && std::isalpha(int(first.front() < 0x80 ? first.front() : 0)))
        return say("elided before a consonant");
    if (!elided && vowel)
        if (const auto elision = words.elided.find(word); elision != words.elided.end())
            return say(Format("it is \"{0}\" before a vowel", Strings::EncodeUtf8(elision->second)));
    return {};
}

std::vector<ContentCheck::NameFilling> NameFillings(const std::map<std::string, std::string>& sources,
                                                    const ContentCheck::TableColumns& tables) {
    const Code code = Index(sources);
    const Follower follower(code, tables);
    std::vector<ContentCheck::NameFilling> fillings;
    static const std::regex kFormat(R"(\bGetFormatText\s*\()");
    size_t file = 0;
    for (const auto& [path, source] : sources) {
        const std::string& text = code.files[file];
        const std::vector<Function>& functions = code.inFile[file++];
        if (path.find(kLanguageManager) != path.npos) continue;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), kFormat); match != std::sregex_iterator();
             ++match) {
            const size_t open = size_t(match->position(0) + match->length(0) - 1);
            const size_t close = Closing(text, open);
            if (close == text.npos) continue;
            const std::vector<std::string> arguments = Pieces(text.substr(open + 1, close - open - 1));
            if (arguments.size() < 2) continue;
            // The placeholders' values come as a list; a single number fills no name.
            std::string list = arguments[1];
            const size_t brace = list.find('{');
            if (brace == list.npos || list.back() != '}') continue;
            list = list.substr(brace + 1, list.size() - brace - 2);
            const Function* within = Enclosing(functions, open);
            const std::set<std::string> patterns = follower.Reach(arguments[0], within, -1);
            if (patterns.empty()) continue;
            const int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(open), '\n'));
            const std::vector<std::string> values = Pieces(list);
            for (size_t index = 0; index < values.size(); ++index) {
                std::set<std::string> names = follower.Reach(values[index], within, 0);
                if (names.empty()) continue;
                fillings.push_back({.patterns = patterns,
                                    .placeholder = int(index),
                                    .names = std::move(names),
                                    .where = path + ":" + std::to_string(line)});
            }
        }
    }
    return fillings;
}

// A CSV of the content: its header, then rows; cells may be quoted, "" being a quote, and span lines. Blank lines
// and lines that begin with # say nothing.
std::vector<std::vector<std::string>> CsvRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, lineStart = true;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (lineStart && !quoted && (c == '#' || c == '\n' || c == '\r')) {
            at = std::min(text.find('\n', at), text.size());
            continue;
        }
        lineStart = false;
        if (quoted) {
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                cell += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.emplace_back(Strings::Trim(cell));
            cell.clear();
        } else if (c == '\n') {
            row.emplace_back(Strings::Trim(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            lineStart = true;
        } else if (c != '\r') {
            cell += c;
        }
    }
    if (!cell.empty() || !row.empty()) {
        row.emplace_back(Strings::Trim(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A text that ends as a sentence does is no name, though a getter may answer it (a notice in place of a name).
bool IsSentence(std::string_view text) {
    text = Strings::Trim(text);
    return !text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?');
}

constexpr const char* kFilledNamesContent = "content";

}

std::string ContentCheck::RepeatedBesideName(std::string_view pattern, int index, std::string_view name,
                                             bool unspaced) {
    return filled_names::RepeatedBesideName(pattern, index, name, unspaced);
}

std::string ContentCheck::DisagreementBesideName(std::string_view language, std::string_view pattern, int index,
                                                 std::string_view name, const std::set<std::string>& commonWords) {
    return filled_names::DisagreementBesideName(language, pattern, index, name, commonWords);
}

std::vector<ContentCheck::NameFilling> ContentCheck::NameFillings(const std::map<std::string, std::string>& sources,
                                                                  const TableColumns& tables) {
    return filled_names::NameFillings(sources, tables);
}

CONTENT_CHECK(FilledNames) {
    using namespace filled_names;
    if (!std::filesystem::is_directory(kFilledNamesContent))
        return Fault("the content is not in {0}: run the check from the project's folder", kFilledNamesContent);
    const std::optional<std::vector<std::filesystem::path>> files = ContentCheck::GameSources();
    if (!files) return;
    std::map<std::string, std::string> sources;
    for (const std::filesystem::path& file : *files)
        sources[file.generic_string()] = Files::Read(file.string()).value_or("");
    ContentCheck::TableColumns tables;
    std::map<std::string, std::map<std::string, std::string>> texts; // language code -> id -> text
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFilledNamesContent)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
        const std::string folder = entry.path().parent_path().filename().string();
        const std::vector<std::vector<std::string>> rows = CsvRows(Files::Read(entry.path().string()).value_or(""));
        if (rows.empty()) continue;
        if (folder == "texts") {
            auto& language = texts[entry.path().stem().string()];
            for (size_t row = 1; row < rows.size(); ++row)
                if (rows[row].size() >= 2) language[rows[row][0]] = rows[row][1];
        } else if (folder == "tables") {
            auto& columns = tables[entry.path().stem().string()];
            for (size_t row = 1; row < rows.size(); ++row)
                for (size_t column = 0; column < rows[0].size() && column < rows[row].size(); ++column)
                    columns[rows[0][column]].push_back(rows[row][column]);
        }
    }
    // The words each language writes in small letters somewhere: words of the language, not names.
    std::map<std::string, std::set<std::string>> common;
    for (const auto& [code, table] : texts)
        for (const auto& [id, text] : table)
            for (const std::u32string& word : Words(Strings::DecodeUtf8(text)))
                if (Folded(word) == word && !std::isdigit(int(word.front() < 0x80 ? word.front() : 0)))
                    common[code].insert(Strings::EncodeUtf8(word));
    std::set<std::string> said;
    for (const ContentCheck::NameFilling& filling : ContentCheck::NameFillings(sources, tables)) {
        for (const Language language : PlayableLanguages()) {
            const std::string code = Strings::ToLower(EnumName(language));
            const auto table = texts.find(code);
            if (table == texts.end()) continue;
            const bool unspaced = LanguageMgr::languageSetDic.at(language).noSpace;
            for (const std::string& pattern : filling.patterns) {
                const auto frame = table->second.find(pattern);
                if (frame == table->second.end()) continue;
                for (const std::string& id : filling.names) {
                    const auto name = table->second.find(id);
                    if (name == table->second.end() || IsSentence(texts["en"][id])) continue;
                    const std::string filled =
                        Strings::Replace(frame->second, "{" + std::to_string(filling.placeholder) + "}", name->second);
                    const std::string word =
                        ContentCheck::RepeatedBesideName(frame->second, filling.placeholder, name->second, unspaced);
                    if (!word.empty() && said.insert(code + pattern + id).second)
                        Fault("{0}: in {1}, text {2} filled with {3} (\"{4}\") says \"{5}\" twice: \"{6}\"",
                              filling.where, code, pattern, id, name->second, word, filled);
                    const std::string disagreement = ContentCheck::DisagreementBesideName(
                        code, frame->second, filling.placeholder, name->second, common[code]);
                    if (!disagreement.empty() && said.insert(code + pattern + id + "/").second)
                        Fault("{0}: in {1}, text {2} filled with {3} reads {4}: \"{5}\"", filling.where, code, pattern,
                              id, disagreement, filled);
                }
            }
        }
    }
}
