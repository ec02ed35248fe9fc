/*
 * Independent little motions for a node or its children, with no state shared between them. Rotate
 * and ImageLoop move a step each frame, AnimationScale leaves the work to an endless tween, and
 * the others act only when called.
 */
#include "game/core/display/SmallMotions.h"

#include "engine/animation/Animator.h"
#include "engine/particles/Particles.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/AnimationClipName.h"

FIELDS(Rotate, FIELD(speed));
FIELDS(RotateParticle, HANDLER(Rotate));
FIELDS(AnimationScale, FIELD(scale), FIELD(speed));
FIELDS(AnimationEvent, HANDLER(IdleOver));
FIELDS(ImageLoop, FIELD(speed));
FIELDS(SceneUIItem, FIELD(isFar));

// The speed is in degrees per frame, not per second: a speed of 1 turns 60 degrees a second at 60
// frames per second, and 30 at 30.
void Rotate::OnUpdate() { node->SetEulerAngles(node->EulerAngles() - Vec3(0, 0, speed)); }

void RotateParticle::Rotate(int z) {
    for (const Ref<Particles>& particles : node->GetComponentsInChildren<Particles>())
        particles->SetStartAngle(static_cast<float>(z));
    node->SetEulerAngles(Vec3(0, 0, z));
}

void AnimationScale::OnEnable() {
    // Clears every tween on the node, so enabling it again does not stack a second pulse.
    Tween::KillAll(node);
    Tween::Scale(node, scale, speed).SetLoops(Tween::kEndless, LoopType::Yoyo);
}

void AnimationScale::OnDisable() { Tween::KillAll(node); }

void AnimationEvent::IdleOver() {
    if (const Ref<Animator> animator = node->GetComponent<Animator>()) animator->SetEnabled(false);
}

void ImageLoop::OnStart() {
    images = node->GetComponentsInChildren<Image>();
    const Material scrolling(Shading::Scroll);
    for (const Ref<Image>& image : images)
        if (!image->GetMaterial()) image->SetMaterial(scrolling);
}

void ImageLoop::OnUpdate() {
    // Wrapped to stay below 1, so 0.95 plus 0.1 becomes 0.05 and the offset never grows large
    // enough to lose precision.
    offset = Math::Repeat(offset + Time::Delta() * speed, 1);
    for (const Ref<Image>& image : images)
        if (image) image->Properties().SetVector("_MainTexOffset", {0, offset, 0, 0});
}

void SceneUIItem::Select() { Play(AnimationClipName::active); }

void SceneUIItem::Play(int animation) {
    const Ref<Animator> animator = node->GetComponent<Animator>();
    if (!animator) return;
    animator->Play(animation, 0);
    animator->Play(animation, 1);
}
