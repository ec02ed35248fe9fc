#include "engine/render/Atlas.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Binary.h"

namespace {

std::shared_ptr<Texture> DecodeAtlasPage(AssetData& data) {
    BinaryReader reader(data.bytes);
    const int width = reader.Read<int>();
    const int height = reader.Read<int>();
    auto page = Texture::Lazy(width, height, [png = std::string(reader.Rest())] { return Bitmap::Decode(png); });
    page->Prefetch();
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
