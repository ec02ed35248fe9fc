// The first half of baking a template: reads the XML and expands its tags, loops, conditions and variables.
// Compiler.h gives the result its meaning. The language is in docs/CONTENT.md.
#pragma once

#include <deque>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bake/Notation.h"
#include "bake/Step.h"
#include "engine/core/Fields.h"

namespace Bake {

// An element after expansion: a "Node", or something that belongs to one (a component, a clip, a record).
struct Markup {
    struct Attribute {
        std::string name, value;
        int line = 0;
        int scope = 0; // 0 for the template's own text, another number for each use of a tag
        // Of the text that gave the value: an id handed down through tags as "$param" binds as its author meant.
        int valueScope = -1;

        int ValueScope() const { return valueScope < 0 ? scope : valueScope; }
    };

    std::string tag;
    std::vector<Attribute> attributes; // a later one overrides an earlier one of its name
    std::vector<Markup> children;
    int line = 0; // what came out of a tag has the line where the tag was used
    int scope = 0;
    std::string usedAs; // the tag as it was written

    const Attribute* Find(std::string_view name) const;
    std::string Value(std::string_view name) const;
    bool IsNode() const { return tag == "Node"; }
    std::string Take(std::string_view name); // removes the attribute and gives its value
    // A node is called by its `name`, or else its first `id`, or else its tag.
    const Attribute* Naming() const;
    std::string Name() const;
};

// "", "false" and "0" are false; "a=b" compares, "a=b|c" with either; "!" negates the whole.
bool ConditionHolds(const std::string& condition);

const Class* FindComponentClass(std::string_view name);
bool HasField(const Class& type, std::string_view name);

struct TemplateMarkup {
    std::vector<std::string> paths; // the asset, then its aliases
    Markup root;
};

// All template files, and the tags that they define for one another.
class MarkupLibrary {
public:
    struct File {
        const Source* source = nullptr;
        pugi::xml_document document;
        std::vector<size_t> lineStarts;
    };

    // Mistakes are reported to the bake.
    explicit MarkupLibrary(Context& bake);

    const std::deque<File>& Files() const { return files; }
    std::vector<std::string> TagNames() const;
    // Changes whenever a tag does.
    const std::string& Fingerprint() const { return fingerprint; }

    // Throws Error. Any thread.
    std::vector<TemplateMarkup> Expand(const File& file) const;

    // Paths are written from "Assets/Res/", unless they start with "Assets/".
    static std::string FullPath(const std::string& path);

private:
    class Expansion;

    struct Tag {
        pugi::xml_node element; // a <Def>, or a template with a `def` attribute
        Place where;
    };

    void CollectTags(Context& bake, const File& file, pugi::xml_node parent);

    std::deque<File> files;
    std::map<std::string, Tag, std::less<>> tags;
    std::string fingerprint;
};

} // namespace Bake
