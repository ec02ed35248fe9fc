// A label that its template gives a text id shows that id's text whatever the code writes on it: a text the code
// means to show there goes in by id (SetTextId), or the id is cleared first. This names each write of a text on a
// field that every template holding its class fills with such a label, in the sources of that class.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

namespace {

struct IdLabel {
    std::string id;     // the first template's text id
    std::string where;  // that template
    bool always = true; // every template that fills the field gives its label an id
};

// Class name -> field name -> the first template that fills it with a label showing an id.
using IdLabels = std::map<std::string, std::map<std::string, IdLabel>>;

void NoteIdLabels(const std::string& path, Node& node, IdLabels& labels) {
    for (const Ref<Component>& component : node.ComponentSpan()) {
        const auto [type, object] = component->Reflect();
        type.ForEachField(object, [&](BoundField field) {
            const Object* target = field.Type().GetObject(field.Address());
            const auto* label = dynamic_cast<const TextLabelEx*>(target);
            if (!label) return;
            const auto [noted, first] = labels[std::string(component->GetClass().Name())].try_emplace(
                std::string(field->name), IdLabel{label->TextId(), path});
            if (label->TextId().empty()) noted->second.always = false;
        });
    }
}

}

CONTENT_CHECK(TextsOverIds) {
    IdLabels labels;
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> copy = InstantiateInactive(Template::Load(path));
            copy->ForEachInSubtree(true, [&](Node& node) { NoteIdLabels(path, node, labels); });
            DestroyNow(copy);
        });
    }
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    ContentCheck::MemberBodies bodies;
    for (const std::filesystem::path& file : *files)
        ContentCheck::AddMemberBodies(
            ContentCheck::WithoutComments(Files::Read(file.string()).value_or(""), ContentCheck::TextsKept::Nothing),
            bodies);
    for (const auto& [holder, fields] : labels) {
        const auto members = bodies.find(holder);
        if (members == bodies.end()) continue;
        for (const auto& [field, label] : fields) {
            if (!label.always) continue;
            // A write that clears the id first is meant ("txtTitle->SetTextId({}); txtTitle->SetTextStr(...)").
            const std::regex write("(\\b" + field + R"(\s*->\s*SetTextId\(\{\}\);\s*)?\b)" + field +
                                   R"(\s*->\s*SetText(Localize)?Str\s*\()");
            for (const ContentCheck::MemberBody& member : members->second) {
                for (auto match = std::sregex_iterator(member.text.begin(), member.text.end(), write);
                     match != std::sregex_iterator(); ++match) {
                    if ((*match)[1].matched) continue;
                    Fault("{0}::{1} writes a text on {2}, which shows text {3} by its template ({4}) and so hides "
                          "it: give it an id",
                          holder, member.method, field, label.id, label.where);
                }
            }
        }
    }
}
