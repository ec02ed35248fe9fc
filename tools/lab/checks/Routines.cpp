// The routines of windows and of the events' managers that no source calls. A routine is a member that does something
// (it answers nothing, a bool or a routine over frames) and is no override, which the window base calls, nor a const
// query. One pass over the sources makes an index of every name that code mentions, each mention with the class it
// can be told to go to: the class that qualifies it (`Class::name`, `Class::Instance()->name`,
// `GetComponent<Class>()->name`), or, said bare or through `this`, the class whose member it is said in. A mention
// through some other object cannot be told apart, and counts for every class that declares a member of that name: the
// check names only what surely has no caller.
#include "lab/ContentCheck.h"
#include "lab/checks/CodeScan.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace routines_check {

using CodeScan::IsWordChar;

// Names, and every other mark as itself ("::" and "->" as one).
std::vector<std::string_view> Tokens(std::string_view code) {
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < code.size()) {
        const char c = code[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '#') {
            // A line for the preprocessor says nothing of calls.
            while (at < code.size() && code[at] != '\n') at += code[at] == '\\' ? 2 : 1;
        } else if (IsWordChar(c)) {
            size_t end = at;
            while (end < code.size() && IsWordChar(code[end])) ++end;
            tokens.push_back(code.substr(at, end - at));
            at = end;
        } else if (code.substr(at, 2) == "::" || code.substr(at, 2) == "->") {
            tokens.push_back(code.substr(at, 2));
            at += 2;
        } else {
            tokens.push_back(code.substr(at, 1));
            ++at;
        }
    }
    return tokens;
}

bool IsName(std::string_view token) {
    return !token.empty() && IsWordChar(token[0]) && !std::isdigit(static_cast<unsigned char>(token[0]));
}

struct Declared {
    std::string header;
    std::vector<std::string> bases;
    std::vector<std::string> routines;
    std::set<std::string> members;
};

struct Index {
    std::map<std::string, Declared> classes;
    // Each name's mentions by the class they go to; "" for a mention that cannot be told apart.
    std::unordered_map<std::string, std::unordered_set<std::string>> mentions;
};

// One declaration of a class's own body: its members, and whether it is a routine.
void Declaration(std::vector<std::string_view> tokens, Declared& declared) {
    while (tokens.size() >= 2 && tokens[1] == ":" &&
           (tokens[0] == "public" || tokens[0] == "protected" || tokens[0] == "private"))
        tokens.erase(tokens.begin(), tokens.begin() + 2);
    size_t name = 0;
    while (name + 1 < tokens.size() && !(IsName(tokens[name]) && tokens[name + 1] == "(")) ++name;
    if (name + 1 >= tokens.size()) return;
    declared.members.insert(std::string(tokens[name]));
    if (std::ranges::find(tokens, std::string_view("override")) != tokens.end()) return;
    if (tokens.size() >= 2 && tokens.back() == "const" && tokens[tokens.size() - 2] == ")") return;
    size_t at = 0;
    static const std::set<std::string_view> kSpecifiers = {"static", "virtual", "inline", "constexpr", "explicit"};
    for (;;) {
        if (at < tokens.size() && kSpecifiers.contains(tokens[at])) {
            ++at;
        } else if (at + 4 < tokens.size() && tokens[at] == "[" && tokens[at + 1] == "[") {
            at += 5;
        } else {
            break;
        }
    }
    const bool routine = at + 1 == name && (tokens[at] == "void" || tokens[at] == "bool" || tokens[at] == "Routine");
    // Overloads are one routine.
    if (routine && std::ranges::find(declared.routines, tokens[name]) == declared.routines.end())
        declared.routines.emplace_back(tokens[name]);
}

// Past the parentheses that open at `at`: the token after the closing one.
size_t PastParentheses(const std::vector<std::string_view>& tokens, size_t at) {
    int depth = 0;
    for (; at < tokens.size(); ++at) {
        depth += tokens[at] == "(" ? 1 : tokens[at] == ")" ? -1 : 0;
        if (depth == 0) return at + 1;
    }
    return at;
}

void Read(const std::string& path, const std::string& source, Index& index) {
    // Comments gone, and what texts say: a routine named in a text is not called.
    const std::string code = ContentCheck::WithoutComments(source, ContentCheck::TextsKept::Nothing);
    const std::vector<std::string_view> tokens = Tokens(code);
    // What each open brace is: a class's body, a routine's body (said in a class), a namespace, or another block.
    struct Open {
        enum Kind { kClass, kBody, kSpace, kOther } kind;
        std::string owner;
    };
    std::vector<Open> opens;
    std::string pendingClass;
    std::string pendingBody;
    std::vector<std::string_view> declaration;
    int parentheses = 0;
    const auto inClass = [&] { return !opens.empty() && opens.back().kind == Open::kClass; };
    const auto atFileLevel = [&] {
        return std::ranges::all_of(opens, [](const Open& open) { return open.kind == Open::kSpace; });
    };
    const auto saidIn = [&]() -> std::string {
        for (auto open = opens.rbegin(); open != opens.rend(); ++open)
            if (open->kind == Open::kClass || open->kind == Open::kBody) return open->owner;
        return "";
    };
    for (size_t at = 0; at < tokens.size(); ++at) {
        const std::string_view token = tokens[at];
        // In a class's own body, outside any braces: its declarations, which call nothing.
        const bool atClassLevel = inClass();
        if (token == "(") ++parentheses;
        if (token == ")") parentheses = std::max(0, parentheses - 1);
        if (token == "{" && atClassLevel && parentheses > 0) {
            // A default argument's braces.
            opens.push_back({Open::kOther, ""});
            continue;
        }
        if (token == "}" && !opens.empty() && opens.back().kind == Open::kOther && opens.size() >= 2 &&
            opens[opens.size() - 2].kind == Open::kClass && parentheses > 0) {
            opens.pop_back();
            continue;
        }
        if (token == "{") {
            if (atClassLevel && pendingClass.empty()) {
                Declaration(declaration, index.classes[opens.back().owner]);
                declaration.clear();
            }
            if (!pendingClass.empty()) {
                opens.push_back({Open::kClass, std::exchange(pendingClass, {})});
            } else if (!pendingBody.empty()) {
                opens.push_back({Open::kBody, std::exchange(pendingBody, {})});
            } else if (inClass()) {
                opens.push_back({Open::kBody, opens.back().owner});
            } else {
                const bool space = (at >= 1 && tokens[at - 1] == "namespace") ||
                                   (at >= 2 && tokens[at - 2] == "namespace") ||
                                   (at >= 2 && tokens[at - 2] == "extern");
                opens.push_back({space ? Open::kSpace : Open::kOther, ""});
            }
            parentheses = 0;
            continue;
        }
        if (token == "}") {
            if (!opens.empty()) opens.pop_back();
            declaration.clear();
            parentheses = 0;
            continue;
        }
        if (atClassLevel) {
            if (token == ";" && parentheses == 0) {
                Declaration(declaration, index.classes[opens.back().owner]);
                declaration.clear();
            } else {
                declaration.push_back(token);
            }
        }
        if (token == ";") pendingClass.clear();
        if ((token == "class" || token == "struct") && at + 2 < tokens.size() && IsName(tokens[at + 1]) &&
            (at == 0 || tokens[at - 1] != "enum")) {
            size_t next = at + 2;
            if (tokens[next] == "final") ++next;
            if (next < tokens.size() && (tokens[next] == "{" || tokens[next] == ":")) {
                const std::string name(tokens[at + 1]);
                Declared& declared = index.classes[name];
                if (declared.header.empty()) declared.header = path;
                if (tokens[next] == ":") {
                    int angles = 0;
                    std::string last;
                    for (++next; next < tokens.size() && tokens[next] != "{"; ++next) {
                        const std::string_view base = tokens[next];
                        if (base == "<") ++angles;
                        if (base == ">") --angles;
                        if (angles == 0 && IsName(base) && base != "public" && base != "protected" &&
                            base != "private" && base != "virtual")
                            last = base;
                        const bool lastBase = next + 1 == tokens.size() || tokens[next + 1] == "{";
                        if (angles == 0 && (base == "," || lastBase) && !last.empty())
                            declared.bases.push_back(std::exchange(last, {}));
                        if (base == "<" && angles == 1 && !last.empty())
                            declared.bases.push_back(std::exchange(last, {}));
                    }
                }
                pendingClass = name;
                if (atClassLevel) declaration.clear();
                at = next - 1;
                continue;
            }
        }
        if (!IsName(token) || atClassLevel) continue;
        const std::string_view before = at >= 1 ? tokens[at - 1] : std::string_view();
        std::string to;
        if (before == "::" && at >= 2 && IsName(tokens[at - 2])) {
            to = tokens[at - 2];
            // `Class::name(...) {` where no body is open defines the routine and calls nothing.
            if (at + 1 < tokens.size() && tokens[at + 1] == "(" && atFileLevel()) {
                size_t past = PastParentheses(tokens, at + 1);
                while (past < tokens.size() && (tokens[past] == "const" || tokens[past] == "noexcept" ||
                                                tokens[past] == "override" || tokens[past] == "final"))
                    ++past;
                if (past < tokens.size() && (tokens[past] == "{" || tokens[past] == ":")) {
                    pendingBody = to;
                    continue;
                }
            }
        } else if (before == "->" || before == ".") {
            if (at >= 2 && tokens[at - 2] == "this") {
                to = saidIn();
            } else if (at >= 6 && tokens[at - 2] == ")" && tokens[at - 3] == "(" && tokens[at - 4] == "Instance" &&
                       tokens[at - 5] == "::" && IsName(tokens[at - 6])) {
                to = tokens[at - 6];
            } else if (at >= 6 && tokens[at - 2] == ")" && tokens[at - 3] == "(" && tokens[at - 4] == ">" &&
                       IsName(tokens[at - 5]) && tokens[at - 6] == "<") {
                to = tokens[at - 5];
            }
        } else {
            to = saidIn();
        }
        index.mentions[std::string(token)].insert(std::move(to));
    }
}

// The classes that a mention said to go to `to` reaches: the nearest of it and its bases that declare the name.
std::set<std::string> Reached(const Index& index, const std::string& to, const std::string& name) {
    std::set<std::string> reached;
    std::vector<std::string> level = {to};
    std::set<std::string> seen;
    while (!level.empty() && reached.empty()) {
        std::vector<std::string> next;
        for (const std::string& at : level) {
            const auto found = index.classes.find(at);
            if (found == index.classes.end() || !seen.insert(at).second) continue;
            if (found->second.members.contains(name)) reached.insert(at);
            next.insert(next.end(), found->second.bases.begin(), found->second.bases.end());
        }
        level = std::move(next);
    }
    return reached;
}

bool IsWindow(const Index& index, const std::string& name, int depth = 0) {
    if (name == "BaseAlert") return true;
    const auto found = index.classes.find(name);
    if (found == index.classes.end() || depth > 20) return false;
    return std::ranges::any_of(found->second.bases,
                               [&](const std::string& base) { return IsWindow(index, base, depth + 1); });
}

}

std::vector<ContentCheck::UncalledRoutine>
ContentCheck::UncalledRoutines(const std::map<std::string, std::string>& sources) {
    routines_check::Index index;
    for (const auto& [path, text] : sources) routines_check::Read(path, text, index);
    std::vector<UncalledRoutine> uncalled;
    for (const auto& [name, declared] : index.classes) {
        const bool owned = routines_check::IsWindow(index, name)
                               ? name != "BaseAlert"
                               : name.ends_with("Mgr") && declared.header.find("/events/") != std::string::npos;
        if (!owned) continue;
        for (const std::string& routine : declared.routines) {
            const auto mentions = index.mentions.find(routine);
            const bool called =
                mentions != index.mentions.end() && std::ranges::any_of(mentions->second, [&](const std::string& to) {
                    const std::set<std::string> reached = routines_check::Reached(index, to, routine);
                    return reached.empty() || reached.contains(name);
                });
            if (!called) uncalled.push_back({name, routine, declared.header});
        }
    }
    return uncalled;
}

std::set<std::string> ContentCheck::NamedInDocTables(const std::string& docs, const std::string& heading,
                                                     const std::string& row) {
    std::set<std::string> named;
    const std::regex pattern(row);
    for (const auto& entry : std::filesystem::directory_iterator(docs)) {
        if (entry.path().extension() != ".md") continue;
        bool inTable = false;
        for (const std::string& line : Strings::Split(Files::Read(entry.path().string()).value_or(""), '\n')) {
            if (line.starts_with("#")) inTable = line.find(heading) != std::string::npos;
            std::smatch match;
            if (inTable && std::regex_search(line, match, pattern)) named.insert(match[1].str());
        }
    }
    return named;
}

namespace routines_check {

constexpr const char* kDocs = "docs";

// The routines that the docs' tables of routines with no road in name, as `Class::Routine` in the first cell of a row.
std::set<std::string> RoutinesExplainedInDocs() {
    return ContentCheck::NamedInDocTables(kDocs, "Routines with no road in", R"(^\| `(\w+::\w+)` \|)");
}

}

// Every routine of a window or an event's manager has a caller, unless the docs say, in their table of routines with no
// road in, why none.
CONTENT_CHECK(Routines) {
    using routines_check::kDocs;
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    if (!std::filesystem::is_directory(kDocs))
        return Fault("the docs are not in {0}: run the check from the project's folder", kDocs);
    std::map<std::string, std::string> sources;
    for (const std::filesystem::path& file : *files)
        sources[file.generic_string()] = Files::Read(file.string()).value_or("");
    std::set<std::string> explained = routines_check::RoutinesExplainedInDocs();
    for (const ContentCheck::UncalledRoutine& routine : ContentCheck::UncalledRoutines(sources)) {
        if (explained.erase(routine.owner + "::" + routine.routine) == 0)
            Fault("{0}::{1} ({2}) has no road in: nothing in the game calls it, and no table of the docs' routines "
                  "with no road in says why",
                  routine.owner, routine.routine, routine.header);
    }
    for (const std::string& name : explained)
        Fault("{0} is in the docs' table of routines with no road in, but the game calls it or has no such routine",
              name);
}
