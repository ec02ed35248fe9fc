// One-call tweens of nodes and what they show. A missing target gives the absent tween, on which anything may be
// chained.
#pragma once

#include "engine/tween/Tween.h"

class DropShadow;
class Graphic;

namespace TweenUEx {

Tween DOScaleU(Ref<Node> trans, Vec3 endValue, float duration);
Tween DOScaleU(Ref<Node> trans, float endValue, float duration);
Tween DORotateU(Ref<Node> trans, Vec3 angle, float duration, RotateMode mode = RotateMode::Fast);
Tween DOMoveU(Ref<Node> trans, Vec3 endValue, float duration);
Tween DOLocalMoveU(Ref<Node> trans, Vec3 endValue, float duration);
Tween DOLocalMoveXU(Ref<Node> trans, float endValue, float duration);
Tween DOLocalMoveYU(Ref<Node> trans, float endValue, float duration);

Tween DOShakePositionU(Ref<Node> trans, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                       bool snapping = false, bool fadeOut = true);
Tween DOShakeScaleU(Ref<Node> trans, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween DOShakeRotationU(Ref<Node> trans, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

Tween DOFadeU(Ref<CanvasGroup> group, float endValue, float duration);
Tween DOFadeU(Ref<DropShadow> outline, float endValue, float duration);
// For sprites, images, labels and skeletons alike.
Tween DOFadeU(Ref<Drawable> render, float endValue, float duration);
Tween DOColorU(Ref<Drawable> render, Color endValue, float duration);
// Ends where it is, without completing, as soon as the graphic is hidden.
Tween DOAlpha(Ref<Graphic> graphic, float endValue, float duration);

// Kills the tweens whose target or id it is, and returns how many.
int DOKillU(Ref<Object> target, bool callOnComplete = false);

}
