// A text turned into glyphs, measured in ems: everything about it that depends on neither its size
// nor its box.
#pragma once

#include "engine/text/GlyphImage.h"
#include "engine/text/RichText.h"

class Font;
class Typeface;

struct ShapedGlyph {
    Typeface* face = nullptr;
    GlyphId id = 0;
    // From the left end of its cluster's baseline.
    Vec2 offset{};
    float scale = 1;
};

enum class LineBreak : uint8_t { Never, Allowed, Forced };

// What a reader takes for one character: a letter with its marks, a ligature, a sprite, a line end.
struct TextCluster {
    RichText::Character character;
    int firstGlyph = 0;
    int glyphCount = 0;
    float advance = 0;
    // That of its <size> tag.
    float scale = 1;
    LineBreak breakAfter = LineBreak::Never;
    bool isSpace = false;
    // Letters that join their neighbours take no character spacing.
    bool joins = false;
};

struct ShapedText {
    // An inline sprite fills a square of this side.
    static constexpr float kSpriteSize = 1.1f;

    // In reading order.
    std::vector<TextCluster> clusters;
    std::vector<ShapedGlyph> glyphs;
    std::vector<TextMarkup> markups;
    TextCluster ellipsis;
    // The distance between baselines.
    float lineHeight = 1;
    int sourceLength = 0;
    // The characters that no face of the font has.
    std::u32string missing;

    static ShapedText Shape(std::string_view source, const Font& font, const RichText::Options& options = {});
    // The same into `into`, reusing the room of its lists.
    static void Shape(std::string_view source, const Font& font, const RichText::Options& options, ShapedText& into);
    // False for what never starts a line, even where a word too long for its line is cut.
    static bool MayStartALine(char32_t code);
};
