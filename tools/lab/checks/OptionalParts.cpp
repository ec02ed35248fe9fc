// A part that the code reads as optional (OPTIONAL in its field list) is skipped without a word when a template leaves
// it out. One that no template of its class supplies is never seen by a player: the template lacks what the window
// should show, or, where the look may go without it, its field list says LEFT_OUT. A LEFT_OUT part that a template
// does supply is OPTIONAL again, so that the mark stays true. A LEFT_OUT mark says why the look may go without the
// part: one with no reason has never been judged, and is refused.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/scene/Template.h"

#include <cctype>
#include <map>
#include <string_view>

namespace {

// A reason says something: a few words, not a placeholder.
bool GivesAReason(std::string_view why) {
    int words = 0;
    bool inWord = false;
    for (const char c : why) {
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        if (letter && !inWord) ++words;
        inWord = letter;
    }
    return words >= 3;
}

bool Supplied(const ValueType& type, void* value) {
    switch (type.GetKind()) {
    case ValueType::Kind::Reference: return type.GetObject(value) != nullptr;
    case ValueType::Kind::List:
        for (size_t i = 0; i < type.Size(value); ++i) {
            if (Supplied(*type.Element(), type.At(value, i))) return true;
        }
        return false;
    default: return true;
    }
}

}

std::vector<std::string> ContentCheck::UnjudgedLeftOuts(const Class& type) {
    std::vector<std::string> names;
    for (const Field& field : type.Entries()) {
        if (field.leftOut && !GivesAReason(field.leftOutReason))
            names.push_back(std::string(type.Name()) + "." + std::string(field.name));
    }
    return names;
}

namespace {

bool IsPart(const ValueType& type) {
    if (type.GetKind() == ValueType::Kind::Reference) return true;
    return type.GetKind() == ValueType::Kind::List && IsPart(*type.Element());
}

struct Seen {
    bool leftOut = false;
    std::string firstTemplate;
    std::string suppliedBy;
};

}

CONTENT_CHECK(OptionalParts) {
    std::map<const Field*, std::string> declaredBy;
    for (const Class* type : Class::All()) {
        for (const Field& field : type->Entries()) declaredBy[&field] = std::string(type->Name());
        for (const std::string& name : ContentCheck::UnjudgedLeftOuts(*type))
            Fault("{0} is marked LEFT_OUT with no reason: say why the look may go without it, or supply it", name);
    }
    std::map<std::string, Seen> parts;
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            const Ref<Node> copy = InstantiateInactive(Template::Load(path));
            copy->ForEachInSubtree(true, [&](Node& node) {
                for (const Ref<Component>& component : node.ComponentSpan()) {
                    const auto [type, object] = component->Reflect();
                    type.ForEachField(object, [&](BoundField field) {
                        if (!(field->optional || field->leftOut) || !IsPart(field.Type())) return;
                        Seen& seen = parts[declaredBy[field.field] + "." + std::string(field->name)];
                        if (seen.firstTemplate.empty()) seen = {field->leftOut, path, ""};
                        if (seen.suppliedBy.empty() && Supplied(field.Type(), field.Address())) seen.suppliedBy = path;
                    });
                }
            });
            DestroyNow(copy);
        });
    }
    for (const auto& [name, seen] : parts) {
        if (!seen.leftOut && seen.suppliedBy.empty())
            Fault("{0} is read as optional, but no template supplies it (first seen in {1}): supply it, or mark it "
                  "LEFT_OUT where the look may go without it",
                  name, seen.firstTemplate);
        if (seen.leftOut && !seen.suppliedBy.empty())
            Fault("{0} is marked LEFT_OUT, but {1} supplies it: mark it OPTIONAL", name, seen.suppliedBy);
    }
}
