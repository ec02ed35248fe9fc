#include "engine/text/GlyphImage.h"

#include "engine/assets/Binary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <zlib.h>

#include <cmath>
#include <stdexcept>

std::string GlyphImage::Encode() const {
    // A field changes steadily, so the differences between neighbours compress far better.
    std::string steps = pixels;
    for (size_t i = steps.size(); i-- > 1;) steps[i] = static_cast<char>(steps[i] - steps[i - 1]);

    uLongf size = compressBound(steps.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(steps.data()),
             steps.size());

    packed.resize(size);
    return BinaryWriter()
        .Write(int16_t(width))
        .Write(int16_t(height))
        .Write(int16_t(left))
        .Write(int16_t(top))
        .Raw(packed)
        .bytes;
}

GlyphImage GlyphImage::Decode(std::string_view encoded) {
    BinaryReader reader(encoded);
    GlyphImage image{
        reader.Read<int16_t>(), reader.Read<int16_t>(), reader.Read<int16_t>(), reader.Read<int16_t>(), {}};
    const std::string_view packed = reader.Rest();
    if (image.width <= 0 || image.height <= 0) return {};

    image.pixels.resize(size_t(image.width) * image.height);
    char* const pixels = image.pixels.data();
    uLongf size = image.pixels.size();
    if (uncompress(reinterpret_cast<Bytef*>(pixels), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size()) != Z_OK)
        throw std::runtime_error("The baked glyphs are damaged");
    for (size_t i = 1; i < size; ++i) pixels[i] = static_cast<char>(pixels[i] + pixels[i - 1]);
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
