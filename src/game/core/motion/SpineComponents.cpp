/*
 * Ties skeletons to the life of their components: enabling starts or restarts a clip, or begins
 * listening to the skeleton, and disabling undoes the listening. Clipping passes through two
 * components, one that watches track 0 and one that it enables or disables, which in turn switches
 * the skeleton. The random effect is driven by updates and a stored time for its next play.
 */
#include "game/core/motion/SpineComponents.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "game/core/motion/SpineAnimationEx.h"

FIELDS(AllowSpineClipping);
FIELDS(AllowSpineClippingOnAnim, FIELD(animationName));
FIELDS(SpineEventShow, FIELD(_spine), FIELD(_eventKey), FIELD(_showObj));
FIELDS(SpineRandomRangeEffect, FIELD(_range), FIELD(_bgEffect), FIELD(_bgEffectInterval));
FIELDS(AutoPlaySpine, FIELD(skeletonAnimation));
FIELDS(SpineAnimAutoReset);
FIELDS(DecoratedSpineOnceAnim);

namespace {

constexpr std::string_view kActiveClip = "active";
constexpr std::string_view kIdleClip = "idle";

}

void AllowSpineClipping::SetClipping(bool on) {
    if (const Ref<Skeleton> skeleton = node->GetComponent<Skeleton>()) skeleton->SetClipping(on);
}

void AllowSpineClippingOnAnim::OnEnable() {
    _graphic = node->GetComponent<Skeleton>();
    if (_graphic) _graphic->Started().Add({this, &AllowSpineClippingOnAnim::OnAnimationStart});
    // An animation already running sends no new start, so the current one is checked by hand.
    SetClipping(_graphic && _graphic->Current() && _graphic->CurrentName() == animationName);
}

void AllowSpineClippingOnAnim::OnDisable() {
    if (_graphic) _graphic->Started().Remove({this, &AllowSpineClippingOnAnim::OnAnimationStart});
    SetClipping(false);
}

void AllowSpineClippingOnAnim::OnAnimationStart(TrackEntry& entry) {
    // Starts on other tracks must not disturb the state that track 0 has set.
    if (entry.TrackIndex() == 0) SetClipping(entry.Name() == animationName);
}

void AllowSpineClippingOnAnim::SetClipping(bool on) {
    if (const Ref<AllowSpineClipping> clipping = node->GetComponent<AllowSpineClipping>()) clipping->SetEnabled(on);
}

void SpineEventShow::OnEnable() {
    // Hidden before listening, so a node left visible in the template does not show ahead of its
    // event.
    Show(false);
    if (_spine) _spine->EventFired().Add({this, &SpineEventShow::OnAnimationEvent});
}

void SpineEventShow::OnDisable() {
    if (_spine) _spine->EventFired().Remove({this, &SpineEventShow::OnAnimationEvent});
    Show(false);
}

void SpineEventShow::OnAnimationEvent(TrackEntry&, const std::string& name) {
    if (name == _eventKey) Show(true);
}

void SpineEventShow::Show(bool shown) {
    if (_showObj) _showObj->SetActive(shown);
}

// Minus infinity lies before any clock time, so the first update that can play does so without
// waiting.
void SpineRandomRangeEffect::OnEnable() { _nextBgEffectTime = -std::numeric_limits<float>::infinity(); }

void SpineRandomRangeEffect::OnUpdate() {
    if (!_range || !_bgEffect || !_bgEffect->IsActiveAndEnabled() || _bgEffect->IsFrozen()) return;
    if (Time::Now() < _nextBgEffectTime || !_bgEffect->HasClip(kActiveClip)) return;
    const Rect area = _range->GetRect();
    const Vec2 place{VisualRandom::Range(area.x, area.Max().x), VisualRandom::Range(area.y, area.Max().y)};
    // The place is drawn in the rectangle's own space and then transformed, so it follows the
    // range node when that is moved or scaled.
    _bgEffect->node->SetPosition(_range->TransformPoint(Vec3(place, 0)));
    // The wait covers the whole clip plus the interval: a clip of 1.5 s started at 10 with an
    // interval of 0.5 plays next at 12. A negative interval counts as 0, so a play is not cut
    // short by the next.
    _nextBgEffectTime = Time::Now() + _bgEffect->Play(kActiveClip)->Duration() + std::max(_bgEffectInterval, 0.f);
}

void AutoPlaySpine::OnEnable() {
    if (!skeletonAnimation) skeletonAnimation = node->GetComponent<Skeleton>();
    skeletonAnimation->Play(kActiveClip);
    // Play alone may leave the old pose on screen for this frame; the reset shows the clip's first
    // frame now.
    SpineAnimationEx::ResetToBeginning(skeletonAnimation);
}

void SpineAnimAutoReset::OnEnable() { SpineAnimationEx::Restart(node->GetComponent<Skeleton>()); }
void DecoratedSpineOnceAnim::OnStart() { node->GetComponent<Skeleton>()->PlayThenLoop(kActiveClip, kIdleClip); }
