/*
 * Turns a node's attributes into its anchors, pivot, position and size. ReadPlacement goes through
 * the attributes once for each axis: ReadAxis gathers what they ask for in an AxisWishes, in the
 * order written, and Resolve settles it into numbers afterwards. The two steps stay apart because
 * what a side or a length means depends on attributes that may come later.
 */
#include "bake/templates/Placement.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace Bake {

namespace {

using Pair = TemplatePlan::Pair;

// "x y", "x,y", or one number for both.
Pair ReadPair(const std::string& text) {
    const auto parts = Notation::Split(text, text.find(',') != std::string::npos ? ',' : ' ');
    if (parts.empty() || parts.size() > 2)
        throw std::runtime_error(fmt::format("'{}' is not one or two numbers", text));
    return {static_cast<float>(Notation::Number(parts.front())), static_cast<float>(Notation::Number(parts.back()))};
}

// The second number grows upwards: "topleft" is {0, 1}. Text that names no point is read as a
// pair, so "0.25 1" works too.
Pair ReadPoint(const std::string& text) {
    static const std::map<std::string, Pair> kPoints = {
        {"topleft", {0, 1}},    {"top", {0.5f, 1}},       {"topright", {1, 1}},
        {"left", {0, 0.5f}},    {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
        {"bottomleft", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottomright", {1, 0}},
    };
    const auto named = kPoints.find(text);
    return named != kPoints.end() ? named->second : ReadPair(text);
}

// What the attributes say of one axis. They are read in order, so that a use of a tag overrides the tag.
struct AxisWishes {
    std::optional<float> low, high; // distances from the parent's sides
    std::optional<float> size, anchor, pivot;
    float position = 0;
    int sidesScope = 0;

    void SetSide(std::optional<float>& side, float distance, int scope) {
        side = distance;
        sidesScope = scope;
    }
    // A length or a position from outside a tag ends the stretching that the tag asked for.
    void Unstretch(int scope) {
        // With fill="0" in a tag's text and w="100" from another scope, both sides go and the
        // length counts. Within one scope the sides stay, and Resolve passes over the length. A
        // single side stays in either case, as it can go with a length.
        if (low && high && scope != sidesScope) low = high = std::nullopt;
    }

    void Resolve(TemplatePlan::Placement& place, size_t axis, float unit) const {
        const bool stretched = low && high;
        const float side = low ? 0 : 1;
        // Without a length it may yet grow, and must grow away from the side that it is held to.
        place.pivot[axis] = pivot.value_or((low || high) && !stretched && !size ? side : 0.5f);
        // Between two sides the size is relative to the parent: fill="10" gives a length of -20
        // with anchors 0 and 1, and an offset of 10 - 20 * 0.5 = 0.
        const float length = stretched ? -(*low + *high) : size.value_or(0);
        place.anchorMin[axis] = low || high ? side : anchor.value_or(0.5f);
        place.anchorMax[axis] = stretched ? 1 : place.anchorMin[axis];
        // A side places an edge, but the position is that of the pivot: right="10" w="100" has
        // anchor 1 and pivot 0.5, so the offset is -10 - 100 * 0.5 = -60.
        const float offset = low    ? *low + length * place.pivot[axis]
                             : high ? -*high - length * (1 - place.pivot[axis])
                                    : 0;
        place.position[axis] = (offset + position) * unit;
        place.size[axis] = length * unit;
        place.sizeIsOpen[axis] = !stretched && !size;
    }
};

void ReadAxis(const Markup::Attribute& attribute, size_t axis, AxisWishes& wishes) {
    const auto& [name, value, line, scope, valueScope] = attribute;
    const bool across = axis == 0;
    if (name == "size" || name == (across ? "w" : "h")) {
        wishes.Unstretch(scope);
        wishes.size = ReadPair(value)[axis];
    } else if (name == "pos" || name == (across ? "x" : "y")) {
        wishes.position = ReadPair(value)[axis];
    } else if (name == "anchor") {
        // An anchor cancels the sides written before it; a side written after it wins again in
        // Resolve.
        wishes.low = wishes.high = std::nullopt;
        wishes.anchor = ReadPoint(value)[axis];
    } else if (name == "pivot") {
        wishes.pivot = ReadPoint(value)[axis];
    }
    // Not part of the chain above, and two tests, since "fill" sets both sides: "10 20" keeps 10
    // at left and right, 20 at top and bottom.
    if (name == "fill" || name == (across ? "left" : "bottom"))
        wishes.SetSide(wishes.low, ReadPair(value)[axis], scope);
    if (name == "fill" || name == (across ? "right" : "top")) wishes.SetSide(wishes.high, ReadPair(value)[axis], scope);
}

} // namespace

const std::vector<std::string>& NodeAttributes() {
    static const std::vector<std::string> names = {
        "name", "id", "is",     "tag",   "layer", "hidden", "world", "size", "w",      "h",     "pos", "x",
        "y",    "z",  "anchor", "pivot", "fill",  "left",   "right", "top",  "bottom", "scale", "rot"};
    return names;
}

bool IsNodeAttribute(std::string_view name) {
    return std::ranges::find(NodeAttributes(), name) != NodeAttributes().end();
}

// A pivot or a length alone doesn't count, so such a node stays in its parent's row or column.
bool IsPlacedByHand(const Markup& node) {
    const auto names = {"pos", "x", "y", "anchor", "fill", "left", "right", "top", "bottom"};
    return std::ranges::any_of(names, [&](const char* name) { return node.Find(name) != nullptr; });
}

TemplatePlan::Placement ReadPlacement(const Markup& node, float unit) {
    TemplatePlan::Placement place;
    for (const size_t axis : {0, 1}) {
        AxisWishes wishes;
        for (const Markup::Attribute& attribute : node.attributes) ReadAxis(attribute, axis, wishes);
        wishes.Resolve(place, axis, unit);
    }
    if (const auto* scale = node.Find("scale")) place.scale = ReadPair(scale->value);
    if (const auto* angle = node.Find("rot")) place.angle = static_cast<float>(Notation::Number(angle->value));
    if (const auto* depth = node.Find("z")) place.z = static_cast<float>(Notation::Number(depth->value)) * unit;
    place.active = !ConditionHolds(node.Value("hidden"));
    return place;
}

} // namespace Bake
