// The second half of baking a template: checks expanded markup against the components' field lists, binds its ids and
// references, and gives the flat form that the game loads.
#pragma once

#include "bake/Clips.h"
#include "bake/art/Palette.h"
#include "bake/templates/Markup.h"
#include "engine/scene/TemplatePlan.h"

#include <mutex>
#include <set>

namespace Bake {

// A recipe written where a picture's name could stand.
struct InlineArt {
    std::string recipe;
    int size = 0;

    std::string Path() const;
};

struct CompiledTemplate {
    TemplatePlan plan;
    std::map<std::string, Place> needs;
    std::vector<std::pair<InlineArt, Place>> art;
    std::map<std::string, Place> textIds;
    std::set<std::pair<int, std::string>> mistakes; // with their lines; the rest is of no use when there are any
};

class TemplateCompiler {
public:
    TemplateCompiler(const Palette& palette, const ClipBaker& clips, std::vector<std::string> tagNames);
    ~TemplateCompiler();

    // Changes whenever a field list does.
    static std::string ClassFingerprint();

    // Any thread, one at a time, while the main thread makes no scene objects.
    CompiledTemplate Compile(const Source& source, const Markup& root);

private:
    class Pass;

    // Values are tried out on one object of each class, which belongs to no scene.
    Component& SampleOf(const Class& type);

    const Palette& palette;
    const ClipBaker& clips;
    std::vector<std::string> tagNames;
    std::mutex compiling;
    Ref<Node> sampleNode;
    std::map<const Class*, std::unique_ptr<Component>> samples;
};

} // namespace Bake
