/*
 * Copies the target's position, angles and scaled size in each late update, adding a share of
 * maxOffset that grows and shrinks with the elapsed time. SetTarget has to come before the first
 * late update, for without a target the node destroys itself.
 */
#include "game/level/specials/plane/SpecialPlaneShadow.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

FIELDS(SpecialPlaneShadow, OPTIONAL(maxOffset), OPTIONAL(scale));

namespace {

constexpr float kShadowAlpha = 41.0f / 255;
constexpr int kShadowOrder = 3501;

}

void SpecialPlaneShadow::SetTarget(Ref<Node> target_, float time_) {
    target = target_;
    time = time_;
    t = 0;
    Follow(0);
    if (const Ref<SpriteRenderer> picture = node->GetComponent<SpriteRenderer>()) {
        picture->SetColor({0, 0, 0, kShadowAlpha});
        picture->SetSortingOrder(kShadowOrder);
    }
}

void SpecialPlaneShadow::Follow(float k) {
    if (!target) return;
    node->SetPosition(target->Position() + k * maxOffset);
    node->SetLocalEulerAngles(target->LocalEulerAngles());
    node->SetLocalScale(target->LocalScale() * scale);
}

void SpecialPlaneShadow::OnLateUpdate() {
    if (destroyed) return;
    if (!target || !target->ActiveInHierarchy() || t >= time) {
        destroyed = true;
        return Destroy(node);
    }
    t += Time::Delta();
    const float half = time / 2;
    // The share is a triangle over the flight: with a time of 1 second it is 0.5 at 0.25, 1 at 0.5
    // and 0 at the end. A zero time skips the division.
    Follow(half > 0 ? std::clamp(1 - std::abs(half - t) / half, 0.0f, 1.0f) : 0);
}
