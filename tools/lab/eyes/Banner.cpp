// What the advert banner covers.
#include "lab/Driver.h"
#include "lab/eyes/Geometry.h"

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/services/ServiceSheets.h"

using namespace Eyes;

// The advert banner stands over the foot of the screen, over every window: a text of theirs that reaches under it
// is cut, and a control that it covers takes no tap there. What a list scrolls may pass beneath it.
namespace {

// The share of a control's face on screen that the banner may not cover.
constexpr float kBannerCoverShare = 0.2f;

// The sorting order that a node is drawn in: that of the nearest canvas that sorts itself, or of the outermost.
int DrawnOrder(const Node& node) {
    int order = 0;
    for (const Node* at = &node; at; at = at->Parent().Get()) {
        if (const Ref<Canvas> canvas = at->GetComponent<Canvas>()) {
            order = canvas->SortingOrder();
            if (canvas->OverrideSorting()) return order;
        }
    }
    return order;
}

}

std::vector<std::string> Driver::UnderTheBanner() const {
    std::vector<std::string> problems;
    for (const Ref<AdvertBanner>& banner : Scenes::FindAll<AdvertBanner>()) {
        if (!banner->node->ActiveInHierarchy()) continue;
        // Its canvas spans the screen; the strip is where its pictures are drawn.
        std::optional<Rect> strip;
        for (const Ref<Image>& image : banner->node->GetComponentsInChildren<Image>()) {
            const Rect drawn = ScreenRectOf(image->node);
            if (!image->IsActiveAndEnabled() || image->Alpha() <= 0 || drawn.width <= 0 || drawn.height <= 0) continue;
            strip = strip ? Rect::FromCorners(glm::min(strip->Min(), drawn.Min()), glm::max(strip->Max(), drawn.Max()))
                          : drawn;
        }
        if (!strip) continue;
        const Rect place = *strip;
        // A full-screen advert's sheet is drawn over the banner, as a platform's advert covers it.
        const int bannerOrder = DrawnOrder(*banner->node);
        const auto isAway = [&](const Ref<Node>& node) {
            return node->IsChildOf(banner->node) || node->GetComponentInParent<ScrollView>() || IsFadedOut(node) ||
                   DrawnOrder(*node) > bannerOrder;
        };
        for (const Ref<Label>& label : VisibleLabels()) {
            if (isAway(label->node)) continue;
            const Rect lines = ScreenRectOfLines(*label);
            const Vec2 low = glm::max(place.Min(), lines.Min()), high = glm::min(place.Max(), lines.Max());
            if (high.x - low.x > 1 && high.y - low.y > 1)
                problems.push_back(
                    Format("{0}: text under the advert banner \"{1}\"", ShortPath(label->node), label->Text()));
        }
        // A control is under it when its middle is, or a fifth of what of it lies on screen: the banner takes the
        // foot of a tab bar's buttons. A tap area that spans the screen keeps far more than that clear of it.
        const Rect screen = WholeScreen();
        const auto area = [](const Rect& a, const Rect& b) {
            const Vec2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
            return std::max(high.x - low.x, 0.0f) * std::max(high.y - low.y, 0.0f);
        };
        for (const Ref<Node>& control : ActiveControls()) {
            if (isAway(control)) continue;
            const Rect rect = ScreenRectOf(control);
            const float shown = area(rect, screen);
            if (place.Contains(rect.Center()) || (shown > 0 && area(rect, place) >= shown * kBannerCoverShare))
                problems.push_back(Format("{0}: control under the advert banner", ShortPath(control)));
        }
    }
    return problems;
}
