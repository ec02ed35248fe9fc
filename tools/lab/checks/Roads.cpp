// Every window that the content makes has a road in: some source of the game asks for it, by its key, by the key's
// last part (a key put together from a theme), by its class's kKey, or by its class where the key is the class's
// own. A window that the game reaches by no road is named, unless the docs say, in their table of windows with no
// road in, why none. So is a window class of the game that no template is made of and no source makes.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Fields.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "game/ui/windows/BaseAlert.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace {

constexpr const char* kDocs = "docs";

// The game's sources as one text, without what names no road to a window.
std::string Roads(const std::vector<std::filesystem::path>& files) {
    std::string all;
    for (const std::filesystem::path& file : files) {
        // A window's own key names no road to it.
        static const std::regex kKeyLine(R"(kKey\s*=\s*"[^"]*")");
        all += std::regex_replace(Files::Read(file.string()).value_or(""), kKeyLine, "kKey");
        all += '\n';
    }
    return ContentCheck::WithoutClosingOnlyKeys(all);
}

// The windows that the docs' tables of windows with no road in name, each in backticks in the first cell of a row.
std::set<std::string> ExplainedInDocs() {
    return ContentCheck::NamedInDocTables(kDocs, "no road in", R"(^\| `(\w+)` \|)");
}

bool Named(const std::string& sources, const std::string& text) { return sources.find(text) != std::string::npos; }

// A class's name as a whole word: not the end of a longer name.
bool NamedAsWord(const std::string& sources, const std::string& text) {
    for (size_t at = sources.find(text); at != std::string::npos; at = sources.find(text, at + 1)) {
        const char before = at == 0 ? ' ' : sources[at - 1];
        if (!std::isalnum(static_cast<unsigned char>(before)) && before != '_') return true;
    }
    return false;
}

}

std::string ContentCheck::WithoutClosingOnlyKeys(const std::string& sources) {
    // A function that gives a window's key: `std::string Alert_X() { return Themed(kind, "XAlert"); }`.
    static const std::regex kKeyMaker(R"(std::string\s+(\w+)\(\)\s*\{\s*return\s[^;{}"]*"[^"\n]*"[^;{}"]*;\s*\})");
    std::string kept;
    std::vector<std::string> roads;
    size_t from = 0;
    for (auto at = std::sregex_iterator(sources.begin(), sources.end(), kKeyMaker); at != std::sregex_iterator();
         ++at) {
        const std::smatch& maker = *at;
        const auto start = size_t(maker[0].first - sources.begin()), name = size_t(maker[1].first - sources.begin());
        kept.append(sources, from, start - from);
        from = start + size_t(maker.length(0));
        // A call whose statement closes the window opens nothing; the function handed on may open it.
        const std::string call = maker[1].str();
        bool opened = false;
        for (size_t use = sources.find(call); use != std::string::npos && !opened; use = sources.find(call, use + 1)) {
            const char after = use + call.size() < sources.size() ? sources[use + call.size()] : ' ';
            if (use == name || std::isalnum(static_cast<unsigned char>(after)) || after == '_') continue;
            const std::string statement = sources.substr(use, sources.find(';', use) - use);
            opened = statement.find("CloseAlert") == std::string::npos;
        }
        if (opened) roads.push_back(maker[0].str());
    }
    kept.append(sources, from, std::string::npos);
    for (const std::string& road : roads) kept += road + '\n';
    return kept;
}

std::vector<std::string> ContentCheck::UnopenedWindowClasses(const std::vector<const Class*>& classes,
                                                             const std::set<std::string>& carried,
                                                             const std::string& sources) {
    // The classes that the game's sources define with a base of their own.
    std::set<std::string> defined;
    static const std::regex kDefinition(
        R"((?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public|private|protected)?\s*\w)");
    for (auto at = std::sregex_iterator(sources.begin(), sources.end(), kDefinition); at != std::sregex_iterator();
         ++at)
        defined.insert((*at)[1].str());
    const Class& window = BaseAlert::StaticClass();
    std::vector<const Class*> carriedClasses;
    for (const Class* each : classes)
        if (carried.contains(std::string(each->Name()))) carriedClasses.push_back(each);
    std::vector<std::string> unopened;
    for (const Class* each : classes) {
        const std::string name(each->Name());
        if (each == &window || !each->IsA(window) || !defined.contains(name)) continue;
        const bool templated = std::ranges::any_of(carriedClasses, [&](const Class* c) { return c->IsA(*each); });
        if (!templated && !Named(sources, "AddComponent<" + name + ">(")) unopened.push_back(name);
    }
    std::ranges::sort(unopened);
    return unopened;
}

CONTENT_CHECK(Roads) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    if (!std::filesystem::is_directory(kDocs))
        return Fault("the docs are not in {0}: run the check from the project's folder", kDocs);
    const std::string sources = Roads(*files);
    const std::set<std::string> explained = ExplainedInDocs();
    // Each window class by whether any of its templates has a road, and the first of its keys.
    std::map<std::string, std::pair<bool, std::string>> windows;
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> root = Template::Load(path).Root();
            const Ref<BaseAlert> window = root ? root->GetComponent<BaseAlert>() : nullptr;
            if (!window) return;
            const std::string name(window->GetClass().Name());
            const std::string key = path.starts_with("Assets/Res/") ? path.substr(11) : path;
            const std::string last = key.substr(key.rfind('/') + 1);
            const bool road = Named(sources, "\"" + key + "\"") || Named(sources, "/" + last + "\"") ||
                              Named(sources, "\"" + last + "\"") || NamedAsWord(sources, name + "::kKey") ||
                              Named(sources, "<" + name + ">(");
            auto [at, fresh] = windows.try_emplace(name, road, key);
            at->second.first = at->second.first || road;
        });
    }
    std::set<std::string> carried;
    for (const auto& [name, seen] : windows) carried.insert(name);
    const std::vector<std::string> unopened = ContentCheck::UnopenedWindowClasses(Class::All(), carried, sources);
    for (const std::string& name : explained)
        if (!windows.contains(name) && std::ranges::find(unopened, name) == unopened.end())
            Fault("{0} is in the docs' table of windows with no road in, but the game makes it or has no such window",
                  name);
    for (const std::string& name : unopened)
        if (!explained.contains(name))
            Fault("{0} has no road in: no window template is made of it and no source makes it, and no table of the "
                  "docs' windows with no road in says why",
                  name);
    for (const auto& [name, seen] : windows) {
        const auto& [road, key] = seen;
        if (!road && !explained.contains(name))
            Fault(
                "{0} ({1}) has no road in: no source of the game asks for it (by {0}::kKey, or its path in "
                "quotes, beside the kKey that defines it), and no table of the docs' windows with no road in says why",
                name, key);
        if (road && explained.contains(name))
            Fault("{0} is in the docs' table of windows with no road in, but the game asks for it", name);
    }
}
