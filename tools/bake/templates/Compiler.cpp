/*
 * Turns a tree of markup into the plan of a template: its nodes, their components and the
 * assignments that fill the fields, along with the assets, inline art and text ids it mentions. A
 * Pass first lays out all nodes and components, then sets fields, binds ids and finishes each
 * component, because references may point anywhere in the tree. Values are tried out on sample
 * components that the compiler keeps for all passes, which is why Compile takes a lock. Mistakes
 * are thrown without a place, and Attempt files them under the line being read.
 */
#include "bake/templates/Compiler.h"

#include "bake/art/Library.h"
#include "bake/templates/Placement.h"
#include "engine/core/Strings.h"
#include "engine/particles/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/HandlerName.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Pointer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Bake {

namespace {

using Kind = ValueType::Kind;
using Steps = std::vector<std::string>;
using Assignment = TemplatePlan::Assignment;

template <class... Args>
[[noreturn]] void Mistake(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

Steps Extended(Steps steps, const std::string& step) {
    steps.push_back(step);
    return steps;
}

// The class's own fields come first and then those of its bases. A null class gives none.
std::vector<const Field*> EntriesOf(const Class* type, Field::Role role) {
    std::vector<const Field*> fields;
    for (; type; type = type->Base()) {
        for (const Field& field : type->Entries()) {
            if (field.role == role) fields.push_back(&field);
        }
    }
    return fields;
}

// The depth limit ends the recursion for a record that holds a list of its own kind. An element is
// described at the depth of its list, so only nested records count.
void Describe(const ValueType& type, std::string& text, int depth) {
    constexpr int kDeepestRecord = 4;
    text += type.TypeId().name();
    if (type.Element()) Describe(*type.Element(), text, depth);
    if (!type.RecordClass() || depth > kDeepestRecord) return;
    // The name is appended before the call, so each field's name stands in front of its type.
    for (const Field* field : EntriesOf(type.RecordClass(), Field::Role::Value))
        Describe(*field->type, text += field->name, depth + 1);
}

// Items stand between blanks, or between semicolons when they hold blanks themselves. "leaf[1..3]" is three of them.
std::vector<std::string> ListItems(const std::string& text) {
    std::vector<std::string> items;
    for (const std::string& item : Notation::Split(text, text.find(';') != std::string::npos ? ';' : ' ')) {
        const size_t open = item.find('[');
        if (open == std::string::npos) {
            if (!item.empty()) items.push_back(item);
            continue;
        }
        // What follows the bracket is kept on each item, just like what precedes it.
        const size_t close = Notation::ClosingBracket(item, open);
        for (const std::string& each : Notation::List(item.substr(open + 1, close - open - 1))) {
            items.push_back(item.substr(0, open) + each + item.substr(close + 1));
        }
    }
    return items;
}

void WriteXml(const Markup& markup, pugi::xml_node parent) {
    pugi::xml_node element = parent.append_child(markup.tag.c_str());
    for (const Markup::Attribute& attribute : markup.attributes) {
        // A name may occur more than once in the markup. Only the attribute that Find picks is
        // written, so the XML has no duplicates.
        if (markup.Find(attribute.name) == &attribute)
            element.append_attribute(attribute.name.c_str()) = attribute.value.c_str();
    }
    for (const Markup& child : markup.children) WriteXml(child, element);
}

// "#12" is one, while "#" alone and "#12a" are ordinary text.
bool IsTextId(const std::string& text) {
    return text.size() > 1 && text[0] == '#' && text.find_first_not_of("0123456789", 1) == std::string::npos;
}

} // namespace

std::string InlineArt::Path() const {
    // The path depends on the recipe and the size alone, so the same recipe at the same size has
    // one path in all templates, and another size gives another path.
    return fmt::format("Art/Inline/{:016x}", std::hash<std::string>()(recipe) + size);
}

// The state of one compilation. Nodes and parts refer to each other by index, since both vectors
// grow while the tree is read; -1 stands for none.
class TemplateCompiler::Pass {
public:
    Pass(TemplateCompiler& compiler, const Source& source) : compiler(compiler), source(source) {}

    CompiledTemplate Run(const Markup& root) {
        // One Attempt covers the whole tree, so the first mistake in it ends the pass: the later
        // phases need complete tables of nodes and parts.
        Attempt([&] { AddNode(root, -1); });
        if (!result.mistakes.empty()) return std::move(result);
        for (int node = 0; node < nodes.size(); ++node) SetFields(node);
        for (int node = 0; node < nodes.size(); ++node) BindIds(*nodes[node].markup, node);
        // What is missing now may only be missing because of a mistake.
        if (!result.mistakes.empty()) return std::move(result);
        // Assignments name a component by its index in `parts`. Finish adds one component for each
        // part, in order, so the same index fits the plan. A part that fails adds none, but then
        // there is a mistake to report.
        for (int part = 0; part < parts.size(); ++part) Attempt([&] { Finish(part); });
        return std::move(result);
    }

private:
    // Goes on after a mistake, so that one bake tells the author of them all.
    template <class Action>
    void Attempt(Action action) {
        // `line` is read when the mistake is caught, so whatever reads markup must set it before
        // anything can throw.
        try {
            action();
        } catch (const std::exception& mistake) {
            result.mistakes.emplace(line, mistake.what());
        }
    }

    struct NodeInfo {
        const Markup* markup = nullptr;
        int parent = -1;
        bool childrenAreInWorld = false;
        std::vector<int> parts, children;
    };

    // A component.
    struct Part {
        const Class* type = nullptr;
        int node = 0, scope = 0;
        const Markup* element = nullptr;
        std::set<std::string> assigned, bound;
        std::map<std::string, int> itemCounts;
        std::string clips;
    };

    // --- Nodes and their components ---

    void AddNode(const Markup& markup, int parent) {
        const int node = static_cast<int>(nodes.size());
        nodes.push_back({&markup, parent});
        if (parent >= 0) nodes[parent].children.push_back(node);
        AddParts(markup, node);

        line = markup.line;
        const bool inherited =
            (parent >= 0 && nodes[parent].childrenAreInWorld) || PartOf(node, SpriteRenderer::StaticClass()) >= 0;
        // An explicit `world` wins over what the parent or a sprite renderer implies. A canvas in
        // the world is itself placed in world units, but its children go back to design units.
        const bool inWorld = markup.Find("world") ? ConditionHolds(markup.Value("world")) : inherited;
        nodes[node].childrenAreInWorld = inWorld && PartOf(node, Canvas::StaticClass()) < 0;
        // An emitter's sizes are art pixels of the space it was drawn for, wherever it is shown later.
        if (const int emitter = PartOf(node, Particles::StaticClass()); inWorld && emitter >= 0)
            Emit(emitter, {"inWorld"}, Assignment::Kind::Text, "true");

        // Lengths are written in design units, so in the world they are scaled down.
        TemplatePlan::Placement place = ReadPlacement(markup, inWorld ? 1 / kDesignUnitsPerWorldUnit : 1);
        place.parent = parent;
        // The parent's layer is passed on until a node names its own, which then holds for the
        // nodes below it.
        if (parent >= 0) place.layer = result.plan.nodes[parent].place.layer;
        if (const auto* layer = markup.Find("layer")) place.layer = static_cast<int>(Notation::Number(layer->value));
        result.plan.nodes.push_back({markup.Name(), markup.Value("tag"), place});
        FitOpenAxes(node, place);

        for (const Markup& child : markup.children) {
            if (child.IsNode()) AddNode(child, node);
        }
    }

    void AddParts(const Markup& markup, int node) {
        for (const Markup::Attribute& attribute : markup.attributes) {
            line = attribute.line;
            if (attribute.name != "is") continue;
            for (const std::string& name : Notation::Split(attribute.value, ' '))
                AddPart(ComponentClass(name), node, attribute.scope);
        }
        for (const Markup& child : markup.children) {
            line = child.line;
            // The element is noted after AddPart. A second child of the same class then finds the
            // first one taken and becomes a component of its own, while the first may still fill
            // in one that `is` brought along.
            if (const Class* type = FindComponentClass(child.tag); type && !child.IsNode())
                parts[AddPart(*type, node, child.scope)].element = &child;
        }
        const auto isClip = [](const Markup& child) { return child.tag == "Clip"; };
        if (std::ranges::any_of(markup.children, isClip) && PartWithField(node, "clips") < 0)
            AddPart(ComponentClass("Animator"), node, -1);

        const int parent = nodes[node].parent;
        // A layout group would move a child that its author placed by hand, so the child is told
        // to be ignored. The parent's components are complete by now, because AddNode adds them
        // before it goes down to the children.
        if (parent >= 0 && PartOf(parent, LayoutGroup::StaticClass()) >= 0 && IsPlacedByHand(markup)) {
            const int part = PartOf(node, LayoutElement::StaticClass());
            Emit(part >= 0 ? part : AddPart(LayoutElement::StaticClass(), node, -1), {"ignore"}, Assignment::Kind::Text,
                 "true");
        }
    }

    // A label, a row or a column hugs its contents along an axis that was given no length.
    void FitOpenAxes(int node, const TemplatePlan::Placement& place) {
        const bool hugs = PartOf(node, Label::StaticClass()) >= 0 || PartOf(node, LayoutGroup::StaticClass()) >= 0;
        // A fitter that the author added is left as it is.
        if (!hugs || PartOf(node, SizeFitter::StaticClass()) >= 0) return;
        for (const int axis : {0, 1}) {
            if (!place.sizeIsOpen[axis]) continue;
            // When both axes are open, the second AddPart finds the fitter of the first round, so
            // one component serves both.
            Emit(AddPart(SizeFitter::StaticClass(), node, -1), {axis == 0 ? "horizontal" : "vertical"},
                 Assignment::Kind::Text, "Preferred");
        }
    }

    // A class takes the place of its base where a tag brought that along, as a window's class does of BaseAlert.
    int AddPart(const Class& type, int node, int scope) {
        // Throws for an abstract class before a part is recorded.
        compiler.SampleOf(type);
        for (const int part : nodes[node].parts) {
            Part& existing = parts[part];
            // Two classes share a part when either derives from the other. The part keeps the more
            // derived one, so the order in which they are named does not matter. A part with an
            // element of its own is never shared.
            if (existing.element || (!type.IsA(*existing.type) && !existing.type->IsA(type))) continue;
            if (type.IsA(*existing.type)) {
                existing.type = &type;
                existing.scope = scope;
            }
            return part;
        }
        parts.push_back({&type, node, scope});
        nodes[node].parts.push_back(static_cast<int>(parts.size()) - 1);
        return nodes[node].parts.back();
    }

    static const Class& ComponentClass(const std::string& name) {
        if (const Class* type = FindComponentClass(name)) return *type;
        std::vector<std::string> known;
        for (const Class* type : Class::All()) known.emplace_back(type->Name());
        Mistake("there is no component '{}'{}", name, Notation::Suggestion(name, known));
    }

    int PartOf(int node, const Class& type) const {
        const auto& own = nodes[node].parts;
        const auto found = std::ranges::find_if(own, [&](int part) { return parts[part].type->IsA(type); });
        return found == own.end() ? -1 : *found;
    }

    // Where several have the field, the one that was added in the same scope holds, or else the first.
    int PartWithField(int node, const std::string& name, std::optional<int> scope = {}) const {
        int found = -1;
        for (const int part : nodes[node].parts) {
            if (HasField(*parts[part].type, name) && (found < 0 || parts[part].scope == scope)) found = part;
        }
        return found;
    }

    std::string SuggestField(int node, const std::string& name, std::vector<std::string> known,
                             bool withAncestors) const {
        for (; node >= 0; node = withAncestors ? nodes[node].parent : -1) {
            for (const int part : nodes[node].parts) {
                for (const Field* field : EntriesOf(parts[part].type, Field::Role::Value))
                    known.emplace_back(field->name);
            }
        }
        return Notation::Suggestion(name, known);
    }

    // --- Fields ---

    void SetFields(int node) {
        const Markup& markup = *nodes[node].markup;
        std::set<std::pair<int, Steps>> taken;
        // Read from the last to the first, so that the attribute that counts is met first and
        // finds its field not yet taken.
        for (auto attribute = markup.attributes.rbegin(); attribute != markup.attributes.rend(); ++attribute) {
            if (!IsNodeAttribute(attribute->name)) Attempt([&] { SetNodeField(node, *attribute, taken); });
        }
        for (const Markup& child : markup.children) {
            if (!child.IsNode() && !FindComponentClass(child.tag)) Attempt([&] { SetNodeField(node, child); });
        }
        for (const int part : nodes[node].parts) {
            if (parts[part].element) Attempt([&] { SetFromElement(part, {}, *parts[part].element); });
        }
    }

    // "field", "record.field", or either after "Class." where two components share a name.
    // The last attribute for a field holds; `taken` has the fields of those that follow this one.
    void SetNodeField(int node, const Markup::Attribute& attribute, std::set<std::pair<int, Steps>>& taken) {
        line = attribute.line;
        Steps steps = Notation::Split(attribute.name, '.');
        int part = PartWithField(node, steps[0], attribute.scope);
        // A class name counts as a prefix only when a field follows it. If the node lacks that
        // class, `part` becomes -1 and the attribute is refused below.
        if (const Class* type = FindComponentClass(steps[0]); type && steps.size() > 1) {
            part = PartOf(node, *type);
            steps.erase(steps.begin());
        } else if (part >= 0) {
            for (const int other : nodes[node].parts) {
                if (other != part && parts[other].scope == parts[part].scope && HasField(*parts[other].type, steps[0]))
                    Mistake("'{}' is a field of both {} and {}: write {}.{} or {}.{}", steps[0],
                            parts[part].type->Name(), parts[other].type->Name(), parts[part].type->Name(), steps[0],
                            parts[other].type->Name(), steps[0]);
            }
        }
        const int label = attribute.name == "text" ? PartOf(node, Label::StaticClass()) : -1;
        if (label >= 0) part = label;
        if (part < 0) {
            Mistake("<{}> has no attribute '{}'{}", nodes[node].markup->usedAs, attribute.name,
                    SuggestField(node, attribute.name, NodeAttributes(), false));
        }
        // The key is the component and the path, so "field" and "Class.field" count as the same
        // when they lead to one place.
        if (!taken.emplace(part, steps).second) return;
        // On a label beside a component with a `textId` field, text="#12" sets that field to "12"
        // and leaves the label's own text alone. Without such a component the label shows "#12"
        // itself.
        const int translator = label >= 0 && IsTextId(attribute.value) ? PartWithField(node, "textId") : -1;
        if (translator >= 0)
            SetValue(translator, {"textId"}, attribute.value.substr(1), attribute.scope);
        else
            SetValue(part, steps, attribute.value, attribute.scope);
    }

    void SetNodeField(int node, const Markup& child) {
        line = child.line;
        const int part = PartWithField(node, child.tag == "Clip" ? "clips" : child.tag, child.scope);
        if (part < 0)
            Mistake("there is no tag, component or field <{}>{}", child.tag,
                    SuggestField(node, child.tag, compiler.tagNames, false));
        SetFromChild(part, {}, child);
    }

    void SetFromElement(int part, const Steps& steps, const Markup& element) {
        for (const Markup::Attribute& attribute : element.attributes) {
            line = attribute.line;
            // On a component's own tag `id` names the field that shall refer to it, and BindIds
            // reads it later. It is a plain value when the class has a field of that name or the
            // tag is a record.
            if (steps.empty() && attribute.name == "id" && !HasField(*parts[part].type, "id")) continue;
            Steps inner = steps;
            for (const std::string& step : Notation::Split(attribute.name, '.')) inner.push_back(step);
            SetValue(part, inner, attribute.value, attribute.scope);
        }
        for (const Markup& child : element.children) SetFromChild(part, steps, child);
    }

    // A clip, or an element named after a field: a record, or one more of a list or a map (with a `key`) of records.
    void SetFromChild(int part, const Steps& owner, Markup child) {
        line = child.line;
        if (child.tag == "Clip") {
            pugi::xml_document document;
            WriteXml(child, document);
            parts[part].clips += compiler.clips.Bake(document.first_child());
            return;
        }
        Steps steps = Extended(owner, child.tag);
        const Kind kind = Slot(part, steps).type->GetKind();
        // Each tag makes one more item: the first <row> under a component fills "row.0" and the
        // second "row.1", if `row` is a list.
        if (kind == Kind::List) steps = NextItem(part, steps, Strings::Join(steps, "."));
        if (kind == Kind::Map) steps.push_back(child.Take("key"));
        SetFromElement(part, steps, child);
    }

    // The list is cleared once, at its first item, so defaults do not stay in front. The items are
    // counted per `counter` and not per list: the first "rows.icon" and the first "rows.label"
    // both land in row 0, and the second of each in row 1. The blank in " begun" keeps that key
    // apart from the counters.
    Steps NextItem(int part, const Steps& list, const std::string& counter) {
        if (parts[part].itemCounts[Strings::Join(list, ".") + " begun"]++ == 0)
            Emit(part, list, Assignment::Kind::Clear);
        return Extended(list, std::to_string(parts[part].itemCounts[counter]++));
    }

    FieldSlot Slot(int part, const Steps& steps) {
        return FieldSlot::Find(compiler.SampleOf(*parts[part].type), steps);
    }

    void Emit(int part, const Steps& steps, Assignment::Kind kind, const std::string& text = {}, int target = 0) {
        // Only the first step is noted, so setting one field of a record counts as setting the
        // record.
        parts[part].assigned.insert(steps[0]);
        result.plan.assignments.push_back({part, steps, kind, text, target});
    }

    void SetValue(int part, const Steps& steps, const std::string& text, int scope) {
        const FieldSlot slot = Slot(part, steps);
        const Kind kind = slot.type->GetKind();
        if (slot.type->IsScalar())
            return Emit(part, steps, Assignment::Kind::Text, Checked(part, steps.back(), slot, text));
        if (kind == Kind::Reference) {
            // An empty reference adds no assignment.
            if (!text.empty()) Point(part, steps, FindNode(parts[part].node, text, scope));
            return;
        }
        if (kind != Kind::List && kind != Kind::Map)
            Mistake("'{0}' cannot be given as text; a record is written <{0} .../>", steps.back());

        // Clearing first makes the text the whole content, and an empty text empties the list or
        // map. For a map, "a=1 b=2" clears and then sets "a" to 1 and "b" to 2.
        Emit(part, steps, Assignment::Kind::Clear);
        int index = 0;
        for (const std::string& item : ListItems(text)) {
            const size_t equals = item.find('=');
            if (kind == Kind::List)
                SetValue(part, Extended(steps, std::to_string(index++)), item, scope);
            else
                SetValue(part, Extended(steps, item.substr(0, equals)), item.substr(equals + 1), scope);
        }
    }

    // The text that the game will parse, once it is known to fit.
    std::string Checked(int part, const std::string& name, const FieldSlot& slot, const std::string& written) {
        const std::type_info& type = slot.type->TypeId();
        // Sprites and templates are paths to other assets. They are noted as needed and return
        // early, without being parsed, and an empty one is allowed to mean none.
        if (written.empty() && (type == typeid(Sprite) || type == typeid(Template))) return {};
        if (type == typeid(Sprite)) return Needed(SpritePath(parts[part].node, written));
        if (type == typeid(Template)) return Needed(MarkupLibrary::FullPath(written));

        // A colour field takes a palette name as it stands; elsewhere the name needs its '@'.
        const bool isColour = type == typeid(Color) && compiler.palette.Knows(written);
        std::string text = isColour ? compiler.palette.Colour(written).Hex() : WithColours(written);
        if (type == typeid(bool) && text.starts_with('!')) text = ConditionHolds(text) ? "true" : "false";
        // Parsing writes into the shared sample, which is how the text is tested. The samples
        // therefore hold leftovers of earlier values and must not be read for defaults.
        if (!slot.type->Parse(slot.address, text)) Mistake("'{}' is not a value for '{}'", written, name);
        if (name == "textId" && !text.empty()) result.textIds.emplace(text, source.At(line));
        if (type == typeid(HandlerName) && !text.empty()) CheckHandlers(parts[part].node, text);
        return text;
    }

    // "@green.lip" stands for that colour inside any other value.
    std::string WithColours(std::string text) const {
        // The search goes on one character after each '@', so a name that the palette does not
        // know stays as written and cannot hold up the loop. In "@green.lip,2" the name ends at
        // the comma.
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
            const std::string name = text.substr(at + 1, text.find_first_of(" ,;>", at) - at - 1);
            if (compiler.palette.Knows(name)) text.replace(at, name.size() + 1, compiler.palette.Colour(name).Hex());
        }
        return text;
    }

    std::string Needed(const std::string& path) {
        result.needs.emplace(path, source.At(line));
        return path;
    }

    std::string SpritePath(int node, const std::string& written) {
        // A blank, a colon or a parenthesis marks a recipe for inline art; anything else names a
        // picture, so "coin" becomes "Art/coin".
        if (written.find_first_of(" :(") == std::string::npos) {
            const bool isPath =
                written.starts_with("Assets/") || written.starts_with("Atlas/") || written.starts_with("NotAtlas/");
            return isPath ? ArtLibrary::FullPath(written) : "Art/" + written;
        }
        // Few sizes, so that one recipe is seldom baked twice.
        const TemplatePlan::Pair size = result.plan.nodes[node].place.size;
        // World sizes are turned back into design units, so that the same limits fit both spaces.
        // The longer side decides: 500 gives 640, 400 gives 360 and 210 gives 0.
        const float shown =
            std::max(size[0], size[1]) * (nodes[node].childrenAreInWorld ? kDesignUnitsPerWorldUnit : 1);
        const InlineArt art{written, shown > 400 ? 640 : shown > 210 ? 360 : 0};
        result.art.emplace_back(art, source.At(line));
        return art.Path();
    }

    void CheckHandlers(int node, const std::string& call) const {
        std::vector<std::string> known;
        // A handler may belong to the node itself or to any node around it, so the known names are
        // gathered all the way to the root. For "Buy(3)" the name sought is "Buy".
        for (; node >= 0; node = nodes[node].parent) {
            for (const int part : nodes[node].parts) {
                for (const Field* handler : EntriesOf(parts[part].type, Field::Role::Handler))
                    known.emplace_back(handler->name);
            }
        }
        const std::string name = call.substr(0, call.find('('));
        if (std::ranges::find(known, name) == known.end())
            Mistake("no enclosing class lists HANDLER({}){}", name, Notation::Suggestion(name, known));
    }

    // --- References ---

    // The node itself, then its descendants, nearest first.
    std::vector<int> Subtree(int top) const {
        // The list grows while it is walked, level by level. It is walked by index because an
        // insert may move its contents.
        std::vector<int> order{top};
        for (size_t i = 0; i < order.size(); ++i)
            order.insert(order.end(), nodes[order[i]].children.begin(), nodes[order[i]].children.end());
        return order;
    }

    // `names` must not be empty. Each name has to be a direct child of the one before. When a
    // child matches but the rest of the path fails below it, its siblings are tried next.
    int Follow(int node, std::span<const std::string> names) const {
        if (result.plan.nodes[node].name != names[0]) return -1;
        if (names.size() == 1) return node;
        for (const int child : nodes[node].children) {
            if (const int found = Follow(child, names.subspan(1)); found >= 0) return found;
        }
        return -1;
    }

    // ".", "..", or a name or a path, looked for ever further out. What the same author named comes before a tag's
    // insides.
    int FindNode(int from, const std::string& path, int scope) const {
        if (path == ".") return from;
        if (path == ".." && nodes[from].parent >= 0) return nodes[from].parent;
        const Steps names = Notation::Split(path, '/');
        // The whole way to the root is searched for names of the same scope before any other name
        // counts, so a distant name by the same author beats a near one from inside a tag. Only
        // the first name of a path is held to the scope.
        for (const bool sameScope : {true, false}) {
            for (int top = from; top >= 0; top = nodes[top].parent) {
                for (const int node : Subtree(top)) {
                    const Markup::Attribute* naming = nodes[node].markup->Naming();
                    if (sameScope && (!naming || naming->scope != scope)) continue;
                    if (const int found = Follow(node, names); found >= 0) return found;
                }
            }
        }
        Mistake("there is no node '{}'", path);
    }

    // At the node, or else at the first component of the field's class on it or below it.
    void Point(int part, const Steps& steps, int target, int preferredPart = -1) {
        const FieldSlot slot = Slot(part, steps);
        if (slot.type->GetKind() != Kind::Reference)
            Mistake("'{}' of {} is not a Ref", steps[0], parts[part].type->Name());
        // SetObject on the sample doubles as the test of whether the field accepts that class.
        const auto fits = [&](int other) {
            return slot.type->SetObject(slot.address, &compiler.SampleOf(*parts[other].type));
        };
        // An id on a component's own tag means that component, if it fits. Next comes the node,
        // for fields that refer to nodes, and last the search through components.
        if (preferredPart >= 0 && fits(preferredPart))
            return Emit(part, steps, Assignment::Kind::Component, {}, preferredPart);
        if (slot.type->SetObject(slot.address, compiler.sampleNode.Get()))
            return Emit(part, steps, Assignment::Kind::Node, {}, target);
        for (const int node : Subtree(target)) {
            for (const int other : nodes[node].parts) {
                if (fits(other)) return Emit(part, steps, Assignment::Kind::Component, {}, other);
            }
        }
        Mistake("'{}' holds no component of the class that {}::{} refers to", result.plan.nodes[target].name,
                parts[part].type->Name(), steps[0]);
    }

    // Runs once for the node's markup and once more for each component tag, with `ownPart` set so
    // that it goes no deeper. Each id has its own Attempt, so a bad one does not hide the rest.
    void BindIds(const Markup& markup, int node, int ownPart = -1) {
        for (const Markup::Attribute& attribute : markup.attributes) {
            line = attribute.line;
            if (attribute.name != "id") continue;
            for (const std::string& id : Notation::Split(attribute.value, ' '))
                Attempt([&] { Bind(id, attribute.ValueScope(), node, ownPart); });
        }
        for (const int part : ownPart < 0 ? nodes[node].parts : std::vector<int>()) {
            if (parts[part].element && !HasField(*parts[part].type, "id")) BindIds(*parts[part].element, node, part);
        }
    }

    // The nearest enclosing class with the field; the author's own classes come before those inside tags.
    int OwnerOf(const std::string& field, int scope, int node) const {
        // Ancestors come first, from the nearest outwards, and the node itself last: an id
        // normally fills a field of something that encloses the node.
        std::vector<int> outwards;
        for (int each = nodes[node].parent; each >= 0; each = nodes[each].parent) outwards.push_back(each);
        outwards.push_back(node);
        for (const bool sameScope : {true, false}) {
            for (const int each : outwards) {
                for (const int part : nodes[each].parts) {
                    if ((!sameScope || parts[part].scope == scope) && HasField(*parts[part].type, field)) return part;
                }
            }
        }
        return -1;
    }

    // A list takes one more item each time that its id is used: "stars", or "rows.icon" for a list of records.
    void Bind(const std::string& id, int scope, int node, int ownPart) {
        // With a leading '?' the id may find no owner and is then dropped without a mistake.
        const bool optional = id.starts_with('?');
        const Steps names = Notation::Split(id.substr(optional ? 1 : 0), '.');
        const int owner = OwnerOf(names.at(0), scope, node);
        if (owner < 0 && optional) return;
        if (owner < 0)
            Mistake("no enclosing class has a field '{}'{}; a mere name is name=\"...\"", names[0],
                    SuggestField(node, names[0], {}, true));

        Steps steps;
        // Every step that is a list gets an index: "rows.icon" becomes "rows.0.icon" the first
        // time and "rows.1.icon" the second.
        for (const std::string& name : names) {
            steps.push_back(name);
            if (Slot(owner, steps).type->GetKind() == Kind::List)
                steps = NextItem(owner, steps, Strings::Join(names, "."));
        }
        // Indexes are part of the path by now, so items of a list do not clash, while a single
        // field that is bound again does.
        if (!parts[owner].bound.insert(Strings::Join(steps, ".")).second) Mistake("'{}' is bound twice", id);
        Point(owner, steps, node, ownPart);
    }

    // --- Clips ---

    // The part's clips, once all that they name is known to exist, with their pictures as asset paths.
    std::string LinkedClips(const Part& part) {
        ClipSet written, linked;
        FromText(part.clips, written);
        for (const ClipSet::Entry& entry : written.All()) {
            Clip clip = *entry;
            if (!clip.next.empty() && !written.Find(clip.next))
                Mistake("there is no clip '{}' to follow '{}'", clip.next, clip.name);
            for (const ClipEvent& event : clip.events) {
                if (event.emits) CheckClipTarget(part.node, clip, event.name);
            }
            for (ClipChannel& channel : clip.channels) {
                CheckClipTarget(part.node, clip, channel.target);
                if (channel.property != ClipProperty::Art) continue;
                for (ClipKey& key : channel.keys) key.text = Needed(SpritePath(part.node, key.text));
            }
            linked.Add(std::move(clip));
        }
        return ToText(linked);
    }

    void CheckClipTarget(int node, const Clip& clip, const std::string& target) const {
        Steps names = Notation::Split(target, '/');
        if (!names.empty() && (names.back() == "*" || names.back() == ".")) names.pop_back();
        const auto leadsThere = [&](int other) { return other != node && Follow(other, names) >= 0; };
        if (!names.empty() && std::ranges::none_of(Subtree(node), leadsThere))
            Mistake("clip '{}' finds no node '{}'", clip.name, target);
    }

    // --- What is left unsaid ---

    bool HandlesPointers(int node) {
        return std::ranges::any_of(nodes[node].parts, [&](int part) {
            Component* sample = &compiler.SampleOf(*parts[part].type);
            return dynamic_cast<PressHandler*>(sample) || dynamic_cast<DragHandler*>(sample) ||
                   dynamic_cast<HitArea*>(sample);
        });
    }

    void Finish(int index) {
        const Part& part = parts[index];
        line = part.element ? part.element->line : nodes[part.node].markup->line;
        // Comes before the check for required fields, so that clips count as assigned. Emit adds
        // to this part's `assigned` but no parts, so the reference stays valid.
        if (!part.clips.empty()) Emit(index, {"clips"}, Assignment::Kind::Text, LinkedClips(part));
        // Otherwise every glow and caption that overlaps a button would swallow its taps.
        if (part.type->IsA(Graphic::StaticClass()) && !part.assigned.contains("raycastTarget") &&
            !HandlesPointers(part.node)) {
            Emit(index, {"raycastTarget"}, Assignment::Kind::Text, "false");
        }
        // Gathers the names first, so that one mistake lists all missing fields.
        std::vector<std::string_view> missing;
        for (const Field* field : EntriesOf(part.type, Field::Role::Value)) {
            if (field->required && !part.assigned.contains(std::string(field->name))) missing.push_back(field->name);
        }
        if (!missing.empty()) Mistake("{} requires {}", part.type->Name(), fmt::join(missing, ", "));
        result.plan.components.push_back({part.node, std::string(part.type->Name())});
    }

    TemplateCompiler& compiler;
    const Source& source;
    CompiledTemplate result;
    std::vector<NodeInfo> nodes;
    std::vector<Part> parts;
    int line = 0; // of whatever is being read
};

TemplateCompiler::TemplateCompiler(const Palette& palette, const ClipBaker& clips, std::vector<std::string> tagNames)
    : palette(palette), clips(clips), tagNames(std::move(tagNames)), sampleNode(Node::CreatePrototype("Sample")) {}

TemplateCompiler::~TemplateCompiler() { DestroyNow(sampleNode); }

// Covers the names, bases, fields, required marks and field types of all component classes.
// Adding, renaming or retyping a field therefore changes the text that is hashed.
std::string TemplateCompiler::ClassFingerprint() {
    std::string text;
    for (const Class* type : Class::All()) {
        if (!type->IsA(Component::StaticClass())) continue;
        text += fmt::format("\n{}:{}", type->Name(), type->Base() ? type->Base()->Name() : "");
        for (const Field& field : type->Entries()) {
            text += fmt::format(" {}{}", field.name, field.required ? "!" : "");
            if (field.type) Describe(*field.type, text, 0);
        }
    }
    return std::to_string(std::hash<std::string>()(text));
}

CompiledTemplate TemplateCompiler::Compile(const Source& source, const Markup& root) {
    // Passes write trial values into the shared samples, so two at once would disturb each other.
    const std::scoped_lock lock(compiling);
    return Pass(*this, source).Run(root);
}

// A sample is made on first use and kept, so its address stays the same for later calls. An
// abstract class creates null, which is not kept as a result: the next call tries again and fails
// the same way.
Component& TemplateCompiler::SampleOf(const Class& type) {
    std::unique_ptr<Component>& sample = samples[&type];
    if (!sample) sample.reset(static_cast<Component*>(type.Create()));
    if (!sample) Mistake("{} is abstract", type.Name());
    return *sample;
}

} // namespace Bake
