/*
 * Checks the way from a string to drawn text: shaping into clusters and glyphs, arranging these
 * into lines in a box, and building a mesh or glyph pictures from them. The helpers shape with the
 * default font at size 100 and measure boxes with that same font, so expected line breaks don't
 * depend on fixed pixel widths. SeenLines turns a layout back into strings for comparison. Later
 * tests compare baked glyph pictures with freshly rendered ones, put pictures through their stored
 * form, and shape repeatedly into one ShapedText.
 */
#include "engine/text/TextLayout.h"
#include "engine/assets/Assets.h"
#include "engine/core/Frame.h"
#include "engine/core/Strings.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphImage.h"
#include "engine/text/TextMesh.h"
#include "engine/text/Typeface.h"

#include <gmock/gmock.h>

#include <tuple>

namespace {

using testing::ElementsAre;

ShapedText ShapeDefault(std::string_view text) { return ShapedText::Shape(text, *Font::Default(), {.fontSize = 100}); }

float WidthAt100(std::string_view text) { return TextLayout::Measure(ShapeDefault(text), {.fontSize = 100}).x; }

// The font size is overwritten so that shaping and layout agree on 100; a fontSize set by the
// caller has no effect. The box has its origin at 0, 0.
TextLayout ArrangeIn(std::string_view text, Vec2 box, TextSettings settings) {
    settings.fontSize = 100;
    return TextLayout::Arrange(ShapeDefault(text), settings, {0, 0, box.x, box.y});
}

// Each line as it is seen, from left to right.
std::vector<std::string> SeenLines(const TextLayout& layout) {
    // Sized from the layout's lines, not its characters, so a blank line still yields an empty
    // string.
    std::vector<std::u32string> lines(layout.lines.size());
    for (const PlacedCharacter& placed : layout.characters) lines[placed.line] += placed.cluster.character.code;
    std::vector<std::string> seen;
    for (const std::u32string& line : lines) seen.emplace_back(Strings::Trim(Strings::EncodeUtf8(line)));
    return seen;
}

// Wraps text in a box exactly as wide as the second string, so everything up to there would fit if
// only width counted. Where the first line comes out shorter, a breaking rule has moved the break
// back.
std::vector<std::string> WrappedLike(std::string_view text, std::string_view widest) {
    return SeenLines(ArrangeIn(text, {WidthAt100(widest), 1000}, {.wrap = true}));
}

}

TEST(TextLayout, WrapsByTheRulesOfEachScript) {
    EXPECT_THAT(WrappedLike("one two three\n\nfour", "one two"), ElementsAre("one two", "three", "", "four"));
    // With no place to break, the word is split wherever the width runs out: two letters, two,
    // then one.
    EXPECT_THAT(WrappedLike("mmmmm", "mm"), ElementsAre("mm", "mm", "m"));
    // The first four characters fit, but the full stop may not start a line, so the break moves
    // back before 咲.
    EXPECT_THAT(WrappedLike("花が咲く。", "花が咲く"), ElementsAre("花が", "咲く。"));
    // Nor may a small kana or the long vowel mark start one.
    EXPECT_THAT(WrappedLike("スーパーコンボ", "スーパ"), ElementsAre("スー", "パーコ", "ンボ"));
    EXPECT_THAT(WrappedLike("ねこがキャッチ", "ねこがキャ"), ElementsAre("ねこが", "キャッチ"));
    // A word in katakana is one word: the line ends before it, not inside it.
    EXPECT_THAT(WrappedLike("ドーナツはマッチ", "ドーナツはマッ"), ElementsAre("ドーナツは", "マッチ"));
    // Korean breaks at its spaces here, not between syllables, although part of the second word
    // would fit.
    EXPECT_THAT(WrappedLike("정원을 꾸며요", "정원을 꾸며"), ElementsAre("정원을", "꾸며요"));
    // Chinese and Japanese end a line between two words, never inside one; and a number's groups stay together.
    EXPECT_THAT(WrappedLike("用卡片兑换宝箱", "用卡片兑换宝"), ElementsAre("用卡片兑换", "宝箱"));
    EXPECT_THAT(WrappedLike("カードを宝箱と交換", "カードを宝"), ElementsAre("カードを", "宝箱と交換"));
    // The space inside 5 000 is no place to break, so the whole number moves down, and the last
    // word no longer fits beside it.
    EXPECT_THAT(WrappedLike("до 5 000 монет", "до 5 00"), ElementsAre("до", "5 000", "монет"));
    EXPECT_THAT(WrappedLike("win 1 250 000", "win 1 250 00"), ElementsAre("win", "1 250 000"));
    // Nor does a number leave its ending behind the hyphen that joins them; a range still breaks after its words.
    EXPECT_THAT(WrappedLike("этапов 6-й и", "этапов 6-"), ElementsAre("этапов", "6-й и"));
    EXPECT_THAT(WrappedLike("ein 24-Stunden", "24-Stunden"), ElementsAre("ein", "24-Stunden"));
    // Between two words the hyphen does allow a break, and it stays at the end of the upper line.
    EXPECT_THAT(WrappedLike("a well-known", "a well-kn"), ElementsAre("a well-", "known"));
    // The vowel ไ is written before its consonant, so it moves down with ม although it would fit
    // alone.
    EXPECT_THAT(WrappedLike("ดอกไม", "ดอกไ"), ElementsAre("ดอก", "ไม"));
    // Thai breaks between the words it knows and never inside one, as a syllable guess would (the lines are
    // seen without the marks above and below, which ride on their consonants).
    EXPECT_THAT(WrappedLike("ลูกบอลสีซูเปอร์", "ลูกบอลสีซู"), ElementsAre("ลกบอลส", "ซเปอร"));
    EXPECT_THAT(WrappedLike("เล่นซูเปอร์คอมโบ", "เล่นซูเปอร์คอม"), ElementsAre("เลนซเปอร", "คอมโบ"));
    // Words that the game's list lacks are kept whole by the language's dictionary: decorate, here.
    EXPECT_THAT(WrappedLike("แตะเพื่อตกแต่งห้อง", "แตะเพื่อตกแต่"), ElementsAre("แตะเพอ", "ตกแตงหอง"));
}

TEST(TextLayout, AlignsEachLineInTheBoxAndHangsTrailingSpaces) {
    const TextLayout corner = ArrangeIn("ab  \nlonger", {1000, 600}, {.alignment = TextAlignment::BottomRight});
    // The line's left edge is placed as if the two trailing spaces were absent; they hang past the
    // right edge of the box.
    EXPECT_NEAR(corner.lines[0].left, 1000 - WidthAt100("ab"), 0.01);
    EXPECT_NEAR(corner.lines[1].right, 1000, 0.01);
    // Heights grow upwards: the last line of a bottom-aligned text ends at 0.
    EXPECT_NEAR(corner.lines[1].bottom, 0, 0.01);

    const PlacedLine centred = ArrangeIn("ab", {1000, 600}, {}).lines[0];
    // The default alignment is the centre: edges that add up to the box's width lie equally far
    // from its two sides, and likewise for the height.
    EXPECT_NEAR(centred.left + centred.right, 1000, 0.01);
    EXPECT_NEAR(centred.top + centred.bottom, 600, 0.01);
}

TEST(TextLayout, AutoSizeShrinksUntilNoWordIsBroken) {
    const TextSettings settings{.wrap = true, .autoSize = true, .minFontSize = 20};
    // The box has half the width the long word needs at size 100, so the size must fall to about
    // 50. Without the rule against broken words, the text would fit at 100 by splitting the word,
    // as the box is tall enough.
    const TextLayout halved = ArrangeIn("Die Gartenschere", {WidthAt100("Gartenschere") / 2, 1000}, settings);
    EXPECT_NEAR(halved.fontSize, 50, 0.3);
    EXPECT_THAT(SeenLines(halved), ElementsAre("Die", "Gartenschere"));
    EXPECT_FALSE(halved.overflows);

    // Auto size only shrinks: a short text in a large box stays at the 100 asked for.
    EXPECT_EQ(ArrangeIn("Hi", {500, 500}, settings).fontSize, 100);
    // Even size 20 is too large for this box. Shrinking stops at the minimum and the layout
    // reports the overflow.
    const TextLayout hopeless = ArrangeIn("Die Gartenschere", {30, 30}, settings);
    EXPECT_EQ(hopeless.fontSize, 20);
    EXPECT_TRUE(hopeless.overflows);
}

TEST(TextLayout, CutsWhatDoesNotFit) {
    // The height of 130 has room for one line at size 100 but not for two, so the cases below can
    // run out of width or of height.
    const Vec2 box(WidthAt100("one two…") + 1, 130);
    EXPECT_THAT(SeenLines(ArrangeIn("one two three", box, {.overflow = TextOverflow::Ellipsis})),
                ElementsAre("one two…"));
    // Here the height cuts the text: the second line is dropped and the last one kept takes the
    // ellipsis, though its own words fit.
    EXPECT_THAT(SeenLines(ArrangeIn("one\ntwo", box, {.overflow = TextOverflow::Ellipsis})), ElementsAre("one…"));
    EXPECT_THAT(SeenLines(ArrangeIn("one two three", box, {.wrap = true, .overflow = TextOverflow::Truncate})),
                ElementsAre("one two"));
    EXPECT_THAT(SeenLines(ArrangeIn("one two", box, {.overflow = TextOverflow::Ellipsis})), ElementsAre("one two"));
}

TEST(TextLayout, ReadsKnownTagsAndShowsOthers) {
    // The tags close in the wrong order on purpose: b is red and bold, c is only bold, and the
    // characters after it are plain. The unknown tag and the lone bracket stay as text.
    const ShapedText text = ShapeDefault("a<color=#FF0000><b>b</color>c</b><x><3");
    // A character holds an index into the list of markups, not the markup itself.
    const auto markupAt = [&](int index) { return text.markups[text.clusters[index].character.markup]; };
    EXPECT_THAT(SeenLines(TextLayout::Arrange(text, {}, {})), ElementsAre("abc<x><3"));
    EXPECT_EQ(markupAt(1).color, Color::Hex(0xFF0000));
    EXPECT_TRUE(markupAt(2).bold && !markupAt(2).color);
    EXPECT_FALSE(markupAt(3).bold);

    // The base size is 100, so an absolute 200, 200 percent and 100 more all come to 200, twice
    // the plain width.
    for (const char* doubled : {"<size=200>word", "<size=200%>word", "<size=+100>word"})
        EXPECT_NEAR(WidthAt100(doubled), 2 * WidthAt100("word"), 0.01) << doubled;
    EXPECT_NEAR(WidthAt100("<sprite=coin>"), ShapedText::kSpriteSize * 100, 0.01);
    // With tags off, the three characters of the tag are three ordinary clusters.
    EXPECT_EQ(ShapedText::Shape("<b>", *Font::Default(), {.tags = false}).clusters.size(), 3u);
}

TEST(TextLayout, PlainArabicIsReorderedLineByLine) {
    // Lines are broken in reading order first and each is reordered afterwards. The first line
    // therefore holds the first word and the number, with the number at its left, its digits still
    // in order.
    EXPECT_THAT(WrappedLike("جد 25 ورد", "جد 25"), ElementsAre("25 دج", "درو"));
}

TEST(TextLayout, CaretsAndPointsAgree) {
    const TextLayout layout = ArrangeIn("añb\nجد", {1000, 600}, {.alignment = TextAlignment::TopLeft});
    // Offsets count UTF-8 bytes: ñ takes 1 and 2, the line break is 4, and the Arabic letters
    // start at 5 and 7. Offsets 2, 6 and 8 lie inside a character and are left out.
    for (const int offset : {0, 1, 3, 4, 5, 7, 9})
        EXPECT_EQ(layout.OffsetAt(layout.CaretRect(offset).Center()), offset);
    EXPECT_NEAR(layout.CaretRect(4).x, WidthAt100("añb"), 0.01);
    // The second line runs from right to left, so the caret at its start stands to the right of
    // the one at its end.
    EXPECT_GT(layout.CaretRect(5).x, layout.CaretRect(9).x);
    EXPECT_EQ(ArrangeIn("", {1000, 600}, {}).CaretRect(0).x, 500);
}

TEST(TextMesh, DrawsOutlinesUnderAllFacesAndOnlyTheVisibleCharacters) {
    const ShapedText text = ShapeDefault("a bc");
    const LabelStyle style = LabelStyle::Parse("outline=#000000 width=0.1");
    Mesh mesh;
    // Three characters are visible: a, the space and b. The space draws nothing, so two quads of
    // four vertices for the outlines and two for the faces make 16.
    const int faces = BuildTextMesh(mesh, text, TextLayout::Arrange(text, {}, {}), {style, Color::White(), {}, 3});
    ASSERT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(faces, 8);
    // Vertices 0 to 7 belong to the outlines and 8 to 15 to the faces, so 7 and 8 sit on either
    // side of the change.
    EXPECT_EQ(mesh.vertices[7].color, Color::Black());
    EXPECT_LT(mesh.vertices[7].edge, mesh.vertices[8].edge);
    EXPECT_THROW(LabelStyle::Parse("NoSuchStyle"), std::invalid_argument);
}

TEST(Typeface, FallsBackAcrossScriptsAndRendersWhatWasNotBaked) {
    EXPECT_TRUE(ShapeDefault("Łódź Việt Привет 花園 はな 정원 สวน ورد ∞★").missing.empty());
    EXPECT_EQ(ShapeDefault("a\U0001F99C").missing, U"\U0001F99C");

    const ShapedGlyph digit = ShapeDefault("7").glyphs.at(0);
    ASSERT_TRUE(digit.face->IsBaked(digit.id));
    // Made directly from the same file and size, this typeface has to render the glyph itself; its
    // pixels must equal the baked ones exactly.
    Typeface unbaked(std::string(digit.face->File()), digit.face->PixelsPerEm());
    EXPECT_FALSE(unbaked.Image(digit.id).pixels.empty());
    EXPECT_EQ(unbaked.Image(digit.id).pixels, digit.face->Image(digit.id).pixels);
}

// A typeface loaded has its baked pictures read on the workers: a few frames on, the first picture asked for decodes
// nothing on the main thread, and is the picture baked.
TEST(Typeface, ItsBakedPicturesAreReadAheadOnTheWorkers) {
    const ShapedGlyph digit = ShapeDefault("7").glyphs.at(0);
    Frame::StepFrames(3);
    std::vector<std::string> inPlace;
    Assets::WatchDecodesInPlace(
        [&](std::string_view path, const std::vector<std::string>&) { inPlace.emplace_back(path); });
    EXPECT_TRUE(digit.face->IsBaked(digit.id));
    // The watcher writes to a local list by reference, so it is taken off before that list goes
    // out of scope.
    Assets::WatchDecodesInPlace({});
    EXPECT_THAT(inPlace, testing::IsEmpty());
    Typeface unbaked(std::string(digit.face->File()), digit.face->PixelsPerEm());
    EXPECT_EQ(digit.face->Image(digit.id).pixels, unbaked.Image(digit.id).pixels);
}

// Fields of any shape and any jumps come back from their stored form exactly, and a cut record is refused.
TEST(GlyphImage, ComesBackExactlyFromItsStoredForm) {
    const auto field = [](int width, int height, auto value) {
        // The negative left offset checks that the sign survives storing too.
        GlyphImage image{width, height, -2, 7, std::string(size_t(width) * height, '\0')};
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) image.pixels[size_t(y) * width + x] = static_cast<char>(value(x, y));
        return image;
    };
    // The unsigned arithmetic wraps around and the start value is fixed, so the noise is the same
    // on every run. The top eight bits become the pixel.
    uint32_t noise = 12345;
    const std::pair<const char*, GlyphImage> cases[] = {
        {"one pixel", field(1, 1, [](int, int) { return 200; })},
        {"one row", field(9, 1, [](int x, int) { return x * 30; })},
        {"one column", field(1, 9, [](int, int y) { return 255 - y * 30; })},
        {"a ramp", field(40, 30, [](int x, int y) { return std::min(255, x * 4 + y * 3); })},
        {"jumps between the extremes", field(17, 13, [](int x, int y) { return (x + y) % 2 ? 255 : 0; })},
        {"corners against the edges", field(8, 8, [](int x, int y) { return x == 0 || y == 0 ? 255 : 0; })},
        {"noise", field(33, 21, [&](int, int) { return (noise = noise * 1103515245 + 12345) >> 24; })},
    };
    for (const auto& [name, image] : cases) {
        const GlyphImage back = GlyphImage::Decode(image.Encode());
        EXPECT_EQ(std::tie(back.width, back.height, back.left, back.top),
                  std::tie(image.width, image.height, image.left, image.top))
            << name;
        EXPECT_EQ(back.pixels, image.pixels) << name;
    }
    // The ramp loses the last four bytes of its stored form; decoding must throw rather than
    // return a partly filled picture.
    const std::string stored = cases[3].second.Encode();
    EXPECT_THROW(GlyphImage::Decode(stored.substr(0, stored.size() - 4)), std::runtime_error);
}

// A text shaped again in place, as a countdown is every second, matches a fresh shaping, keeps nothing of the
// text before it and keeps the room of its lists.
TEST(TextLayout, ShapingAgainInPlaceMatchesAFreshShapingAndKeepsItsRoom) {
    const RichText::Options options{.fontSize = 100};
    ShapedText reused;
    // The longest text goes first so that the lists have enough room for the later ones. It also
    // brings a missing character and a colour, which must not linger.
    ShapedText::Shape("a\U0001F99C <color=red>23:59:59</color> ورد", *Font::Default(), options, reused);
    const TextCluster* clusters = reused.clusters.data();
    const ShapedGlyph* glyphs = reused.glyphs.data();
    for (const char* text : {"23:59:58", "1d 4h", "<b>x</b>"}) {
        ShapedText::Shape(text, *Font::Default(), options, reused);
        const ShapedText fresh = ShapeDefault(text);
        ASSERT_EQ(reused.clusters.size(), fresh.clusters.size()) << text;
        for (size_t i = 0; i < fresh.clusters.size(); ++i) {
            EXPECT_EQ(reused.clusters[i].character.code, fresh.clusters[i].character.code) << text;
            EXPECT_EQ(reused.clusters[i].advance, fresh.clusters[i].advance) << text;
        }
        ASSERT_EQ(reused.glyphs.size(), fresh.glyphs.size()) << text;
        EXPECT_EQ(reused.markups.size(), fresh.markups.size()) << text;
        EXPECT_EQ(reused.missing, fresh.missing) << text;
        EXPECT_EQ(reused.ellipsis.advance, fresh.ellipsis.advance) << text;
        // An unchanged address shows that the list was refilled in its old memory and not
        // allocated anew.
        EXPECT_EQ(reused.clusters.data(), clusters) << text;
        EXPECT_EQ(reused.glyphs.data(), glyphs) << text;
    }
    ShapedText::Shape("", *Font::Default(), options, reused);
    EXPECT_TRUE(reused.clusters.empty() && reused.glyphs.empty() && reused.missing.empty());
}
