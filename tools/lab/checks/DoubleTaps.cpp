// One tap runs a handler once. A control's event runs every listener that it holds: the handler its template binds
// (onClick="OnClaim"), each listener that code added, and every other component of its node that hears the press.
// The check reads the templates and the game's sources for each road by which one tap reaches one handler twice: a
// control bound in its template and again in code, a listener that code adds twice to one control (two adds, or a
// click and a press or release of the same node both bound), and a listener added again each time a member that runs
// more than once runs (a refresh, a reopening, a recycled row) without taking the old one off. A member runs again
// when a member that runs again calls it, on the object's class as the code declares it; where the code does not say,
// such a road is named only when every class with a member of that name would add its listener again, and is printed
// as unresolved when only some would.
#include "lab/ContentCheck.h"
#include "lab/checks/CodeScan.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "engine/ui/HandlerName.h"
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string_view>

namespace {

using ContentCheck::MemberBodies;
using ContentCheck::MemberBody;

using CodeScan::IsWordChar;

bool Names(std::string_view text, std::string_view name) {
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || !IsWordChar(text[at - 1])) && (end == text.size() || !IsWordChar(text[end]))) return true;
    }
    return false;
}

// Where the bracket that closes at `close` opened, or npos.
size_t OpeningOf(const std::string& text, size_t close) {
    const char shut = text[close];
    const char open = shut == ')' ? '(' : shut == ']' ? '[' : '<';
    int depth = 0;
    for (size_t at = close + 1; at-- > 0;) {
        if (text[at] == shut) ++depth;
        if (text[at] == open && --depth == 0) return at;
    }
    return std::string::npos;
}

// The expression whose member is reached at `at` (a "->" or a "."), read backwards: "_claimBtn",
// "row->GetComponent<ButtonEx>()".
std::string TargetBefore(const std::string& text, size_t at) {
    size_t from = at;
    while (from > 0) {
        const char c = text[from - 1];
        if (IsWordChar(c) || c == '.' || c == ':') {
            --from;
        } else if (c == '>' && from >= 2 && text[from - 2] == '-') {
            from -= 2;
        } else if (c == ')' || c == ']' || c == '>') {
            const size_t open = OpeningOf(text, from - 1);
            if (open == std::string::npos) break;
            from = open;
        } else if (std::isspace(static_cast<unsigned char>(c)) &&
                   (text.compare(from, 2, "->") == 0 || text[from] == '.')) {
            // A chain broken over lines.
            while (from > 0 && std::isspace(static_cast<unsigned char>(text[from - 1]))) --from;
        } else {
            break;
        }
    }
    std::string target;
    for (size_t i = from; i < at; ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i]))) target += text[i];
    for (const std::string_view noise : {"this->", ".Get()"})
        for (size_t found = target.find(noise); found != std::string::npos; found = target.find(noise))
            target.erase(found, noise.size());
    return target;
}

// How a listener comes to its control.
enum class Joining {
    Adds,     // OnClick, onClick.Add, OnValueChanged: beside those already there
    Replaces, // SetOnClick: in place of those that code added
    Assigns,  // a pointer listener's delegate: in place of that delegate's last
};

struct Listener {
    std::string target; // the control, as the code reaches it
    std::string field;  // the first name of that
    Joining joining = Joining::Adds;
    std::string event;                // "click", "value", or a pointer listener's delegate ("onUp")
    std::string callback;             // the text of what it runs
    const MemberBody* body = nullptr; // the member that adds it
    size_t at = 0;                    // where in that member
};

// The text of the bracketed list that opens at `open`, without its brackets.
std::string Inside(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == '(' || text[at] == '{' || text[at] == '[') ++depth;
        if ((text[at] == ')' || text[at] == '}' || text[at] == ']') && --depth == 0)
            return text.substr(open + 1, at - open - 1);
    }
    return text.substr(open + 1);
}

// The rest of the statement from `at`.
std::string StatementFrom(const std::string& text, size_t at) {
    int depth = 0;
    for (size_t end = at; end < text.size(); ++end) {
        if (text[end] == '(' || text[end] == '{' || text[end] == '[') ++depth;
        if (text[end] == ')' || text[end] == '}' || text[end] == ']') --depth;
        if ((text[end] == ';' && depth <= 0) || depth < 0) return text.substr(at, end - at);
    }
    return text.substr(at);
}

std::string FirstName(const std::string& target) {
    size_t end = 0;
    while (end < target.size() && IsWordChar(target[end])) ++end;
    return target.substr(0, end);
}

// Whether `text` says any of `words`: the regular expressions are slow, and each below names words of its own, so a
// body that says none of them is passed by unread.
bool SaysAny(const std::string& text, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

// Every listener that a member adds to a control.
std::vector<Listener> ListenersIn(const MemberBody& body) {
    std::vector<Listener> found;
    const std::string& text = body.text;
    if (!SaysAny(text, {"nClick", "nValueChanged", "onDown", "onUp", "onLongPress", "clickAni", "addObserver"}))
        return found;
    static const std::regex kCall(
        R"((->|\.)\s*(OnClick|SetOnClick|OnValueChanged|onClick\s*\.\s*Add|onValueChanged\s*\.\s*Add)\s*\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kCall); it != std::sregex_iterator(); ++it) {
        const auto at = size_t(it->position());
        Listener listener;
        listener.target = TargetBefore(text, at);
        const std::string call = (*it)[2].str();
        listener.joining = call == "SetOnClick" ? Joining::Replaces : Joining::Adds;
        listener.event = call.find("alue") != std::string::npos ? "value" : "click";
        listener.callback = Inside(text, at + size_t(it->length()) - 1);
        listener.body = &body;
        listener.at = at;
        found.push_back(std::move(listener));
    }
    // A pointer listener: UIEventListener::Get(node)->onUp = ..., or a name that holds one.
    static const std::regex kDelegate(R"((->|\.)\s*(onClick|onDown|onUp|onLongPress)\s*=[^=])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kDelegate); it != std::sregex_iterator(); ++it) {
        const auto at = size_t(it->position());
        Listener listener;
        listener.target = TargetBefore(text, at);
        static const std::regex kGet(
            R"(^(?:UIEventListener::Get\((.*)\)|(.*)->GetOrAddComponent<UIEventListener>\(\))$)");
        std::smatch of;
        if (std::regex_match(listener.target, of, kGet)) listener.target = of[1].matched ? of[1].str() : of[2].str();
        listener.joining = Joining::Assigns;
        listener.event = (*it)[2].str();
        listener.callback = StatementFrom(text, at + size_t(it->length()) - 1);
        listener.body = &body;
        listener.at = at;
        found.push_back(std::move(listener));
    }
    // A component that makes itself the button's hearer of the raw press, which runs its own pointer members on a tap.
    static const std::regex kHearer(R"((->|\.)\s*clickAni\s*=\s*[^;]*\bthis\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kHearer); it != std::sregex_iterator(); ++it) {
        Listener listener;
        listener.target = TargetBefore(text, size_t(it->position()));
        listener.joining = Joining::Assigns;
        listener.event = "press";
        listener.body = &body;
        listener.at = size_t(it->position());
        found.push_back(std::move(listener));
    }
    for (Listener& listener : found) listener.field = FirstName(listener.target);
    // A listener of the game's bus, which runs it once for each time it was added: its key stands for the control.
    static const std::regex kObserver(R"((?:^|[^\w:])(?:ObserverMgr::)?addObserver\s*\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kObserver); it != std::sregex_iterator(); ++it) {
        const size_t open = size_t(it->position() + it->length()) - 1;
        const std::string arguments = Inside(text, open);
        size_t comma = 0;
        for (int depth = 0; comma < arguments.size() && !(arguments[comma] == ',' && depth == 0); ++comma) {
            if (std::string_view("({[").find(arguments[comma]) != std::string_view::npos) ++depth;
            if (std::string_view(")}]").find(arguments[comma]) != std::string_view::npos) --depth;
        }
        Listener listener;
        for (const char c : arguments.substr(0, comma))
            if (!std::isspace(static_cast<unsigned char>(c))) listener.target += c;
        listener.field = listener.target;
        listener.event = "observer";
        listener.callback = comma < arguments.size() ? arguments.substr(comma + 1) : "";
        listener.body = &body;
        listener.at = open;
        found.push_back(std::move(listener));
    }
    return found;
}

// The members of the class that a callback runs: those it points to, and those a lambda of it calls.
std::set<std::string> RunBy(const std::string& callback, const std::set<std::string>& members) {
    std::set<std::string> run;
    static const std::regex kPointed(R"(&\w+::(\w+))");
    for (auto it = std::sregex_iterator(callback.begin(), callback.end(), kPointed); it != std::sregex_iterator(); ++it)
        run.insert((*it)[1].str());
    static const std::regex kCalled(R"((?:^|[^\w.>:])(\w+)\s*\()");
    for (auto it = std::sregex_iterator(callback.begin(), callback.end(), kCalled); it != std::sregex_iterator(); ++it)
        if (members.contains((*it)[1].str())) run.insert((*it)[1].str());
    return run;
}

// Whether a tap runs both: two listeners added side by side, or two that different events of one press run.
bool BothRun(const Listener& a, const Listener& b) {
    const bool pointer = a.joining == Joining::Assigns || b.joining == Joining::Assigns;
    if (pointer) {
        if (a.joining == b.joining) return a.event != b.event && a.event != "onLongPress" && b.event != "onLongPress";
        const Listener& assigned = a.joining == Joining::Assigns ? a : b;
        const Listener& other = a.joining == Joining::Assigns ? b : a;
        return other.event == "click" && assigned.event != "onLongPress";
    }
    if (a.event != b.event) return false;
    if (a.joining == Joining::Adds && b.joining == Joining::Adds) return true;
    // A replacement clears what came before it, but not what is added after it in the same member.
    if (a.body != b.body) return false;
    return (a.at < b.at ? b : a).joining == Joining::Adds;
}

// Whether what stands at `at` lies in a block or a statement that a member's first run alone enters:
// if (!std::exchange(done, true)) { ... }, or the one statement after it.
bool OnlyOnce(const std::string& text, size_t at) {
    static const std::regex kFirstStatement(R"(if\s*\(\s*!\s*std::exchange\s*\(\s*\w+\s*,\s*true\s*\)\s*\)\s*)");
    for (auto it = std::sregex_iterator(text.begin(), text.begin() + long(at), kFirstStatement);
         it != std::sregex_iterator(); ++it) {
        const size_t from = size_t(it->position() + it->length());
        if (from < text.size() && text[from] != '{' && from + StatementFrom(text, from).size() >= at) return true;
    }
    std::vector<size_t> open;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '{') open.push_back(i);
        if (text[i] == '}' && !open.empty()) open.pop_back();
    }
    static const std::regex kFirst(R"(if\s*\(\s*!\s*std::exchange\s*\(\s*\w+\s*,\s*true\s*\)\s*\)\s*$)");
    return std::ranges::any_of(open, [&](size_t brace) {
        const size_t from = brace > 120 ? brace - 120 : 0;
        return std::regex_search(text.begin() + long(from), text.begin() + long(brace), kFirst);
    });
}

// Whether the member returns before `at` once it has run: if (done) return; ... done = true, or
// if (std::exchange(bound, true)) return.
bool Guarded(const std::string& text, size_t at) {
    const std::string before = text.substr(0, at);
    static const std::regex kExchange(R"(if\s*\([^;{}]*std::exchange\s*\(\s*\w+\s*,\s*true\s*\)[^;{}]*\)\s*return\b)");
    if (std::regex_search(before, kExchange)) return true;
    static const std::regex kFlag(R"(if\s*\(\s*(\w+)\s*\)\s*return\b)");
    for (auto it = std::sregex_iterator(before.begin(), before.end(), kFlag); it != std::sregex_iterator(); ++it)
        if (std::regex_search(text, std::regex("\\b" + (*it)[1].str() + R"(\s*=\s*true\b)"))) return true;
    return false;
}

// The spans of the lambdas' bodies in `text`, which may run at any time and more than once.
std::vector<std::pair<size_t, size_t>> LambdaSpans(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> spans;
    static const std::regex kLambda(R"(\]\s*(\([^()]*\))?\s*(mutable\s*)?(->\s*[\w:<>]+\s*)?$)");
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const size_t from = at > 200 ? at - 200 : 0;
        if (std::regex_search(text.begin() + long(from), text.begin() + long(at), kLambda))
            spans.emplace_back(at, ContentCheck::BlockEnd(text, at));
    }
    return spans;
}

bool InSpans(const std::vector<std::pair<size_t, size_t>>& spans, size_t at) {
    return std::ranges::any_of(spans, [&](const auto& span) { return span.first < at && at < span.second; });
}

// Whether a field's value is the control or its node, or a list that holds one of them.
bool Holds(const ValueType& type, void* value, const Object* control, const Object* node) {
    for (size_t i = 0; i < type.Size(value); ++i)
        if (Holds(*type.Element(), type.At(value, i), control, node)) return true;
    const Object* held = type.GetObject(value);
    return held && (held == control || held == node);
}

// The words that stand just before `name` where the text declares it ("Row" of "Ref<Row> row", "const Row& row").
std::set<std::string> TypesBefore(const std::string& text, const std::string& name) {
    std::set<std::string> types;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at > 0 && IsWordChar(text[at - 1])) || (end < text.size() && IsWordChar(text[end]))) continue;
        size_t before = at;
        while (before > 0 && std::string_view(" \t\n&*>").find(text[before - 1]) != std::string_view::npos) --before;
        size_t word = before;
        while (word > 0 && IsWordChar(text[word - 1])) --word;
        static const std::set<std::string> kNoType{"return",   "else",   "case", "co_return",
                                                   "co_await", "delete", "throw"};
        if (word < before && !kNoType.contains(text.substr(word, before - word)))
            types.insert(text.substr(word, before - word));
    }
    return types;
}

// What the sources tell of the class of an object that code reaches: each class's bases and its own body, read through
// the checks' reading of the sources.
class Classes {
public:
    // `code` holds the sources as read without comments, for the other names they give their classes.
    Classes(const MemberBodies& all, const std::vector<std::string>& code) : all(all) {
        for (const std::string& file : code)
            for (size_t at = file.find("using "); at != std::string::npos; at = file.find("using ", at + 1)) {
                if (at > 0 && IsWordChar(file[at - 1])) continue;
                size_t name = at + 6;
                while (name < file.size() && std::isspace(static_cast<unsigned char>(file[name]))) ++name;
                size_t end = name;
                while (end < file.size() && IsWordChar(file[end])) ++end;
                size_t sign = end;
                while (sign < file.size() && std::isspace(static_cast<unsigned char>(file[sign]))) ++sign;
                if (end == name || sign >= file.size() || file[sign] != '=') continue;
                const size_t stop = file.find(';', sign);
                if (const std::string named = FirstClassIn(file.substr(sign + 1, stop - sign - 1)); IsClass(named))
                    aliases[file.substr(name, end - name)] = named;
            }
        for (const auto& [owner, bodies] : all)
            for (const MemberBody& body : bodies) {
                if (!body.method.empty()) {
                    defining[body.method].insert(owner);
                    continue;
                }
                declared[owner] += body.text;
                for (const std::string& base : BasesIn(body.head)) {
                    bases[owner].insert(base);
                    derived[base].insert(owner);
                }
            }
    }

    bool IsClass(const std::string& name) const { return all.contains(name); }
    const std::set<std::string>* Defining(const std::string& name) const {
        const auto found = defining.find(name);
        return found == defining.end() ? nullptr : &found->second;
    }

    // The classes whose member `name` a call on an object declared as one of `types` may run: the nearest of each
    // type and its bases that defines it, and, called through the object, every class made from the type that
    // defines its own.
    std::set<std::string> Candidates(const std::set<std::string>& types, const std::string& name,
                                     bool overridden = true) const {
        std::set<std::string> found;
        const std::set<std::string>* those = Defining(name);
        if (!those) return found;
        for (const std::string& type : types) {
            for (std::set<std::string> level{type}, seen; !level.empty();) {
                std::set<std::string> next;
                for (const std::string& each : level)
                    if (those->contains(each))
                        found.insert(each);
                    else if (seen.insert(each).second && bases.contains(each))
                        next.insert(bases.at(each).begin(), bases.at(each).end());
                if (std::ranges::any_of(level, [&](const std::string& each) { return those->contains(each); })) break;
                level = std::move(next);
            }
            for (std::vector<std::string> down{type}; overridden && !down.empty();) {
                const std::string each = down.back();
                down.pop_back();
                if (derived.contains(each))
                    for (const std::string& made : derived.at(each))
                        if (made != type && !found.contains(made) && std::ranges::find(down, made) == down.end()) {
                            if (those->contains(made)) found.insert(made);
                            down.push_back(made);
                        }
            }
        }
        return found;
    }

    // The classes made from `owner` whose own `name` overrides the one an object of theirs runs where the owner's
    // code calls it on itself: declared `override` or `final`.
    std::set<std::string> Overriders(const std::string& owner, const std::string& name) const {
        std::set<std::string> found;
        const std::set<std::string>* those = Defining(name);
        if (!those) return found;
        std::set<std::string> seen{owner};
        for (std::vector<std::string> down{owner}; !down.empty();) {
            const std::string each = down.back();
            down.pop_back();
            if (!derived.contains(each)) continue;
            for (const std::string& made : derived.at(each)) {
                if (!seen.insert(made).second) continue;
                down.push_back(made);
                if (!those->contains(made) || !declared.contains(made)) continue;
                const std::string& text = declared.at(made);
                for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                    const size_t end = at + name.size();
                    if ((at > 0 && IsWordChar(text[at - 1])) || end >= text.size() || text[end] != '(') continue;
                    const size_t stop = text.find_first_of(";{", end);
                    const std::string tail = text.substr(end, stop - end);
                    if (Names(tail, "override") || Names(tail, "final")) found.insert(made);
                }
            }
        }
        return found;
    }

    // The classes that the expression `expr` (without blanks) is declared as, read in `body` of `owner` before `at`;
    // empty where the code does not say.
    std::set<std::string> TypeOf(const std::string& owner, const MemberBody& body, size_t at,
                                 const std::string& expr) const {
        return TypeOf(owner, body, at, expr, 0);
    }

private:
    const MemberBodies& all;
    std::map<std::string, std::set<std::string>> defining; // the classes that define a member of each name
    std::map<std::string, std::string> declared;           // each class's own body
    std::map<std::string, std::set<std::string>> bases, derived;
    std::map<std::string, std::string> aliases; // using RowPtr = std::shared_ptr<Row>;

    // "public Base, protected Mixin<T>" of "class Row final : public Base, protected Mixin<T> ".
    static std::vector<std::string> BasesIn(const std::string& head) {
        std::vector<std::string> found;
        size_t colon = 0;
        for (size_t at = 0; at + 1 < head.size(); ++at)
            if (head[at] == ':' && head[at + 1] != ':' && (at == 0 || head[at - 1] != ':')) {
                colon = at + 1;
                break;
            }
        if (colon == 0) return found;
        int depth = 0;
        std::string word;
        bool done = false;
        for (size_t at = colon; at <= head.size(); ++at) {
            const char c = at < head.size() ? head[at] : ',';
            if (c == '<') ++depth;
            if (c == '>') --depth;
            if (depth > 0) continue;
            if (c == ',') {
                if (!word.empty()) found.push_back(word);
                word.clear();
                done = false;
            } else if (IsWordChar(c) && !done) {
                size_t end = at;
                while (end < head.size() && (IsWordChar(head[end]) || head[end] == ':')) ++end;
                const std::string name = head.substr(at, end - at);
                at = end - 1;
                if (name == "public" || name == "protected" || name == "private" || name == "virtual") continue;
                word = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
                done = true;
            }
        }
        return found;
    }

    // The class named by a template's argument ("BalloonRaceInfoNode" of "constRef<BalloonRaceInfoNode>*").
    static std::string ArgumentClass(std::string argument) {
        for (bool stripped = true; stripped;) {
            stripped = false;
            for (const std::string_view wrap : {"const", "Ref<", "WeakRef<", "std::shared_ptr<", "shared_ptr<"})
                if (argument.starts_with(wrap)) {
                    argument = argument.substr(wrap.size());
                    stripped = true;
                }
        }
        size_t end = 0;
        while (end < argument.size() && (IsWordChar(argument[end]) || argument[end] == ':')) ++end;
        argument.resize(end);
        return argument.substr(argument.rfind(':') == std::string::npos ? 0 : argument.rfind(':') + 1);
    }

    // The class that a cast, a component's getter or a maker names in its argument: "Row" of
    // "GetComponent<Row>()", of "static_cast<Row*>(made)" or of "MakeRef<Row>()"; else empty.
    static std::string GiverOf(const std::string& link) {
        static const std::set<std::string> kGivers = [] {
            std::set<std::string> names;
            std::istringstream words("GetComponent GetComponentInChildren GetComponentInParent GetComponentsInChildren "
                                     "GetOrAddComponent AddComponent As static_cast dynamic_cast reinterpret_cast "
                                     "const_cast dynamic_pointer_cast static_pointer_cast make_shared make_unique "
                                     "MakeRef Make Ref WeakRef GetAlert LoadAsset Cast");
            for (std::string word; words >> word;) names.insert(word);
            return names;
        }();
        const size_t open = link.find('<');
        if (open == std::string::npos || link.find('(') < open) return {};
        std::string name = link.substr(0, open);
        name = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
        if (!kGivers.contains(name)) return {};
        int angle = 0;
        size_t shut = open;
        for (; shut < link.size(); ++shut) {
            if (link[shut] == '<') ++angle;
            if (link[shut] == '>' && --angle == 0) break;
        }
        return ArgumentClass(link.substr(open + 1, shut - open - 1));
    }

    // A word that a declaration gives as its type: a class of the game's, or one named as classes are, or `auto`.
    // A lower-case word before a name is read as no type: "a && b" declares nothing.
    // A single capital is a template's parameter, which says nothing.
    static bool TypeLike(const std::string& word) {
        return word.size() > 1 && (std::isupper(static_cast<unsigned char>(word[0])) || word == "auto");
    }

    // The first class that a template's arguments name, through the holders and lists around it: "Box" of
    // "std::array<Ref<Box>, 3>".
    std::string FirstClassIn(const std::string& arguments) const {
        static const std::set<std::string> kAround{"Ref",   "WeakRef", "shared_ptr",      "unique_ptr", "vector",
                                                   "array", "span",    "optional",        "set",        "list",
                                                   "deque", "pair",    "initializer_list"};
        for (size_t at = 0; at < arguments.size(); ++at) {
            if (!IsWordChar(arguments[at]) || (at > 0 && IsWordChar(arguments[at - 1]))) continue;
            size_t end = at;
            while (end < arguments.size() && IsWordChar(arguments[end])) ++end;
            const std::string word = arguments.substr(at, end - at);
            if (end + 1 < arguments.size() && arguments.compare(end, 2, "::") == 0) continue; // a scope
            if (!kAround.contains(word) && (TypeLike(word) || IsClass(word))) return word;
        }
        return {};
    }

    std::set<std::string> Declared(const std::string& text, const std::string& name) const {
        std::set<std::string> types;
        for (const std::string& type : TypesBefore(text, name))
            if ((TypeLike(type) || IsClass(type)) && type != "Ref" && type != "WeakRef") types.insert(type);
        // A template's: std::array<Ref<Box>, 3> boxes.
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const size_t end = at + name.size();
            if ((at > 0 && IsWordChar(text[at - 1])) || (end < text.size() && IsWordChar(text[end]))) continue;
            size_t before = at;
            while (before > 0 && std::string_view(" \t\n&*").find(text[before - 1]) != std::string_view::npos) --before;
            if (before == 0 || text[before - 1] != '>' || (before >= 2 && text[before - 2] == '-')) continue;
            const size_t open = OpeningOf(text, before - 1);
            if (open == std::string::npos || open == 0 || !IsWordChar(text[open - 1])) continue;
            const std::string type = FirstClassIn(text.substr(open + 1, before - 2 - open));
            if (!type.empty()) types.insert(type);
        }
        // One of several that a declaration names: "Ref<UserAvatar> blue, red;".
        static const std::regex kList(R"(^\s*([\w:<>]+[\s*&]+)(\w+)\s*(,\s*[*&]?\w+\s*)*,\s*[*&]?$)");
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const size_t end = at + name.size();
            if ((at > 0 && IsWordChar(text[at - 1])) || (end < text.size() && IsWordChar(text[end]))) continue;
            size_t comma = at;
            while (comma > 0 && std::string_view(" \t\n&*").find(text[comma - 1]) != std::string_view::npos) --comma;
            if (comma == 0 || text[comma - 1] != ',') continue;
            size_t start = at;
            while (start > 0 && std::string_view(";{}()").find(text[start - 1]) == std::string_view::npos) --start;
            std::smatch list;
            std::string statement = text.substr(start, at - start);
            static const std::regex kLabel(R"(^\s*(public|protected|private)\s*:(?!:))");
            if (statement.find(':') != std::string::npos) statement = std::regex_replace(statement, kLabel, "");
            if (statement.find(',') == std::string::npos || !std::regex_match(statement, list, kList)) continue;
            for (const std::string& type : TypesBefore(list[1].str() + list[2].str(), list[2].str()))
                if (TypeLike(type) || IsClass(type)) types.insert(type);
        }
        std::set<std::string> named;
        for (const std::string& type : types) named.insert(aliases.contains(type) ? aliases.at(type) : type);
        return named;
    }

    // What a class and its bases declare.
    std::string DeclaredWithBases(const std::string& owner) const {
        std::string text;
        std::set<std::string> seen;
        for (std::vector<std::string> up{owner}; !up.empty();) {
            const std::string each = up.back();
            up.pop_back();
            if (!seen.insert(each).second) continue;
            if (declared.contains(each)) text += declared.at(each);
            if (bases.contains(each)) up.insert(up.end(), bases.at(each).begin(), bases.at(each).end());
        }
        return text;
    }

    // The type a member of `owner` (or of its bases) gives back, or a field of it holds.
    std::set<std::string> MemberType(const std::string& owner, const std::string& name, bool call) const {
        std::set<std::string> types = Declared(DeclaredWithBases(owner), name);
        if (call && all.contains(owner))
            for (const MemberBody& body : all.at(owner))
                if (body.method == name) types.merge(Declared(body.head, owner + "::" + name));
        types.erase("auto");
        return types;
    }

    // The classes `expr` is declared as; `depth` bounds the reading of `auto` through what it is made from.
    std::set<std::string> TypeOf(const std::string& owner, const MemberBody& body, size_t at, const std::string& expr,
                                 int depth) const {
        // Split at each "->" and "." outside brackets: "UIMgr::Instance()", "GetAlert<Row>(kKey)".
        std::vector<std::string> links;
        int nest = 0;
        size_t from = 0;
        for (size_t i = 0; i < expr.size(); ++i) {
            const char c = expr[i];
            if (c == '(' || c == '[' || c == '{' || (c == '<' && i > 0 && IsWordChar(expr[i - 1]))) ++nest;
            if (c == ')' || c == ']' || c == '}' || (c == '>' && expr[i - 1] != '-' && nest > 0)) --nest;
            if (nest != 0) continue;
            const bool arrow = expr.compare(i, 2, "->") == 0;
            if (arrow || c == '.') {
                links.push_back(expr.substr(from, i - from));
                from = i + (arrow ? 2 : 1);
                if (arrow) ++i;
            }
        }
        links.push_back(expr.substr(from));
        std::set<std::string> types;
        // What comes before a cast or a component's getter does not matter: node->GetComponent<Row>().
        size_t first = 0;
        for (size_t i = links.size(); i-- > 1 && first == 0;)
            if (!GiverOf(links[i]).empty()) first = i;
        for (size_t i = first; i < links.size(); ++i) {
            const std::string& link = links[i];
            if (link.empty()) return {};
            if (link.front() == '(') {
                if (i > 0) return {};
                types = TypeOf(owner, body, at, Inside(link, 0), depth + 1);
                if (types.empty()) return {};
                continue;
            }
            size_t end = 0;
            while (end < link.size() && (IsWordChar(link[end]) || link[end] == ':')) ++end;
            const std::string qualified = link.substr(0, end);
            const size_t last = qualified.rfind("::");
            const std::string name = last == std::string::npos ? qualified : qualified.substr(last + 2);
            const std::string scope = last == std::string::npos ? "" : qualified.substr(0, last);
            const std::string qualifier =
                scope.substr(scope.rfind(':') == std::string::npos ? 0 : scope.rfind(':') + 1);
            if (end < link.size() && link[end] == '<') {
                // Past a template's arguments.
                for (int angle = 0; end < link.size(); ++end) {
                    if (link[end] == '<') ++angle;
                    if (link[end] == '>' && --angle == 0) break;
                }
                ++end;
            }
            const bool call = end < link.size() && link[end] == '(';
            if (const std::string given = GiverOf(link); !given.empty()) {
                types = {given};
                continue;
            }
            static const std::set<std::string> kElement{"at", "front", "back", "get", "lock", "value"};
            if (i > 0 && call && kElement.contains(name)) continue; // a list's is read as its element's type
            if (i > 0) {
                // A member of what came before.
                std::set<std::string> next;
                for (const std::string& type : types) next.merge(MemberType(type, name, call));
                if (next.empty()) return {};
                types = std::move(next);
                continue;
            }
            if (!scope.empty()) {
                // Widget::Instance(), Row::Create(...), or a class's static field.
                if (!IsClass(qualifier)) return {};
                types = MemberType(qualifier, name, call);
                static const std::set<std::string> kMakers{"Instance", "GetInstance", "Create", "Make", "New", "Get"};
                if (types.empty() && call && kMakers.contains(name)) types = {qualifier};
                if (types.empty()) return {};
                continue;
            }
            if (call) {
                // One of the owner's own members, or a class made on the spot.
                types = IsClass(name) ? std::set<std::string>{name} : MemberType(owner, name, true);
                if (types.empty()) return {};
                continue;
            }
            // A name: a local or a parameter declared before the call, else a field of the owner or its bases.
            const std::string before = body.head + "\n" + body.text.substr(0, at);
            types = Declared(before, name);
            if (types.empty()) types = MemberType(owner, name, false);
            if ((types.erase("auto") > 0 || types.empty()) && depth < 4) {
                // What it was made from: auto row = Row::Create(...), each of a list: for (auto& row : rows), or a
                // lambda's capture: [tab = Ref<CardAlert>(this)].
                for (size_t found = before.find(name); found != std::string::npos;
                     found = before.find(name, found + 1)) {
                    size_t after = found + name.size();
                    if ((found > 0 && IsWordChar(before[found - 1])) ||
                        (after < before.size() && IsWordChar(before[after])))
                        continue;
                    while (after < before.size() && std::isspace(static_cast<unsigned char>(before[after]))) ++after;
                    if (after + 1 >= before.size()) continue;
                    const char sign = before[after];
                    if (!(sign == '=' && before[after + 1] != '=') && !(sign == ':' && before[after + 1] != ':') &&
                        sign != '{')
                        continue;
                    size_t lead = found;
                    while (lead > 0 && std::string_view(" \t\n&*").find(before[lead - 1]) != std::string_view::npos)
                        --lead;
                    const auto says = [&](std::string_view word) {
                        return lead >= word.size() && before.compare(lead - word.size(), word.size(), word) == 0 &&
                               (lead == word.size() || !IsWordChar(before[lead - word.size() - 1]));
                    };
                    const bool capture =
                        sign == '=' && lead > 0 && (before[lead - 1] == '[' || before[lead - 1] == ',');
                    if (!says("auto") && !capture && !(sign == '{' && (says("array") || says("vector")))) continue;
                    std::string from;
                    int inner = 0;
                    for (const char c : StatementFrom(before, after + 1)) {
                        if (c == '(' || c == '[' || c == '{') ++inner;
                        if (c == ')' || c == ']' || c == '}') --inner;
                        if (inner < 0 || (inner == 0 && c == ',')) break;
                        if (!std::isspace(static_cast<unsigned char>(c))) from += c;
                    }
                    types.merge(TypeOf(owner, body, at, from, depth + 1));
                }
            }
            if (types.empty()) return {};
        }
        return types;
    }
};

// A call of a member whose object may be of several classes, made where it runs again: who makes it, how it reaches
// the object, and the classes whose member it may run.
struct OpenCall {
    std::string caller; // "Window::Refresh"
    std::string call;   // "row->Init"
    std::string name;
    std::set<std::string> classes;
};

// The members that may run more than once in an object's life, by class: each time it is enabled or updated, each
// time something it handed as a callback calls back (a listener, an observer, a timer), what a lambda calls, and what
// such members call, of its own or of another object.
struct Repeats {
    // Those that surely run again: reached through calls whose object's class the code tells.
    std::set<std::pair<std::string, std::string>> again;
    // Such calls whose object may be of several classes: the code does not tell its class, or the class it tells has
    // several of that member (its own and those of the classes made from it).
    std::vector<OpenCall> open;
    // What each member's calls run, where the code tells the object's class: against the direction of the call.
    std::map<std::pair<std::string, std::string>, std::set<std::pair<std::string, std::string>>> calledBy;
};

Repeats RunAgain(const MemberBodies& all, const std::vector<std::string>& code) {
    // What the engine runs once as an object is made and starts, whoever else names it.
    static const std::set<std::string> kOnce{"OnCreate", "OnStart", "Awake", "OnAwake", "Start"};
    const auto runsAgain = [](const std::string& owner, const std::string& method) {
        return !kOnce.contains(method) && method != owner;
    };
    Repeats repeats;
    const auto emplace = [&](const std::string& owner, const std::string& method) {
        return runsAgain(owner, method) && repeats.again.insert({owner, method}).second;
    };
    const Classes classes(all, code);
    for (const auto& [owner, bodies] : all)
        for (const MemberBody& body : bodies) {
            static const std::set<std::string> kEach{"OnEnable", "Update", "LateUpdate", "FixedUpdate"};
            if (kEach.contains(body.method)) emplace(owner, body.method);
            static const std::regex kHanded(R"(&(\w+)::(\w+))");
            for (auto it = std::sregex_iterator(body.text.begin(), body.text.end(), kHanded);
                 it != std::sregex_iterator(); ++it)
                emplace((*it)[1].str(), (*it)[2].str());
        }
    // Each member's calls, read once: the name, whether from inside a lambda, and whose member it may be.
    struct Call {
        std::string name;
        std::string call;
        bool inLambda = false;
        std::set<std::string> classes;
        bool each = false; // every one of the classes runs it, each in objects of its own
    };
    std::vector<std::tuple<std::string, std::string, std::vector<Call>>> calls;
    for (const auto& [owner, bodies] : all) {
        for (const MemberBody& body : bodies) {
            if (body.method.empty()) continue;
            std::vector<Call> made;
            const auto lambdas = LambdaSpans(body.text);
            const std::string& text = body.text;
            for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
                // The name before the bracket, and how the call reaches its object.
                size_t end = open;
                while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
                size_t start = end;
                while (start > 0 && IsWordChar(text[start - 1])) --start;
                if (start == end) continue;
                const std::string name = text.substr(start, end - start);
                const std::set<std::string>* defining = classes.Defining(name);
                if (!defining) continue;
                size_t joint = start;
                while (joint > 0 && std::isspace(static_cast<unsigned char>(text[joint - 1]))) --joint;
                const bool arrow = joint >= 2 && text.compare(joint - 2, 2, "->") == 0;
                const bool dot = joint >= 1 && text[joint - 1] == '.';
                const bool scoped = joint >= 2 && text.compare(joint - 2, 2, "::") == 0;
                Call call{name, name, InSpans(lambdas, open), {}};
                if (arrow || dot) {
                    // The object's class, where the code tells it; else any class that defines the member.
                    const std::string target = TargetBefore(text, joint - (arrow ? 2 : 1));
                    call.call = target + (arrow ? "->" : ".") + name;
                    const std::set<std::string> types = classes.TypeOf(owner, body, joint, target);
                    call.classes = types.empty() ? *defining : classes.Candidates(types, name);
                } else if (scoped) {
                    // Base::Setup(), Manager::Init(): that class's, or its nearest base's.
                    size_t first = joint - 2;
                    while (first > 0 && IsWordChar(text[first - 1])) --first;
                    const std::string scope = text.substr(first, joint - 2 - first);
                    call.call = scope + "::" + name;
                    if (classes.IsClass(scope)) call.classes = classes.Candidates({scope}, name, false);
                } else {
                    // On itself: its own or its nearest base's, and, in an object of a class made from it, that
                    // class's override; each runs again for objects of its class.
                    call.classes = classes.Candidates({owner}, name, false);
                    call.classes.merge(classes.Overriders(owner, name));
                    call.each = true;
                }
                made.push_back(std::move(call));
            }
            calls.emplace_back(owner, body.method, std::move(made));
        }
    }
    for (const auto& [owner, method, made] : calls)
        for (const Call& call : made)
            if (call.classes.size() == 1 || call.each)
                for (const std::string& c : call.classes) repeats.calledBy[{c, call.name}].insert({owner, method});
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [owner, method, made] : calls) {
            const bool again = repeats.again.contains({owner, method});
            for (const Call& call : made)
                if ((again || call.inLambda) && (call.classes.size() == 1 || call.each))
                    for (const std::string& c : call.classes) grew = emplace(c, call.name) || grew;
        }
    }
    for (const auto& [owner, method, made] : calls) {
        const bool again = repeats.again.contains({owner, method});
        for (const Call& call : made)
            if ((again || call.inLambda) && call.classes.size() > 1 && !call.each && !kOnce.contains(call.name))
                repeats.open.push_back({owner + "::" + method, call.call, call.name, call.classes});
    }
    return repeats;
}

struct ClassCode {
    std::vector<Listener> listeners;
    std::set<std::string> members;
    std::string press; // what its own pointer members run, as a component that hears presses
};

}

std::vector<ContentCheck::DoubleRun> ContentCheck::DoubleRuns(const std::vector<std::string>& sources,
                                                              const std::vector<TemplateBinding>& bound) {
    MemberBodies all;
    std::vector<std::string> code;
    for (const std::string& source : sources) {
        code.push_back(WithoutComments(source, TextsKept::WithoutBlockMarks));
        AddMemberBodies(code.back(), all);
    }
    std::map<std::string, ClassCode> classes;
    for (const auto& [owner, bodies] : all) {
        ClassCode& read = classes[owner];
        for (const MemberBody& body : bodies) {
            if (!body.method.empty()) read.members.insert(body.method);
            if (body.method == "OnPointerDown" || body.method == "OnPointerUp" || body.method == "OnPointerClick")
                read.press += body.text;
            for (Listener& listener : ListenersIn(body)) read.listeners.push_back(std::move(listener));
        }
        for (Listener& listener : read.listeners)
            if (listener.event == "press") listener.callback = read.press;
    }
    const Repeats repeats = RunAgain(all, code);
    const auto& again = repeats.again;
    // The listeners that would be added again if their member ran again, by member, and where they are named.
    std::map<std::pair<std::string, std::string>, std::vector<DoubleRun>> wouldDouble;
    std::vector<DoubleRun> found;
    std::set<std::string> named;
    const auto report = [&](DoubleRun run) {
        if (named.insert(run.control + " " + run.handler + " " + run.road).second) found.push_back(std::move(run));
    };

    // Bound in the template and again in code.
    std::map<std::pair<size_t, std::string>, int> onNode;
    for (const TemplateBinding& binding : bound) {
        if (++onNode[{binding.nodeKey, binding.handler}] == 2)
            report({binding.node, binding.handler, "bound twice on its node by the template"});
        for (const std::string& hearer : binding.hearers)
            if (classes.contains(hearer) && Names(classes.at(hearer).press, binding.handler))
                report({binding.node, binding.handler,
                        "bound in its template, and its node's " + hearer + " runs it on the press too"});
        for (const auto& [owner, field] : binding.holders) {
            if (!classes.contains(owner)) continue;
            for (const Listener& listener : classes.at(owner).listeners) {
                if (listener.field != field || listener.event == "onLongPress" || listener.event == "observer")
                    continue;
                if (!Names(listener.callback, binding.handler)) {
                    const bool runsSomething = std::ranges::any_of(
                        listener.callback, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
                    if (listener.event == "click" && listener.joining != Joining::Assigns && runsSomething)
                        report({owner + "." + field, binding.handler,
                                "bound in its template, and " + owner + "::" + listener.body->method +
                                    " adds another listener to it",
                                false, true});
                    continue;
                }
                report({owner + "." + field, binding.handler,
                        listener.event == "press"
                            ? "bound in its template, and " + owner + " hears its press and runs it too"
                            : "bound in its template and again by " + owner + "::" + listener.body->method});
            }
        }
        // Another class that reaches the control through the holder, as a window does a row's button:
        // row->claimBtn->OnClick(...), where the member or its class declares row as one of the holder's class.
        for (const auto& [reader, read] : classes)
            for (const Listener& listener : read.listeners) {
                if (listener.event == "onLongPress" || listener.event == "observer") continue;
                // The name after the last "->" or ".": the control's field in its holder.
                size_t start = listener.target.size();
                while (start > 0 && (std::isalnum(static_cast<unsigned char>(listener.target[start - 1])) ||
                                     listener.target[start - 1] == '_'))
                    --start;
                if (start == 0 || start == listener.target.size() || listener.target[start - 1] == ':') continue;
                const std::string last = listener.target.substr(start);
                if (!Names(listener.callback, binding.handler)) continue;
                std::set<std::string> receivers = TypesBefore(listener.body->text, listener.field);
                for (const MemberBody& body : all.at(reader))
                    if (body.method.empty()) receivers.merge(TypesBefore(body.text, listener.field));
                for (const auto& [owner, field] : binding.holders)
                    if (owner != reader && field == last && receivers.contains(owner))
                        report({reader + "." + listener.target, binding.handler,
                                "bound in its template as " + owner + "." + field + ", and again by " + reader +
                                    "::" + listener.body->method});
            }
    }

    // Twice in code, and again at each run of a member that runs more than once.
    for (const auto& [owner, read] : classes) {
        const std::vector<MemberBody>& bodies = all.at(owner);
        const std::string declared = [&] {
            std::string own;
            for (const MemberBody& body : bodies)
                if (body.method.empty()) own += body.text;
            return own;
        }();
        const auto isMember = [&](const std::string& name) { return Names(declared, name); };
        for (size_t i = 0; i < read.listeners.size(); ++i) {
            const Listener& a = read.listeners[i];
            const std::set<std::string> runA = RunBy(a.callback, read.members);
            for (size_t j = i + 1; j < read.listeners.size(); ++j) {
                const Listener& b = read.listeners[j];
                if (a.target != b.target || !BothRun(a, b)) continue;
                // A name of a member's own stands for different controls in different members.
                if (a.body != b.body && !isMember(a.field)) continue;
                for (const std::string& handler : RunBy(b.callback, read.members))
                    if (runA.contains(handler))
                        report({owner + "." + a.target, handler,
                                "bound twice in code, by " + owner + "::" + a.body->method + " and " + owner +
                                    "::" + b.body->method});
            }
            const bool observer = a.event == "observer";
            if (a.joining != Joining::Adds || !(observer || isMember(a.field))) continue;
            const MemberBody* body = a.body;
            // A control that the member makes or finds afresh, as a name of its own.
            if (!observer && !TypesBefore(body->text.substr(0, a.at), a.field).empty()) continue;
            if (OnlyOnce(body->text, a.at) || Guarded(body->text, a.at)) continue;
            // Taken off or cleared before it is added again: earlier in the same member, or as the object is
            // disabled when it is added as it is enabled.
            const std::string event = a.event == "value" ? "onValueChanged" : "onClick";
            const bool takenOff = std::ranges::any_of(bodies, [&](const MemberBody& body) {
                const bool pairs = &body == a.body || (a.body->method == "OnEnable" && body.method == "OnDisable");
                if (!pairs) return false;
                std::string text = &body == a.body ? body.text.substr(0, a.at) : body.text;
                // With what the members that it calls do.
                const std::string own = text;
                for (const MemberBody& called : bodies)
                    if (!called.method.empty() && &called != &body && own.find(called.method) != std::string::npos &&
                        std::regex_search(own, std::regex("(^|[^\\w.>:])" + called.method + R"(\s*\()")))
                        text += called.text;
                if (observer) {
                    std::string bare;
                    for (const char c : text)
                        if (!std::isspace(static_cast<unsigned char>(c))) bare += c;
                    return bare.find("RemoveObserver(" + a.target + ",") != std::string::npos;
                }
                return Names(text, a.field) && (text.find(event + ".Remove(") != std::string::npos ||
                                                text.find(event + ".Clear(") != std::string::npos);
            });
            if (takenOff) continue;
            // Replaced first in the same member.
            const bool replacedFirst = std::ranges::any_of(read.listeners, [&](const Listener& other) {
                return other.body == a.body && other.target == a.target && other.at < a.at &&
                       other.joining == Joining::Replaces;
            });
            if (replacedFirst) continue;
            DoubleRun run{owner + (observer ? " listening to " : ".") + a.target,
                          runA.empty() ? "its listener" : *runA.begin(),
                          "added again each time " + owner + "::" + a.body->method + " runs"};
            if (again.contains({owner, a.body->method}))
                report(std::move(run));
            else
                wouldDouble[{owner, a.body->method}].push_back(std::move(run));
        }
    }

    // A member that would add its listener again, run by a call whose object may be of several classes: named when
    // every one of those classes runs again a member that adds a listener, else left as unresolved. What the call
    // runs is followed through the calls whose class is told.
    using Member = std::pair<std::string, std::string>;
    std::map<Member, std::set<Member>> leadingTo; // each such member, and the members that run it
    for (const auto& [member, runs] : wouldDouble) {
        std::set<Member>& leading = leadingTo[member];
        leading.insert(member);
        for (std::vector<Member> up{member}; !up.empty();) {
            const Member each = up.back();
            up.pop_back();
            if (const auto callers = repeats.calledBy.find(each); callers != repeats.calledBy.end())
                for (const Member& caller : callers->second)
                    if (leading.insert(caller).second) up.push_back(caller);
        }
    }
    // For each such member, the first call by which it surely runs again, else those by which it may.
    std::map<Member, const OpenCall*> sure;
    std::map<Member, std::vector<std::pair<const OpenCall*, size_t>>> some;
    for (const OpenCall& call : repeats.open) {
        std::map<Member, size_t> leads;
        size_t doubling = 0;
        for (const std::string& c : call.classes) {
            bool any = false;
            for (const auto& [member, leading] : leadingTo)
                if (leading.contains({c, call.name})) {
                    ++leads[member];
                    any = true;
                }
            doubling += any ? 1 : 0;
        }
        for (const auto& [member, count] : leads)
            if (doubling == call.classes.size())
                sure.emplace(member, &call);
            else
                some[member].emplace_back(&call, count);
    }
    for (const auto& [member, runs] : wouldDouble) {
        const auto surely = sure.find(member);
        const auto maybe = some.find(member);
        if (surely == sure.end() && maybe == some.end()) continue;
        for (const DoubleRun& run : runs) {
            if (surely != sure.end()) {
                report({run.control, run.handler,
                        run.road + ", as " + surely->second->caller + " runs " + surely->second->call +
                            "(), whose every possible class runs a member that adds its listener again"});
                continue;
            }
            const auto& [call, leads] = maybe->second.front();
            std::string road = run.road + ", if " + call->caller + "'s " + call->call + "() runs " +
                               (leads == 1 ? "the one" : "one of the " + std::to_string(leads)) + " of its " +
                               std::to_string(call->classes.size()) + " possible classes that leads there";
            if (maybe->second.size() > 1)
                road += " (and " + std::to_string(maybe->second.size() - 1) + " more such calls)";
            report({run.control, run.handler, road, true});
        }
    }
    return found;
}

CONTENT_CHECK(DoubleTaps) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    std::vector<std::string> sources;
    for (const std::filesystem::path& file : *files) sources.push_back(Files::Read(file.string()).value_or(""));
    std::vector<ContentCheck::TemplateBinding> bound;
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> root = Template::Load(path).Root();
            if (!root) return;
            root->ForEachInSubtree(true, [&](Node& node) {
                for (const Ref<Component>& component : node.ComponentSpan()) {
                    const auto [type, object] = component->Reflect();
                    type.ForEachField(object, [&](BoundField field) {
                        if (field.Type().TypeId() != typeid(HandlerName)) return;
                        const std::string& call = static_cast<const HandlerName*>(field.Address())->call;
                        if (call.empty()) return;
                        ContentCheck::TemplateBinding binding{.node = path + ": " + node.Path(),
                                                              .handler = call.substr(0, call.find('(')),
                                                              .nodeKey = size_t(&node)};
                        // The fields that hold the control or its node, of every class on the way up.
                        for (Node* up = &node; up; up = up->Parent().Get())
                            for (const Ref<Component>& holder : up->ComponentSpan()) {
                                const auto [holderType, holderObject] = holder->Reflect();
                                holderType.ForEachField(holderObject, [&](BoundField held) {
                                    if (!Holds(held.Type(), held.Address(), component.Get(), &node)) return;
                                    for (const Class* c = &holderType; c; c = c->Base())
                                        binding.holders.emplace(std::string(c->Name()), held.field->name);
                                });
                            }
                        // The other components of its node that hear the press.
                        for (const Ref<Component>& other : node.ComponentSpan())
                            if (other != component && dynamic_cast<PressHandler*>(other.Get()))
                                for (const Class* c = &other->GetClass(); c; c = c->Base())
                                    binding.hearers.emplace(c->Name());
                        bound.push_back(std::move(binding));
                    });
                }
            });
        });
    }
    for (const ContentCheck::DoubleRun& run : ContentCheck::DoubleRuns(sources, bound))
        if (run.unresolved)
            std::printf("DoubleTaps, unresolved: %s may run %s twice: %s\n", run.control.c_str(), run.handler.c_str(),
                        run.road.c_str());
        else if (run.beside)
            Fault("{0}: one tap runs {1} and another listener: {2}", run.control, run.handler, run.road);
        else
            Fault("{0}: one tap runs {1} twice: {2}", run.control, run.handler, run.road);
}
