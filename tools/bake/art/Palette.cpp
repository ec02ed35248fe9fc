/*
 * Turns the colour texts of recipes into numbers and gradients. Define fills a table of named
 * colours with their shades; Colour looks a name up, or works the colour out from hex digits, and
 * then applies the shade and opacity written after it. ParsePaint builds a list of stops from such
 * colours, which can be sampled with At or written out with SvgGradient. A name must be defined
 * before another text uses it, and mistakes are thrown as runtime errors.
 */
#include "bake/art/Palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bake/Notation.h"

namespace Bake {

namespace {

constexpr Rgba kWhiteShade{1, 1, 1, 1};
constexpr Rgba kDeepShade{0.12f, 0.03f, 0.16f, 1}; // shadows lean to plum: plain black makes colours muddy

// Expects the leading '#', which Find has checked. Short forms double each digit: "#f80" becomes
// "ff8800", then "ff8800ff", which is opaque.
Rgba ParseHexColour(std::string_view text) {
    std::string digits(text.substr(1));
    if (digits.size() == 3 || digits.size() == 4) {
        digits.clear();
        for (const char digit : text.substr(1)) digits.append(2, digit);
    }
    if (digits.size() == 6) digits += "ff";
    // Checked before std::stoi, which would read a pair such as "1g" as 1 without complaint.
    if (digits.size() != 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw std::runtime_error(fmt::format("'{}' is not a colour", text));
    }
    const auto part = [&](size_t n) {
        return static_cast<float>(std::stoi(digits.substr(n * 2, 2), nullptr, 16)) / 255;
    };
    return {part(0), part(1), part(2), part(3)};
}

} // namespace

std::string Rgba::Hex() const {
    const auto byte = [](float part) { return std::lround(std::clamp(part, 0.0f, 1.0f) * 255); };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b), byte(a));
}

Rgba Rgba::Mix(const Rgba& from, const Rgba& to, float share) {
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Rgba Paint::At(float position) const {
    // Needs at least one stop. With three stops, 0.75 scales to 1.5, halfway from the second stop
    // to the third. At 1 there is no next stop, so the last is mixed with itself.
    const float scaled = std::clamp(position, 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
    const auto before = static_cast<size_t>(scaled);
    return Rgba::Mix(stops[before], stops[std::min(before + 1, stops.size() - 1)], scaled - static_cast<float>(before));
}

std::string Paint::SvgGradient(std::string_view id) const {
    const char* tag = direction == Direction::Outwards ? "radialGradient" : "linearGradient";
    // SVG runs a linear gradient from left to right unless told otherwise, so Down has to give its
    // end point.
    std::string svg = fmt::format("<{} id='{}' {}>", tag, id, direction == Direction::Down ? "x2='0' y2='1'" : "");
    for (size_t n = 0; n < stops.size(); ++n) {
        // For a single stop, the lower limit of 1 avoids dividing zero by zero.
        const double offset = static_cast<double>(n) / static_cast<double>(std::max<size_t>(stops.size() - 1, 1));
        svg += fmt::format("<stop offset='{}' stop-color='{}' stop-opacity='{}'/>", offset, stops[n].Hex().substr(0, 7),
                           stops[n].a);
    }
    return svg + fmt::format("</{}>", tag);
}

void Palette::Define(const std::string& name, const std::vector<std::string>& shades) {
    if (shades.size() != 1 && shades.size() != 3) throw std::runtime_error("a colour has one shade or three");
    Shades colour = Derive(Colour(shades[0]));
    if (shades.size() == 3) {
        // The plain shade repeats the bottom one, and flat stays false, so that ParsePaint makes a
        // gradient of the bare name.
        colour = {Colour(shades[0]), Colour(shades[1]), Colour(shades[2]), Colour(shades[1])};
    }
    if (!colours.emplace(name, colour).second)
        throw std::runtime_error(fmt::format("colour '{}' exists already", name));
}

std::string Palette::Fingerprint() const {
    std::string all;
    // The map is sorted by name, so the order in which colours were defined does not matter.
    for (const auto& [name, shades] : colours) all += name + shades.top.Hex() + shades.bottom.Hex() + shades.lip.Hex();
    return all;
}

bool Palette::Knows(std::string_view colour) const {
    // Hex digits are not checked here; Colour throws on bad ones. For a name, "green.lip/40" is
    // cut to "green".
    return colour.starts_with('#') || colours.contains(colour.substr(0, colour.find_first_of("./")));
}

Rgba Palette::Colour(std::string_view text) const {
    if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
        Rgba colour = Colour(text.substr(0, slash));
        // The opacity replaces the colour's own instead of multiplying it: "#ff880080/40" ends
        // with 0.4.
        colour.a = static_cast<float>(Notation::Number(text.substr(slash + 1)) / 100);
        return colour;
    }
    const size_t dot = text.find('.');
    const Shades shades = Find(text.substr(0, dot));
    if (dot == std::string_view::npos) return shades.plain;
    const std::string_view shade = text.substr(dot + 1);
    if (shade == "top") return shades.top;
    if (shade == "bottom") return shades.bottom;
    if (shade == "lip") return shades.lip;
    if (shade == "pale") return Rgba::Mix(shades.top, kWhiteShade, 0.6f);
    throw std::runtime_error(fmt::format("the shades of a colour are top, bottom, lip and pale, not '{}'", shade));
}

Paint Palette::ParsePaint(std::string_view text) const {
    Paint paint;
    const bool outwards = text.find('*') != std::string_view::npos;
    if (outwards) paint.direction = Paint::Direction::Outwards;
    if (text.find(">>") != std::string_view::npos) paint.direction = Paint::Direction::Across;
    for (const std::string& stop : Notation::Split(text, outwards ? '*' : '>')) {
        // The empty piece between the two marks of "a>>b" is no stop.
        if (!stop.empty()) paint.stops.push_back(Colour(stop));
    }
    if (paint.stops.empty()) throw std::runtime_error("a paint is missing");
    // Matches just a bare name with three shades. "green.lip" is not a key of the map, so it
    // remains a single stop, as a flat colour does.
    if (const auto named = colours.find(text); named != colours.end() && !named->second.flat) {
        paint.stops = {named->second.top, named->second.bottom};
    }
    return paint;
}

Palette::Shades Palette::Derive(const Rgba& colour) {
    return {Rgba::Mix(colour, kWhiteShade, 0.3f), colour, Rgba::Mix(colour, kDeepShade, 0.4f), colour, true};
}

Palette::Shades Palette::Find(std::string_view name) const {
    if (name.starts_with('#')) return Derive(ParseHexColour(name));
    if (const auto found = colours.find(name); found != colours.end()) return found->second;
    std::vector<std::string> known;
    for (const auto& [colour, shades] : colours) known.push_back(colour);
    throw std::runtime_error(fmt::format("there is no colour '{}'{}", name, Notation::Suggestion(name, known)));
}

} // namespace Bake
