/*
 * Keeps a registry of named content checks and runs them all or one by name, and gives them the
 * readers they share. Some readers look at content: assets, text tables and the rows of CSV files.
 * The others read C++ sources as text: WithoutComments strips a source first, AddMemberBodies then
 * cuts the result into method bodies by class, and GuideReferences builds on both to find guide
 * ids and steps. Both of these readings are cached by the full text they read, under one lock.
 * Problems are reported through Fault.
 */
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/resources/ResU.h"
#include "lab/Driver.h"
#include "lab/checks/CodeScan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <regex>
#include <unordered_map>

namespace {

std::map<std::string, void (*)()>& ContentChecks() {
    // Built on the first call, so a check may register from a static initialiser in another file
    // whatever the order in which the files are initialised.
    static std::map<std::string, void (*)()> checks;
    return checks;
}

}

namespace ContentCheck {

// Returns a value so that it can initialise a static variable. A name already taken keeps its
// first check, and the result is false.
bool Add(std::string name, void (*check)()) { return ContentChecks().emplace(std::move(name), check).second; }

void RunAll(Driver& driver) {
    driver.OpenStage();
    // The map is sorted, so checks run in the order of their names, whatever order they registered
    // in. The driver takes one step after each.
    for (const auto& [name, check] : ContentChecks()) {
        Guard(name, check);
        driver.Step();
    }
}

std::vector<std::string> CheckNames() {
    std::vector<std::string> names;
    for (const auto& [name, check] : ContentChecks()) names.push_back(name);
    return names;
}

// False means that no check has this name; it says nothing of how the check went. Unlike RunAll,
// it calls the check directly, without Guard or a stage.
bool Run(std::string_view name) {
    const auto check = ContentChecks().find(std::string(name));
    if (check == ContentChecks().end()) return false;
    check->second();
    return true;
}

void ExpectAsset(std::string_view path, std::string_view user) {
    if (!Assets::Exists(path)) Fault("{0}: there is no asset {1}", user, path);
}

// Hands the language's table to LanguageCFG. A missing table is a fault, and false tells the
// caller that nothing was read.
bool ReadTextTable(Language language) {
    const auto table = ResU::LoadAsset<Blob>(LanguageTablePath(language));
    if (!table) {
        Fault("no text table for {0}", EnumName(language));
        return false;
    }
    LanguageCFG::Instance()->Read(table->Bytes());
    return true;
}

// An empty id counts as no text wanted and passes.
void ExpectText(const std::string& id, std::string_view user) {
    if (!id.empty() && !LanguageMgr::HasLanguageKey(id)) Fault("{0}: there is no text {1}", user, id);
}

// Gathers the rows of every CSV of this name at any depth below content. The path is relative, so
// the working folder must be the project's; otherwise it faults and returns no rows.
std::vector<TextRow> TextRowsOf(std::string_view code) {
    std::vector<TextRow> rows;
    if (!std::filesystem::is_directory("content")) {
        Fault("the check runs outside the project's folder");
        return rows;
    }
    const std::string name = std::string(code) + ".csv";
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content")) {
        if (!entry.is_regular_file() || entry.path().filename() != name) continue;
        const std::string path = entry.path().generic_string();
        size_t number = 0;
        for (const std::string& line : Strings::Split(Files::Read(path).value_or(""), '\n')) {
            ++number;
            const size_t comma = line.find(',');
            if (number == 1 || comma == std::string::npos || comma == 0) continue;
            // Only the first comma separates: "shop_hint,Buy one, get one" gives the id
            // "shop_hint" and keeps the second comma in the text.
            TextRow row{path, number, line.substr(0, comma), line.substr(comma + 1)};
            // Quoted where it holds a comma, a quote doubled inside.
            if (row.text.size() >= 2 && row.text.front() == '"' && row.text.back() == '"') {
                row.text = row.text.substr(1, row.text.size() - 2);
                // Erases one quote of a pair and searches on from behind the one that stays, so
                // four quotes in a row become two rather than collapsing to one.
                for (size_t at = row.text.find("\"\""); at != std::string::npos; at = row.text.find("\"\"", at + 1))
                    row.text.erase(at, 1);
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<std::filesystem::path> SourcesIn(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) files.push_back(entry.path());
    }
    // Directory iteration has no promised order; sorting makes the results the same on each run.
    std::ranges::sort(files);
    return files;
}

// An empty optional means that the folder wasn't found and the fault is already reported, which
// differs from a folder with no sources.
std::optional<std::vector<std::filesystem::path>> GameSources() {
    constexpr const char* kGameSources = "src/game";
    if (!std::filesystem::is_directory(kGameSources)) {
        Fault("the game's sources are not in {0}: run the check from the project's folder", kGameSources);
        return std::nullopt;
    }
    return SourcesIn(kGameSources);
}

std::optional<std::vector<std::filesystem::path>> PlayersTextSources() {
    constexpr std::string_view kNotPlayersFolders[] = {"/debug/", "/editor/", "/ui/services/"};
    constexpr std::string_view kNotPlayersFiles[] = {"Edit.cpp", "GM.cpp", "GM.h"};
    std::optional<std::vector<std::filesystem::path>> files = GameSources();
    if (!files) return files;
    // Folder parts carry a slash on both sides, so they match whole folder names at any depth.
    // File names match by their ending, so "Edit.cpp" also drops "LevelEdit.cpp". generic_string
    // gives forward slashes on every platform, as these patterns need.
    std::erase_if(*files, [&](const std::filesystem::path& file) {
        const std::string path = file.generic_string();
        return std::ranges::any_of(kNotPlayersFolders,
                                   [&](std::string_view part) { return path.find(part) != std::string::npos; }) ||
               std::ranges::any_of(kNotPlayersFiles, [&](std::string_view end) { return path.ends_with(end); });
    });
    return files;
}

namespace {

using CodeScan::IsWordChar;

// Whether the ' at `at` stands in a number (1'000, 0xFF'FF): the word it ends begins with a digit.
bool SeparatesDigits(std::string_view source, size_t at) {
    // Walks back over word characters and earlier separators: from the second mark of 1'000'000 it
    // reaches the 1, a digit. In L'x' it reaches the L, so that mark opens a character literal.
    size_t start = at;
    while (start > 0 && (IsWordChar(source[start - 1]) || source[start - 1] == '\'')) --start;
    return start < at && std::isdigit(static_cast<unsigned char>(source[start]));
}

}

namespace {

// Copies the source without its comments, and empties character literals so that a '{' can't upset
// the counting of braces. Texts shrink to a bare pair of quotes, or with WithoutBlockMarks keep
// their contents with braces and semicolons turned into spaces.
std::string ReadWithoutComments(std::string_view source, TextsKept kept) {
    std::string code;
    code.reserve(source.size());
    for (size_t at = 0; at < source.size(); ++at) {
        const char c = source[at];
        const char next = at + 1 < source.size() ? source[at + 1] : '\0';
        if (c == '/' && next == '/') {
            // Stops one short of the newline, which the loop then copies, so that the lines around
            // the comment stay apart. With no newline left, the loop ends.
            at = std::min(source.find('\n', at), source.size()) - 1;
        } else if (c == '/' && next == '*') {
            at = std::min(source.find("*/", at + 2), source.size() - 2) + 1;
        } else if (c == '"' || (c == '\'' && !SeparatesDigits(source, at))) {
            code += c;
            size_t end = at + 1;
            for (; end < source.size() && source[end] != c && source[end] != '\n'; ++end) {
                // Neither the backslash nor the character after it is copied. An escaped quote
                // thus doesn't end the text, and what comes out has no quote inside a text, so
                // ReadMemberBodies can skip to the next one.
                if (source[end] == '\\')
                    ++end;
                else if (c == '"' && kept == TextsKept::WithoutBlockMarks)
                    code += std::string_view("{};").find(source[end]) == std::string_view::npos ? source[end] : ' ';
            }
            code += c;
            at = std::min(end, source.size() - 1);
        } else {
            code += c;
        }
    }
    return code;
}

// The checks read the same sources again and again: each reading is kept by what it read, so that a source that
// changes, or a planted one, is read afresh.
std::mutex gReadingsLock;

}

std::string WithoutComments(std::string_view source, TextsKept kept) {
    static std::map<TextsKept, std::unordered_map<std::string, std::string>> readings;
    // Held through the reading and through the copy that is returned, as other threads may be
    // adding to the same map.
    const std::lock_guard lock(gReadingsLock);
    auto& read = readings[kept];
    auto known = read.find(std::string(source));
    if (known == read.end()) known = read.emplace(std::string(source), ReadWithoutComments(source, kept)).first;
    return known->second;
}

// The index of the brace that closes the one at `open`, or the size of the code if none does. It
// counts every brace, so the code must come from WithoutComments, with no braces left in texts.
size_t BlockEnd(const std::string& code, size_t open) {
    int depth = 0;
    for (size_t at = open; at < code.size(); ++at) {
        if (code[at] == '{') ++depth;
        if (code[at] == '}' && --depth == 0) return at;
    }
    return code.size();
}

namespace {

// One pass that keeps in `head` the code since the last semicolon or brace, and decides from it
// what an opening brace starts. Scopes are entered, while other blocks are jumped over whole, so
// nothing inside a function is taken for a member.
void ReadMemberBodies(const std::string& code, MemberBodies& bodies) {
    static const std::regex kOwner(R"((\w+)::(~?\w+)\s*\()");
    static const std::regex kScope(R"(\b(namespace|class|struct|union|enum)\b)");
    static const std::regex kClass(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::|$))");
    // A member defined where its class declares it.
    static const std::regex kInline(
        R"((~?\w+)\s*\([^;]*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?$)");
    // The classes whose bodies are being read, with where each ends.
    std::vector<std::pair<std::string, size_t>> classes;
    size_t statement = 0;
    for (size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        if (c == '"') {
            at = std::min(code.find('"', at + 1), code.size());
        } else if (c == ';' || c == '}') {
            statement = at + 1;
        } else if (c == '{') {
            const std::string head = code.substr(statement, at - statement);
            statement = at + 1;
            while (!classes.empty() && classes.back().second < at) classes.pop_back();
            // The parenthesis tells a scope from a function whose head merely names one, such as
            // "void Draw(struct Item* item)".
            if (std::regex_search(head, kScope) && head.find('(') == std::string::npos) {
                // A class's own body is read on; its text is kept for the members it declares.
                std::smatch named;
                if (std::regex_search(head, named, kClass)) {
                    const size_t end = BlockEnd(code, at);
                    // The empty method name marks the body of the class itself; readers that want
                    // only methods must skip it, as GuideReferences does.
                    bodies[named[1].str()].push_back({"", code.substr(at, end - at + 1), head});
                    classes.emplace_back(named[1].str(), end);
                }
                continue;
            }
            const size_t end = BlockEnd(code, at);
            std::smatch owner;
            if (std::regex_search(head, owner, kOwner))
                bodies[owner[1].str()].push_back({owner[2].str(), code.substr(at, end - at + 1), head});
            else if (!classes.empty() && std::regex_search(head, owner, kInline))
                bodies[classes.back().first].push_back({owner[1].str(), code.substr(at, end - at + 1), head});
            // Moves to the closing brace, so the next head starts right behind this body.
            at = end;
            statement = at + 1;
        }
    }
}

}

void AddMemberBodies(const std::string& code, MemberBodies& bodies) {
    static std::unordered_map<std::string, MemberBodies> readings;
    const MemberBodies* read = nullptr;
    {
        // The lock isn't recursive, so ReadMemberBodies must not call WithoutComments, which takes
        // the same one.
        const std::lock_guard lock(gReadingsLock);
        auto known = readings.find(code);
        if (known == readings.end()) {
            MemberBodies fresh;
            ReadMemberBodies(code, fresh);
            known = readings.emplace(code, std::move(fresh)).first;
        }
        // Usable after the lock is released: an unordered_map keeps its elements in place when it
        // grows, and no reading is erased or changed later.
        read = &known->second;
    }
    for (const auto& [owner, members] : *read) {
        std::vector<MemberBody>& kept = bodies[owner];
        kept.insert(kept.end(), members.begin(), members.end());
    }
}

// Lists which guide ids, and which steps of them, each source mentions. First come the constants,
// with step 0; then the methods with a step parameter, where each guide tested is paired with each
// step tested. The result is sorted and holds no duplicates.
std::vector<GuideReference> GuideReferences(const std::map<std::string, std::string>& sources) {
    // Guide ids are four digits from 1000; a constant that holds one says "guide" in its name.
    static const std::regex constant(R"(\b(\w*[gG]uide\w*)\s*=\s*(1\d\d\d)\b)");
    static const std::regex stepParameter(R"(\bint\s+(\w*[sS]tep)\b)");
    static const std::regex guideTest(R"(\b\w*[gG]uide\w*\s*[!=]=\s*(?:\w+::)*(\w+))");
    std::map<std::string, std::string> code;
    std::map<std::string, std::map<std::string, int>> constantsOf;
    std::map<std::string, std::set<int>> everywhere;
    std::vector<GuideReference> found;
    std::vector<std::pair<std::string, GuideReference>> declared;
    for (const auto& [path, text] : sources) {
        // Texts are emptied too, so that a guide's name inside a message doesn't count as a use.
        // The map keeps its strings in place, which the regex iterators below rely on.
        code[path] = WithoutComments(text, TextsKept::Nothing);
        const std::string& read = code[path];
        for (std::sregex_iterator m(read.begin(), read.end(), constant), end; m != end; ++m) {
            const int id = std::stoi((*m)[2].str());
            constantsOf[path][(*m)[1].str()] = id;
            everywhere[(*m)[1].str()].insert(id);
            declared.push_back({(*m)[1].str(), {path, id, 0}});
        }
    }
    // A constant that the code only hands to the saved completion bits (a debug tool that clears them, a guide whose
    // bit is set with another's) names no guide that a player meets, so no row need stand for it.
    static const std::regex bitWrite(R"(\b(?:Remove)?CompleteConfigGuide\s*\()");
    const auto onlyBits = [&](const std::string& name) {
        // The lookahead passes over the declaration itself, "kShopGuide = 1012", which would
        // otherwise count as a use outside the bit calls.
        const std::regex use("\\b" + name + "\\b(?!\\s*=\\s*1\\d\\d\\d)");
        bool used = false;
        for (const auto& [path, read] : code) {
            if (read.find(name) == std::string::npos) continue;
            for (std::sregex_iterator m(read.begin(), read.end(), use), end; m != end; ++m) {
                const size_t at = size_t(m->position());
                const size_t from = read.find_last_of(";{}", at);
                const size_t to = read.find(';', at);
                const size_t begin = from == std::string::npos ? 0 : from + 1;
                // The statement around the use, from behind the last semicolon or brace up to the
                // next semicolon. A single one without a bit call settles that the constant stays.
                const std::string statement = read.substr(begin, (to == std::string::npos ? read.size() : to) - begin);
                if (!std::regex_search(statement, bitWrite)) return false;
                used = true;
            }
        }
        // A constant that is declared but used nowhere gives false and so stays in the list.
        return used;
    };
    for (const auto& [name, ref] : declared)
        if (!onlyBits(name)) found.push_back(ref);
    // Turns the word compared with a guide into an id: a number from 1000 to 1999 stands for
    // itself, and a name is looked up in the file, then in the header beside it.
    const auto resolve = [&](const std::string& path, const std::string& word) -> std::optional<int> {
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) {
            const int id = std::stoi(word);
            return id >= 1000 && id <= 1999 ? std::optional(id) : std::nullopt;
        }
        const std::string header = std::filesystem::path(path).replace_extension(".h").string();
        for (const std::string& in : {path, header}) {
            const auto names = constantsOf.find(in);
            if (names == constantsOf.end()) continue;
            if (const auto id = names->second.find(word); id != names->second.end()) return id->second;
        }
        const auto shared = everywhere.find(word);
        // A name from elsewhere counts only if all its declarations agree on one id; with two
        // different values there is no telling which is meant, and it is left out.
        if (shared != everywhere.end() && shared->second.size() == 1) return *shared->second.begin();
        return std::nullopt;
    };
    for (const auto& [path, read] : code) {
        MemberBodies bodies;
        AddMemberBodies(read, bodies);
        for (const auto& [owner, members] : bodies) {
            for (const MemberBody& body : members) {
                std::smatch parameter;
                // Only methods with an int parameter whose name ends in "step" or "Step" are read
                // for steps.
                if (body.method.empty() || !std::regex_search(body.head, parameter, stepParameter)) continue;
                std::set<int> guides;
                for (std::sregex_iterator m(body.text.begin(), body.text.end(), guideTest), end; m != end; ++m)
                    if (const std::optional<int> id = resolve(path, (*m)[1].str())) guides.insert(*id);
                const std::regex stepTest("\\b" + parameter[1].str() + R"(\s*[!=]=\s*(\d+))");
                // A body that tests guide 1012 and guide 1015, and step == 2 and step != 4, yields
                // four references: both steps for both guides, whichever branch they stand in.
                for (std::sregex_iterator m(body.text.begin(), body.text.end(), stepTest), end; m != end; ++m)
                    for (const int id : guides) found.push_back({path, id, std::stoi((*m)[1].str())});
            }
        }
    }
    // unique only removes neighbours that are equal, so the sort must come first.
    std::ranges::sort(found);
    const auto [first, last] = std::ranges::unique(found);
    found.erase(first, last);
    return found;
}
}
