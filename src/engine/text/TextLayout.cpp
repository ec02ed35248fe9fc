/*
 * Turns shaped clusters into placed characters and answers caret questions about the result.
 * Arrange picks a font size, breaks the clusters into line spans measured in ems, cuts the spans
 * if the settings ask for it, and then places them from top to bottom in the units of the box,
 * where y grows upwards. Size search and measuring share one scratch list per thread, so neither
 * may hold it across a call to the other. Caret lookup works on the finished layout alone and
 * needs at least one line in it, which the line breaker provides even for an empty text.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kSpacingUnit = 0.01f;
// A box that was sized from the text's own measure must hold it, whatever the rounding.
constexpr float kFitTolerance = 0.001f; // ems
// The search range shrinks by 2^9 = 512: between sizes 12 and 48 the answer lies within 36 / 512,
// about 0.07, of the limit.
constexpr int kAutoSizeHalvings = 9;
constexpr float kUnlimited = std::numeric_limits<float>::max();

// Clusters first to end; lengths in ems, the baseline measured down from the top of the text.
struct LineSpan {
    int first = 0;
    int end = 0;
    float width = 0;
    float scale = 1;
    float baseline = 0;
    bool breaksWord = false;
    bool endsInEllipsis = false;

    float Bottom() const { return baseline + TextLayout::kDescent * scale; }
};

// For measuring, which keeps no lines: a label measured every second costs no allocation.
std::vector<LineSpan>& ScratchLines() {
    // The next caller on the same thread overwrites the list, so a reference to it is good only
    // until then.
    thread_local std::vector<LineSpan> lines;
    return lines;
}

// Needs at least one line, since the maximum of an empty range is undefined.
float WidestLine(const std::vector<LineSpan>& lines) { return std::ranges::max(lines, {}, &LineSpan::width).width; }

class LineArranger {
public:
    LineArranger(const ShapedText& text, const TextSettings& settings)
        : text(text), clusters(text.clusters), settings(settings) {}

    std::vector<LineSpan> BreakLines(float width, float fontSize) const {
        std::vector<LineSpan> lines;
        BreakLines(width, fontSize, lines);
        return lines;
    }

    // Positive widths limit the line only when wrapping is on. The limit is divided by the font
    // size once, so that the rest can stay in ems.
    void BreakLines(float width, float fontSize, std::vector<LineSpan>& lines) const {
        const float limit = settings.wrap && width > 0 ? width / fontSize + kFitTolerance : kUnlimited;
        const int count = int(clusters.size());
        lines.clear();
        int first = 0;
        // The body runs before the test, so an empty text gets its one empty line. A text that
        // ends in a forced break gets an empty line after it; that line ends no paragraph, which
        // stops the loop.
        do {
            LineSpan line = NextLine(first, limit);
            line.baseline = lines.empty() ? TextLayout::kAscent * line.scale : BaselineAfter(lines.back(), line);
            lines.push_back(line);
            first = line.end;
        } while (first < count || EndsParagraph(lines.back()));
    }

    // Halves the range between a size that is acceptable and one known to be too large. From 12 to
    // 48 it tries 30 first, then 39 if that fits or 21 if it does not. The minimum itself is not
    // tested: it comes back when nothing larger fits, and the text may then still overflow.
    float ChooseSize(Vec2 box) const {
        float tooLarge = settings.LargestSize();
        if (!settings.autoSize || box.x <= 0 || FitsWhole(box, tooLarge)) return tooLarge;
        float size = std::min(settings.minFontSize, tooLarge);
        for (int i = 0; i < kAutoSizeHalvings; ++i) {
            const float middle = (size + tooLarge) / 2;
            (FitsWhole(box, middle) ? size : tooLarge) = middle;
        }
        return size;
    }

    // A single line may use the room that its ascent and descent leave empty.
    static bool Fits(const std::vector<LineSpan>& lines, Vec2 box, float fontSize) {
        // One line of scale 1 counts as 1 em high, not 0.92 + 0.28 = 1.2, so size 48 fits a box 48
        // high. A box height of zero or less sets no limit.
        const float height = lines.size() == 1 ? lines[0].scale : lines.back().Bottom();
        return WidestLine(lines) <= box.x / fontSize + kFitTolerance &&
               (box.y <= 0 || height <= box.y / fontSize + kFitTolerance);
    }

    // Drops lines from the bottom but keeps the first one, however low the box. If any were
    // dropped, the last survivor is shortened even when its width fits, so that an ellipsis can
    // show that text is gone.
    void Cut(std::vector<LineSpan>& lines, Vec2 box, float fontSize) const {
        const size_t all = lines.size();
        while (lines.size() > 1 && lines.back().Bottom() > box.y / fontSize + kFitTolerance) lines.pop_back();
        const float limit = box.x / fontSize + kFitTolerance;
        for (LineSpan& line : lines)
            if (line.width > limit || (&line == &lines.back() && lines.size() < all)) Shorten(line, limit);
    }

    // Must be called line by line from the top: the count of lines placed so far serves as the
    // index of this one, which is why the line is added after its characters.
    void Place(const LineSpan& line, Vec2 start, TextLayout& layout) const {
        const float size = layout.fontSize;
        const int8_t paragraphLevel = line.first < line.end ? clusters[line.first].character.paragraphLevel : 0;
        const bool rightToLeft = paragraphLevel == 1;
        const int inkEnd = InkEnd(line.first, line.end);

        std::vector<PlacedCharacter> row;
        float hanging = 0;
        for (int i = line.first; i < line.end && clusters[i].breakAfter != LineBreak::Forced; ++i) {
            row.push_back({.cluster = clusters[i], .index = i});
            if (i < inkEnd) continue;
            // Trailing spaces take the paragraph's level, so that reordering moves them to the end
            // of the line in reading direction: the right in a left-to-right paragraph, the left
            // in a right-to-left one. Their own level could leave them in the middle.
            row.back().cluster.character.level = paragraphLevel;
            hanging += Advance(clusters[i]);
        }
        if (line.endsInEllipsis) row.push_back(EllipsisAfter(line, paragraphLevel));
        // After a forced break the end is the offset of the break itself, so the caret can stand
        // before it. Otherwise it is the offset of the next cluster.
        const int endOffset = OffsetOf(EndsParagraph(line) ? line.end - 1 : line.end);
        Reorder(row);

        // Spaces at the end of a line hang outside it.
        float pen = start.x - (rightToLeft ? hanging * size : 0);
        for (PlacedCharacter& character : row) {
            character.line = int(layout.lines.size());
            character.left = pen;
            character.right = pen += Advance(character.cluster) * size;
            layout.characters.push_back(character);
        }
        layout.lines.push_back({.left = start.x,
                                .right = start.x + line.width * size,
                                .top = start.y + TextLayout::kAscent * line.scale * size,
                                .baseline = start.y,
                                .bottom = start.y - TextLayout::kDescent * line.scale * size,
                                .startOffset = OffsetOf(line.first),
                                .endOffset = endOffset,
                                .rightToLeft = rightToLeft});
    }

private:
    float Advance(const TextCluster& cluster) const {
        // Clusters without an advance get no spacing, so they stay without width. For others,
        // characterSpacing 5 and wordSpacing 10 add 0.05 em to a letter and 0.15 em to a space,
        // times the scale.
        if (cluster.advance <= 0 || cluster.joins) return cluster.advance;
        const float spacing = settings.characterSpacing + (cluster.isSpace ? settings.wordSpacing : 0);
        return cluster.advance + spacing * kSpacingUnit * cluster.scale;
    }

    int OffsetOf(int cluster) const {
        return cluster < int(clusters.size()) ? clusters[cluster].character.offset : text.sourceLength;
    }

    int InkEnd(int first, int end) const {
        while (end > first && clusters[end - 1].isSpace) --end;
        return end;
    }

    bool EndsParagraph(const LineSpan& line) const {
        return line.end > line.first && clusters[line.end - 1].breakAfter == LineBreak::Forced;
    }

    // The width leaves out trailing spaces, but the span still contains them. The first inked
    // cluster sets the scale rather than competing with the default of 1, so a line with scales
    // 0.5 and 0.8 gets 0.8. A line without ink keeps 1.
    LineSpan Span(int first, int end) const {
        LineSpan line{.first = first, .end = end};
        const int inkEnd = InkEnd(first, end);
        for (int i = first; i < inkEnd; ++i) {
            line.width += Advance(clusters[i]);
            line.scale = i == first ? clusters[i].scale : std::max(line.scale, clusters[i].scale);
        }
        return line;
    }

    // Takes clusters until one that is no space passes the limit, then goes back to the last
    // allowed break. If cluster 5 is too much and a break is allowed after cluster 2, the line is
    // 0 to 2 and the next starts at 3. The first cluster is accepted at any width, so every call
    // before the end of the text moves forward.
    LineSpan NextLine(int first, float limit) const {
        int lastBreak = first;
        float width = 0;
        for (int i = first; i < int(clusters.size()); ++i) {
            width += Advance(clusters[i]);
            if (width > limit && i > first && !clusters[i].isSpace) {
                int cut = i;
                // With no break to return to, the word is cut. The cut moves back while the next
                // line would begin with a character that may not start one, but leaves at least
                // one cluster here.
                while (lastBreak == first && cut > first + 1 &&
                       !ShapedText::MayStartALine(clusters[cut].character.code))
                    --cut;
                LineSpan line = Span(first, lastBreak > first ? lastBreak : cut);
                line.breaksWord = lastBreak == first;
                return line;
            }
            if (clusters[i].breakAfter == LineBreak::Forced) return Span(first, i + 1);
            if (clusters[i].breakAfter == LineBreak::Allowed) lastBreak = i + 1;
        }
        return Span(first, int(clusters.size()));
    }

    // Ascent and descent grow with the scale of their line, the leading does not. With a
    // lineHeight of 1.3 the leading is 0.1, so two lines of scale 1 are 0.28 + 0.1 + 0.92 = 1.3
    // apart, and a line of scale 2 below one of scale 1 is 2.22 down.
    float BaselineAfter(const LineSpan& above, const LineSpan& line) const {
        const float leading = text.lineHeight - TextLayout::kAscent - TextLayout::kDescent;
        const float spacing = settings.lineSpacing + (EndsParagraph(above) ? settings.paragraphSpacing : 0);
        return above.Bottom() + leading + spacing * kSpacingUnit + TextLayout::kAscent * line.scale;
    }

    bool FitsWhole(Vec2 box, float fontSize) const {
        std::vector<LineSpan>& lines = ScratchLines();
        BreakLines(box.x, fontSize, lines);
        return Fits(lines, box, fontSize) && std::ranges::none_of(lines, &LineSpan::breaksWord);
    }

    // Reserves room for the ellipsis first, then removes clusters until the rest fits and no space
    // stands before the cut.
    void Shorten(LineSpan& line, float limit) const {
        line.endsInEllipsis = settings.overflow == TextOverflow::Ellipsis;
        line.width += line.endsInEllipsis ? Advance(text.ellipsis) : 0;
        // The width does not count trailing spaces, so they must go before the loop starts to
        // subtract advances.
        line.end = InkEnd(line.first, line.end);
        while (line.end > line.first && (line.width > limit || clusters[line.end - 1].isSpace))
            line.width -= Advance(clusters[--line.end]);
    }

    PlacedCharacter EllipsisAfter(const LineSpan& line, int8_t level) const {
        // The rank follows the last cluster kept, so a gradual reveal in reading order shows the
        // ellipsis last.
        PlacedCharacter ellipsis{.cluster = text.ellipsis, .index = line.end};
        ellipsis.cluster.character.offset = OffsetOf(line.end);
        ellipsis.cluster.character.level = level;
        // The ellipsis looks like the text before it. The markup of a sprite is not taken over,
        // because the mesh would draw the sprite again in place of the dots' own look.
        if (line.end > line.first && text.markups[clusters[line.end - 1].character.markup].sprite.empty())
            ellipsis.cluster.character.markup = clusters[line.end - 1].character.markup;
        return ellipsis;
    }

    // From reading order to left-to-right order: reverses every run at each level, deepest first.
    static void Reorder(std::vector<PlacedCharacter>& row) {
        int deepest = 0;
        for (const PlacedCharacter& character : row)
            deepest = std::max<int>(deepest, character.cluster.character.level);
        // Levels 0 1 1 2 2 for a, B, C, 1, 2 give a B C 2 1 after level 2 and a 1 2 C B after
        // level 1: the number reads forwards inside the reversed run.
        for (int level = deepest; level > 0; --level) {
            const auto inside = [level](const PlacedCharacter& character) {
                return character.cluster.character.level >= level;
            };
            for (auto first = std::ranges::find_if(row, inside); first != row.end();) {
                const auto end = std::find_if_not(first, row.end(), inside);
                std::reverse(first, end);
                first = std::find_if(end, row.end(), inside);
            }
        }
    }

    const ShapedText& text;
    const std::vector<TextCluster>& clusters;
    const TextSettings& settings;
};

float LeadingEdge(const PlacedCharacter& character) {
    return character.cluster.character.level % 2 == 1 ? character.right : character.left;
}

float EndOfLine(const TextLayout& layout, int line) {
    const PlacedCharacter* last = nullptr;
    for (const PlacedCharacter& character : layout.characters)
        if (character.line == line && (!last || character.index > last->index)) last = &character;
    // The sum of both edges less the leading one is the trailing one, whichever way the character
    // reads.
    return last ? last->left + last->right - LeadingEdge(*last) : layout.lines[line].left;
}

} // namespace

TextLayout TextLayout::Arrange(const ShapedText& text, const TextSettings& settings, const Rect& box) {
    const LineArranger arranger(text, settings);
    const Vec2 room = box.Size();
    TextLayout layout;
    layout.fontSize = arranger.ChooseSize(room);
    std::vector<LineSpan> lines = arranger.BreakLines(room.x, layout.fontSize);
    layout.overflows = !text.clusters.empty() && !LineArranger::Fits(lines, room, layout.fontSize);
    if (layout.overflows && settings.overflow != TextOverflow::Overflow) arranger.Cut(lines, room, layout.fontSize);

    // Relies on TextAlignment listing its values row by row from the top: Right, number 5 from
    // zero, gives column 2 and row 1. Each step shifts the text by half of the free room, and
    // negative room makes it spill out evenly when centred.
    const int column = int(settings.alignment) % 3;
    const int row = int(settings.alignment) / 3;
    const float top = box.Max().y - (room.y - lines.back().Bottom() * layout.fontSize) * float(row) / 2;
    for (const LineSpan& line : lines) {
        const float left = box.Min().x + (room.x - line.width * layout.fontSize) * float(column) / 2;
        arranger.Place(line, {left, top - line.baseline * layout.fontSize}, layout);
    }
    return layout;
}

Vec2 TextLayout::Measure(const ShapedText& text, const TextSettings& settings, float width) {
    if (text.clusters.empty()) return {0, 0};
    const float size = settings.LargestSize();
    std::vector<LineSpan>& lines = ScratchLines();
    LineArranger(text, settings).BreakLines(width, size, lines);
    return Vec2{WidestLine(lines), lines.back().Bottom()} * size;
}

// An offset shared by the end of a wrapped line and the start of the next belongs to the next. An
// offset inside a cluster or a tag moves on to the next character in reading order, or to the end
// of the line if none follows there.
Rect TextLayout::CaretRect(int offset) const {
    int line = 0;
    while (line + 1 < int(lines.size()) && lines[line + 1].startOffset <= offset) ++line;

    const PlacedCharacter* next = nullptr;
    for (const PlacedCharacter& character : characters)
        if (character.line == line && character.cluster.character.offset >= offset &&
            (!next || character.index < next->index))
            next = &character;
    const PlacedLine& placed = lines.at(line);
    return {next ? LeadingEdge(*next) : EndOfLine(*this, line), placed.bottom, 0, placed.top - placed.bottom};
}

// Points above the first line or below the last count as on that line, and a gap between two lines
// belongs to the lower one. On equal distances the place found first wins, starting with the end
// of the line.
int TextLayout::OffsetAt(Vec2 point) const {
    int line = 0;
    while (line + 1 < int(lines.size()) && point.y < lines[line].bottom) ++line;

    int offset = lines.at(line).endOffset;
    // The end of a wrapped line is the start of the next one, and so no place on this line.
    const bool wraps = line + 1 < int(lines.size()) && lines[line + 1].startOffset == offset;
    float nearest = wraps ? kUnlimited : std::abs(point.x - EndOfLine(*this, line));
    for (const PlacedCharacter& character : characters) {
        const float distance = std::abs(point.x - LeadingEdge(character));
        if (character.line != line || distance >= nearest) continue;
        nearest = distance;
        offset = character.cluster.character.offset;
    }
    return offset;
}
