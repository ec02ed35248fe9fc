// Named colours, and the paints that recipes fill their shapes with.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Bake {

// Not premultiplied; each part runs from 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;

    float Brightness() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
    std::string Hex() const; // "#rrggbbaa"
    static Rgba Mix(const Rgba& from, const Rgba& to, float share);
};

struct Paint {
    enum class Direction { Down, Across, Outwards };

    std::vector<Rgba> stops; // evenly spaced
    Direction direction = Direction::Down;

    Rgba At(float position) const;
    std::string SvgGradient(std::string_view id) const;
};

class Palette {
public:
    // A colour has three shades: the top and bottom of its gradient, and the darker lip beneath it.
    // Given a single shade it is flat, and the others are derived.
    void Define(const std::string& name, const std::vector<std::string>& shades);
    std::string Fingerprint() const; // changes whenever a colour does
    bool Knows(std::string_view colour) const;

    // "#f80", "#ff880080", "green", "green.lip" (or .top, .bottom, .pale), any of them followed by an opacity:
    // "white/40".
    Rgba Colour(std::string_view text) const;

    // A colour, or a gradient: "a>b>c" downwards, "a>>b" across, "a*b" from the middle outwards.
    Paint ParsePaint(std::string_view text) const;

private:
    struct Shades {
        Rgba top, bottom, lip, plain;
        bool flat = false;
    };

    static Shades Derive(const Rgba& colour);
    Shades Find(std::string_view name) const;

    std::map<std::string, Shades, std::less<>> colours;
};

} // namespace Bake
