// A font is a chain of typefaces: each character is drawn with the first one that has it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Typeface;

class Font {
public:
    // Where the bake puts the font that labels use until the game names another.
    static constexpr std::string_view kFallbackPath = "Fonts/Default";

    // A typeface, and what makes it sit well beside the others. Lengths are in ems.
    struct Link {
        std::string path;
        float scale = 1;
        float tracking = 0;
        float raise = 0;
        mutable std::shared_ptr<Typeface> loaded;

        // Loads it at first use, so a script that is never shown costs nothing.
        Typeface& Face() const;
    };

    Font(std::string name, float lineHeight, std::vector<Link> links);

    // The baked form, which is the asset kind "font".
    std::string Encode() const;

    // The font of every label that has none of its own.
    static const std::shared_ptr<Font>& Default();
    static void SetDefault(std::shared_ptr<Font> font);

    const std::string& Name() const { return name; }
    // The distance between baselines, in ems.
    float LineHeight() const { return lineHeight; }
    const std::vector<Link>& Links() const { return links; }
    // Null when no typeface has the character.
    const Link* LinkFor(char32_t character) const;

private:
    std::string name;
    float lineHeight;
    std::vector<Link> links;
};
