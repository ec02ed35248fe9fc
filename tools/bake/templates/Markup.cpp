/*
 * Turns parsed XML into the flat trees of Markup that templates are compiled from. The library
 * first reads all its files and collects the tags they define, so that a tag may be used before
 * its definition or in another file. Each file is then expanded by an Expansion of its own, which
 * recurses through Children, Repeated, Alternatives and Single, and through Use for a defined tag.
 * Variables travel down in copied Frames, while what a tag was given sits in one Markup that those
 * copies share and gradually empty. Collect finally gives the finished trees their paths.
 */
#include "bake/templates/Markup.h"

#include "bake/templates/Placement.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace Bake {

namespace {

int LineOf(const MarkupLibrary::File& file, ptrdiff_t offset) {
    return static_cast<int>(std::ranges::upper_bound(file.lineStarts, static_cast<size_t>(offset)) -
                            file.lineStarts.begin());
}

void AppendAll(std::vector<Markup>& list, std::vector<Markup> more) {
    list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// A component that is given a name, a place or child nodes is a node of its own.
void PromoteComponent(Markup& markup) {
    // Does nothing for a tag that is no component class. An id alone does not promote, nor does an
    // attribute that is also a field of the class, since that may be meant for the component.
    const Class* type = FindComponentClass(markup.tag);
    if (!type) return;
    const auto describesNode = [&](const Markup::Attribute& attribute) {
        return attribute.name != "id" && (IsNodeAttribute(attribute.name) || attribute.name == "path") &&
               !HasField(*type, attribute.name);
    };
    if (std::ranges::none_of(markup.attributes, describesNode) &&
        std::ranges::none_of(markup.children, &Markup::IsNode))
        return;
    // On the new node a plain name would be read as the node's own, so an attribute that both
    // could take is prefixed with the class. This needs the old tag, so it has to come before the
    // tag changes.
    for (Markup::Attribute& attribute : markup.attributes) {
        if (IsNodeAttribute(attribute.name) && HasField(*type, attribute.name))
            attribute.name = markup.tag + "." + attribute.name;
    }
    // Put in front because Find prefers the last attribute, so an "is" written by hand still wins.
    markup.attributes.insert(markup.attributes.begin(), {"is", markup.tag, markup.line, markup.scope});
    markup.tag = "Node";
}

// For a tag that works with its width and height, size="..." gives both.
void SplitSize(Markup& use) {
    // A single length serves for both: "40" gives w=40 and h=40, "40,20" gives w=40 and h=20. The
    // new attributes go at the end and so override a w or h written beside size.
    const std::string size = use.Take("size");
    const auto lengths = Notation::Split(size, size.find(',') != std::string::npos ? ',' : ' ');
    if (lengths.empty()) return;
    use.attributes.push_back({"w", lengths.front(), use.line, use.scope});
    use.attributes.push_back({"h", lengths.back(), use.line, use.scope});
}

// The nearest descendant of that name, or the end of a path of such names.
Markup* FindMarkup(Markup& top, const std::string& path) {
    // Searches breadth first and commits to the first match: for "BG/Title" it takes the nearest
    // BG and looks for Title only below that one, even if another BG has it. Children that are not
    // nodes are passed over with all they contain.
    const size_t slash = path.find('/');
    std::deque<Markup*> waiting{&top};
    for (; !waiting.empty(); waiting.pop_front()) {
        for (Markup& child : waiting.front()->children) {
            if (!child.IsNode()) continue;
            if (child.Name() == path.substr(0, slash))
                return slash == std::string::npos ? &child : FindMarkup(child, path.substr(slash + 1));
            waiting.push_back(&child);
        }
    }
    return nullptr;
}

} // namespace

// The last attribute of a name wins. Inherit and ApplyEdits rely on this: they override by
// appending. The pointer goes into the list and does not survive a change to it.
const Markup::Attribute* Markup::Find(std::string_view name) const {
    const auto found =
        std::find_if(attributes.rbegin(), attributes.rend(), [&](const Attribute& each) { return each.name == name; });
    return found == attributes.rend() ? nullptr : &*found;
}

std::string Markup::Value(std::string_view name) const {
    const Attribute* attribute = Find(name);
    return attribute != nullptr ? attribute->value : "";
}

// Removes every attribute of the name, not just the one whose value is returned, or an overridden
// earlier one would show through afterwards.
std::string Markup::Take(std::string_view name) {
    std::string value = Value(name);
    std::erase_if(attributes, [&](const Attribute& attribute) { return attribute.name == name; });
    return value;
}

// Both pointers lie in one list, so comparing them compares positions. A name beats an id written
// in the same scope, in either order, but an id added later from another scope beats it: a tag
// body with name="Title" that is used with id="score" is called score.
const Markup::Attribute* Markup::Naming() const {
    const Attribute *name = Find("name"), *id = Find("id");
    return !name || (id && id > name && id->scope != name->scope) ? id : name;
}

std::string Markup::Name() const {
    const Attribute* naming = Naming();
    // With neither name nor id, a node is called after the tag it was written as.
    if (!naming) return usedAs;
    if (naming->name == "name") return naming->value;
    // An id may hold several words, of which the first names the node, without its question mark:
    // "?score total" gives "score".
    const std::string first = naming->value.substr(0, naming->value.find(' '));
    return first.starts_with('?') ? first.substr(1) : first;
}

// A leading "!" negates all that follows, comparison included. "2=1|2" holds because 2 is among
// the choices; the whole right side is compared too, so that a value containing "|" equals itself.
// Without a comparison any text holds except an empty one, "false" and "0".
bool ConditionHolds(const std::string& condition) {
    if (condition.starts_with('!')) return !ConditionHolds(condition.substr(1));
    if (const auto sides = Notation::Split(condition, '='); sides.size() == 2) {
        const auto choices = Notation::Split(sides[1], '|');
        return sides[0] == sides[1] || std::ranges::find(choices, sides[0]) != choices.end();
    }
    return !condition.empty() && condition != "false" && condition != "0";
}

const Class* FindComponentClass(std::string_view name) {
    const Class* type = Class::Find(name);
    return type && type->IsA(Component::StaticClass()) ? type : nullptr;
}

// Looks through the base classes as well, and counts only entries whose role is Value.
bool HasField(const Class& type, std::string_view name) {
    const auto matches = [&](const Field& field) { return field.role == Field::Role::Value && field.name == name; };
    return std::ranges::any_of(type.Entries(), matches) || (type.Base() && HasField(*type.Base(), name));
}

class MarkupLibrary::Expansion {
public:
    // Scope numbers start afresh with each Expansion: 0 is the file's own text, and each use of a
    // tag gets the next number.
    Expansion(const MarkupLibrary& library, const File& file) : library(library), file(file) {}

    std::vector<TemplateMarkup> Templates() {
        std::vector<TemplateMarkup> templates;
        for (Markup& top : Children(file.document, {})) Collect(top, {""}, templates);
        return templates;
    }

private:
    static constexpr int kDeepestNesting = 40;

    // What the text being expanded can see.
    struct Frame {
        Notation::Variables variables;
        // Points at the argument of the running Use call. Copies of the frame share it, so what
        // one element takes is gone for the others.
        Markup* use = nullptr;  // of the tag being expanded: what is still to be handed out
        bool isTagBody = false; // directly inside its <Def>
        int scope = 0;
        // Above 0 inside a tag. The definition may come from another file, whose offsets mean
        // nothing in this one, so lines are then those of the use.
        int useLine = 0;
        int depth = 0;
        // Where the value of each variable was written.
        std::map<std::string, int, std::less<>> origins;

        // A value that is just one variable, such as "$title", belongs to the scope where the
        // caller wrote it. Mixed text, and a parameter left at its default, belong to the current
        // scope.
        int ValueScopeOf(std::string_view written) const {
            const auto origin = written.starts_with('$') ? origins.find(written.substr(1)) : origins.end();
            return origin == origins.end() ? scope : origin->second;
        }
    };

    [[noreturn]] void Fail(int line, const std::string& message) const { throw Error(file.source->At(line), message); }

    void Collect(Markup& top, const std::vector<std::string>& folders, std::vector<TemplateMarkup>& templates) const {
        std::string written = top.Take("path");
        // Inside a folder, a node without a path takes the first word of its "is" as its file
        // name.
        if (written.empty() && top.IsNode() && !folders[0].empty())
            written = top.Value("is").substr(0, top.Value("is").find(' '));
        if (top.tag != "In" && !top.IsNode())
            Fail(top.line,
                 fmt::format("there is no tag <{}>{}", top.tag, Notation::Suggestion(top.tag, library.TagNames())));
        if (written.empty()) Fail(top.line, "a template needs a path");

        // Combines each folder with each path: an In with path="UI Menu" around a node with
        // path="Bar" gives one template two paths, Assets/Res/UI/Bar and Assets/Res/Menu/Bar.
        // Paths that begin with Assets/ ignore the folder.
        std::vector<std::string> paths;
        for (const std::string& folder : folders) {
            for (const std::string& path : Notation::Split(written, ' ')) {
                paths.push_back(folder.empty() || path.starts_with("Assets/") ? FullPath(path) : folder + "/" + path);
            }
        }
        if (top.IsNode()) return templates.push_back({paths, std::move(top)});
        for (Markup& child : top.children) Collect(child, paths, templates);
    }

    std::vector<Markup> Children(pugi::xml_node parent, const Frame& frame) {
        std::vector<Markup> children;
        for (const pugi::xml_node element : parent.children()) {
            const int line = frame.useLine > 0 ? frame.useLine : LineOf(file, element.offset_debug());
            // The parser drops comments and blank text by default, so what is left here besides
            // elements is real text.
            if (element.type() != pugi::node_element) Fail(line, "text belongs in an attribute");
            if (std::string_view(element.name()) != "Def") AppendAll(children, Repeated(element, frame, line));
        }
        return children;
    }

    std::vector<Markup> Repeated(pugi::xml_node element, const Frame& outer, int line) {
        try {
            // For a pugixml attribute, empty() means that it is absent, not that its value is "".
            const pugi::xml_attribute each = element.attribute("each");
            if (each.empty()) return Alternatives(element, outer, line);
            // Each copy would be repeated again by the element's own {a,b} lists: five stars laid five deep.
            std::string values;
            for (const pugi::xml_attribute attribute : element.attributes())
                if (std::string_view(attribute.name()) != "each") values += attribute.value();
            if (const size_t lists = Notation::CountAlternatives(values); lists > 1)
                Fail(line, fmt::format("each repeats the element and its lists in braces repeat every copy {} times "
                                       "again: give the list to each as a variable, or leave each out",
                                       lists));
            std::vector<Markup> made;
            for (const auto& round : Notation::Rounds(Notation::Substitute(each.value(), outer.variables))) {
                // A fresh copy for each round keeps its variables from leaking into the next round
                // or the siblings.
                Frame frame = outer;
                for (const auto& [name, value] : round) frame.variables[name] = value;
                AppendAll(made, Alternatives(element, frame, line));
            }
            return made;
        } catch (const Error&) {
            // An Error already names its place, often that of an inner element, and must keep it.
            // Other exceptions, such as those from the notation or TakeSlotted, get this element's
            // line below.
            throw;
        } catch (const std::exception& mistake) {
            Fail(line, mistake.what());
        }
    }

    // One copy for each item of the {a,b} lists in the element's own attributes.
    std::vector<Markup> Alternatives(pugi::xml_node element, const Frame& outer, int line) {
        std::string values;
        for (const pugi::xml_attribute attribute : element.attributes()) {
            if (std::string_view(attribute.name()) != "each") values += attribute.value();
        }
        const size_t count = Notation::CountAlternatives(values);
        if (count == 0) return Single(element, outer, line, 0);
        std::vector<Markup> made;
        Frame frame = outer;
        for (size_t n = 0; n < count; ++n) {
            // Numbers the copies from 1. Where there is an each, "i" is left alone, as a round may
            // have set it.
            if (element.attribute("each").empty()) frame.variables["i"] = std::to_string(n + 1);
            AppendAll(made, Single(element, frame, line, n));
        }
        return made;
    }

    std::vector<Markup> Single(pugi::xml_node element, const Frame& frame, int line, size_t alternative) {
        const auto resolve = [&](const char* text) {
            return Notation::Substitute(Notation::PickAlternative(text, alternative), frame.variables);
        };
        // Tested before anything else is expanded, which is also what lets a tag use itself as
        // long as a condition ends the recursion. A condition that is present but comes out empty
        // fails, so if="$icon" drops the element when icon is empty.
        if (const auto condition = element.attribute("if");
            !condition.empty() && !ConditionHolds(resolve(condition.value())))
            return {};

        Markup markup{element.name(), {}, {}, line, frame.scope, element.name()};
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name(), written = attribute.value();
            // These steer the expansion and are not passed on. The path of an element with def is
            // for the template it makes itself, not for the places that use it as a tag.
            if (name == "if" || name == "each" || name == "def" ||
                (name == "path" && frame.depth > 0 && !element.attribute("def").empty()))
                continue;
            std::string value = resolve(attribute.value());
            // An empty variable leaves the attribute out, so that a tag can pass on only what it was given.
            if (!value.empty() || written.empty())
                markup.attributes.push_back(
                    {std::string(name), std::move(value), line, frame.scope, frame.ValueScopeOf(written)});
        }

        if (markup.tag == "Slot") return TakeSlotted(markup.Value("name"), frame);
        // A Group vanishes: its attributes become variables and its children take its place, still
        // counting as directly inside the Def. An In stays, because Collect needs its path.
        if (markup.tag == "Group") return Children(element, WithVariables(frame, markup));
        Frame inside = markup.tag == "In" ? WithVariables(frame, markup) : frame;
        inside.isTagBody = false;
        // Children are expanded with the variables of the place where they are written, before the
        // tag around them is. This must also precede Inherit, so that slots further down can take
        // their share first.
        markup.children = Children(element, inside);
        // Comes before the tag lookup and the promotion, so that attributes pass on through a body
        // that is itself a tag, and a name given at the use can make a component a node.
        if (frame.isTagBody) Inherit(markup, *frame.use);
        if (const auto tag = library.tags.find(markup.tag); tag != library.tags.end())
            return Use(tag->second.element, std::move(markup), frame);
        PromoteComponent(markup);
        if (markup.IsNode()) ApplyEdits(markup);
        return {std::move(markup)};
    }

    // The first element of a tag's body gets every attribute that is not a parameter, and every child that no slot
    // took.
    static void Inherit(Markup& first, Markup& use) {
        // Emptying each part leaves nothing for later body elements, which keep their own tag as
        // name. Appended attributes win: a body with color="white" used with color="red" ends up
        // red.
        if (!use.usedAs.empty()) first.usedAs = std::exchange(use.usedAs, {});
        for (Markup::Attribute& attribute : std::exchange(use.attributes, {}))
            first.attributes.push_back(std::move(attribute));
        AppendAll(first.children, std::exchange(use.children, {}));
    }

    static Frame WithVariables(Frame frame, const Markup& markup) {
        for (const Markup::Attribute& attribute : markup.attributes) frame.variables[attribute.name] = attribute.value;
        return frame;
    }

    static std::vector<Markup> TakeSlotted(const std::string& slot, const Frame& frame) {
        if (frame.use == nullptr) throw std::runtime_error("a <Slot> belongs in a <Def>");
        std::vector<Markup> taken, left;
        for (Markup& child : frame.use->children) {
            // The unnamed slot takes only nodes without a slot attribute; components without one
            // stay behind for Inherit to give to the first body element.
            const bool wanted = child.Value("slot") == slot && (child.IsNode() || !slot.empty());
            // Removed, so that it is not matched again if the child is handed on to another tag.
            if (wanted) child.Take("slot");
            (wanted ? taken : left).push_back(std::move(child));
        }
        frame.use->children = std::move(left);
        return taken;
    }

    std::vector<Markup> Use(pugi::xml_node definition, Markup use, const Frame& outer) {
        if (outer.depth > kDeepestNesting) Fail(use.line, fmt::format("<{}> is made of itself", use.tag));
        // Starts without variables: a tag's body sees its parameters, not what surrounds the use.
        Frame frame{{}, &use, true, ++scopes, use.line, outer.depth + 1};
        // An element marked with def is its own body and has no parameters, so everything given to
        // it goes through Inherit.
        if (std::string_view(definition.name()) != "Def") return Repeated(definition, frame, use.line);

        if (definition.attribute("w") && definition.attribute("h")) SplitSize(use);
        for (const pugi::xml_attribute parameter : definition.attributes()) {
            const std::string name = parameter.name();
            if (name == "tag") continue;
            // Must be read before Take removes the attribute. Defaults are resolved in written
            // order and can use earlier parameters: with w="40" h="$w", a use that gives only
            // w="60" gets h=60.
            if (const Markup::Attribute* given = use.Find(name)) frame.origins[name] = given->ValueScope();
            frame.variables[name] =
                use.Find(name) ? use.Take(name) : Notation::Substitute(parameter.value(), frame.variables);
        }
        return Children(definition, frame);
    }

    // <Edit node="BG/Title" .../> adds its attributes and children to a node that came out of a tag.
    void ApplyEdits(Markup& node) const {
        // The order among the edits is kept, so of two edits to one attribute the later wins. They
        // are moved out before the search, which runs over the remaining, fully expanded children.
        const auto edits =
            std::ranges::stable_partition(node.children, [](const Markup& child) { return child.tag != "Edit"; });
        std::vector<Markup> pending(std::make_move_iterator(edits.begin()), std::make_move_iterator(edits.end()));
        node.children.erase(edits.begin(), edits.end());
        for (Markup& edit : pending) {
            const std::string path = edit.Take("node");
            Markup* target = FindMarkup(node, path);
            if (target == nullptr) Fail(edit.line, fmt::format("there is no node '{}' to edit", path));
            const Markup::Attribute* naming = target->Naming();
            // Pins the present name behind the edit's own attributes, so that an id given by the
            // edit binds the node without renaming it. Keeping the old scope lets an id from a
            // later, outer use still rename it.
            if (!edit.Find("name"))
                edit.attributes.push_back({"name", target->Name(), edit.line, naming ? naming->scope : edit.scope});
            target->attributes.insert(target->attributes.end(), edit.attributes.begin(), edit.attributes.end());
            AppendAll(target->children, std::move(edit.children));
        }
    }

    const MarkupLibrary& library;
    const File& file;
    int scopes = 0;
};

MarkupLibrary::MarkupLibrary(Context& bake) {
    for (const Source* source : bake.Sources("*.xml")) {
        File& file = files.emplace_back();
        file.source = source;
        // Gathered before parsing, since a parse error needs them for its line. "a\nbc" gives 0
        // and 2.
        file.lineStarts = {0};
        for (size_t at = source->text.find('\n'); at != std::string::npos; at = source->text.find('\n', at + 1))
            file.lineStarts.push_back(at + 1);
        // With parse_fragment, a file without any element is no error and text at the top level is
        // kept, so that Children can complain about it.
        const auto parsed = file.document.load_buffer(source->text.data(), source->text.size(),
                                                      pugi::parse_default | pugi::parse_fragment);
        if (parsed) {
            CollectTags(bake, file, file.document);
        } else {
            bake.Report(source->At(LineOf(file, parsed.offset)), parsed.description());
            // A file that does not parse is reported and dropped, and the others are still read.
            files.pop_back();
        }
    }
}

void MarkupLibrary::CollectTags(Context& bake, const File& file, pugi::xml_node parent) {
    for (const pugi::xml_node element : parent.children()) {
        const std::string_view kind = element.name();
        // Definitions are looked for at the top level and inside In and Group, but not within
        // nodes or other definitions.
        if (kind == "In" || kind == "Group") CollectTags(bake, file, element);
        if (kind != "Def" && element.attribute("def").empty()) continue;

        const std::string name = element.attribute(kind == "Def" ? "tag" : "def").value();
        const Place where = file.source->At(LineOf(file, element.offset_debug()));
        // The first definition of a name stays in force; a later one is reported with the place of
        // the first.
        const auto [tag, added] = tags.emplace(name, Tag{element, where});
        if (name.empty())
            bake.Report(where, "a <Def> needs a tag=\"Name\"");
        else if (!added)
            bake.Report(where, fmt::format("<{}> is already defined at {}:{}", name, tag->second.where.file,
                                           tag->second.where.line));
        // Printed from the parsed tree without indentation, so that a change of layout or comments
        // leaves the fingerprint alone. Each hash includes the one before, which makes the order
        // of definitions count.
        std::ostringstream text;
        element.print(text, "", pugi::format_raw);
        fingerprint = std::to_string(std::hash<std::string>()(fingerprint + text.str()));
    }
}

std::vector<std::string> MarkupLibrary::TagNames() const {
    std::vector<std::string> names;
    for (const auto& [name, tag] : tags) names.push_back(name);
    return names;
}

std::vector<TemplateMarkup> MarkupLibrary::Expand(const File& file) const { return Expansion(*this, file).Templates(); }

// Can be applied twice without harm: "UI/Bar" becomes "Assets/Res/UI/Bar", which then stays as it
// is.
std::string MarkupLibrary::FullPath(const std::string& path) {
    return path.starts_with("Assets/") ? path : "Assets/Res/" + path;
}

} // namespace Bake
