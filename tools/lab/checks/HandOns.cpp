// A window that hands the home queue on from its own presentation (a delayed call, a tween's end, a routine after a
// wait) must not be closed by the back key before then: its close would end the presentation, the hand-on would never
// come, and every pop-up after it would wait for good. The check reads the game's sources for each window class the
// templates are made of: what it hands on late (the queue's request, a key whose listener sends it, its own mark to
// go on at its close), and whether the back key reaches a close of its that does not hand the queue on.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandlerName.h"
#include "game/ui/windows/BaseAlert.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace {

constexpr std::string_view kQueueRequest = "MainScene_CheckAutoShowAlert";

bool IsTimer(std::string_view statement) {
    static const std::regex kTimer(R"(\b(Delay|DelayedCall|OnComplete|AppendCallback|OnKill)\s*\()");
    return std::regex_search(statement.begin(), statement.end(), kTimer);
}

// Whether what stands at `at` of a body runs later than the body and only while the window lasts: inside a block that
// a timer is handed, or after a routine's wait.
bool RunsLater(const std::string& body, size_t at) {
    if (body.rfind("co_await", at) != std::string::npos) return true;
    std::vector<size_t> open;
    for (size_t i = 0; i < at; ++i) {
        if (body[i] == '{') open.push_back(i);
        if (body[i] == '}' && !open.empty()) open.pop_back();
    }
    // A call handed to a timer with Unowned outlives the window, and a close does not stop it.
    bool later = false;
    for (const size_t brace : open) {
        if (brace == 0) continue;
        const size_t from = body.find_last_of(";{}", brace - 1);
        const std::string_view head = std::string_view(body).substr(from == std::string::npos ? 0 : from, brace - from);
        if (head.find("Unowned(") != std::string_view::npos) return false;
        later = later || IsTimer(head);
    }
    return later;
}

// The keys whose sending hands the queue on: its own request, and a key whose listener sends one of them.
std::set<std::string> HandOnKeys(const std::string& code, const ContentCheck::MemberBodies& bodies) {
    struct Listened {
        std::string key, owner, method;
    };
    std::vector<Listened> listeners;
    static const std::regex kListener(R"re(^addObserver\("(\w+)",\s*\{\s*this,\s*&(\w+)::(\w+)\s*\})re");
    for (size_t at = code.find("addObserver(\""); at != std::string::npos; at = code.find("addObserver(\"", at + 1)) {
        const std::string call = code.substr(at, 160);
        std::smatch found;
        if (std::regex_search(call, found, kListener))
            listeners.push_back({found[1].str(), found[2].str(), found[3].str()});
    }
    std::set<std::string> keys{std::string(kQueueRequest)};
    for (bool grew = true; grew;) {
        grew = false;
        for (const Listened& l : listeners) {
            if (keys.contains(l.key) || !bodies.contains(l.owner)) continue;
            for (const ContentCheck::MemberBody& body : bodies.at(l.owner))
                if (body.method == l.method && std::ranges::any_of(keys, [&](const std::string& k) {
                        return body.text.find("\"" + k + "\"") != std::string::npos;
                    }))
                    grew = keys.insert(l.key).second || grew;
        }
    }
    return keys;
}

// What a window hands on late: the home queue (its request, a key whose listener sends it, its own mark to go on as
// it closes), or a continuation that its caller gave it.
struct HandOns {
    std::set<std::string> keys;
    std::set<std::string> continuations;
};

// Where a body hands on: the offsets of each request, key, mark or call of a continuation.
std::vector<std::pair<size_t, std::string>> HandOnsIn(const std::string& body, const HandOns& handOns) {
    std::vector<std::pair<size_t, std::string>> found;
    for (const std::string& key : handOns.keys)
        for (size_t at = body.find("notifyObserver(\"" + key + "\""); at != std::string::npos;
             at = body.find("notifyObserver(\"" + key + "\"", at + 1))
            found.emplace_back(at, "sends \"" + key + "\"");
    static const std::regex kMark(R"(\bisNextAutoPop\s*=\s*true)");
    // The regular expressions are slow: a body that lacks the name they look for is passed by unread.
    if (body.find("isNextAutoPop") != std::string::npos)
        for (auto at = std::sregex_iterator(body.begin(), body.end(), kMark); at != std::sregex_iterator(); ++at)
            found.emplace_back(size_t(at->position()), "marks itself to go on as it closes");
    for (const std::string& name : handOns.continuations) {
        if (body.find(name) == std::string::npos) continue;
        const std::regex call("(^|[^\\w.>])" + name + R"(\s*\()");
        for (auto at = std::sregex_iterator(body.begin(), body.end(), call); at != std::sregex_iterator(); ++at)
            found.emplace_back(size_t(at->position()), "calls the continuation " + name + " its caller gave it");
    }
    return found;
}

bool HandsOnAtOnce(const std::string& body, const HandOns& handOns) {
    return std::ranges::any_of(HandOnsIn(body, handOns), [&](const auto& h) { return !RunsLater(body, h.first); });
}

// The continuations that a class holds for its caller: its members of a callback type.
std::set<std::string> ContinuationsOf(const std::vector<ContentCheck::MemberBody>& bodies) {
    // A declaration of its own, not a parameter of one of its routines.
    static const std::regex kHeld(
        R"((?:^|[;{}]|public:|private:|protected:)\s*(?:Callback|std::function)<[^;{}]*>\s+(\w+)\s*(?:=\s*\{\s*\}|=[^;(){}]*|\{\s*\})?\s*;)");
    std::set<std::string> held;
    for (const ContentCheck::MemberBody& body : bodies) {
        if (!body.method.empty()) continue;
        // Only its own members, not those of a class declared inside it.
        for (auto at = std::sregex_iterator(body.text.begin(), body.text.end(), kHeld); at != std::sregex_iterator();
             ++at)
            held.insert((*at)[1].str());
    }
    return held;
}

}

std::vector<ContentCheck::EarlyClose> ContentCheck::EarlyCloses(const std::vector<std::string>& sources,
                                                                const std::map<std::string, CloseRoads>& windows) {
    // File by file, so that what one file's reading misses stays in that file.
    std::string code;
    ContentCheck::MemberBodies all;
    for (const std::string& source : sources) {
        const std::string file = ContentCheck::WithoutComments(source, ContentCheck::TextsKept::WithoutBlockMarks);
        ContentCheck::AddMemberBodies(file, all);
        code += file;
        code += '\n';
    }
    const std::set<std::string> keys = HandOnKeys(code, all);
    std::vector<EarlyClose> found;
    for (const auto& [window, roads] : windows) {
        if (!all.contains(window)) continue;
        const std::vector<ContentCheck::MemberBody>& bodies = all.at(window);
        const HandOns handOns{keys, ContinuationsOf(bodies)};
        // The members that a timer of the window's own runs, and those that they call.
        std::set<std::string> timed;
        const std::regex target("&" + window + R"(::(\w+)\b)");
        for (const ContentCheck::MemberBody& body : bodies)
            if (body.text.find("&" + window + "::") != std::string::npos)
                for (auto at = std::sregex_iterator(body.text.begin(), body.text.end(), target);
                     at != std::sregex_iterator(); ++at) {
                    // The statement that names it, from its start.
                    const auto position = size_t(at->position());
                    const size_t from = body.text.rfind(';', position);
                    if (IsTimer(
                            std::string_view(body.text).substr(from == std::string::npos ? 0 : from, position - from)))
                        timed.insert((*at)[1].str());
                }
        if (!timed.empty()) {
            std::map<std::string, std::regex> calls;
            for (const ContentCheck::MemberBody& called : bodies)
                if (!called.method.empty())
                    calls.try_emplace(called.method, "(^|[^\\w.>:])" + called.method + R"(\s*\()");
            for (bool grew = true; grew;) {
                grew = false;
                for (const ContentCheck::MemberBody& caller : bodies) {
                    if (!timed.contains(caller.method)) continue;
                    for (const auto& [method, call] : calls)
                        if (!timed.contains(method) && caller.text.find(method) != std::string::npos &&
                            std::regex_search(caller.text, call))
                            grew = timed.insert(method).second || grew;
                }
            }
        }
        std::string late;
        for (const ContentCheck::MemberBody& body : bodies) {
            if (!late.empty()) break;
            if (body.method.empty()) continue;
            for (const auto& [at, what] : HandOnsIn(body.text, handOns))
                if (timed.contains(body.method) || RunsLater(body.text, at)) {
                    late = window + "::" + body.method + " " + what;
                    break;
                }
        }
        if (late.empty()) continue;
        const auto member = [&](std::string_view name) -> const ContentCheck::MemberBody* {
            const auto it = std::ranges::find(bodies, name, &ContentCheck::MemberBody::method);
            return it == bodies.end() ? nullptr : &*it;
        };
        static const std::regex kCloses(R"(\b(CloseAlert|OnCloseBtn\w*|CloseBaseAlert)\s*\()");
        // The close the back key reaches: the window's own OnEscape, else its close button's.
        const ContentCheck::MemberBody* escape = member("OnEscape");
        const ContentCheck::MemberBody* close = member("OnCloseBtn");
        bool backHandsOn = false;
        if (escape) {
            backHandsOn =
                HandsOnAtOnce(escape->text, handOns) || !std::regex_search(escape->text, kCloses) ||
                (close && escape->text.find("OnCloseBtn(") != std::string::npos && HandsOnAtOnce(close->text, handOns));
        } else {
            backHandsOn = close && HandsOnAtOnce(close->text, handOns);
        }
        if (roads.backKey && !backHandsOn) found.push_back({window, "the back key", late});
        // A button of its template whose handler closes it: the base's closes, or a member of its own that closes
        // without handing on.
        for (const std::string& handler : roads.buttonHandlers) {
            const ContentCheck::MemberBody* own = member(handler);
            const bool closes = own ? std::regex_search(own->text, kCloses) : handler.starts_with("OnCloseBtn");
            const ContentCheck::MemberBody* handing = own ? own : (handler == "OnCloseBtn" ? close : nullptr);
            if (closes && !(handing && HandsOnAtOnce(handing->text, handOns)))
                found.push_back({window, "its button's " + handler, late});
        }
    }
    return found;
}

CONTENT_CHECK(HandOns) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    std::vector<std::string> sources;
    for (const std::filesystem::path& file : *files) sources.push_back(Files::Read(file.string()).value_or(""));
    // Each window class the templates are made of: whether the back key may reach any window of it, and the handlers
    // of its templates' buttons.
    std::map<std::string, ContentCheck::CloseRoads> windows;
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> root = Template::Load(path).Root();
            const Ref<BaseAlert> window = root ? root->GetComponent<BaseAlert>() : nullptr;
            if (!window) return;
            ContentCheck::CloseRoads& roads = windows[std::string(window->GetClass().Name())];
            roads.backKey = roads.backKey || window->supportEscapeClose;
            for (const Ref<Button>& button : root->GetComponentsInChildren<Button>(true)) {
                const BoundField field = button->GetClass().FindField(button.Get(), "onClick");
                if (!field) continue;
                const std::string& call = static_cast<const HandlerName*>(field.Address())->call;
                if (!call.empty()) roads.buttonHandlers.insert(call.substr(0, call.find('(')));
            }
        });
    }
    for (const ContentCheck::EarlyClose& early : ContentCheck::EarlyCloses(sources, windows))
        Fault("{0}: {1} closes it before it hands the home queue on ({2}), and the queue would wait for good; let that "
              "road pass it by, or hand the queue on as it closes",
              early.window, early.road, early.handOn);
}
