#include "engine/text/GlyphImage.h"

#include "engine/assets/Binary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// A pixel of a field is close to what its left and upper neighbours and the one between them say: left + up - corner,
// kept within a byte. Along the top row it is the one to its left, down the left edge the one above.
uint8_t Predicted(const uint8_t* pixels, int width, int x, int y) {
    const size_t at = static_cast<size_t>(y) * width + x;
    if (y == 0) return x == 0 ? 0 : pixels[at - 1];
    if (x == 0) return pixels[at - width];
    const int guess = pixels[at - 1] + pixels[at - width] - pixels[at - width - 1];
    return static_cast<uint8_t>(std::clamp(guess, 0, 255));
}

} // namespace

std::string GlyphImage::Encode() const {
    // The differences from the prediction are mostly small. They are kept as they are: a typeface's whole file of them
    // is compressed as one when it is packed, which comes to far less than each glyph compressed alone.
    const auto* field = reinterpret_cast<const uint8_t*>(pixels.data());
    std::string steps(pixels.size(), '\0');
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const size_t at = static_cast<size_t>(y) * width + x;
            steps[at] = static_cast<char>(field[at] - Predicted(field, width, x, y));
        }
    return BinaryWriter()
        .Write(int16_t(width))
        .Write(int16_t(height))
        .Write(int16_t(left))
        .Write(int16_t(top))
        .Raw(steps)
        .bytes;
}

GlyphImage GlyphImage::Decode(std::string_view encoded) {
    BinaryReader reader(encoded);
    GlyphImage image{
        reader.Read<int16_t>(), reader.Read<int16_t>(), reader.Read<int16_t>(), reader.Read<int16_t>(), {}};
    const std::string_view steps = reader.Rest();
    if (image.width <= 0 || image.height <= 0) return {};
    if (steps.size() != size_t(image.width) * image.height) throw std::runtime_error("The baked glyphs are damaged");

    image.pixels = steps;
    auto* const pixels = reinterpret_cast<uint8_t*>(image.pixels.data());
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            pixels[static_cast<size_t>(y) * image.width + x] += Predicted(pixels, image.width, x, y);
    return image;
}

GlyphRasterizer::GlyphRasterizer(std::string_view fontFile, int pixelsPerEm) {
    const auto* bytes = reinterpret_cast<const FT_Byte*>(fontFile.data());
    if (FT_Init_FreeType(&library) || FT_New_Memory_Face(library, bytes, FT_Long(fontFile.size()), 0, &face)) {
        FT_Done_FreeType(library);
        throw std::runtime_error("Not a font file");
    }
    const FT_Int spread = FT_Int(std::lround(float(pixelsPerEm) * GlyphImage::kSpread));
    FT_Property_Set(library, "bsdf", "spread", &spread);
    FT_Set_Pixel_Sizes(face, 0, pixelsPerEm);
}

GlyphRasterizer::~GlyphRasterizer() { FT_Done_FreeType(library); }

GlyphImage GlyphRasterizer::Render(GlyphId glyph) {
    // The field is taken from a rendered bitmap: taken from the outline, it has seams where contours overlap.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER)) return {};
    FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.width == 0 || slot->bitmap.rows == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF)) return {};

    GlyphImage image{int(slot->bitmap.width), int(slot->bitmap.rows), slot->bitmap_left, slot->bitmap_top, {}};
    for (int row = 0; row < image.height; ++row)
        image.pixels.append(reinterpret_cast<const char*>(slot->bitmap.buffer) + row * slot->bitmap.pitch, image.width);
    return image;
}

GlyphStore::GlyphStore(std::string_view file) {
    for (BinaryReader reader(file); !reader.AtEnd();) {
        const auto glyph = reader.Read<GlyphId>();
        glyphs[glyph] = reader.Text();
    }
}

std::string GlyphStore::Record(GlyphId glyph, const GlyphImage& image) {
    return BinaryWriter().Write(glyph).Write(std::string_view(image.Encode())).bytes;
}

const std::string* GlyphStore::Find(GlyphId glyph) const {
    const auto found = glyphs.find(glyph);
    return found == glyphs.end() ? nullptr : &found->second;
}
