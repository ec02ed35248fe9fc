#include "engine/scene/Template.h"

#include "engine/assets/Assets.h"
#include "engine/scene/TemplatePlan.h"

#include <cstdlib>

namespace {

// A template that a static variable holds outlives the scene's own bookkeeping.
bool programIsEnding = false;

// Nodes can only be made on the main thread, so the plan waits for the link step.
struct BakedTemplate : TemplateData {
    explicit BakedTemplate(const AssetData& data)
        : TemplateData(nullptr, data.path), plan(TemplatePlan::Decode(data.bytes)) {}

    TemplatePlan plan;
};

std::shared_ptr<TemplateData> DecodeTemplate(AssetData& data) { return std::make_shared<BakedTemplate>(data); }

void BuildPrototype(TemplateData& loaded, const AssetData& data) {
    loaded.prototype = Node::CreatePrototype(data.path.substr(data.path.rfind('/') + 1));
    std::exchange(static_cast<BakedTemplate&>(loaded).plan, {}).Build(loaded.prototype);
}

}

ASSET_LOADER("template", DecodeTemplate, BuildPrototype);

TemplateData::TemplateData(Ref<Node> prototype, std::string path) : path(std::move(path)), prototype(prototype) {
    [[maybe_unused]] static const int watchingForExit = std::atexit([] { programIsEnding = true; });
}

TemplateData::~TemplateData() {
    if (!programIsEnding) Destroy(prototype);
}

Template Template::Load(std::string_view path) { return Assets::Load<TemplateData>(path); }

bool FromText(std::string_view path, Template& value) {
    value = path.empty() ? Template() : Template::Load(path);
    return true;
}
