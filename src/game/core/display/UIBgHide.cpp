/*
 * Counts quick taps and, from the third of a series on, clears the image if the node is its
 * parent's last child.
 */
#include "game/core/display/UIBgHide.h"

#include "engine/render/Image.h"

FIELDS(UIBgHide);

namespace {

constexpr int kClicksToHide = 3;

}

void UIBgHide::OnPointerClick(const PointerEvent&) {
    const float now = Time::UnscaledNow();
    // Each gap runs from the previous tap, so taps at 10.0, 10.4 and 10.8 make three.
    const bool continuesSeries = now - std::exchange(_lastClickTime, now) <= ClickInterval;
    _clickCount = continuesSeries ? _clickCount + 1 : 1;
    const Ref<Node> parent = node->Parent();
    if (_clickCount < kClicksToHide || !parent || node->SiblingIndex() != parent->ChildCount() - 1) return;

    const Ref<Image> image = node->GetComponent<Image>();
    image->SetColor(Color::Clear());
    image->SetRaycastTarget(false);
    _clickCount = 0;
}
