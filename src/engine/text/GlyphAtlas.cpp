/*
 * Packs glyph pictures into shared pages, in rows from the top down, and remembers where each one
 * went. Get looks a glyph up first and inserts it only on a miss; room is sought on the current
 * page alone.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/Typeface.h"

#include <algorithm>
#include <unordered_map>

namespace GlyphAtlas {
namespace {

constexpr int kPageSize = 2048;
constexpr int kGap = 2;
// Beyond this the atlas starts afresh. Meshes keep the old pages alive for as long as they use them.
constexpr int kMostPages = 3;

struct Shelves {
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    std::shared_ptr<Texture> page;
    int pageCount = 0;
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
} shelves;

void StartPage() {
    // This drops the remembered glyphs along with the page, so each is copied in again when next
    // asked for.
    if (shelves.pageCount == kMostPages) shelves = {};
    shelves.page = Texture::Create(Bitmap(kPageSize, kPageSize, PixelFormat::Distance));
    ++shelves.pageCount;
    shelves.x = shelves.y = shelves.shelfHeight = 0;
}

// The row is wrapped first because that moves y, which the page check then tests. At x 2000 a
// glyph 60 wide would end at 2060, beyond 2048, so it starts a new row.
void MakeRoom(const GlyphImage& image) {
    if (shelves.x + image.width > kPageSize) {
        shelves.x = 0;
        shelves.y += std::exchange(shelves.shelfHeight, 0) + kGap;
    }
    if (!shelves.page || shelves.y + image.height > kPageSize) StartPage();
}

AtlasGlyph Insert(const GlyphImage& image, float pixelsPerEm) {
    if (image.pixels.empty()) return {};
    MakeRoom(image);
    Bitmap patch(image.width, image.height, PixelFormat::Distance);
    std::ranges::copy(image.pixels, patch.pixels.begin());
    shelves.page->Write(shelves.x, shelves.y, patch);

    const Vec2 size(image.width, image.height);
    const Vec2 corner(image.left, image.top - image.height);
    // Rows are counted from the top, texture coordinates from the bottom: a glyph 40 high at y 0
    // has its lower edge at 2008.
    const Vec2 place(shelves.x, kPageSize - shelves.y - image.height);
    shelves.x += image.width + kGap;
    shelves.shelfHeight = std::max(shelves.shelfHeight, image.height);
    return {shelves.page, corner / pixelsPerEm, (corner + size) / pixelsPerEm, place / float(kPageSize),
            (place + size) / float(kPageSize)};
}

} // namespace

AtlasGlyph Get(Typeface& face, GlyphId glyph) {
    // The typeface's serial fills the upper half, so equal glyph ids of two typefaces stay apart.
    const uint64_t key = uint64_t(face.Serial()) << 32 | glyph;
    if (const auto found = shelves.glyphs.find(key); found != shelves.glyphs.end()) return found->second;
    // Inserting can replace the whole map, so the entry is added only afterwards.
    const AtlasGlyph inserted = Insert(face.Image(glyph), float(face.PixelsPerEm()));
    return shelves.glyphs[key] = inserted;
}

} // namespace GlyphAtlas
