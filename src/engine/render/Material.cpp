/*
 * Turns text into material data and looks up the named values that the data holds. Text with a
 * slash is loaded as an asset, and any other text is parsed here; the registered loader puts an
 * asset's bytes through the same parser. Words apply from left to right, so of two effects the
 * later wins. Values sit in a short list searched by name, to which setting a new name adds an
 * entry while reading adds nothing.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/assets/Assets.h"

namespace {

constexpr std::pair<std::string_view, Shading> kShadingWords[] = {
    {"standard", Shading::Standard}, {"outline", Shading::Outline}, {"cutout", Shading::CutOut},
    {"dissolve", Shading::Dissolve}, {"scroll", Shading::Scroll},   {"blur", Shading::Blur},
    {"ripple", Shading::Ripple},
};

// "_Name=1" or "_Name=1,0,0,0.5".
void ApplyMaterialValue(MaterialData& material, const std::string& word, size_t equals) {
    std::istringstream numbers(word.substr(equals + 1));
    Vec4 value(0);
    char comma = ',';
    // The end test stops a short list: in "_Size=2" the number reaches the end, the comma read
    // fails and leaves the comma as it was, and the value is (2, 0, 0, 0). A trailing comma, or
    // nothing after the equals sign, makes the next number fail and throws.
    for (int i = 0; i < 4 && comma == ',' && !numbers.eof(); i++) {
        if (!(numbers >> value[i])) throw std::invalid_argument("Bad material value '" + word + "'");
        numbers >> comma;
    }
    material.SetVector(word.substr(0, equals), value);
}

void ApplyMaterialWord(MaterialData& material, const std::string& word) {
    if (const size_t equals = word.find('='); equals != std::string::npos)
        return ApplyMaterialValue(material, word, equals);
    // Grey and dial only set a value and leave the shading alone, so they combine with any effect,
    // as in "dissolve grey".
    if (word == "grey") return material.SetFloat("_Grey", 1);
    if (word == "dial") return material.SetFloat("_Progress", 1);
    if (word == "additive") {
        material.blend = Blend::Additive;
        return;
    }
    const auto* known = std::ranges::find(kShadingWords, word, &std::pair<std::string_view, Shading>::first);
    if (known == std::end(kShadingWords)) throw std::invalid_argument("Unknown material word '" + word + "'");
    material.shading = known->second;
}

std::shared_ptr<MaterialData> ParseMaterial(std::string_view text) {
    auto material = std::make_shared<MaterialData>();
    material->source = text;
    std::istringstream words(material->source);
    for (std::string word; words >> word;) ApplyMaterialWord(*material, word);
    return material;
}

std::shared_ptr<MaterialData> DecodeMaterial(AssetData& asset) { return ParseMaterial(asset.bytes); }

}

ASSET_LOADER("material", DecodeMaterial);

const MaterialProperties::Entry* MaterialProperties::Find(std::string_view name) const {
    for (const Entry& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

// The reference holds only until the next new name, as the list may move when it grows. Setters
// therefore use it at once.
MaterialProperties::Entry& MaterialProperties::Slot(std::string_view name) {
    for (Entry& entry : entries)
        if (entry.name == name) return entry;
    entries.emplace_back().name = name;
    return entries.back();
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    const Entry* entry = Find(name);
    // The fallback is for a name with no entry at all. One that was given only a texture or an
    // array has an entry, and reads as 0.
    return entry ? entry->value.x : fallback;
}

Vec4 MaterialProperties::GetVector(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? entry->value : Vec4(0);
}

Color MaterialProperties::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

Material::Material(Shading shading, Blend blend) : data(std::make_shared<MaterialData>()) {
    data->shading = shading;
    data->blend = blend;
}

Material Material::Parse(std::string_view text) {
    if (text.empty()) return {};
    if (text.find('/') != std::string_view::npos) return Assets::Load<MaterialData>(text);
    return ParseMaterial(text);
}

bool FromText(std::string_view text, Material& value) {
    try {
        value = Material::Parse(text);
        // An empty material is the right answer only for empty text. When parsing throws instead,
        // the assignment is never reached and the caller's value stays as it was.
        return value || text.empty();
    } catch (const std::invalid_argument&) {
        return false;
    }
}

std::string ToText(const Material& value) { return value ? value->source : std::string(); }

const Material& Material::Grey() {
    static const Material grey = ParseMaterial("grey");
    return grey;
}

const Material& Material::Additive() {
    static const Material additive = ParseMaterial("additive");
    return additive;
}

Material Material::Copy() const {
    // Copying the empty material gives a standard one, so the result can be written to through the
    // arrow, which would throw on an empty handle.
    return data ? Material(std::make_shared<MaterialData>(*data)) : Material(Shading::Standard);
}

MaterialData* Material::operator->() const {
    if (!data) throw std::logic_error("Use of an empty material");
    return data.get();
}
