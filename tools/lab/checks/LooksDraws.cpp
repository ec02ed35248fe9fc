// Play's stream (Random, the shared generator of RandomU, the seeds of NewSeed) deals the falls, the boosters and every
// other chance of play; it is restarted by the run's seed so that the same moves deal the same boards. A number it
// gives to a look (an idle's start, a shake's side, the music's pick, a name or a line shown) moves every later deal,
// so that how often a player taps or waits changes what the level deals next: such draws take from VisualRandom.
//
// The check reads the game's sources and follows the value of each draw from play's stream: through the expression
// that holds it (an index, a conversion, a choice between two values), into the variables and members it is kept in,
// into the parameter of the game's own function that it is passed to, and into the branch that it decides. A draw
// whose value reaches only the calls that show or sound (an animation's clip, trigger or time, a sound or a track, a
// text set on a label) and the branches that do only those is named. Whatever the reading cannot follow (a call it does
// not know, a value that leaves through a container) counts as play, so that the check names only what surely feeds
// nothing but looks. A draw whose value is thrown away keeps play's stream where the deals were made and is no look.
#include "lab/ContentCheck.h"
#include "lab/checks/CodeScan.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>
#include <set>

namespace looks_draws {

using ContentCheck::LooksDraw;

using CodeScan::IsWordChar;
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }

// The calls of the engine's animations, sounds, labels and pictures whose arguments decide only what is shown or heard:
// an animation's clip, trigger, skin or time, a sound, a track or a vibration, a label's text, a picture. A game
// function of one of these names (a flight's Play that lands a hit) is taken for a look too: the check would name a
// draw that reaches it, for its author to judge.
const std::set<std::string, std::less<>> kLooksCalls = {
    "SetTrigger",
    "Play",
    "PlayThenLoop",
    "CrossFade",
    "SetTrackTime",
    "Advance",
    "SetSkin",
    "SetAttachment",
    "SetFlipX",
    "SetFlipY",
    "PlaySound",
    "PlayMusic",
    "FadeInMusic",
    "PlayVibrate",
    "SetText",
    "SetTextStr",
    "SetTextId",
    "SetTextFormat",
    "SetSprite",
    "SetItemSprite",
    "LoadSpriteFromPath",
    "LoadSpriteFromPath2",
};

// Calls through which the value goes on as it was, or picks among values: it is followed past them.
const std::set<std::string, std::less<>> kPassingCalls = {
    "at",          "min",         "max",  "clamp",      "abs",       "float",  "int",   "size_t",
    "double",      "static_cast", "Next", "NextDouble", "to_string", "Format", "begin", "string",
    "string_view", "Vec2",        "Vec3", "round",      "floor",     "ceil",
};

const std::set<std::string, std::less<>> kControls = {"if", "while", "switch", "for", "return", "sizeof"};

struct Function {
    const std::string* file = nullptr; // its path
    const std::string* code = nullptr; // the source without comments
    std::string owner;                 // its class, or empty
    std::string name;
    std::vector<std::string> params; // each parameter's name
    size_t begin = 0, end = 0;       // its body, braces included
};

// Where the bracket opened at `open` closes, or npos.
size_t Closing(const std::string& code, size_t open, size_t limit) {
    int depth = 0;
    for (size_t at = open; at < limit; ++at) {
        const char c = code[at];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && --depth == 0) return at;
    }
    return std::string::npos;
}

// The last name of `head` before its first bracket, with its owner: "Mole::PlayMoleIdleAnim" of
// "void Mole::PlayMoleIdleAnim(int index) const".
std::pair<std::string, std::string> NameOf(const std::string& head, size_t paren) {
    size_t end = paren;
    while (end > 0 && IsSpace(head[end - 1])) --end;
    size_t from = end;
    while (from > 0 && (IsWordChar(head[from - 1]) || head[from - 1] == ':' || head[from - 1] == '~')) --from;
    const std::string qualified = head.substr(from, end - from);
    const size_t split = qualified.rfind("::");
    if (split == std::string::npos) return {"", qualified};
    const std::string owner = qualified.substr(0, split);
    const size_t ownerSplit = owner.rfind("::");
    return {ownerSplit == std::string::npos ? owner : owner.substr(ownerSplit + 2), qualified.substr(split + 2)};
}

// The names of the parameters in a parameter list.
std::vector<std::string> ParamNames(const std::string& list) {
    std::vector<std::string> names;
    int depth = 0;
    std::string part;
    const auto take = [&] {
        std::string kept = part.substr(0, part.find('='));
        while (!kept.empty() && !IsWordChar(kept.back())) kept.pop_back();
        size_t from = kept.size();
        while (from > 0 && IsWordChar(kept[from - 1])) --from;
        if (!kept.empty()) names.push_back(kept.substr(from));
        part.clear();
    };
    for (const char c : list) {
        if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == '>' || c == ']' || c == '}') --depth;
        if (c == ',' && depth == 0)
            take();
        else
            part += c;
    }
    if (part.find_first_not_of(" \t\n") != std::string::npos) take();
    return names;
}

// Every function that a source defines, in its own class's body or outside it.
void ReadFunctions(const std::string& file, const std::string& code, std::vector<Function>& functions) {
    static const std::regex kClass(R"(\b(?:class|struct)\s+(\w+)[^(]*$)");
    static const std::regex kOtherScope(R"(\b(?:namespace|enum|union|extern)\b)");
    std::vector<std::pair<std::string, size_t>> classes;
    size_t statement = 0;
    for (size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        if (c == ';' || c == '}') {
            statement = at + 1;
            continue;
        }
        if (c != '{') continue;
        std::string head = code.substr(statement, at - statement);
        statement = at + 1;
        while (!classes.empty() && classes.back().second < at) classes.pop_back();
        // A line for the preprocessor is no part of the head.
        for (size_t hash = head.find('#'); hash != std::string::npos; hash = head.find('#')) {
            const size_t line = head.find('\n', hash);
            head.erase(hash, line == std::string::npos ? std::string::npos : line - hash);
        }
        const size_t paren = head.find('(');
        std::smatch named;
        if (paren == std::string::npos && std::regex_search(head, named, kClass)) {
            classes.emplace_back(named[1].str(), ContentCheck::BlockEnd(code, at));
            continue;
        }
        if (paren == std::string::npos && std::regex_search(head, kOtherScope) && head.find('=') == std::string::npos)
            continue;
        const size_t end = ContentCheck::BlockEnd(code, at);
        if (paren != std::string::npos && head.substr(0, paren).find('=') == std::string::npos) {
            auto [owner, name] = NameOf(head, paren);
            const size_t close = Closing(head, paren, head.size());
            if (!name.empty() && !kControls.contains(name) && close != std::string::npos) {
                if (owner.empty() && !classes.empty()) owner = classes.back().first;
                functions.push_back(
                    {&file, &code, owner, name, ParamNames(head.substr(paren + 1, close - paren - 1)), at, end + 1});
            }
        }
        at = end;
        statement = at + 1;
    }
}

enum class Fate {
    Discarded, // nothing reads it
    Looks,     // only what is shown or heard
    Returned,  // its function answers with it
    Play,      // anything else, or what the reading cannot follow
};

Fate Joined(Fate a, Fate b) { return std::max(a, b); }

struct Reading {
    std::vector<Function> functions;
    std::map<std::string, std::vector<const Function*>, std::less<>> byName, byOwner;
    // Each source's functions in the order they stand.
    std::vector<std::pair<const std::string*, std::vector<const Function*>>> files;
    // The functions that answer with a draw.
    std::vector<const Function*> drawing;

    // The function whose body holds `at`, or none.
    const Function* At(const std::vector<const Function*>& in, size_t at) const {
        const auto after = std::ranges::upper_bound(in, at, {}, &Function::begin);
        if (after == in.begin()) return nullptr;
        const Function* f = *std::prev(after);
        return at < f->end ? f : nullptr;
    }

    std::vector<const Function*> Named(std::string_view name) const {
        const auto found = byName.find(name);
        return found == byName.end() ? std::vector<const Function*>{} : found->second;
    }

    // The definitions that a call may reach: through an object, only a name that one class defines.
    std::vector<const Function*> Called(const Function& from, std::string_view name, std::string_view owner,
                                        bool member) const {
        if (!member) return Reached(from, name, owner);
        const std::vector<const Function*> named = Named(name);
        if (named.empty() || std::ranges::any_of(named, [&](const Function* f) {
                return f->owner.empty() || f->owner != named.front()->owner;
            }))
            return {};
        return named;
    }

    // The definitions that a call of `name` from `from` may reach: of the same class or, for a function of no class,
    // of the same file.
    std::vector<const Function*> Reached(const Function& from, std::string_view name, std::string_view owner) const {
        std::vector<const Function*> reached;
        for (const Function* f : Named(name)) {
            if (!owner.empty() ? f->owner == owner : (f->owner.empty() ? f->file == from.file : f->owner == from.owner))
                reached.push_back(f);
        }
        return reached;
    }
};

// A call of a function: in which function, where its expression starts, and its brackets.
struct Call {
    const Function* in = nullptr;
    size_t start = 0, open = 0, close = 0;
};
std::vector<Call> CallsOf(const Reading& reading, const Function& g, bool members);

struct Follow {
    Reading& reading;
    std::set<std::string> visiting;
    std::string what; // the look it reaches, for the report
    std::string why;  // where the reading first met play, or lost the value

    Fate Unfollowed(const Function& f, size_t at, std::string_view reason) {
        if (why.empty())
            why = *f.file + ":" +
                  std::to_string(1 + std::count(f.code->begin(), f.code->begin() + std::ptrdiff_t(at), '\n')) + " " +
                  std::string(reason);
        return Fate::Play;
    }

    // Whether the brace at `open` opens a block, not an initializer: it follows a statement, a condition, a lambda's
    // head or a word that opens a block.
    static bool IsBlock(const std::string& code, size_t begin, size_t open) {
        size_t before = open;
        while (before > begin && IsSpace(code[before - 1])) --before;
        if (before == begin) return true;
        const char c = code[before - 1];
        if (std::string_view(")];{}:").find(c) != std::string_view::npos) return true;
        if (!IsWordChar(c)) return false;
        size_t word = before;
        while (word > begin && IsWordChar(code[word - 1])) --word;
        static const std::set<std::string, std::less<>> kOpensBlock = {"else",     "do",    "try",      "mutable",
                                                                       "noexcept", "const", "override", "final"};
        return kOpensBlock.contains(std::string_view(code).substr(word, before - word));
    }

    // The statement of `f` that holds `at`: from after the last `;`, `{` or `}` outside brackets to its `;`.
    std::pair<size_t, size_t> Statement(const Function& f, size_t at) const {
        const std::string& code = *f.code;
        size_t from = at;
        int depth = 0;
        while (from > f.begin) {
            const char c = code[from - 1];
            if (c == ')' || c == ']') ++depth;
            if (c == '(' || c == '[') {
                if (depth == 0) {
                    // An opening bracket of no statement but a control's: `if (` starts the statement.
                    size_t word = from - 1;
                    while (word > f.begin && IsSpace(code[word - 1])) --word;
                    size_t start = word;
                    while (start > f.begin && IsWordChar(code[start - 1])) --start;
                    const std::string name = code.substr(start, word - start);
                    if (name == "if" || name == "while" || name == "switch" || name == "for") {
                        from = start;
                        break;
                    }
                } else {
                    --depth;
                }
            }
            if (depth == 0 && c == '{' && IsBlock(code, f.begin, from - 1)) break;
            if (depth == 0 && c == '}') {
                // An initializer's braces are part of the statement, a block's close it.
                size_t opened = from - 1;
                for (int braces = 0; opened > f.begin; --opened) {
                    if (code[opened] == '}') ++braces;
                    if (code[opened] == '{' && --braces == 0) break;
                }
                if (IsBlock(code, f.begin, opened)) break;
                from = opened;
                continue;
            }
            if (depth == 0 && c == ';') break;
            --from;
        }
        size_t to = at;
        depth = 0;
        while (to < f.end) {
            const char c = code[to];
            if (c == '(' || c == '[' || c == '{') ++depth;
            if (c == ')' || c == ']' || c == '}') {
                if (depth == 0) break;
                --depth;
            }
            if (c == ';' && depth == 0) break;
            ++to;
        }
        return {from, to};
    }

    // The opening bracket that holds [from, to) within [begin, ...), or npos.
    static size_t Holder(const std::string& code, size_t begin, size_t from) {
        int depth = 0;
        for (size_t at = from; at-- > begin;) {
            const char c = code[at];
            if (c == ')' || c == ']' || c == '}') ++depth;
            if (c == '(' || c == '[' || c == '{') {
                if (depth == 0) return at;
                --depth;
            }
        }
        return std::string::npos;
    }

    // The name called at the bracket `open`, with the class it is reached through when qualified, and where the
    // callee's expression starts (its object included).
    struct Callee {
        std::string name, owner;
        size_t start = 0;
        bool member = false;      // reached through `.` or `->`
        bool declaration = false; // `Type name(...)`: a variable made with the value
    };
    static Callee CalleeAt(const std::string& code, size_t begin, size_t open) {
        Callee callee;
        size_t end = open;
        while (end > begin && IsSpace(code[end - 1])) --end;
        size_t from = end;
        while (from > begin && IsWordChar(code[from - 1])) --from;
        callee.name = code.substr(from, end - from);
        callee.start = from;
        if (callee.name.empty()) return callee;
        // Its qualification or its object.
        size_t at = from;
        if (at >= begin + 2 && code.compare(at - 2, 2, "::") == 0) {
            size_t ownerFrom = at - 2;
            while (ownerFrom > begin && IsWordChar(code[ownerFrom - 1])) --ownerFrom;
            callee.owner = code.substr(ownerFrom, at - 2 - ownerFrom);
            callee.start = ownerFrom;
            if (callee.owner == "std") callee.owner.clear();
        } else if ((at >= begin + 1 && code[at - 1] == '.') ||
                   (at >= begin + 2 && code.compare(at - 2, 2, "->") == 0)) {
            callee.member = true;
            size_t object = at - (code[at - 1] == '.' ? 1 : 2);
            while (object > begin) {
                const char c = code[object - 1];
                if (IsWordChar(c) || c == '.' || c == ':') {
                    --object;
                } else if (c == '>' && object >= begin + 2 && code[object - 2] == '-') {
                    object -= 2;
                } else if (c == ')' || c == ']') {
                    const size_t opened = Holder(code, begin, object - 1);
                    if (opened == std::string::npos) break;
                    object = opened;
                } else {
                    break;
                }
            }
            callee.start = object;
            if (code.compare(object, 6, "this->") == 0 && object + 6 == from) callee.member = false;
        } else {
            // `Type name(` opens a variable; `Type` is a name, or ends a template's arguments.
            size_t type = from;
            while (type > begin && IsSpace(code[type - 1])) --type;
            if (type < from && type > begin && (IsWordChar(code[type - 1]) || code[type - 1] == '>')) {
                size_t word = type;
                while (word > begin && IsWordChar(code[word - 1])) --word;
                const std::string before = code.substr(word, type - word);
                if (before != "return" && before != "else" && before != "case" && before != "co_return" &&
                    before != "co_await" && before != "new" && before != "throw")
                    callee.declaration = true;
            }
        }
        return callee;
    }

    // Whether the statement or block that starts after `from` does nothing but looks.
    bool LooksOnly(const Function& f, size_t from, int depth) {
        const std::string& code = *f.code;
        size_t at = from;
        while (at < f.end && IsSpace(code[at])) ++at;
        size_t end = 0;
        if (at < f.end && code[at] == '{') {
            end = ContentCheck::BlockEnd(code, at);
        } else {
            end = Statement(f, at).second;
        }
        return BodyLooksOnly(f, at, end, depth);
    }

    bool BodyLooksOnly(const Function& f, size_t from, size_t end, int depth) {
        const std::string& code = *f.code;
        bool any = false;
        for (size_t at = from; at < end; ++at) {
            if (code[at] == '=' && code[at + 1] != '=' && at > 0 &&
                std::string_view("=!<>+-*/").find(code[at - 1]) == std::string_view::npos) {
                // Only a flag raised or lowered beside the look.
                size_t value = at + 1;
                while (value < end && IsSpace(code[value])) ++value;
                if (code.compare(value, 4, "true") != 0 && code.compare(value, 5, "false") != 0) return false;
            }
            if (code[at] != '(') continue;
            const Callee callee = CalleeAt(code, from, at);
            if (callee.name == "if" || callee.name == "while" || callee.name == "switch" || callee.name == "for") {
                // What a condition asks changes nothing.
                const size_t close = Closing(code, at, end);
                if (close != std::string::npos) at = close;
                continue;
            }
            if (callee.name.empty() || kControls.contains(callee.name) || kPassingCalls.contains(callee.name)) continue;
            if (kLooksCalls.contains(callee.name)) {
                any = true;
                what = callee.name;
                const size_t close = Closing(code, at, end);
                if (close != std::string::npos) at = close;
                continue;
            }
            if (depth > 4) return false;
            const std::vector<const Function*> reached = reading.Called(f, callee.name, callee.owner, callee.member);
            if (reached.empty()) return false;
            for (const Function* g : reached) {
                const std::string key = "body " + *g->file + g->owner + "::" + g->name;
                if (!visiting.insert(key).second) return false;
                const bool only = BodyLooksOnly(*g, g->begin + 1, g->end - 1, depth + 1);
                visiting.erase(key);
                if (!only) return false;
            }
            any = true;
        }
        return any;
    }

    // What becomes of the variable `name`, given a value at `at` in `f`: each of its reads from there on, and, for one
    // that `f` does not declare, its reads in every function of the class.
    Fate Variable(const Function& f, const std::string& name, size_t after, bool local, int depth) {
        const std::string key = *f.file + f.owner + "::" + f.name + " " + name + (local ? "" : " member");
        if (!visiting.insert(key).second) return Fate::Discarded;
        Fate fate = Fate::Discarded;
        const auto reads = [&](const Function& g, size_t from) {
            const std::string& code = *g.code;
            const std::string_view body = std::string_view(code).substr(0, g.end);
            for (size_t at = body.find(name, from); at != std::string::npos; at = body.find(name, at + 1)) {
                const size_t end = at + name.size();
                if ((at > 0 && IsWordChar(code[at - 1])) || (end < code.size() && IsWordChar(code[end]))) continue;
                if (at > 0 && (code[at - 1] == '.' || (code[at - 1] == '>' && code[at - 2] == '-')) &&
                    code.compare(at - 6 > at ? 0 : at - 6, 6, "this->") != 0)
                    continue;
                // A shuffle keeps a list's size.
                if (code.compare(end, 7, ".size()") == 0 || code.compare(end, 8, ".empty()") == 0 ||
                    code.compare(end, 8, "->size()") == 0 || code.compare(end, 9, "->empty()") == 0)
                    continue;
                // A store in it is no read.
                size_t next = end;
                while (next < code.size() && IsSpace(code[next])) ++next;
                if (code[next] == '=' && code[next + 1] != '=') continue;
                Fate read = Value(g, at, end, depth + 1);
                // A member that another function answers with: what its callers do with it.
                if (read == Fate::Returned && &g != &f) read = Callers(g, depth + 1);
                fate = Joined(fate, read);
                if (fate == Fate::Play) return;
            }
        };
        bool read = false;
        const auto readsIn = [&](const Function& g, size_t from) {
            const Fate before = fate;
            fate = Fate::Discarded;
            reads(g, from);
            read = read || fate != Fate::Discarded || before != Fate::Discarded;
            fate = Joined(before, fate);
        };
        readsIn(f, after);
        if (!local && fate != Fate::Play) {
            if (f.owner.empty()) fate = Unfollowed(f, after, "a name outside any class: " + name);
            for (const Function* g : reading.byOwner[f.owner])
                if (fate != Fate::Play && g != &f) readsIn(*g, g->begin);
            // A member that its class never reads is read elsewhere.
            if (!read) fate = Unfollowed(f, after, "a member its class never reads: " + name);
        }
        visiting.erase(key);
        return fate;
    }

    // What the callers of `g` do with its answer.
    Fate Callers(const Function& g, int depth) {
        if (depth > 12) return Unfollowed(g, g.begin, "too deep");
        const std::string key = "callers " + *g.file + g.owner + "::" + g.name;
        if (!visiting.insert(key).second) return Fate::Discarded;
        Fate fate = Fate::Discarded;
        const std::vector<Call> calls = CallsOf(reading, g, true);
        for (const Call& call : calls) {
            Fate read = Value(*call.in, call.start, call.close + 1, depth + 1);
            if (read == Fate::Returned) read = Callers(*call.in, depth + 1);
            fate = Joined(fate, read);
            if (fate == Fate::Play) break;
        }
        visiting.erase(key);
        return calls.empty() ? Unfollowed(g, g.begin, "no caller of " + g.name) : fate;
    }

    // What becomes of the draw [from, to) of `f`: a shuffle of play's stream draws into its list.
    Fate Drawn(const Function& f, size_t from, size_t to) {
        const std::string& code = *f.code;
        if (code.compare(from, 16, "RandomU::Shuffle") == 0) {
            size_t first = code.find('(', from) + 1;
            while (IsSpace(code[first])) ++first;
            size_t last = first;
            while (IsWordChar(code[last])) ++last;
            if (last == first || code.substr(last, to - 1 - last).find_first_not_of(" \t\n") != std::string::npos)
                return Fate::Play;
            return Variable(f, code.substr(first, last - first), to, true, 0);
        }
        return Value(f, from, to, 0);
    }

    // What becomes of the value of the expression [from, to) of `f`.
    Fate Value(const Function& f, size_t from, size_t to, int depth) {
        if (depth > 12) return Fate::Play;
        const std::string& code = *f.code;
        const auto [statement, statementEnd] = Statement(f, from);
        const size_t open = Holder(code, statement, from);
        if (open != std::string::npos) {
            const size_t close = Closing(code, open, f.end);
            if (close == std::string::npos) return Fate::Play;
            if (code[open] == '[') {
                // An index: the element it picks goes on.
                size_t object = open;
                while (object > statement &&
                       (IsWordChar(code[object - 1]) || code[object - 1] == '.' || code[object - 1] == ':' ||
                        code[object - 1] == '>' || code[object - 1] == '-'))
                    --object;
                return Value(f, object, close + 1, depth + 1);
            }
            if (code[open] == '{') return Value(f, open, close + 1, depth + 1);
            const Callee callee = CalleeAt(code, statement, open);
            if (callee.name.empty()) return Value(f, open, close + 1, depth + 1);
            if (callee.name == "if" || callee.name == "while")
                return LooksOnly(f, close + 1, depth) ? Fate::Looks : Unfollowed(f, open, "decides a branch");
            if (kControls.contains(callee.name)) return Unfollowed(f, open, callee.name);
            if (kLooksCalls.contains(callee.name)) {
                what = callee.name;
                return Fate::Looks;
            }
            if (callee.declaration) return Variable(f, callee.name, close + 1, true, depth);
            if (callee.name == "Shuffle") {
                // Shuffles its first argument in place.
                size_t first = open + 1;
                while (IsSpace(code[first])) ++first;
                size_t last = first;
                while (IsWordChar(code[last])) ++last;
                if (last == first) return Fate::Play;
                return Variable(f, code.substr(first, last - first), close + 1, true, depth);
            }
            if (kPassingCalls.contains(callee.name)) return Value(f, callee.start, close + 1, depth + 1);

            // A function of the game's: what becomes of its parameter.
            int index = 0, nesting = 0;
            for (size_t at = open + 1; at < from; ++at) {
                if (code[at] == '(' || code[at] == '[' || code[at] == '{' || code[at] == '<') ++nesting;
                if (code[at] == ')' || code[at] == ']' || code[at] == '}' || code[at] == '>') --nesting;
                if (code[at] == ',' && nesting == 0) ++index;
            }
            const std::vector<const Function*> reached = reading.Called(f, callee.name, callee.owner, callee.member);
            if (reached.empty()) return Unfollowed(f, open, "an unknown call " + callee.name);
            Fate fate = Fate::Discarded;
            for (const Function* g : reached) {
                if (index >= int(g->params.size())) return Fate::Play;
                fate = Joined(fate, Variable(*g, g->params[size_t(index)], g->begin, true, depth));
                if (fate == Fate::Returned) {
                    // The callee answers with it: what becomes of the call's value.
                    fate = Value(f, callee.start, close + 1, depth + 1);
                }
                if (fate == Fate::Play) return fate;
            }
            return fate;
        }
        // At the statement's own level.
        size_t lead = statement;
        while (lead < from && IsSpace(code[lead])) ++lead;
        if (code.compare(lead, 6, "return") == 0 && !IsWordChar(code[lead + 6])) return Fate::Returned;
        // An assignment: the last `=` before the value that no comparison or arrow makes.
        for (size_t at = from; at-- > lead;) {
            if (code[at] != '=') continue;
            if (code[at + 1] == '=' || std::string_view("=!<>").find(code[at - 1]) != std::string_view::npos) continue;
            size_t targetEnd = at;
            if (std::string_view("+-*/|&").find(code[targetEnd - 1]) != std::string_view::npos) --targetEnd;
            while (targetEnd > lead && IsSpace(code[targetEnd - 1])) --targetEnd;
            if (code[targetEnd - 1] == ']') {
                const size_t opened = Holder(code, lead, targetEnd - 1);
                if (opened == std::string::npos) return Fate::Play;
                targetEnd = opened;
            }
            size_t target = targetEnd;
            while (target > lead && IsWordChar(code[target - 1])) --target;
            const std::string name = code.substr(target, targetEnd - target);
            if (name.empty()) return Fate::Play;
            std::string before = code.substr(lead, target - lead);
            while (!before.empty() && IsSpace(before.back())) before.pop_back();
            // A member of another object: what reads it there is not followed.
            if (before.ends_with('.') || (before.ends_with("->") && !before.ends_with("this->")))
                return Unfollowed(f, target, "another object's member " + name);
            const bool declared =
                !before.empty() && before.find("->") == std::string::npos &&
                (IsWordChar(before.back()) || before.back() == '>' || before.back() == '&' || before.back() == '*');
            const bool field = !before.empty() && !declared;
            const size_t rest = statementEnd;
            // A name that `f` never declares is a member.
            const bool local = declared || (!field && [&] {
                                   static const std::string kTypeEnds = "&*> \t\n";
                                   const std::string& text = *f.code;
                                   for (size_t at2 = text.find(name, f.begin); at2 != std::string::npos && at2 < from;
                                        at2 = text.find(name, at2 + 1)) {
                                       if (at2 == 0 || IsWordChar(text[at2 - 1])) continue;
                                       if (IsWordChar(text[at2 + name.size()])) continue;
                                       size_t prev = at2;
                                       while (prev > f.begin && IsSpace(text[prev - 1])) --prev;
                                       if (prev < at2 && (IsWordChar(text[prev - 1]) || text[prev - 1] == '>' ||
                                                          text[prev - 1] == '&' || text[prev - 1] == '*'))
                                           return true;
                                   }
                                   for (const std::string& param : f.params)
                                       if (param == name) return true;
                                   return false;
                               }());
            return Variable(f, name, rest, local, depth);
        }
        size_t tail = to;
        while (tail < statementEnd && IsSpace(code[tail])) ++tail;
        if (lead == from && tail == statementEnd) return Fate::Discarded;
        return Unfollowed(f, from, "a statement it cannot read");
    }
};

struct Draw {
    const Function* function = nullptr;
    size_t from = 0, to = 0;
};

std::vector<Call> CallsOf(const Reading& reading, const Function& g, bool members) {
    std::vector<Call> calls;
    for (const auto& [code, in] : reading.files) {
        for (size_t at = code->find(g.name); at != std::string::npos; at = code->find(g.name, at + 1)) {
            const size_t end = at + g.name.size();
            if ((at > 0 && IsWordChar((*code)[at - 1])) || IsWordChar((*code)[end])) continue;
            size_t open = end;
            while (IsSpace((*code)[open])) ++open;
            if ((*code)[open] != '(') continue;
            const Function* f = reading.At(in, at);
            if (!f) continue;
            const Follow::Callee callee = Follow::CalleeAt(*code, f->begin, open);
            if (callee.declaration || (callee.member && !members)) continue;
            const std::vector<const Function*> reached = reading.Called(*f, g.name, callee.owner, callee.member);
            if (std::ranges::find(reached, &g) == reached.end()) continue;
            const size_t close = Closing(*code, open, f->end);
            if (close != std::string::npos) calls.push_back({f, callee.start, open, close});
        }
    }
    return calls;
}

// The calls of play's stream itself.
std::vector<Draw> StreamDraws(const Reading& reading) {
    static const std::regex kDraw(
        R"((?:\bRandom::(?:Range|Value|NewSeed|Generator)|\bRandomU::(?:random|randomInt|randomIntOpen|RandomBool|Shuffle|GetIndexRandomNum|GetIndexByRandomWeightList)|\brandomKey)\s*\()");
    std::vector<Draw> draws;
    for (const auto& [code, in] : reading.files) {
        if (code->find("Random") == std::string::npos && code->find("randomKey") == std::string::npos) continue;
        for (auto match = std::sregex_iterator(code->begin(), code->end(), kDraw); match != std::sregex_iterator();
             ++match) {
            const size_t at = size_t(match->position(0));
            const size_t open = at + size_t(match->length(0)) - 1;
            const Function* f = reading.At(in, at);
            if (!f) continue;
            const size_t close = Closing(*code, open, f->end);
            if (close == std::string::npos) continue;
            // A shuffle by a seed or a generator of its own takes nothing from the stream.
            if (match->str().starts_with("RandomU::Shuffle") &&
                code->substr(open, close - open).find(',') != std::string::npos)
                continue;
            draws.push_back({f, at, close + 1});
        }
    }
    return draws;
}

int LineOf(const std::string& code, size_t at) {
    return 1 + int(std::count(code.begin(), code.begin() + std::ptrdiff_t(at), '\n'));
}

}

std::vector<ContentCheck::LooksDraw> ContentCheck::LooksDraws(const std::map<std::string, std::string>& sources) {
    using namespace looks_draws;
    std::map<std::string, std::string> codes;
    for (const auto& [path, source] : sources) codes[path] = WithoutComments(source, TextsKept::Nothing);
    Reading reading;
    for (const auto& [path, code] : codes) ReadFunctions(path, code, reading.functions);
    for (const Function& f : reading.functions) {
        reading.byName[f.name].push_back(&f);
        if (!f.owner.empty()) reading.byOwner[f.owner].push_back(&f);
        if (reading.files.empty() || reading.files.back().first != f.code) reading.files.push_back({f.code, {}});
        reading.files.back().second.push_back(&f);
    }

    // And the calls of the functions that answer with a draw, until no more are found.
    std::vector<Draw> draws = StreamDraws(reading);
    for (size_t next = 0; next < draws.size(); ++next) {
        const Draw draw = draws[next];
        Follow follow{reading, {}, {}, {}};
        if (follow.Drawn(*draw.function, draw.from, draw.to) != Fate::Returned) continue;
        if (std::ranges::find(reading.drawing, draw.function) != reading.drawing.end()) continue;
        reading.drawing.push_back(draw.function);
        for (const Call& call : CallsOf(reading, *draw.function, false))
            draws.push_back({call.in, call.start, call.close + 1});
    }

    std::vector<LooksDraw> found;
    for (const Draw& draw : draws) {
        Follow follow{reading, {}, {}, {}};
        const Fate fate = follow.Drawn(*draw.function, draw.from, draw.to);
        const Function& f = *draw.function;
        if (fate != Fate::Looks) continue;
        found.push_back({*f.file + ":" + std::to_string(LineOf(*f.code, draw.from)),
                         f.owner.empty() ? f.name : f.owner + "::" + f.name,
                         f.code->substr(draw.from, draw.to - draw.from), follow.what});
    }
    return found;
}

CONTENT_CHECK(LooksDraws) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    std::map<std::string, std::string> sources;
    for (const std::filesystem::path& file : *files)
        sources[file.generic_string()] = Files::Read(file.string()).value_or("");
    for (const ContentCheck::LooksDraw& draw : ContentCheck::LooksDraws(sources))
        Fault("{0}: {1} draws {2} from play's stream only for a look ({3}): draw it from VisualRandom", draw.where,
              draw.function, draw.draw, draw.look);
}
