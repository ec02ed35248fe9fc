// A hand-shaped curve: cubic Hermite segments between keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

class Curve {
public:
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}
    explicit Curve(std::vector<Key> keys);

    static Curve Ramp() { return {{0, 0, 0, 1}, {1, 1, 1, 0}}; }
    static Curve Of(Ease ease);

    // Holds the end values outside its keys. A curve without keys returns `time`, so an unset one changes nothing.
    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

private:
    std::vector<Key> keys;
};

// The name of an ease ("OutBack"), or keys as "time value [tangent [outTangent]]" between commas. A key without
// tangents is smooth: "0 0, .6 1.1, 1 1".
bool FromText(std::string_view text, Curve& curve);
std::string ToText(const Curve& curve);
