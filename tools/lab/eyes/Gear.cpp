// What a development build's gear covers: the small button that a window carries to open its console panel stands
// at the window's top left, over everything the window draws, and a control beneath it takes no tap there.
#include "lab/Driver.h"
#include "lab/eyes/Geometry.h"

#include "engine/scene/Scenes.h"
#include "game/debug/GMMgr.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/BaseAlert.h"

using namespace Eyes;

namespace {

// The share of a control's face on screen that the gear may not cover, as for the advert banner.
constexpr float kGearCoverShare = 0.2f;

float Area(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
    return std::max(high.x - low.x, 0.0f) * std::max(high.y - low.y, 0.0f);
}

// The gear and the panels it opens (named for their window, with "_GM") belong to the console, not to the window.
bool IsTheConsoles(Ref<Node> node) {
    for (; node; node = node->Parent())
        if (node->GetComponent<CommonBtn_GM>() || node->Name().find("_GM") != std::string::npos) return true;
    return false;
}

}

std::vector<std::string> Driver::UnderTheGear() const {
    std::vector<std::string> problems;
    const Rect screen = WholeScreen();
    for (const Ref<CommonBtn_GM>& gear : Scenes::FindAll<CommonBtn_GM>()) {
        if (!gear->node->ActiveInHierarchy() || !gear->gmBtn) continue;
        const Ref<BaseAlert> window = gear->node->GetComponentInParent<BaseAlert>();
        const Rect place = ScreenRectOf(gear->gmBtn->node);
        for (const Ref<Node>& control : ActiveControls()) {
            if (IsTheConsoles(control) || IsFadedOut(control) || control->GetComponentInParent<BaseAlert>() != window)
                continue;
            const Rect rect = ScreenRectOf(control);
            const float shown = Area(rect, screen);
            if (place.Contains(rect.Center()) || (shown > 0 && Area(rect, place) >= shown * kGearCoverShare))
                problems.push_back(Format("{0}: control under the developer's gear", ShortPath(control)));
        }
    }
    return problems;
}

std::vector<std::string> Driver::DevelopersControls() const {
    std::vector<std::string> found;
    const Rect screen = WholeScreen();
    for (const Ref<Node>& control : ActiveControls())
        if (IsTheConsoles(control) && !IsFadedOut(control) && Area(ScreenRectOf(control), screen) > 0)
            found.push_back(Format("{0}: the developer's control on show", ShortPath(control)));
    return found;
}
