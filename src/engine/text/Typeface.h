// One font file, with the glyph pictures that the bake rendered from it.
#pragma once

#include "engine/text/GlyphImage.h"

#include <memory>

struct hb_font_t;

class Typeface : public std::enable_shared_from_this<Typeface> {
public:
    // The scale of the positions that Shaper() reports.
    static constexpr int kUnitsPerEm = 2048;

    // `bakedGlyphsPath` names the asset of its GlyphStore, if it has one.
    Typeface(std::string fontFile, int pixelsPerEm, std::string bakedGlyphsPath = {});
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // The baked form, which is the asset kind "typeface".
    static std::string Encode(std::string_view fontFile, int pixelsPerEm, std::string_view bakedGlyphsPath);
    static std::shared_ptr<Typeface> Decode(std::string_view encoded);

    bool Has(char32_t character) const;
    hb_font_t* Shaper() const { return shaper; }
    std::string_view File() const { return file; }
    int PixelsPerEm() const { return pixelsPerEm; }
    // Never given to another typeface, as its address may be.
    uint32_t Serial() const { return serial; }

    // The baked picture, or else one rendered now. Main thread only.
    GlyphImage Image(GlyphId glyph);
    bool IsBaked(GlyphId glyph);

    // Has the workers read and unpack its baked pictures, so that the first text drawn with it waits for none of
    // that. Until they arrive, asking for a picture reads them on the spot. Main thread only; the loader calls it.
    void FetchBaked();

private:
    const GlyphStore& Baked();

    std::string file;
    int pixelsPerEm;
    std::string bakedGlyphsPath;
    uint32_t serial;
    hb_font_t* shaper;
    std::optional<GlyphStore> baked;
    std::optional<GlyphRasterizer> rasterizer;
};
