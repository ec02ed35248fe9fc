/*
 * Gives callers one set of names for tweens over a getter and a setter, and picks the engine's
 * factory by the type of value. Numbers, vectors and colours share one, while rotation, text,
 * alpha and shaking have their own. Nothing is kept here: the returned tween is the caller's
 * handle.
 */
#include "game/core/motion/TweenU.h"

namespace {

std::string ScrambleLetters(ScrambleMode mode, const std::string& custom) {
    const std::string uppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", lowercase = "abcdefghijklmnopqrstuvwxyz";
    const std::string numerals = "0123456789";
    switch (mode) {
    case ScrambleMode::All: return uppercase + lowercase + numerals;
    case ScrambleMode::Uppercase: return uppercase;
    case ScrambleMode::Lowercase: return lowercase;
    case ScrambleMode::Numerals: return numerals;
    // The caller's letters count in this mode only and are passed on unchecked; the others ignore
    // them.
    case ScrambleMode::Custom: return custom;
    // No letters for None.
    default: return {};
    }
}

}

namespace TweenU {

Tween To(Query<int> getter, Callback<int> setter, int endValue, float duration) {
    return Tween::Value(getter, setter, endValue, duration);
}

Tween To(Query<float> getter, Callback<float> setter, float endValue, float duration) {
    return Tween::Value(getter, setter, endValue, duration);
}

Tween To(Query<Vec2> getter, Callback<Vec2> setter, Vec2 endValue, float duration) {
    return Tween::Value(getter, setter, endValue, duration);
}

Tween To(Query<Vec3> getter, Callback<Vec3> setter, Vec3 endValue, float duration) {
    return Tween::Value(getter, setter, endValue, duration);
}

Tween To(Query<Color> getter, Callback<Color> setter, Color endValue, float duration) {
    return Tween::Value(getter, setter, endValue, duration);
}

Tween To(Query<Quat> getter, Callback<Quat> setter, Vec3 endValue, float duration, RotateMode rotateMode) {
    // The end is three angles while the getter and setter deal in quaternions, so the plain value
    // factory would not fit.
    return Tween::Rotation(getter, setter, endValue, duration, rotateMode);
}

Tween To(Callback<float> setter, float startValue, float endValue, float duration) {
    // With no getter, the start must be given.
    return Tween::Float(startValue, endValue, duration, setter);
}

Tween To(Query<std::string> getter, Callback<std::string> setter, std::string content, float duration,
         bool richTextEnabled, ScrambleMode scrambleMode, std::string scrambleChars) {
    return Tween::Text(getter, setter, content, duration, richTextEnabled,
                       ScrambleLetters(scrambleMode, scrambleChars));
}

Tween ToAlpha(Query<Color> getter, Callback<Color> setter, float endValue, float duration) {
    return Tween::Alpha(getter, setter, endValue, duration);
}

Tween Shake(Query<Vec3> getter, Callback<Vec3> setter, float duration, float strength, int vibrato, float randomness,
            bool ignoreZAxis, bool fadeOut) {
    // The Vec3 in fourth place selects the other overload, so this does not call itself. A
    // strength of 5 becomes (5, 5, 0), or (5, 5, 5) when z is not ignored.
    return Shake(getter, setter, duration, Vec3(strength, strength, ignoreZAxis ? 0 : strength), vibrato, randomness,
                 fadeOut);
}

Tween Shake(Query<Vec3> getter, Callback<Vec3> setter, float duration, Vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
    return Tween::ShakeValue(getter, setter, duration, {strength, vibrato, randomness, fadeOut});
}

}
