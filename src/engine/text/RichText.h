// A text as a row of characters in reading order, each with its markup and direction.
//
// Tags: <color=#RRGGBB[AA]> or a colour name, <size=40>, <size=150%>, <size=+8>, <b>, <i>, <br>
// and <sprite=name>. Anything else in angle brackets is shown as it stands.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TextMarkup {
    std::optional<Color> color;
    float scale = 1;
    bool bold = false;
    bool italic = false;
    std::string sprite;
};

struct RichText {
    // The character that stands for an inline sprite.
    static constexpr char32_t kSprite = 0xFFFC;

    struct Options {
        bool tags = true;
        // The text lists its characters as they are seen from right to left, so that numbers and Latin
        // words are spelt backwards (tags may be too). Joined Arabic forms imply it; plain Arabic
        // letters rule it out.
        bool rightToLeft = false;
        // What <size=N> is measured against.
        float fontSize = 1;

        bool operator==(const Options&) const = default;
    };

    struct Character {
        char32_t code = 0;
        // Of its first byte in the source text.
        int offset = 0;
        int markup = 0;
        // Embedding levels: an odd one runs right to left.
        int8_t level = 0;
        int8_t paragraphLevel = 0;
    };

    std::vector<Character> characters;
    std::vector<TextMarkup> markups;

    // A player's text (a name, a team's name) to be set inside a sentence: it keeps its own direction whatever the
    // sentence's, so "Bo!" stays "Bo!" in an Arabic line and "7 مريم" reads as its writer wrote it in a Japanese one.
    static std::string Isolate(std::string_view text);

    // The characters of a plain line (no tags) as a label draws them, from the left: each run in its direction, a
    // character of a right-to-left run as its mirror ("(" drawn as ")"), the marks a character carries after it, and
    // what only steers the direction left out. What a name reads as on a screen is read from this.
    static std::vector<Character> DrawnFromTheLeft(std::string_view line);

    static RichText Parse(std::string_view source, const Options& options);
    // The same into `into`, whose lists keep their room: a text that changes every second costs no allocation.
    static void Parse(std::string_view source, const Options& options, RichText& into);
};
