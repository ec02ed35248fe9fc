// A window's close button kept off the screen's edges: a phone's rounded corners and the bezel's rim eat the last
// pixels of the glass, and a thumb that aims at a button pressed against the side slides off the screen. The kit's
// windows keep theirs at least a rim's width inside; one whose red face runs to the edge or past it is named.
#include "lab/Driver.h"
#include "lab/eyes/Geometry.h"

#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"

#include <optional>

using namespace Eyes;

namespace {

// The room a close button's face keeps from each side of the screen, on a screen 1080 wide (the narrowest the kit
// leaves, a title bar's button, keeps 28).
constexpr float kEdgeRoom = 8;
constexpr float kEdgeRoomWidth = 1080;

// Where the control's own pictures are drawn opaque: its face, as a finger sees it, without the clear margins of its
// art or a tap area's empty rectangle.
std::optional<Rect> OpaqueFaceExtent(const Ref<Node>& control) {
    constexpr int kFaceSamples = 16;
    std::vector<Ref<Image>> own;
    for (const Ref<Image>& image : control->GetComponentsInChildren<Image>())
        if (image->IsActiveAndEnabled() && image->Alpha() > 0 && !IsFadedOut(image->node)) own.push_back(image);
    if (own.empty()) return std::nullopt;
    Rect place = ScreenRectOf(control);
    for (const Ref<Image>& image : own) {
        const Rect drawn = ScreenRectOf(image->node);
        place = Rect::FromCorners(glm::min(place.Min(), drawn.Min()), glm::max(place.Max(), drawn.Max()));
    }
    std::optional<Rect> face;
    for (int i = 0; i < kFaceSamples; ++i) {
        for (int j = 0; j < kFaceSamples; ++j) {
            const Vec2 point = place.Min() + place.Size() * Vec2((i + 0.5f) / kFaceSamples, (j + 0.5f) / kFaceSamples);
            if (std::ranges::none_of(own, [&](const Ref<Image>& image) { return OpacityAt(*image, point) > 0.5f; }))
                continue;
            face = face ? Rect::FromCorners(glm::min(face->Min(), point), glm::max(face->Max(), point))
                        : Rect{point.x, point.y, 0, 0};
        }
    }
    return face;
}

}

std::vector<std::string> Driver::CloseButtonsAtTheEdge() const {
    std::vector<std::string> problems;
    const std::set<const Object*> moving = MovingTargets();
    const Rect screen = WholeScreen();
    const float room = kEdgeRoom * screen.width / kEdgeRoomWidth;
    for (const Ref<Node>& control : ActiveControls()) {
        if (!Strings::Contains(Strings::ToLower(control->Name()), "close")) continue;
        if (!control->GetComponentInParent<BaseAlert>() || control->GetComponentInParent<ScrollView>() ||
            IsFadedOut(control) || IsOnTheMove(control, moving))
            continue;
        const std::optional<Rect> face = OpaqueFaceExtent(control);
        // A face the size of the screen is a tap area over the whole window, not a button.
        if (!face || !screen.Overlaps(*face) || face->width > screen.width / 2) continue;
        const float left = face->x - screen.x, right = screen.Max().x - face->Max().x;
        const float top = face->y - screen.y, bottom = screen.Max().y - face->Max().y;
        const float nearest = std::min({left, right, top, bottom});
        if (nearest < room)
            problems.push_back(Format("{0}: close button {1} px from the screen's edge", ShortPath(control),
                                      static_cast<int>(std::floor(nearest))));
    }
    return problems;
}

namespace {

// A dimming is a plain dark sheet, see-through, laid from edge to edge of the screen one way and over most of it the
// other: the mask under a window, or a window's own shade fitted to the design screen. A dark panel inside a window
// reaches neither edge.
bool IsADimming(const Image& image, const Rect& place, const Rect& screen, bool isMask) {
    const Color color = image.GetColor();
    constexpr float kDark = 0.15f, kShare = 0.6f;
    if (!image.IsActiveAndEnabled() || color.a <= 0.2f || color.a >= 0.99f ||
        std::max({color.r, color.g, color.b}) >= kDark)
        return false;
    if (isMask) return true;
    const auto spans = [&](int axis) {
        return place.Min()[axis] <= screen.Min()[axis] + 1 && place.Max()[axis] >= screen.Max()[axis] - 1;
    };
    const Vec2 share = place.Size() / screen.Size();
    return (spans(0) && share.y >= kShare) || (spans(1) && share.x >= kShare);
}

}

std::vector<std::string> Driver::MasksShortOfTheScreen() const {
    std::vector<std::string> problems;
    if (!UIMgr::Instance()) return problems;
    const Rect screen = WholeScreen();
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList()) {
        if (!window || !window->node->ActiveInHierarchy() || IsFadedOut(window->node)) continue;
        std::vector<Ref<Image>> sheets = window->node->GetComponentsInChildren<Image>();
        if (const Ref<Node> mask = window->openWithBg; mask && mask->ActiveInHierarchy())
            if (const Ref<Image> image = mask->GetComponent<Image>()) sheets.push_back(image);
        for (const Ref<Image>& image : sheets) {
            if (IsFadedOut(image->node)) continue;
            const Rect dimmed = ScreenRectOf(image->node);
            if (!IsADimming(*image, dimmed, screen, image->node == window->openWithBg)) continue;
            // A pixel's rounding either way is no gap a player sees.
            if (glm::all(glm::lessThanEqual(dimmed.Min(), screen.Min() + 1.f)) &&
                glm::all(glm::greaterThanEqual(dimmed.Max(), screen.Max() - 1.f)))
                continue;
            const Vec2 covered = glm::min(dimmed.Max(), screen.Max()) - glm::max(dimmed.Min(), screen.Min());
            problems.push_back(Format("{0}: dimming covers {1}x{2} px of the {3}x{4} screen", ShortPath(image->node),
                                      static_cast<int>(std::round(covered.x)), static_cast<int>(std::round(covered.y)),
                                      static_cast<int>(screen.width), static_cast<int>(screen.height)));
        }
    }
    return problems;
}
