// Breaks a shaped text into lines, fits it into a box and places its characters. It draws nothing.
#pragma once

#include "engine/core/Enum.h"
#include "engine/text/ShapedText.h"

ENUM(TextAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
// What becomes of the text that does not fit its box.
ENUM(TextOverflow, Overflow, Ellipsis, Truncate);

struct TextSettings {
    float fontSize = 48;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    // Takes the largest size in the range at which the text fits with no word broken.
    bool autoSize = false;
    float minFontSize = 12;
    // 0 stands for fontSize.
    float maxFontSize = 0;
    // Extra room, in hundredths of the font size.
    float characterSpacing = 0;
    float wordSpacing = 0;
    float lineSpacing = 0;
    float paragraphSpacing = 0;

    float LargestSize() const { return autoSize && maxFontSize > 0 ? maxFontSize : fontSize; }
    bool operator==(const TextSettings&) const = default;
};

struct PlacedCharacter {
    TextCluster cluster;
    // Its rank in reading order.
    int index = 0;
    int line = 0;
    // The room that it takes on its line.
    float left = 0;
    float right = 0;
};

struct PlacedLine {
    float left = 0;
    float right = 0;
    float top = 0;
    float baseline = 0;
    float bottom = 0;
    // The bytes of the source text at which it starts and, line end aside, stops.
    int startOffset = 0;
    int endOffset = 0;
    bool rightToLeft = false;
};

struct TextLayout {
    // The reach of a line above and below its baseline, in ems. They are the same for every font, and
    // centre a line of capitals in its box.
    static constexpr float kAscent = 0.92f;
    static constexpr float kDescent = 0.28f;

    // Line by line, from left to right.
    std::vector<PlacedCharacter> characters;
    // An empty text has one empty line.
    std::vector<PlacedLine> lines;
    float fontSize = 0;
    // Some of the text lies outside the box or was cut off.
    bool overflows = false;

    static TextLayout Arrange(const ShapedText& text, const TextSettings& settings, const Rect& box);
    // The size of the text at its largest font size, wrapped to `width` when that is positive.
    static Vec2 Measure(const ShapedText& text, const TextSettings& settings, float width = 0);

    // The place of a caret before the byte `offset` of the source text: a rectangle without width.
    Rect CaretRect(int offset) const;
    // The byte offset of the caret place nearest to `point`.
    int OffsetAt(Vec2 point) const;
};
