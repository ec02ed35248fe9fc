#include "engine/render/Atlas.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Binary.h"

namespace {

// A page's bytes: its width and height, then the picture file.
std::string_view PictureOf(std::string_view pageBytes) {
    BinaryReader reader(pageBytes);
    reader.Read<int>();
    reader.Read<int>();
    return reader.Rest();
}

// A page holds no bytes while it lives: the picture file is decoded from what the loader read, and read again should
// the page ever have to be decoded anew (drawing turned on later, or a new graphics context). So a run that draws
// nothing keeps nothing of its pages but their sizes.
std::shared_ptr<Texture> DecodeAtlasPage(AssetData& data) {
    BinaryReader reader(data.bytes);
    const int width = reader.Read<int>();
    const int height = reader.Read<int>();
    auto page = Texture::Lazy(width, height, [reread = data.reread] { return Bitmap::Decode(PictureOf(reread())); });
    page->Prefetch([picture = PictureOf(data.bytes)] { return Bitmap::Decode(picture); });
    return page;
}

std::shared_ptr<SpriteData> DecodeAtlasEntry(AssetData& data) {
    const auto entry = BinaryReader(data.bytes).Read<AtlasEntry>();
    return std::make_shared<SpriteData>(SpriteData{.path = data.path,
                                                   .texture = nullptr,
                                                   .origin = {entry.x, entry.y},
                                                   .size = {entry.width, entry.height},
                                                   .trim = entry.trim,
                                                   .border = entry.border,
                                                   .pixelsPerUnit = entry.pixelsPerUnit});
}

void LinkToAtlasPage(SpriteData& sprite, const AssetData& data) {
    sprite.texture = Assets::Load<Texture>(data.needs.at(0));
}

} // namespace

ASSET_LOADER("atlas", DecodeAtlasPage);
ASSET_LOADER("sprite", DecodeAtlasEntry, LinkToAtlasPage);
