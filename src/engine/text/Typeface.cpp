/*
 * Keeps a font file's bytes together with the HarfBuzz font that reads them, and serves glyph
 * pictures from a baked store or, failing that, from a rasterizer. The store is filled either in
 * the background through FetchBaked or on demand through Baked, and whichever finishes first wins.
 */
#include "engine/text/Typeface.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Binary.h"
#include "engine/core/Jobs.h"

#include <hb.h>

#include <atomic>

namespace {

// Atomic, so that typefaces built on different threads still get different serials.
std::atomic<uint32_t> typefaceCount;

// The blob refers to `file` without copying it, so those bytes must outlive the font. The font
// holds the face and the face holds the blob, which is why both local references can be dropped
// here.
hb_font_t* CreateShaper(std::string_view file) {
    hb_blob_t* blob = hb_blob_create(file.data(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    hb_font_set_scale(font, Typeface::kUnitsPerEm, Typeface::kUnitsPerEm);
    hb_font_make_immutable(font);
    return font;
}

std::shared_ptr<Typeface> DecodeTypeface(AssetData& data) { return Typeface::Decode(data.bytes); }

void LinkTypeface(Typeface& typeface, const AssetData&) { typeface.FetchBaked(); }

} // namespace

ASSET_LOADER("typeface", DecodeTypeface, LinkTypeface);

// The shaper must be made from the member `file`, not from the parameter, which has been moved
// from. This relies on `file` being declared before `shaper`.
Typeface::Typeface(std::string fontFile, int pixelsPerEm, std::string bakedGlyphsPath)
    : file(std::move(fontFile)), pixelsPerEm(pixelsPerEm), bakedGlyphsPath(std::move(bakedGlyphsPath)),
      serial(++typefaceCount), shaper(CreateShaper(file)) {}

Typeface::~Typeface() { hb_font_destroy(shaper); }

// The font comes last because it is written without a length: Decode takes whatever remains as the
// font.
std::string Typeface::Encode(std::string_view fontFile, int pixelsPerEm, std::string_view bakedGlyphsPath) {
    return BinaryWriter().Write(pixelsPerEm).Write(bakedGlyphsPath).Raw(fontFile).bytes;
}

std::shared_ptr<Typeface> Typeface::Decode(std::string_view encoded) {
    BinaryReader reader(encoded);
    const int pixelsPerEm = reader.Read<int>();
    const std::string bakedGlyphsPath = reader.Text();
    return std::make_shared<Typeface>(std::string(reader.Rest()), pixelsPerEm, bakedGlyphsPath);
}

bool Typeface::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(shaper, character, &glyph);
}

GlyphImage Typeface::Image(GlyphId glyph) {
    if (const std::string* encoded = Baked().Find(glyph)) return GlyphImage::Decode(*encoded);
    // Built at the first glyph that the bake lacks, so a fully baked typeface never pays for it.
    if (!rasterizer) rasterizer.emplace(file, pixelsPerEm);
    return rasterizer->Render(glyph);
}

bool Typeface::IsBaked(GlyphId glyph) { return Baked().Find(glyph) != nullptr; }

void Typeface::FetchBaked() {
    if (baked || bakedGlyphsPath.empty()) return;
    const std::weak_ptr<Typeface> self = weak_from_this();
    // The callbacks below capture a bare `this` and are handed over with a weak reference. A
    // typeface that no shared_ptr owns has none to give, and is left to load on demand.
    if (self.expired()) return;
    Assets::LoadAsync<Blob>(bakedGlyphsPath, {self, [this](std::shared_ptr<Blob> blob) {
                                                  Assets::Release(bakedGlyphsPath);
                                                  if (!blob || baked) return;
                                                  Jobs::Compute<std::shared_ptr<GlyphStore>>(
                                                      [blob] { return std::make_shared<GlyphStore>(blob->text); },
                                                      {weak_from_this(), [this](std::shared_ptr<GlyphStore> store) {
                                                           // Baked() may have filled the store while the worker
                                                           // unpacked; the one already in use stays.
                                                           if (!baked) baked.emplace(std::move(*store));
                                                       }});
                                              }});
}

const GlyphStore& Typeface::Baked() {
    if (!baked) {
        const auto blob = bakedGlyphsPath.empty() ? nullptr : Assets::Load<Blob>(bakedGlyphsPath);
        // A missing asset still fills `baked`, from an empty view, so the load is not tried again
        // for the next glyph.
        baked.emplace(blob ? std::string_view(blob->text) : std::string_view());
        if (blob) Assets::Release(bakedGlyphsPath);
    }
    return *baked;
}
