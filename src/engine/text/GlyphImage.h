// Distance-field pictures of glyphs: how they are rendered, and how the bake stores them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct FT_FaceRec_;
struct FT_LibraryRec_;

using GlyphId = uint32_t;

// One byte a pixel, top row first: 128 on the outline, 255 and 0 at kSpread inside and outside it.
struct GlyphImage {
    // How far the field reaches, in ems. It bounds the width of outlines and glows.
    static constexpr float kSpread = 0.2f;

    int width = 0;
    int height = 0;
    // The top left corner from the pen position, in pixels, y up.
    int left = 0;
    int top = 0;
    std::string pixels;

    // Changes whenever Encode writes differently, so that what was baked before is made again.
    static constexpr int kEncoding = 3;

    std::string Encode() const;
    static GlyphImage Decode(std::string_view encoded);
};

// Renders the glyphs of one font file, which must outlive it. Use one rasterizer per thread.
class GlyphRasterizer {
public:
    GlyphRasterizer(std::string_view fontFile, int pixelsPerEm);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // Empty for a glyph without ink.
    GlyphImage Render(GlyphId glyph);

private:
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
};

// The glyphs of one typeface that were rendered ahead of time. Its file is any number of records.
class GlyphStore {
public:
    explicit GlyphStore(std::string_view file);

    static std::string Record(GlyphId glyph, const GlyphImage& image);
    // As GlyphImage::Encode gives it, or null.
    const std::string* Find(GlyphId glyph) const;

private:
    std::map<GlyphId, std::string> glyphs;
};
