/*
 * Scales a node down on press and back on release, around the base toggle's own handling.
 */
#include "game/ui/widgets/ToggleEx.h"

#include "game/core/sound/AudioMgr.h"

FIELDS(ToggleEx, FIELD(m_scaleTransform), FIELD(m_scaleRatio));

void ToggleEx::OnCreate() {
    Toggle::OnCreate();
    localScale = ScaleTransform()->LocalScale();
}

void ToggleEx::OnPointerDown(const PointerEvent& event) {
    Toggle::OnPointerDown(event);
    if (Interactable()) ScaleTransform()->SetLocalScale(localScale * m_scaleRatio);
}

void ToggleEx::OnPointerUp(const PointerEvent& event) {
    Toggle::OnPointerUp(event);
    // Back to the scale kept at creation, so repeated presses do not add up.
    ScaleTransform()->SetLocalScale(localScale);
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
}
