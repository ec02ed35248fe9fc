/*
 * Numeric helpers for comparing, stepping and turning, followed by the text forms of vectors,
 * colors and rectangles. Angles go in and out in degrees and become radians only around the
 * trigonometry. The text readers share one number parser, except for colors that begin with '#',
 * which are read as hex digits.
 */
#include "engine/core/Math.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <charconv>
#include <limits>

namespace Math {

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Clamped before the cast, because casting a double outside int's range is undefined.
    return std::isnan(value) ? 0 : int(Clamp(value, Limits::min(), Limits::max()));
}

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The tolerance is a millionth of the larger magnitude. The tiny floor lets two zeros pass the
    // strict comparison.
    return std::abs(a - b) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

// Compares the squared distance, so the points must lie within 1e-5 of each other.
bool Approximately(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b) < 1e-10f; }

float Repeat(float value, float length) {
    // Rounds down, so negatives wrap upwards: -90 over 360 gives 270. The clamp catches rounding
    // past either end, and the result can equal `length` itself.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

// The shorter way round, signed: 350 to 10 gives 20, 10 to 350 gives -20, and a half turn is 180.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The zero test matters for a negative step, which would otherwise divide by zero.
    return distance == 0 || distance <= maxStep ? to : from + (to - from) / distance * maxStep;
}

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

Vec2 Normalized(Vec2 v) { return Normalized(Vec3(v, 0)); }

float AngleOf(Vec2 direction) { return std::atan2(direction.y, direction.x) * kRadToDeg; }

Vec2 DirectionOf(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

Vec2 Rotated(Vec2 v, float degrees) {
    const Vec2 turn = DirectionOf(degrees);
    return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * kDegToRad;
    // Products apply from right to left: z turns first, then x, then y. ToEuler relies on this
    // order.
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float sinX = Clamp(-m[2][1], -1, 1);
    Vec3 radians(std::asin(sinX), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1]));
    // Looking straight up or down, y and z turn about the same axis, so z is set to 0 and y takes
    // the whole turn: (90, 50, 20) comes back as about (90, 30, 0).
    if (std::abs(sinX) > 0.99999f) radians = {radians.x, std::atan2(-m[0][2], m[0][0]), 0};
    // Tiny angles become 0 first, or a slightly negative one would wrap to almost 360.
    const auto wrapped = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : Repeat(angle * kRadToDeg, 360); };
    return {wrapped(radians.x), wrapped(radians.y), wrapped(radians.z)};
}

}

namespace {

// Fills `out` from at least `fewest` numbers, or from one number that stands for all.
bool ParseNumbers(std::string_view text, std::initializer_list<float*> out, size_t fewest) {
    const std::vector<std::string> words = Strings::Words(text, ", \t\r\n");
    if (words.size() != 1 && (words.size() < fewest || words.size() > out.size())) return false;
    for (size_t i = 0; i < (words.size() == 1 ? out.size() : words.size()); ++i) {
        // Written as they are read: a later bad word returns false with the earlier numbers
        // already stored.
        const std::optional<float> number = Strings::ParseFloat(words[i % words.size()]);
        if (!number) return false;
        *out.begin()[i] = *number;
    }
    return true;
}

bool ParseHexColor(std::string_view digits, Color& color) {
    std::string full;
    // Up to four digits are short form and doubled: "F80" becomes "FF8800", then gains "FF" as its
    // alpha.
    for (const char digit : digits) full.append(digits.size() <= 4 ? 2 : 1, digit);
    if (full.size() == 6) full += "FF";
    uint32_t rgba = 0;
    const auto [end, error] = std::from_chars(full.data(), full.data() + full.size(), rgba, 16);
    // Parsing stops quietly at the first character that is no hex digit, hence the check that it
    // reached the end.
    if (full.size() != 8 || error != std::errc() || end != full.data() + full.size()) return false;
    color = Color::Hex(rgba >> 8).WithAlpha((rgba & 0xFF) / 255.f);
    return true;
}

}

namespace glm {

bool FromText(std::string_view text, Vec2& v) { return ParseNumbers(text, {&v.x, &v.y}, 2); }
// Two numbers are enough, and z then keeps the value it had.
bool FromText(std::string_view text, Vec3& v) { return ParseNumbers(text, {&v.x, &v.y, &v.z}, 2); }
bool FromText(std::string_view text, Vec4& v) { return ParseNumbers(text, {&v.x, &v.y, &v.z, &v.w}, 4); }

bool FromText(std::string_view text, Vec2Int& v) {
    Vec2 real;
    if (!FromText(text, real)) return false;
    v = {Math::RoundToInt(real.x), Math::RoundToInt(real.y)};
    return true;
}

std::string ToText(const Vec2& v) { return Format("{},{}", v.x, v.y); }
std::string ToText(const Vec3& v) { return Format("{},{},{}", v.x, v.y, v.z); }
std::string ToText(const Vec4& v) { return Format("{},{},{},{}", v.x, v.y, v.z, v.w); }
std::string ToText(const Vec2Int& v) { return Format("{},{}", v.x, v.y); }

}

bool FromText(std::string_view text, Color& c) {
    text = Strings::Trim(text);
    // Three numbers leave alpha as it was, but a single one fills alpha too.
    return text.starts_with('#') ? ParseHexColor(text.substr(1), c) : ParseNumbers(text, {&c.r, &c.g, &c.b, &c.a}, 3);
}

bool FromText(std::string_view text, Rect& r) { return ParseNumbers(text, {&r.x, &r.y, &r.width, &r.height}, 4); }

std::string ToText(const Color& c) { return Format("{},{},{},{}", c.r, c.g, c.b, c.a); }
std::string ToText(const Rect& r) { return Format("{},{},{},{}", r.x, r.y, r.width, r.height); }
