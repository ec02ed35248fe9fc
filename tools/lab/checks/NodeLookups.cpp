// A lookup by path (`node->Find("SubImage/GuideFinger")`) answers nothing when the template lacks that path, and the
// code goes on without a word: the finger, the label or the button it looked for never shows. This reads every such
// lookup of a class's code whose path is written out, on the class's own node or on a node that one of its fields
// holds (directly, through `->node`, or through a member the code sets from such a field), and names each one whose
// path no template holding that class has under that node. A lookup that may find nothing by design stands in the
// table below with its reason.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace {

// Lookups that find nothing in every template on purpose: class, path, and why.
struct LetBy {
    std::string_view holder;
    std::string_view path;
    std::string_view why;
};
// None today: a lookup of a node that only some variants of a window carry finds it in one of them, and passes.
constexpr std::array<LetBy, 0> kLetBy{};

void Note(const std::string& path, Node& node, ContentCheck::LookupNodes& holdings) {
    for (const Ref<Component>& component : node.ComponentSpan()) {
        const auto [type, object] = component->Reflect();
        for (const Class* lineage = &component->GetClass(); lineage; lineage = lineage->Base()) {
            ContentCheck::LookupNodes::mapped_type& fields = holdings[std::string(lineage->Name())];
            fields[""].push_back({&node, path});
            type.ForEachField(object, [&](BoundField field) {
                if (field.Type().Size(field.Address()) > 0) return; // a list: the code picks one by place
                Object* target = field.Type().GetObject(field.Address());
                Ref<Node> held;
                if (const auto* part = dynamic_cast<Component*>(target))
                    held = part->node;
                else if (auto* own = dynamic_cast<Node*>(target))
                    held = Ref<Node>(own);
                if (held) fields[std::string(field->name)].push_back({held, path});
            });
        }
    }
}

bool LetThrough(std::string_view holder, std::string_view path) {
    return std::ranges::any_of(kLetBy, [&](const LetBy& entry) {
        return !entry.holder.empty() && entry.holder == holder && entry.path == path && !entry.why.empty();
    });
}

}

std::vector<ContentCheck::MissedLookup>
ContentCheck::MissedLookups(const MemberBodies& bodies, const LookupNodes& holdings,
                            const std::map<std::string, std::string>& constants) {
    std::vector<MissedLookup> missed;
    // `continueAdBtn = continueAdBtn_A2;`: a member set from a field stands for that field's nodes.
    const std::regex alias(R"(\b(\w+)\s*=\s*(\w+)\s*;)");
    const std::regex lookup(
        R"re((?:^|[^\w.>\])])(?:this\s*->\s*)?(\w+)\s*->\s*(?:node\s*->\s*)?(Find|FindDescendant)\s*\(\s*(?:"([^"]+)"|(k\w+))\s*\))re");
    for (const auto& [holder, members] : bodies) {
        const auto held = holdings.find(holder);
        if (held == holdings.end()) continue; // made in code alone: no template to read
        std::map<std::string, std::set<std::string>> aliases;
        for (const MemberBody& member : members)
            for (auto match = std::sregex_iterator(member.text.begin(), member.text.end(), alias);
                 match != std::sregex_iterator(); ++match)
                if (held->second.contains((*match)[2]) && !held->second.contains((*match)[1]))
                    aliases[(*match)[1]].insert((*match)[2]);
        std::set<std::pair<std::string, std::string>> named;
        for (const MemberBody& member : members) {
            for (auto match = std::sregex_iterator(member.text.begin(), member.text.end(), lookup);
                 match != std::sregex_iterator(); ++match) {
                const std::string receiver = (*match)[1];
                const auto constant = (*match)[4].matched ? constants.find((*match)[4]) : constants.end();
                if ((*match)[4].matched && constant == constants.end()) continue;
                const std::string path = (*match)[4].matched ? constant->second : std::string((*match)[3]);
                const bool deep = (*match)[2] == "FindDescendant";
                std::vector<const std::vector<LookupNode>*> tied;
                const auto tie = [&](const std::map<std::string, std::vector<LookupNode>>& fields,
                                     const std::string& field) {
                    if (const auto entry = fields.find(field); entry != fields.end()) tied.push_back(&entry->second);
                };
                if (receiver == "node")
                    tie(held->second, "");
                else if (held->second.contains(receiver))
                    tie(held->second, receiver);
                else if (const auto found = aliases.find(receiver); found != aliases.end())
                    for (const std::string& field : found->second) tie(held->second, field);
                else {
                    // A parameter, local or member declared as a component of a class that templates hold: that
                    // class's own nodes. The member's own declarations come first, then the class's.
                    const std::regex declared(R"re(\bRef<\s*(\w+)\s*>\s*&?\s*)re" + receiver + R"re(\b)re");
                    std::smatch type;
                    std::string name;
                    const std::string own = member.head + member.text;
                    if (std::regex_search(own, type, declared)) name = type[1];
                    for (const MemberBody& body : members)
                        if (name.empty() && body.method.empty() && std::regex_search(body.text, type, declared))
                            name = type[1];
                    if (const auto typed = holdings.find(name); typed != holdings.end()) tie(typed->second, "");
                }
                if (tied.empty()) continue; // a node the code came by otherwise: no template to tie it to
                bool anywhere = false;
                std::string where;
                for (const std::vector<LookupNode>* nodes : tied) {
                    for (const LookupNode& entry : *nodes) {
                        if (where.empty()) where = entry.where;
                        if (entry.node && (deep ? entry.node->FindDescendant(path) : entry.node->Find(path)))
                            anywhere = true;
                    }
                }
                if (anywhere || where.empty() || !named.emplace(receiver, path).second) continue;
                missed.push_back({holder, member.method, receiver, path, where});
            }
        }
    }
    return missed;
}

CONTENT_CHECK(NodeLookups) {
    ContentCheck::LookupNodes holdings;
    std::vector<Ref<Node>> copies;
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> copy = InstantiateInactive(Template::Load(path));
            copy->ForEachInSubtree(true, [&](Node& node) { Note(path, node, holdings); });
            copies.push_back(copy);
        });
    }
    if (const auto files = ContentCheck::GameSources()) {
        ContentCheck::MemberBodies bodies;
        // A path the code names by a constant of its own (`constexpr std::string_view kPlace = "Root/Box";`), where
        // only one value goes by that name.
        std::map<std::string, std::set<std::string>> named;
        const std::regex constant(
            R"re(\bconstexpr\s+(?:std::string_view|const\s+char\s*\*|auto)\s+(k\w+)\s*=\s*"([^"]*)"\s*;)re");
        for (const std::filesystem::path& file : *files) {
            const std::string code = ContentCheck::WithoutComments(Files::Read(file.string()).value_or(""),
                                                                   ContentCheck::TextsKept::WithoutBlockMarks);
            ContentCheck::AddMemberBodies(code, bodies);
            for (auto match = std::sregex_iterator(code.begin(), code.end(), constant); match != std::sregex_iterator();
                 ++match)
                named[(*match)[1]].insert((*match)[2]);
        }
        std::map<std::string, std::string> constants;
        for (const auto& [name, values] : named)
            if (values.size() == 1) constants[name] = *values.begin();
        for (const ContentCheck::MissedLookup& miss : ContentCheck::MissedLookups(bodies, holdings, constants)) {
            if (LetThrough(miss.holder, miss.path)) continue;
            Fault("{0}::{1} looks up \"{2}\" under {3}, which no template holding it has ({4})", miss.holder,
                  miss.method, miss.path, miss.receiver == "node" ? std::string("its own node") : miss.receiver,
                  miss.where);
        }
    }
    for (const Ref<Node>& copy : copies) DestroyNow(copy);
    for (const LetBy& entry : kLetBy)
        if (!entry.holder.empty() && entry.why.empty())
            Fault("NodeLookups lets {0} \"{1}\" by without a reason", entry.holder, entry.path);
}
