// The routines of windows and of the events' managers that no source names beyond their own declaration and
// definition. A routine is a member that does something (it answers nothing, a bool or a routine over frames) and is
// no override, which the window base calls. Where several classes declare one name, a mention in the files of one of
// them (its header, or a source that qualifies its name) counts for that one only.
#include "lab/ContentCheck.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <unordered_map>

namespace routines_check {

// Comments gone, and what strings and characters say: a routine named in a text is not called.
std::string Code(const std::string& source) {
    std::string code;
    code.reserve(source.size());
    for (size_t at = 0; at < source.size(); ++at) {
        const char c = source[at];
        const char next = at + 1 < source.size() ? source[at + 1] : '\0';
        if (c == '/' && next == '/') {
            at = std::min(source.find('\n', at), source.size()) - 1;
        } else if (c == '/' && next == '*') {
            at = std::min(source.find("*/", at + 2), source.size() - 2) + 1;
        } else if (c == '"' || c == '\'') {
            size_t end = at + 1;
            while (end < source.size() && source[end] != c && source[end] != '\n') end += source[end] == '\\' ? 2 : 1;
            code += c;
            code += c;
            at = std::min(end, source.size() - 1);
        } else {
            code += c;
        }
    }
    return code;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// What one file says of names: each word's count, the members it defines (`Class::name(...)` before a body), and the
// classes it qualifies.
struct Mentions {
    std::unordered_map<std::string, int> words;
    std::unordered_map<std::string, int> definitions;
    std::set<std::string> qualified;
};

Mentions MentionsIn(const std::string& code) {
    Mentions mentions;
    std::string previous;
    size_t previousEnd = std::string::npos;
    size_t at = 0;
    while (at < code.size()) {
        if (!IsWordChar(code[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < code.size() && IsWordChar(code[end])) ++end;
        const std::string word = code.substr(at, end - at);
        ++mentions.words[word];
        const bool qualifiedByPrevious = at >= 2 && previousEnd == at - 2 && code.compare(at - 2, 2, "::") == 0;
        if (end + 1 < code.size() && code.compare(end, 2, "::") == 0) mentions.qualified.insert(word);
        if (qualifiedByPrevious) {
            size_t open = code.find_first_not_of(" \t\n", end);
            if (open != std::string::npos && code[open] == '(') {
                int depth = 0;
                size_t close = open;
                for (; close < code.size(); ++close) {
                    depth += code[close] == '(' ? 1 : code[close] == ')' ? -1 : 0;
                    if (depth == 0) break;
                }
                size_t body = close + 1;
                for (;;) {
                    body = code.find_first_not_of(" \t\n", body);
                    if (body == std::string::npos) break;
                    if (code.compare(body, 5, "const") == 0) {
                        body += 5;
                    } else if (code.compare(body, 8, "noexcept") == 0) {
                        body += 8;
                    } else {
                        break;
                    }
                }
                if (body != std::string::npos && (code[body] == '{' || code[body] == ':'))
                    ++mentions.definitions[previous + "::" + word];
            }
        }
        previous = word;
        previousEnd = end;
        at = end;
    }
    return mentions;
}

// From just after an opening brace to its match.
std::string BodyFrom(const std::string& code, size_t start) {
    int depth = 1;
    size_t at = start;
    for (; at < code.size() && depth > 0; ++at) depth += code[at] == '{' ? 1 : code[at] == '}' ? -1 : 0;
    return code.substr(start, at - start - 1);
}

// The body's own declarations, one a piece: what nested braces hold (inline bodies, nested types) is left out.
std::vector<std::string> Declarations(const std::string& body) {
    std::vector<std::string> declarations;
    std::string current;
    int depth = 0;
    for (const char c : body) {
        if (c == '{') {
            if (depth++ == 0) declarations.push_back(std::exchange(current, {}));
        } else if (c == '}') {
            --depth;
        } else if (depth == 0 && c == ';') {
            declarations.push_back(std::exchange(current, {}));
        } else if (depth == 0) {
            current += c;
        }
    }
    if (!current.empty()) declarations.push_back(current);
    return declarations;
}

struct Declared {
    std::string header;
    std::string body;
    std::vector<std::string> bases;
};

bool IsWindow(const std::map<std::string, Declared>& classes, const std::string& name, int depth = 0) {
    if (name == "BaseAlert") return true;
    const auto found = classes.find(name);
    if (found == classes.end() || depth > 20) return false;
    for (const std::string& base : found->second.bases)
        if (IsWindow(classes, base, depth + 1)) return true;
    return false;
}

}

std::vector<ContentCheck::UncalledRoutine>
ContentCheck::UncalledRoutines(const std::map<std::string, std::string>& sources) {
    std::map<std::string, std::string> code;
    for (const auto& [path, text] : sources) code[path] = routines_check::Code(text);

    std::map<std::string, routines_check::Declared> classes;
    static const std::regex kClass(R"(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::\s*([^{;]+))?\{)");
    for (const auto& [path, text] : code) {
        if (!path.ends_with(".h")) continue;
        for (std::sregex_iterator it(text.begin(), text.end(), kClass), end; it != end; ++it) {
            routines_check::Declared declared{
                .header = path, .body = routines_check::BodyFrom(text, size_t(it->position() + it->length()))};
            for (std::string base : Strings::Split((*it)[2].str(), ',')) {
                base = base.substr(0, base.find('<'));
                const std::vector<std::string> words = Strings::Words(base);
                if (!words.empty()) declared.bases.push_back(words.back());
            }
            classes.try_emplace((*it)[1].str(), std::move(declared));
        }
    }

    // Each class's routines, and every class that declares a member of each name.
    static const std::regex kRoutine(
        R"(^(?:(?:static|virtual|inline|constexpr|explicit|\[\[nodiscard\]\])\s+)*(?:void|bool|Routine)\s+(\w+)\s*\()");
    static const std::regex kAccess(R"(^\s*(?:public|protected|private)\s*:)");
    static const std::regex kMember(R"(\b(\w+)\s*\()");
    std::map<std::string, std::vector<std::string>> routinesOf;
    std::map<std::string, std::set<std::string>> declarersOf;
    for (const auto& [name, declared] : classes) {
        const bool owned = routines_check::IsWindow(classes, name)
                               ? name != "BaseAlert"
                               : name.ends_with("Mgr") && declared.header.find("/events/") != std::string::npos;
        for (std::string declaration : routines_check::Declarations(declared.body)) {
            const std::string bare = std::regex_replace(declaration, kAccess, "");
            declaration = std::string(Strings::Trim(bare));
            std::smatch member;
            if (std::regex_search(declaration, member, kMember)) declarersOf[member[1].str()].insert(name);
            if (!owned || declaration.find("override") != std::string::npos) continue;
            static const std::regex kQuery(R"(\)\s*const\s*$)");
            std::smatch routine;
            if (!std::regex_search(declaration, routine, kRoutine) || std::regex_search(declaration, kQuery)) continue;
            routinesOf[name].push_back(routine[1].str());
        }
    }

    // The classes whose files each is: their header, or a source that qualifies their name.
    std::map<std::string, routines_check::Mentions> mentionsIn;
    std::map<std::string, std::set<std::string>> ownersOf;
    for (const auto& [path, text] : code) {
        mentionsIn[path] = routines_check::MentionsIn(text);
        for (const std::string& name : mentionsIn[path].qualified)
            if (classes.contains(name)) ownersOf[path].insert(name);
    }
    for (const auto& [name, declared] : classes) ownersOf[declared.header].insert(name);
    std::vector<UncalledRoutine> uncalled;
    for (const auto& [name, routines] : routinesOf) {
        for (const std::string& routine : routines) {
            int mentions = 0;
            for (const auto& [path, found] : mentionsIn) {
                const std::set<std::string>& owners = ownersOf[path];
                const std::set<std::string>& declarers = declarersOf[routine];
                if (!owners.contains(name) &&
                    std::ranges::any_of(owners, [&](const std::string& owner) { return declarers.contains(owner); }))
                    continue;
                const auto word = found.words.find(routine);
                const auto definition = found.definitions.find(name + "::" + routine);
                mentions += (word == found.words.end() ? 0 : word->second) -
                            (definition == found.definitions.end() ? 0 : definition->second);
            }
            // Less its declaration.
            if (mentions - 1 <= 0) uncalled.push_back({name, routine, classes.at(name).header});
        }
    }
    return uncalled;
}
