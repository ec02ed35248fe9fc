// Tweens of any value, through its getter and setter. They have no target unless the caller sets one.
#pragma once

#include "engine/tween/Tween.h"

// The letters that fill the part of a text not typed yet.
ENUM(ScrambleMode, None, All, Uppercase, Lowercase, Numerals, Custom);

namespace TweenU {

inline Tween Sequence() { return Tween::Sequence(); }

Tween To(Query<int> getter, Callback<int> setter, int endValue, float duration);
Tween To(Query<float> getter, Callback<float> setter, float endValue, float duration);
Tween To(Query<Vec2> getter, Callback<Vec2> setter, Vec2 endValue, float duration);
Tween To(Query<Vec3> getter, Callback<Vec3> setter, Vec3 endValue, float duration);
Tween To(Query<Color> getter, Callback<Color> setter, Color endValue, float duration);
Tween To(Query<Quat> getter, Callback<Quat> setter, Vec3 endValue, float duration, RotateMode rotateMode);
Tween To(Callback<float> setter, float startValue, float endValue, float duration);
Tween To(Query<std::string> getter, Callback<std::string> setter, std::string content, float duration,
         bool richTextEnabled = true, ScrambleMode scrambleMode = ScrambleMode::None, std::string scrambleChars = {});
// Red, green and blue keep following the getter.
Tween ToAlpha(Query<Color> getter, Callback<Color> setter, float endValue, float duration);

Tween Shake(Query<Vec3> getter, Callback<Vec3> setter, float duration, float strength, int vibrato = 10,
            float randomness = 90, bool ignoreZAxis = true, bool fadeOut = true);
Tween Shake(Query<Vec3> getter, Callback<Vec3> setter, float duration, Vec3 strength, int vibrato = 10,
            float randomness = 90, bool fadeOut = true);

}
