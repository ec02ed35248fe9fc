// One tap runs a handler once. A control's event runs every listener that it holds: the handler its template binds
// (onClick="OnClaim"), each listener that code added, and every other component of its node that hears the press.
// The check reads the templates and the game's sources for each road by which one tap reaches one handler twice: a
// control bound in its template and again in code, a listener that code adds twice to one control (two adds, or a
// click and a press or release of the same node both bound), and a listener added again each time a member that runs
// more than once runs (a refresh, a reopening, a recycled row) without taking the old one off.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "engine/ui/HandlerName.h"
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <regex>
#include <string_view>

namespace {

using ContentCheck::MemberBodies;
using ContentCheck::MemberBody;

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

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

// Whether what stands at `at` lies in a block that a member's first run alone enters:
// if (!std::exchange(done, true)) { ... }.
bool OnlyOnce(const std::string& text, size_t at) {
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

// The members that may run more than once in an object's life, by class: each time it is enabled or updated, each
// time something it handed as a callback calls back (a listener, an observer, a timer), what a lambda calls, and what
// such members call, of its own or of another object. A call of another object's member is taken by its name alone.
std::set<std::pair<std::string, std::string>> RunAgain(const MemberBodies& all) {
    // What the engine runs once as an object is made and starts, whoever else names it.
    static const std::set<std::string> kOnce{"OnCreate", "OnStart", "Awake", "OnAwake", "Start"};
    struct Again : std::set<std::pair<std::string, std::string>> {
        bool emplace(const std::string& owner, const std::string& method) {
            return !kOnce.contains(method) && method != owner && insert({owner, method}).second;
        }
    } again;
    std::map<std::string, std::set<std::string>> byName; // the classes that define a member of each name
    for (const auto& [owner, bodies] : all)
        for (const MemberBody& body : bodies)
            if (!body.method.empty()) byName[body.method].insert(owner);
    for (const auto& [owner, bodies] : all)
        for (const MemberBody& body : bodies) {
            static const std::set<std::string> kEach{"OnEnable", "Update", "LateUpdate", "FixedUpdate"};
            if (kEach.contains(body.method)) again.emplace(owner, body.method);
            static const std::regex kHanded(R"(&(\w+)::(\w+))");
            for (auto it = std::sregex_iterator(body.text.begin(), body.text.end(), kHanded);
                 it != std::sregex_iterator(); ++it)
                again.emplace((*it)[1].str(), (*it)[2].str());
        }
    // Each member's calls, read once: the name, whether of another object, whether from inside a lambda.
    struct Call {
        std::string name;
        bool other = false;
        bool inLambda = false;
        std::set<std::string> classes; // whose member it may be
    };
    std::vector<std::tuple<std::string, std::string, std::vector<Call>>> calls;
    for (const auto& [owner, bodies] : all) {
        std::string declared;
        for (const MemberBody& body : bodies)
            if (body.method.empty()) declared += body.text;
        for (const MemberBody& body : bodies) {
            if (body.method.empty()) continue;
            std::vector<Call> made;
            const auto lambdas = LambdaSpans(body.text);
            const std::string& text = body.text;
            for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
                // The name before the bracket, and the receiver before its -> or its dot.
                size_t end = open;
                while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
                size_t start = end;
                while (start > 0 && IsWordChar(text[start - 1])) --start;
                if (start == end) continue;
                const std::string name = text.substr(start, end - start);
                if (!byName.contains(name)) continue;
                size_t joint = start;
                while (joint > 0 && std::isspace(static_cast<unsigned char>(text[joint - 1]))) --joint;
                const bool arrow = joint >= 2 && text.compare(joint - 2, 2, "->") == 0;
                const bool dot = joint >= 1 && text[joint - 1] == '.';
                std::string receiver;
                if (arrow || dot) {
                    size_t last = joint - (arrow ? 2 : 1), first = last;
                    while (first > 0 && IsWordChar(text[first - 1])) --first;
                    receiver = text.substr(first, last - first);
                }
                Call call{name, arrow || dot, InSpans(lambdas, open)};
                if (!call.other) {
                    if (byName.at(name).contains(owner)) call.classes.insert(owner);
                } else {
                    // The receiver's class, where the member or the class declares it with one of those that define
                    // the member. A name that several classes define, of a receiver whose class is not read here, is
                    // left out.
                    if (!receiver.empty())
                        for (const std::string* read : {&text, static_cast<const std::string*>(&declared)})
                            for (const std::string& type : TypesBefore(*read, receiver))
                                if (byName.at(name).contains(type)) call.classes.insert(type);
                    if (call.classes.empty() && byName.at(name).size() == 1) call.classes = byName.at(name);
                }
                made.push_back(std::move(call));
            }
            calls.emplace_back(owner, body.method, std::move(made));
        }
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [owner, method, made] : calls) {
            const bool repeats = again.contains({owner, method});
            for (const Call& call : made) {
                if (!repeats && !call.inLambda) continue;
                for (const std::string& other : call.classes) grew = again.emplace(other, call.name) || grew;
            }
        }
    }
    return std::move(again);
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
    for (const std::string& source : sources)
        AddMemberBodies(WithoutComments(source, TextsKept::WithoutBlockMarks), all);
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
    const std::set<std::pair<std::string, std::string>> again = RunAgain(all);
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
                if (!Names(listener.callback, binding.handler)) continue;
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
            if (again.contains({owner, a.body->method}))
                report({owner + (observer ? " listening to " : ".") + a.target,
                        runA.empty() ? "its listener" : *runA.begin(),
                        "added again each time " + owner + "::" + a.body->method + " runs"});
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
        Fault("{0}: one tap runs {1} twice: {2}", run.control, run.handler, run.road);
}
