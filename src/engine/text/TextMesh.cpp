/*
 * Turns a finished layout into textured quads, and into boxes around the visible ink. Both begin
 * by collecting the glyphs revealed so far with their atlas pictures, and both treat inline
 * sprites separately, since those have no glyph picture to use. The mesh is built back to front:
 * shadow, lip, outline, faces, then sprites, so later quads cover earlier ones. The glyph passes
 * share the same quads and differ in growth, drop, blur and colour. The collected quads point into
 * the markups of the shaped text, which must stay in place while they are used.
 */
#include "engine/text/TextMesh.h"

#include "engine/render/Sprite.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace {

constexpr float kBoldGrowth = 0.018f;
// Sideways shift per em of height: a point 0.7 em above the baseline moves 0.14 em to the right,
// one below it moves left.
constexpr float kItalicSlant = 0.2f;
// The heights above the baseline, in ems, between which a gradient runs.
constexpr float kGradientBottom = -0.2f;
constexpr float kGradientTop = 0.85f;
// The field ends at 0: an edge any closer to that would show the whole quad.
constexpr float kOutermostEdge = 0.06f;

struct GlyphQuad {
    AtlasGlyph picture;
    Vec2 pen;
    float size;
    const TextMarkup* markup;
};

// One pass over all the glyphs. Lengths are in ems.
struct TextLayer {
    float growth = 0;
    float drop = 0;
    float blur = 0;
};

// Converts a length into a difference of field values. The glyph's outline lies at 0.5, and a
// distance of kSpread changes the value by 0.5, so growth beyond the spread has no field left to
// show.
float FieldDistance(float ems) { return ems / (2 * GlyphImage::kSpread); }

void AddGlyphQuad(Mesh& mesh, const GlyphQuad& quad, const TextLayer& layer, const TextGradient& colors) {
    const AtlasGlyph& picture = quad.picture;
    const float softness = FieldDistance(layer.blur);
    // A lower threshold draws a fatter glyph. The lower bound rises with the softness, so that the
    // edge less the softness stays at 0.06 or more and a wide blur does not reveal the quad's
    // border.
    const float edge =
        std::max(0.5f - FieldDistance(layer.growth + (quad.markup->bold ? kBoldGrowth : 0)), kOutermostEdge + softness);
    const auto corner = [&](bool right, bool top) {
        Vec2 point{right ? picture.max.x : picture.min.x, top ? picture.max.y : picture.min.y};
        // Measured before slant and drop, so a corner's colour depends on its height in the glyph.
        // At the baseline it is 0.2 / 1.05, about 0.19 of the way up.
        const float height = std::clamp((point.y - kGradientBottom) / (kGradientTop - kGradientBottom), 0.f, 1.f);
        point += Vec2(quad.markup->italic ? point.y * kItalicSlant : 0, -layer.drop);
        return Vertex{.position = quad.pen + point * quad.size,
                      .uv = {right ? picture.uvMax.x : picture.uvMin.x, top ? picture.uvMax.y : picture.uvMin.y},
                      .color = right ? Math::Lerp(colors.bottomRight, colors.topRight, height)
                                     : Math::Lerp(colors.bottomLeft, colors.topLeft, height),
                      .edge = edge,
                      .softness = softness};
    };
    mesh.UseTexture(picture.page);
    mesh.AddQuad(corner(false, false), corner(false, true), corner(true, true), corner(true, false));
}

void AddBackLayer(Mesh& mesh, const std::vector<GlyphQuad>& quads, const TextLayer& layer, Color color, float alpha) {
    if (color.a <= 0) return;
    for (const GlyphQuad& quad : quads) {
        // A layer fades with the whole text and with the alpha of a colour tag, so faded letters
        // do not keep a strong shadow: 0.5 * 0.8 * 0.5 gives 0.2.
        const Color faded{color.r, color.g, color.b,
                          color.a * alpha * (quad.markup->color ? quad.markup->color->a : 1)};
        AddGlyphQuad(mesh, quad, layer, TextGradient::Vertical(faded, faded));
    }
}

// A colour tag replaces both the gradient and the tint of the paint and takes over just the
// paint's alpha. Text without one multiplies the gradient by the paint colour.
TextGradient FaceColors(const TextPaint& paint, const TextMarkup& markup) {
    if (markup.color) {
        const Color color = markup.color->WithAlpha(markup.color->a * paint.color.a);
        return TextGradient::Vertical(color, color);
    }
    const TextGradient& gradient = paint.gradient;
    return {gradient.topLeft * paint.color, gradient.topRight * paint.color, gradient.bottomLeft * paint.color,
            gradient.bottomRight * paint.color};
}

// Scales the untrimmed picture so that its longer side equals `side`, but draws the part inside
// the trim. A picture of 100 by 50 with a side of 55 becomes 55 by 27.5, and its empty margins
// still count for the centring.
void AddInlineSprite(Mesh& mesh, const Sprite& sprite, Vec2 centre, float side, float alpha) {
    if (!sprite) return;
    const Vec2 pixels = sprite.PixelSize();
    const Vec2 min(sprite->trim.left, sprite->trim.bottom);
    const Vec2 max = pixels - Vec2(sprite->trim.right, sprite->trim.top);
    const float scale = side / std::max(pixels.x, pixels.y);
    mesh.UseTexture(sprite->texture);
    mesh.AddQuad(centre + (min - pixels / 2.f) * scale, centre + (max - pixels / 2.f) * scale, sprite.UvAt(min),
                 sprite.UvAt(max), {1, 1, 1, alpha});
}

std::vector<GlyphQuad> VisibleGlyphs(const ShapedText& text, const TextLayout& layout, int visibleCharacters) {
    std::vector<GlyphQuad> quads;
    for (const PlacedCharacter& placed : layout.characters) {
        // Compares the rank in reading order, not the position in the list, which runs from left
        // to right. Right-to-left text is thus revealed from its right end.
        if (placed.index >= visibleCharacters) continue;
        const Vec2 start(placed.left, layout.lines[placed.line].baseline);
        for (int i = 0; i < placed.cluster.glyphCount; ++i) {
            const ShapedGlyph& glyph = text.glyphs[placed.cluster.firstGlyph + i];
            AtlasGlyph picture = GlyphAtlas::Get(*glyph.face, glyph.id);
            // No page means no picture to draw.
            if (!picture.page) continue;
            quads.push_back({std::move(picture), start + glyph.offset * layout.fontSize, glyph.scale * layout.fontSize,
                             &text.markups[placed.cluster.character.markup]});
        }
    }
    return quads;
}

} // namespace

// Appends to the mesh and returns the index of the first face vertex, which separates the shadow
// and outline vertices added here from the faces and sprites after them.
int BuildTextMesh(Mesh& mesh, const ShapedText& text, const TextLayout& layout, const TextPaint& paint) {
    const LabelStyle& style = paint.style;
    const std::vector<GlyphQuad> quads = VisibleGlyphs(text, layout, paint.visibleCharacters);
    // The shadow's drop is added to the lip, so it falls from the lower edge of the lip and is not
    // hidden behind it.
    AddBackLayer(mesh, quads, {style.width, style.lip + style.drop, style.blur}, style.shadow, paint.color.a);
    if (style.lip > 0) AddBackLayer(mesh, quads, {style.width, style.lip}, style.outline, paint.color.a);
    if (style.width > 0) AddBackLayer(mesh, quads, {style.width}, style.outline, paint.color.a);

    const int firstFaceVertex = int(mesh.vertices.size());
    for (const GlyphQuad& quad : quads) AddGlyphQuad(mesh, quad, {}, FaceColors(paint, *quad.markup));
    for (const PlacedCharacter& placed : layout.characters) {
        const std::string& sprite = text.markups[placed.cluster.character.markup].sprite;
        if (sprite.empty() || placed.index >= paint.visibleCharacters) continue;
        const float size = placed.cluster.scale * layout.fontSize;
        // The middle between ascent and descent is (0.92 - 0.28) / 2 = 0.32 em above the baseline.
        // At size 48 and scale 1 the sprite is centred 15.36 up and has a side of 52.8.
        const Vec2 centre((placed.left + placed.right) / 2,
                          layout.lines[placed.line].baseline + (TextLayout::kAscent - TextLayout::kDescent) / 2 * size);
        AddInlineSprite(mesh, Sprite::Load(sprite), centre, ShapedText::kSpriteSize * size, paint.color.a);
    }
    return firstFaceVertex;
}

// Glyph boxes come first and sprite boxes after them, so the list is not in reading order. Bold
// growth, slant, outline and shadow are not counted.
std::vector<Rect> TextInkBoxes(const ShapedText& text, const TextLayout& layout, int visibleCharacters) {
    std::vector<Rect> boxes;
    for (const GlyphQuad& quad : VisibleGlyphs(text, layout, visibleCharacters)) {
        // A glyph's picture carries a margin of kSpread ems for its field on every side. Taking it
        // off leaves the ink, and a glyph with nothing left gets no box.
        const Vec2 min = quad.picture.min + GlyphImage::kSpread, max = quad.picture.max - GlyphImage::kSpread;
        if (max.x > min.x && max.y > min.y)
            boxes.push_back(Rect::FromCorners(quad.pen + min * quad.size, quad.pen + max * quad.size));
    }
    for (const PlacedCharacter& placed : layout.characters) {
        if (text.markups[placed.cluster.character.markup].sprite.empty() || placed.index >= visibleCharacters) continue;
        const float size = placed.cluster.scale * layout.fontSize, side = ShapedText::kSpriteSize * size;
        const Vec2 centre((placed.left + placed.right) / 2,
                          layout.lines[placed.line].baseline + (TextLayout::kAscent - TextLayout::kDescent) / 2 * size);
        // The whole square counts, even where the sprite's picture is narrower or trimmed.
        boxes.push_back(Rect::FromCorners(centre - side / 2, centre + side / 2));
    }
    return boxes;
}
