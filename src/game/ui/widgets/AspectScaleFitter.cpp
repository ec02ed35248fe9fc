/*
 * Turns the parent's size into one even scale for the node. Enabling, a changed rect, a new parent
 * and a new mode lead to UpdateRect, which fits and then notifies its listeners, while Refit does
 * the fitting alone. Both raise isFitting around Fit, because resizing the node there can come
 * back in through OnRectChanged.
 */
#include "game/ui/widgets/AspectScaleFitter.h"

#include "engine/render/Canvas.h"
#include "game/core/ScreenU.h"

FIELDS(AspectScaleFitter, FIELD(m_AspectMode), FIELD(m_UseDesignSize), FIELD(m_UseBestSize),
       FIELD(updateHandler).Named("OnAspectUpdate"));

namespace {

// Rounds up to the next step, so 1.234 at 100 steps becomes 1.24 and the scaled node falls no
// short of the size aimed at.
float RoundedUp(float value, float stepsPerUnit) { return std::ceil(value * stepsPerUnit) / stepsPerUnit; }

}

void AspectScaleFitter::SetMode(AspectMode mode) {
    if (std::exchange(m_AspectMode, mode) != mode) UpdateRect();
}

void AspectScaleFitter::OnStart() {
    if (IsOnRootCanvas() || !IsAspectModeValid()) SetEnabled(false);
    UpdateRect();
}

void AspectScaleFitter::UpdateRect() {
    if (isFitting || !IsActiveAndEnabled() || IsOnRootCanvas()) return;
    if (m_AspectMode != AspectMode::None && IsAspectModeValid()) {
        isFitting = true;
        const ScopeExit done([this] { isFitting = false; });
        Fit();
    }
    // Reached with mode None too, so listeners hear of a new rect even when nothing is fitted.
    updateHandler.Invoke(*node);
    OnAspectUpdate();
}

void AspectScaleFitter::Refit() {
    if (isFitting || !Enabled() || IsOnRootCanvas() || m_AspectMode == AspectMode::None || !IsAspectModeValid()) return;
    isFitting = true;
    const ScopeExit done([this] { isFitting = false; });
    Fit();
}

bool AspectScaleFitter::IsOnRootCanvas() const {
    const Ref<Canvas> canvas = Canvas::RootOf(*node);
    return canvas && canvas->node == node;
}

Vec2 AspectScaleFitter::ReferenceSize() const {
    if (m_UseDesignSize) return ScreenU::DesignSize;
    return m_UseBestSize ? ScreenU::BestSize : node->Size();
}

void AspectScaleFitter::Fit() {
    const Vec2 reference = ReferenceSize();
    // A node without size keeps its scale, as the ratio below would divide by zero.
    if (reference.x <= 0 || reference.y <= 0) return;
    const Vec2 parent = node->Parent() ? node->Parent()->Size() : Vec2(0);
    const Vec2 ratio = parent / reference;

    float scale = RoundedUp(m_AspectMode == AspectMode::EnvelopeParent ? std::max(ratio.x, ratio.y) : ratio.x, 100);
    // For a reference 1920 high, a parent of 1440 gives a scale of 0.75. A parent of 2400 gives
    // 1.25, so the node is made 2400 high and the scale held at 1.
    if (m_AspectMode == AspectMode::HeightControlsWidth) {
        scale = RoundedUp(ratio.y, 10000);
        if (m_UseDesignSize || m_UseBestSize) node->SetSize({reference.x, scale > 1 ? parent.y : reference.y});
        scale = std::min(scale, 1.f);
    }
    node->SetLocalScale(Vec3(scale));
}
