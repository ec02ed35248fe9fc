/*
 * Starts tweens on a node, a group or a drawable, mostly by passing the arguments straight to the
 * matching factory. The drop shadow's fade and DOAlpha are instead built from the object's own
 * getter and setter, and so test for a missing one themselves. DOKillU ends tweens by the object
 * they were given as target.
 */
#include "game/core/motion/TweenUEx.h"

#include "engine/render/Graphic.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"

namespace TweenUEx {

Tween DOScaleU(Ref<Node> trans, Vec3 endValue, float duration) { return Tween::Scale(trans, endValue, duration); }
Tween DOScaleU(Ref<Node> trans, float endValue, float duration) { return Tween::Scale(trans, endValue, duration); }

Tween DORotateU(Ref<Node> trans, Vec3 angle, float duration, RotateMode mode) {
    return Tween::Rotate(trans, angle, duration, mode);
}

Tween DOMoveU(Ref<Node> trans, Vec3 endValue, float duration) { return Tween::Move(trans, endValue, duration); }
Tween DOLocalMoveU(Ref<Node> trans, Vec3 endValue, float duration) {
    return Tween::LocalMove(trans, endValue, duration);
}
Tween DOLocalMoveXU(Ref<Node> trans, float endValue, float duration) {
    return Tween::LocalMoveX(trans, endValue, duration);
}
Tween DOLocalMoveYU(Ref<Node> trans, float endValue, float duration) {
    return Tween::LocalMoveY(trans, endValue, duration);
}

Tween DOShakePositionU(Ref<Node> trans, float duration, float strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
    // Depth stays still: it breaks ties in the drawing order.
    return Tween::ShakePosition(trans, duration, {{strength, strength, 0}, vibrato, randomness, fadeOut, snapping});
}

Tween DOShakeScaleU(Ref<Node> trans, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // A strength of 2 shakes by (2, 2, 0), leaving the z scale alone.
    return Tween::ShakeScale(trans, duration, {{strength, strength, 0}, vibrato, randomness, fadeOut});
}

Tween DOShakeRotationU(Ref<Node> trans, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Tween::ShakeRotation(trans, duration, {strength, vibrato, randomness, fadeOut});
}

Tween DOFadeU(Ref<CanvasGroup> group, float endValue, float duration) { return Tween::Fade(group, endValue, duration); }

Tween DOFadeU(Ref<DropShadow> outline, float endValue, float duration) {
    if (!outline) return {};
    return Tween::Alpha({outline, &DropShadow::EffectColor}, {outline, &DropShadow::SetEffectColor}, endValue, duration)
        .SetTarget(outline);
}

Tween DOFadeU(Ref<Drawable> render, float endValue, float duration) { return Tween::Fade(render, endValue, duration); }
Tween DOColorU(Ref<Drawable> render, Color endValue, float duration) { return Tween::Tint(render, endValue, duration); }

Tween DOAlpha(Ref<Graphic> graphic, float endValue, float duration) {
    if (!graphic) return {};
    // The setter must be able to kill the tween it belongs to, which does not exist yet when the
    // setter is made. Both therefore share this holder, which is filled below.
    const auto self = std::make_shared<Tween>();
    const auto setWhileShown = [graphic, self](float alpha) {
        // Checked at every step, as the graphic may be destroyed or a parent hidden midway.
        if (graphic && graphic->node->ActiveInHierarchy())
            graphic->SetAlpha(alpha);
        else
            self->Kill();
    };
    // The assignment fills the holder and also gives the value to return, so the setter's copy
    // refers to this very tween.
    return *self = Tween::Value<float>({graphic, &Graphic::Alpha}, Unowned(setWhileShown), endValue, duration);
}

// A null target kills nothing and counts as 0.
int DOKillU(Ref<Object> target, bool callOnComplete) { return target ? Tween::KillAll(target, callOnComplete) : 0; }

}
