/*
 * Adds press feedback, sound and a click notice to the plain button, and switches its captions. A
 * press either plays the animator's clip or shrinks rootTransform, and `dipped` records the second
 * case so that ForcePressRecover knows there is a size to restore. Each pointer event goes to the
 * base class first and is also passed on to clickAni.
 */
#include "game/ui/widgets/ButtonEx.h"

#include "engine/animation/Animator.h"
#include "game/core/AnimationClipName.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

FIELDS(ButtonEx, FIELD(img1), FIELD(text1), FIELD(text2), FIELD(textTime), FIELD(labelText1), FIELD(labelText2),
       FIELD(labelTextTime), FIELD(isPlayCustomAudio), FIELD(isPlayCloseAuido), FIELD(pressScale));

namespace {

constexpr int kSlotBits = 20; // room for a million objects at once

// A caption may be a plain label, a localised one, or both.
std::vector<Ref<Node>> CaptionNodes(Ref<Component> plain, Ref<Component> localised) {
    // A node that carries both labels is listed twice, so callers should only do what can be
    // repeated without harm.
    std::vector<Ref<Node>> nodes;
    if (plain) nodes.push_back(plain->node);
    if (localised) nodes.push_back(localised->node);
    return nodes;
}

}

void ButtonEx::OnCreate() {
    rootTransform = img1 ? img1->node : node;
    originalScale = rootTransform->LocalScale();
    btnAnimation = node->GetComponent<Animator>();
}

// The generation sits above the slot's 20 bits: generation 3 and slot 5 give 3145733. A reused
// slot thus gets another id.
int ButtonEx::InstanceId() const { return int(GetObjectId().generation << kSlotBits ^ GetObjectId().slot); }

void ButtonEx::SetActive_Text1(bool active) {
    for (const Ref<Node>& caption : CaptionNodes(text1, labelText1)) caption->SetActive(active);
}

void ButtonEx::SetActive_Text2(bool active) {
    for (const Ref<Node>& caption : CaptionNodes(text2, labelText2)) caption->SetActive(active);
}

void ButtonEx::SetActive_TextTime(bool active) {
    // The parent is what gets switched, so each time caption needs a container of its own, or
    // whatever shares it is hidden as well.
    for (const Ref<Node>& caption : CaptionNodes(textTime, labelTextTime)) caption->Parent()->SetActive(active);
}

void ButtonEx::SetTimeCountdown(int64_t endTime) {
    if (TimeU::Now() >= endTime) return;
    SetActive_Text1(false);
    SetActive_TextTime(true);
    for (const Ref<Node>& caption : CaptionNodes(textTime, labelTextTime)) {
        // Each time caption's node must carry a Text_TimeCountdown, since the result is used
        // directly.
        caption->GetComponent<Text_TimeCountdown>()->SetEndTime(endTime);
    }
}

float ButtonEx::DipScale() const {
    return !btnAnimation && Interactable() && Transition() != ControlTransition::None ? pressScale : 1.0f;
}

// May be called at any time: without an animator, a button that is not dipped keeps its present
// scale, even one that a window is still animating.
void ButtonEx::ForcePressRecover() {
    if (btnAnimation) {
        btnAnimation->Play(AnimationClipName::Idle);
    } else if (rootTransform && dipped) {
        rootTransform->SetLocalScale(originalScale);
    }
    dipped = false;
}

void ButtonEx::OnPointerDown(const PointerEvent& event) {
    Button::OnPointerDown(event);
    if (btnAnimation) {
        btnAnimation->Play(AnimationClipName::Press);
    } else if (Interactable() && Transition() != ControlTransition::None) {
        // It dips from the size it shows now: a window may have popped it in from nothing since it was made.
        if (!dipped) originalScale = rootTransform->LocalScale();
        // A second press before the release keeps the size taken at the first. Taking the dipped
        // one would compound 0.95 to 0.9025, and recovery would end at 0.95.
        dipped = true;
        rootTransform->SetLocalScale(originalScale * pressScale);
    }
    if (clickAni) clickAni->OnPointerDown(event);
}

void ButtonEx::OnPointerUp(const PointerEvent& event) {
    Button::OnPointerUp(event);
    // Does not ask whether the button is interactable, so one disabled while held down still
    // returns to its size.
    ForcePressRecover();
    // A button's click is never the board's: it is heard over a board that a level has hidden, the close click too.
    if (!isPlayCustomAudio)
        AudioMgr::PlaySound(isPlayCloseAuido ? "Common/SFX_ClickClose" : AudioMgr::kButtonClick, false, true);
    if (clickAni) clickAni->OnPointerUp(event);
}

void ButtonEx::OnPointerClick(const PointerEvent& event) {
    Button::OnPointerClick(event);
    if (clickAni) clickAni->OnPointerClick(event);
    ObserverMgr::notifyObserver("OnClickUIBtnEx", InstanceId());
}
