/*
 * Keeps a label's shaped text and layout as lazy caches and decides which change drops which of
 * them. The text, font and shape options feed Shaped(); its result, the settings and the node's
 * box feed Layout(); both feed the mesh and the measurements. Setters only mark things stale, and
 * the next query rebuilds them, so const methods write mutable members. Whoever clears isShaped
 * must drop the layout too, because Layout() doesn't look at that flag while it holds a layout.
 */
#include "engine/text/Label.h"

#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"

FIELDS(Label, FIELD(text), FIELD(richText), FIELD(rightToLeft), FIELD(fontSize), FIELD(autoSize), FIELD(minFontSize),
       FIELD(maxFontSize), FIELD(alignment), FIELD(wrap), FIELD(overflow), FIELD(margin), FIELD(characterSpacing),
       FIELD(wordSpacing), FIELD(lineSpacing), FIELD(paragraphSpacing), FIELD(style), FIELD(visibleCharacters),
       CLONED(styleOverride), CLONED(gradient));

void Label::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    // Cleared before InvalidateLayout(), so that a size asked for during its notification is
    // measured from the new text.
    isShaped = false;
    InvalidateLayout();
}

const std::shared_ptr<Font>& Label::GetFont() const { return font ? font : Font::Default(); }

void Label::SetStyle(LabelStyle value) {
    style = std::move(value);
    SetMeshDirty();
}

void Label::SetStyleOverride(std::shared_ptr<const LabelStyle> value) {
    styleOverride = std::move(value);
    SetMeshDirty();
}

void Label::SetGradient(std::optional<TextGradient> value) {
    gradient = value;
    SetMeshDirty();
}

void Label::SetVisibleCharacters(int count) {
    // The layout is kept: the count matters only to the mesh and to InkBoxes().
    if (std::exchange(visibleCharacters, count) != count) SetMeshDirty();
}

float Label::PreferredHeight() const { return PreferredSize(node->GetRect().width).y; }

const TextLayout& Label::Layout() const {
    const Rect rect = node->GetRect();
    const Rect box =
        Rect::FromCorners(rect.Min() + Vec2(margin.left, margin.bottom), rect.Max() - Vec2(margin.right, margin.top));
    // A node that moved or changed size is noticed here by comparing boxes, so nothing has to
    // report it.
    if (!layout || box != layoutBox) {
        layoutBox = box;
        layoutSettings = Settings();
        layout = TextLayout::Arrange(Shaped(), layoutSettings, box);
    }
    return *layout;
}

Rect Label::LocalBounds() const {
    const TextLayout& arranged = Layout();
    const Rect rect = node->GetRect();
    // Outlines, accents and shadows reach a little beyond the lines.
    const Vec2 reach(arranged.fontSize * GlyphImage::kSpread);
    Vec2 min = rect.Min();
    Vec2 max = rect.Max();
    for (const PlacedLine& line : arranged.lines) {
        min = glm::min(min, Vec2(line.left, line.bottom) - reach);
        max = glm::max(max, Vec2(line.right, line.top) + reach);
    }
    return Rect::FromCorners(min, max);
}

std::vector<Rect> Label::InkBoxes() const { return TextInkBoxes(Shaped(), Layout(), visibleCharacters); }

void Label::BuildMesh(Mesh& mesh) {
    firstFaceVertex = BuildTextMesh(mesh, Shaped(), Layout(), {Style(), GetColor(), Gradient(), visibleCharacters});
}

void Label::OnFieldsChanged() {
    // A clip calls this on every frame, and mostly for the colour.
    if (!isShaped || text != shapedText || ShapeOptions() != shapedOptions) isShaped = false;
    if (!isShaped || Settings() != layoutSettings) InvalidateLayout();
    SetMeshDirty();
}

void Label::InvalidateLayout() {
    layout.reset();
    SetMeshDirty();
    if (node) PreferredSizeChanged();
}

ShapedText Label::Shape(std::string_view source) const {
    if (source.empty()) return {};
    return ShapedText::Shape(source, *GetFont(), ShapeOptions());
}

const ShapedText& Label::Shaped() const {
    if (!isShaped) {
        if (text.empty())
            shaped = {};
        else
            ShapedText::Shape(text, *GetFont(), ShapeOptions(), shaped);
        isShaped = true;
        shapedText = text;
        shapedOptions = ShapeOptions();
        // Replaced only after the new glyphs are in, so the previous font outlives the glyphs that
        // point into its typefaces.
        shapedWith = text.empty() ? nullptr : GetFont();
    }
    return shaped;
}

TextSettings Label::Settings() const {
    // The values go by position, and several neighbours are floats: a swapped pair would still
    // compile.
    return {fontSize,    alignment,        wrap,        overflow,    autoSize,        minFontSize,
            maxFontSize, characterSpacing, wordSpacing, lineSpacing, paragraphSpacing};
}

Vec2 Label::Measure(const ShapedText& measured, float width) const {
    const Vec2 margins(margin.left + margin.right, margin.bottom + margin.top);
    // With margins of 10 left and right, a width of 200 is measured as 180 and gets 20 back. A
    // width of 0 becomes -20, which still isn't positive and so still doesn't wrap.
    return TextLayout::Measure(measured, Settings(), width - margins.x) + margins;
}
