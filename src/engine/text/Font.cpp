/*
 * Loads and saves fonts, and picks the typeface for a character. Decoding a font reads only the
 * paths of its typefaces; each is loaded when Face is first called on its link, and then stays
 * with that link.
 */
#include "engine/text/Font.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Binary.h"
#include "engine/text/Typeface.h"

namespace {

std::shared_ptr<Font> defaultFont;

std::shared_ptr<Font> DecodeFont(AssetData& data) {
    BinaryReader reader(data.bytes);
    std::string name = reader.Text();
    const auto lineHeight = reader.Read<float>();
    std::vector<Font::Link> links(reader.Count());
    // Braces evaluate from left to right, so the reads follow the order in which Encode writes:
    // path, scale, tracking, raise.
    for (Font::Link& link : links)
        link = {reader.Text(), reader.Read<float>(), reader.Read<float>(), reader.Read<float>(), nullptr};
    return std::make_shared<Font>(std::move(name), lineHeight, std::move(links));
}

// Throws instead of returning null, so callers can dereference the result at once.
template <class T>
std::shared_ptr<T> LoadForText(std::string_view path) {
    const AssetResult result = Assets::TryLoad(path);
    if (auto asset = result.asset.As<T>()) return asset;
    throw std::runtime_error("Text needs " + std::string(path) + ": " + result.error);
}

} // namespace

ASSET_LOADER("font", DecodeFont);

Typeface& Font::Link::Face() const {
    if (!loaded) loaded = LoadForText<Typeface>(path);
    return *loaded;
}

Font::Font(std::string name, float lineHeight, std::vector<Link> links)
    : name(std::move(name)), lineHeight(lineHeight), links(std::move(links)) {}

std::string Font::Encode() const {
    BinaryWriter writer;
    writer.Write(std::string_view(name)).Write(lineHeight).Count(links.size());
    for (const Link& link : links)
        writer.Write(std::string_view(link.path)).Write(link.scale).Write(link.tracking).Write(link.raise);
    return writer.bytes;
}

// The reference is to the shared variable itself, so it shows a later SetDefault too. After
// SetDefault with null, the next call loads the fallback again.
const std::shared_ptr<Font>& Font::Default() {
    if (!defaultFont) defaultFont = LoadForText<Font>(kFallbackPath);
    return defaultFont;
}

void Font::SetDefault(std::shared_ptr<Font> font) { defaultFont = std::move(font); }

// Earlier links win. The search loads typefaces as it goes, so a character that none has loads the
// whole chain. The result points into this font's links.
const Font::Link* Font::LinkFor(char32_t character) const {
    for (const Link& link : links)
        if (link.Face().Has(character)) return &link;
    return nullptr;
}
