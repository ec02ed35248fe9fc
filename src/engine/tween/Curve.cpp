/*
 * Builds curves from keys, from text or by sampling an ease, and evaluates them. Keys may arrive
 * unsorted and with NaN for tangents; the constructor sorts them and fills those tangents in, and
 * Evaluate relies on both.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace {

// NaN equals nothing, itself included, so it has to be tested with isnan.
constexpr float kUnsetTangent = std::numeric_limits<float>::quiet_NaN();

std::optional<Curve::Key> ParseCurveKey(std::string_view text) {
    std::vector<float> numbers;
    for (const auto& word : Strings::Words(text)) {
        const std::optional<float> number = Strings::ParseFloat(word);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.size() < 2 || numbers.size() > 4) return std::nullopt;
    // A third number serves both sides: "0.5 1 2" enters and leaves its key with slope 2. With two
    // numbers both tangents stay unset.
    const float in = numbers.size() > 2 ? numbers[2] : kUnsetTangent;
    return Curve::Key{numbers[0], numbers[1], in, numbers.size() > 3 ? numbers[3] : in};
}

// Level at a peak or a trough, so that the curve does not swing past the key; otherwise along its neighbours.
float SmoothTangent(const std::vector<Curve::Key>& keys, size_t index) {
    const auto& key = keys[index];
    // An end key stands in for its missing neighbour. In "0 0, .6 1.1, 1 1" the first slope is 1.1
    // / .6, the peak gets 0 and the last -.1 / .4. The time check below also avoids a division by
    // zero for a lone key or keys at one time.
    const auto& before = keys[index > 0 ? index - 1 : index];
    const auto& after = keys[std::min(index + 1, keys.size() - 1)];
    const bool inner = index > 0 && index + 1 < keys.size();
    if (after.time <= before.time || (inner && (key.value - before.value) * (after.value - key.value) <= 0)) return 0;
    return (after.value - before.value) / (after.time - before.time);
}

} // namespace

Curve::Curve(std::vector<Key> unsorted) : keys(std::move(unsorted)) {
    // Stable, so keys at the same time keep their given order and form a jump.
    std::ranges::stable_sort(keys, {}, &Key::time);
    for (size_t i = 0; i < keys.size(); ++i)
        if (std::isnan(keys[i].inTangent)) keys[i].inTangent = keys[i].outTangent = SmoothTangent(keys, i);
}

Curve Curve::Of(Ease ease) {
    constexpr int kSegments = 32;
    std::vector<Key> keys;
    for (int i = 0; i <= kSegments; ++i) {
        const float time = static_cast<float>(i) / kSegments;
        keys.push_back({time, Eased(ease, time), kUnsetTangent, kUnsetTangent});
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return time;
    // The first key strictly after `time`, so `span` is above zero and at a jump the later key's
    // value holds.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Key &from = *(next - 1), &to = *next;
    const float span = to.time - from.time;
    const float t = (time - from.time) / span, rest = 1 - t;
    // Tangents are slopes per unit of time, hence the factor `span`. With both slopes 1 between
    // (0, 0) and (1, 1), t = .25 gives .15625 + .09375 = .25, a straight line.
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

bool FromText(std::string_view text, Curve& curve) {
    // A bare integer is not taken as an ease; it falls through to the keys and fails there for
    // want of a second number.
    if (const auto ease = ParseEnum<Ease>(text); ease && !Strings::ParseInt(text)) {
        curve = Curve::Of(*ease);
        return true;
    }
    std::vector<Curve::Key> keys;
    for (const std::string& keyText : Strings::Words(Strings::Trim(text), ",")) {
        const auto key = ParseCurveKey(keyText);
        if (!key) return false;
        keys.push_back(*key);
    }
    // Assigned only once all keys have parsed, so a failure leaves the caller's curve as it was.
    curve = Curve(std::move(keys));
    return true;
}

// Writes all four numbers of a key. An ease read by name comes out as its 33 sampled keys, not as
// the name.
std::string ToText(const Curve& curve) {
    std::vector<std::string> keys;
    for (const Curve::Key& key : curve.Keys())
        keys.push_back(Format("{0} {1} {2} {3}", key.time, key.value, key.inTangent, key.outTangent));
    return Strings::Join(keys, ", ");
}
