/*
 * Computes eased progress from one ease-in formula per family. Eased splits the enum value into
 * family and shape, then gets Out by mirroring In, and InOut by joining a half-size In to its
 * mirror image.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace {

// Ease lists each family as In, Out, InOut, in this order.
enum class EaseFamily { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class EaseShape { In, Out, InOut };
constexpr int kShapesPerFamily = 3;

// Four parabolas of equal stiffness that meet at 1. The constant is 2.75 squared, so the first arc
// reaches 1 exactly at t = 1 / 2.75; the next ones dip to .75, .9375 and .984375.
float BounceToRest(float t) {
    constexpr float kStiffness = 7.5625f;
    const auto arc = [t](float middle, float height) {
        const float offset = t - middle / 2.75f;
        return kStiffness * offset * offset + 1 - height;
    };
    if (t < 1 / 2.75f) return arc(0, 1);
    if (t < 2 / 2.75f) return arc(1.5f, 1 / 4.f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 1 / 16.f);
    return arc(2.625f, 1 / 64.f);
}

float EaseInOf(EaseFamily family, float t, float overshoot) {
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (family) {
    case EaseFamily::Sine: return 1 - std::cos(t * kPi / 2);
    case EaseFamily::Quad: return t * t;
    case EaseFamily::Cubic: return t * t * t;
    case EaseFamily::Quart: return t * t * t * t;
    case EaseFamily::Quint: return t * t * t * t * t;
    case EaseFamily::Expo: return std::exp2(10 * (t - 1));
    case EaseFamily::Circ: return 1 - std::sqrt(1 - t * t);
    case EaseFamily::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
    case EaseFamily::Back: return t * t * ((overshoot + 1) * t - overshoot);
    // The bounce is written as its Out shape, so it is mirrored here to give In.
    case EaseFamily::Bounce: return 1 - BounceToRest(1 - t);
    }
    return t;
}

} // namespace

float Eased(Ease ease, float t, float overshoot) {
    // The ends are answered here because some formulas miss them: Expo at 0 would give 2^-10, not
    // 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;

    // Linear has already returned, as it would give -1. OutCubic gives 7: 7 / 3 = 2 is Cubic and 7
    // % 3 = 1 is Out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<EaseFamily>(index / kShapesPerFamily);
    const auto shape = static_cast<EaseShape>(index % kShapesPerFamily);
    if (shape == EaseShape::In) return EaseInOf(family, t, overshoot);
    if (shape == EaseShape::Out) return 1 - EaseInOf(family, 1 - t, overshoot);

    overshoot *= 1.525f; // each half covers half the way, yet should swing as far
    // For InOutQuad, t = .25 gives .5 * .5 / 2 = .125, and t = .75 gives 1 - .125 = .875.
    return t < 0.5f ? EaseInOf(family, 2 * t, overshoot) / 2 : 1 - EaseInOf(family, 2 - 2 * t, overshoot) / 2;
}
