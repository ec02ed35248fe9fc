// A text and the surface it is set on: its letters past the surface's edge or on its rim, and a plain text too faint
// on the dimmed screen.
#include "lab/eyes/Geometry.h"
#include "lab/eyes/TextChecks.h"

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/windows/BaseAlert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

using namespace Eyes;

namespace {

// A plain text fainter than this against its ground is hard to read at a glance, as large print is counted: the kit's
// ink stands at about ten to one on its paper and under three to one on black.
constexpr float kLeastContrast = 3;

// The surface that a text is set on: the picture drawn last before it under the middle of its lines, when that is a
// nine-sliced surface with room for them. A count set on an icon over the corner of a panel is the icon's.
Ref<Image> PanelBehind(const Label& label, std::span<const Ref<Drawable>> behind, const Rect& lines) {
    const auto window = label.node->GetComponentInParent<BaseAlert>();
    for (auto drawn = behind.rbegin(); drawn != behind.rend(); ++drawn) {
        const Ref<Image> image = drawn->As<Image>();
        if (!image || image->node->GetComponentInParent<BaseAlert>() != window) continue;
        if (image->node->IsChildOf(label.node) || OpacityAt(*image, lines.Center()) < 0.5f) continue;
        const Rect place = ScreenRectOf(image->node);
        const bool holds = place.width > lines.width && place.height > lines.height;
        return image->DrawnBorder() != Insets{} && holds ? image : nullptr;
    }
    return nullptr;
}

// A text that runs onto the rim of its surface: its letters keep a sixth of the drawn border clear on each side, or,
// where the surface is too small for that, half of what they would have centred (a line's; never a paragraph's). A
// line's box holds the space above and below its letters, a tenth of its height each way.
bool RunsOntoRim(const Image& panel, const Label& label, Rect lines) {
    const float leading = lines.height / std::max(1, int(label.Layout().lines.size())) / 10;
    lines = Rect::FromCorners(lines.Min() + Vec2(0, leading), lines.Max() - Vec2(0, leading));
    const Rect place = ScreenRectOf(panel.node);
    const Insets border = panel.DrawnBorder();
    const float scale = place.width / std::max(1e-3f, panel.node->Size().x);
    const Vec2 room = (place.Size() - lines.Size()) / 2.0f;
    // A paragraph that wraps could always have been given room: it keeps the sixth of the border clear however
    // close its card was cut.
    const bool paragraph = label.Layout().lines.size() > 1;
    const auto clear = [&](float side, float spare) {
        return (paragraph ? side * scale / 6 : std::min(side * scale / 6, spare / 2)) - 1;
    };
    return lines.x - place.x < clear(border.left, room.x) ||
           place.Max().x - lines.Max().x < clear(border.right, room.x) ||
           lines.y - place.y < clear(border.bottom, room.y) ||
           place.Max().y - lines.Max().y < clear(border.top, room.y);
}

// An outlined caption whose letters come nearer the side of its panel than a sixth of the drawn border, on the
// panel's rim, as a plain text's must not. Above and below, a caption may stand across a panel's edge as a ribbon does.
bool ReachesTheOuterRim(const Image& panel, const Label& label, Rect lines) {
    const Rect place = ScreenRectOf(panel.node);
    // A count on a badge, a bar or a pill stands on it by design ("x3", "30m"); a caption of words beside others on a
    // wide panel does not.
    const auto letters =
        std::ranges::count_if(label.Text(), [](unsigned char c) { return std::isalpha(c) || (c & 0xC0) == 0xC0; });
    if (place.width < 2 * lines.width || letters < 4) return false;
    const Insets border = panel.DrawnBorder();
    const float scale = place.width / std::max(1e-3f, panel.node->Size().x);
    return lines.x - place.x < border.left * scale / 6 - 1 ||
           place.Max().x - lines.Max().x < border.right * scale / 6 - 1;
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.Max().x <= outer.Max().x + 1 &&
           inner.Max().y <= outer.Max().y + 1;
}

// The surface that a text is set on: the picture drawn last before it under the middle of its lines, when that is
// nine-sliced (a button's face, a card, a badge, a ribbon) and holds the label's own rectangle, or is the face of the
// button that the label belongs to, whose row of icon and caption may grow past it. A count set across a bar's edge
// stands there by design, and one on a button's corner is set on its own badge.
Ref<Image> SurfaceBehind(const Label& label, std::span<const Ref<Drawable>> behind, const Rect& lines) {
    const auto window = label.node->GetComponentInParent<BaseAlert>();
    for (auto drawn = behind.rbegin(); drawn != behind.rend(); ++drawn) {
        const Ref<Image> image = drawn->As<Image>();
        if (!image || image->node->GetComponentInParent<BaseAlert>() != window) continue;
        if (image->node->IsChildOf(label.node) || OpacityAt(*image, lines.Center()) < 0.5f) continue;
        const auto handlesPresses = [](Ref<Component> c) { return c->IsActiveAndEnabled() && c.Is<PressHandler>(); };
        const bool face =
            label.node->IsChildOf(image->node) && std::ranges::any_of(image->node->ComponentSpan(), handlesPresses);
        const Rect place = ScreenRectOf(image->node), own = ScreenRectOf(label.node);
        // A paragraph that wraps in a card as wide as it grows downwards with its lines, past the card it is set on.
        const bool across = label.Layout().lines.size() > 1 && own.x >= place.x - 1 && own.Max().x <= place.Max().x + 1;
        const bool holds = Holds(place, own) || across;
        return image->DrawnBorder() != Insets{} && (holds || face) ? image : nullptr;
    }
    return nullptr;
}

// The face of the button that a text belongs to, when the text is set on it or beside all else of its button: a
// caption and a count in a row with an icon grow past the face where the language writes them long. A count set on
// its own badge over the button's corner is that badge's.
Ref<Image> ButtonFaceOf(const Label& label, std::span<const Ref<Drawable>> behind, const Rect& lines) {
    const auto handlesPresses = [](Ref<Component> c) { return c->IsActiveAndEnabled() && c.Is<PressHandler>(); };
    Ref<Node> button;
    for (Ref<Node> above = label.node->Parent(); above && !button; above = above->Parent()) {
        if (above->GetComponent<ScrollView>() || above->GetComponent<BaseAlert>()) return nullptr;
        if (std::ranges::any_of(above->ComponentSpan(), handlesPresses)) button = above;
    }
    const Ref<Image> face = button ? button->GetComponent<Image>() : nullptr;
    if (!face || !face->IsActiveAndEnabled() || face->DrawnBorder() == Insets{}) return nullptr;
    for (auto drawn = behind.rbegin(); drawn != behind.rend(); ++drawn) {
        const Ref<Image> image = drawn->As<Image>();
        if (!image || image == face || !image->node->IsChildOf(button) || image->node->IsChildOf(label.node)) continue;
        if (OpacityAt(*image, lines.Center()) >= 0.5f) return nullptr;
    }
    return face;
}

// A text whose middle stands on a surface and whose letters run past its edge: a line's box holds the space above
// and below its letters, a tenth of its height each way, and a pixel either side is rounding.
bool RunsPast(const Label& label, const Rect& lines, const Rect& surface) {
    const float leading = lines.height / std::max(1, int(label.Layout().lines.size())) / 10;
    return lines.x < surface.x - 1 || lines.Max().x > surface.Max().x + 1 || lines.y + leading < surface.y - 1 ||
           lines.Max().y - leading > surface.Max().y + 1;
}

// The light that a colour gives off, as the eye weighs its red, green and blue.
float Luminance(Color color) {
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// What the screen shows at a point under a text that its window sets on nothing of its own, of the pictures drawn
// before it, each over the ones before, the nearest being a shade or a backdrop over the whole screen (none when it
// stands on a picture of its window); what no picture covers shows the screen's dark ground.
std::optional<Color> DimmedGroundAt(Vec2 point, std::span<const Ref<Drawable>> behind) {
    Color shown = Color::Clear();
    float covered = 0;
    for (auto drawn = behind.rbegin(); drawn != behind.rend() && covered < 0.98f; ++drawn) {
        const Ref<Image> image = drawn->As<Image>();
        if (!image || !image->IsActiveAndEnabled() || !IsUnmasked(image->node, point)) continue;
        const Vec3 world = ScreenView::Of(*image->node).ToWorld(point);
        const Color color = image->ColorAt(Vec2(image->node->InverseTransformPoint(world)));
        const float alpha = color.a * GroupAlpha(image->node) * (1 - covered);
        if (alpha <= 0.01f) continue;
        const Rect place = ScreenRectOf(image->node);
        if (covered == 0 && !(place.Contains(WholeScreen().Min()) && place.Contains(WholeScreen().Max() - Vec2(1))))
            return std::nullopt;
        shown = shown + color.WithAlpha(1) * alpha;
        covered += alpha;
    }
    // What no picture covers shows the screen's own dark ground.
    if (covered <= 0) return std::nullopt;
    return Color{shown.r, shown.g, shown.b, 1};
}

// How a plain text set straight on the dimmed screen or a window's backdrop stands out from it: the ratio of the
// lighter's light to the darker's, each with a little of the room's, along the middle of its lines (the middling of
// the points taken). An outlined caption reads on any ground, and a text on a card or a button is the card's.
float ContrastOnTheDimmedScreen(const Label& label, std::span<const Ref<Drawable>> behind) {
    const LabelStyle& style = label.Style();
    if (style.width > 0 && style.outline.a > 0) return std::numeric_limits<float>::infinity();
    const Color ink = label.GetColor() * (style.top + style.bottom) * 0.5f;
    const ScreenView view = ScreenView::Of(*label.node);
    std::vector<float> ratios;
    for (const PlacedLine& line : label.Layout().lines) {
        for (float x : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            const float middle = (line.bottom + line.top) / 2;
            const Vec2 point =
                view.ToScreen(label.node->TransformPoint(Vec3(line.left + (line.right - line.left) * x, middle, 0)));
            const std::optional<Color> ground = DimmedGroundAt(point, behind);
            if (!ground) return std::numeric_limits<float>::infinity();
            const float a = Luminance(ink) + 0.05f, b = Luminance(*ground) + 0.05f;
            ratios.push_back(std::max(a, b) / std::min(a, b));
        }
    }
    if (ratios.empty()) return std::numeric_limits<float>::infinity();
    std::ranges::nth_element(ratios, ratios.begin() + ratios.size() / 2);
    return ratios[ratios.size() / 2];
}

}

namespace Eyes {

// Whatever its style, a text drawn on a surface or on its button keeps within it; a plain text keeps off its
// surface's rim, and stands out from the dimmed screen that it is set straight on.
void NameTextOffItsSurface(const DrawnText& text, std::vector<std::string>& problems) {
    const Ref<Label>& label = text.label;
    const std::vector<Ref<Drawable>>& drawn = text.drawn;
    const auto at = text.at;
    const Rect& lines = text.lines;
    Ref<Image> surface = SurfaceBehind(*label, std::span(drawn.begin(), at), lines);
    if (!surface) surface = ButtonFaceOf(*label, std::span(drawn.begin(), at), lines);
    if (surface && ShownRectOfLines(*label) == lines && RunsPast(*label, lines, ScreenRectOf(surface->node))) {
        problems.push_back(Format("{0}: text past the edge of {1} \"{2}\"", ShortPath(label->node),
                                  ShortPath(surface->node), label->Text()));
    }
    // An outlined caption reads on any ground, but it is the panel's and keeps off the panel's rim at its sides as a
    // plain text does; a plain text reads only on the face of its surface.
    const LabelStyle& style = label->Style();
    if (ShownRectOfLines(*label) != lines) return;
    const Ref<Image> panel = PanelBehind(*label, std::span(drawn.begin(), at), lines);
    if (style.width > 0 && style.outline.a > 0) {
        if (panel && ReachesTheOuterRim(*panel, *label, lines))
            problems.push_back(Format("{0}: caption on the rim of {1} \"{2}\"", ShortPath(label->node),
                                      ShortPath(panel->node), label->Text()));
        return;
    }
    if (panel && RunsOntoRim(*panel, *label, lines)) {
        problems.push_back(Format("{0}: text on the rim of {1} \"{2}\"", ShortPath(label->node), ShortPath(panel->node),
                                  label->Text()));
    }
    if (const float contrast = ContrastOnTheDimmedScreen(*label, std::span(drawn.begin(), at));
        contrast < kLeastContrast)
        problems.push_back(Format("{0}: text hard to read on the dimmed screen ({1} to 1) \"{2}\"",
                                  ShortPath(label->node), std::round(contrast * 10) / 10, label->Text()));
}

}
