/*
 * Checks how texts are cut to a display width, screened for offensive words, split and turned into
 * readable numbers and times. Width is neither bytes nor characters: a Latin letter counts 1, a
 * Chinese one 2 and the flower 4. GetLimitString returns the shortened text, while CheckLimit only
 * reports whether the text fits and where it stops fitting.
 */
#include "game/core/StringEx.h"
#include "game/core/TimeShowU.h"

#include <gtest/gtest.h>

TEST(StringEx, LimitsNamesByDisplayWidthWithoutSplittingACharacter) {
    EXPECT_EQ(StringEx::GetLimitString("abcdéfghijklmn", 12), "abcdéfghijkl");
    EXPECT_EQ(StringEx::GetLimitString("一二三四五六七八", 12), "一二三四五六");
    // The flower would bring the width to 10 + 4 = 14, so it is dropped whole; after eight
    // letters, 8 + 4 = 12 just fits.
    EXPECT_EQ(StringEx::GetLimitString("abcdefghij🌸", 12), "abcdefghij");
    EXPECT_EQ(StringEx::GetLimitString("abcdefgh🌸", 12), "abcdefgh🌸");
}

TEST(StringEx, TheBreakIndexCountsUtf16Units) {
    struct Case {
        const char* text;
        int limit;
        bool fits;
        int breakIndex;
    };
    // In the first row 1 + 1 + 2 = 4 fits and the next 2 would pass 5, so the break is at index 3.
    // The flower is two units of width 2 each: after ten letters the first still fits at 12 and
    // the second, index 11, does not. The index can therefore point into the middle of a
    // character.
    for (const Case& c : {Case{"ab中文cd", 5, false, 3}, Case{"ab中文cd", 8, true, 0},
                          Case{"abcdefghij🌸", 12, false, 11}, Case{"é🌸x", 4, false, 2}}) {
        SCOPED_TRACE(c.text);
        // Starting from -1 shows that the call also writes the index, as 0, when the text fits.
        int breakIndex = -1;
        EXPECT_EQ(StringEx::CheckLimit(c.text, c.limit, breakIndex), c.fits);
        EXPECT_EQ(breakIndex, c.breakIndex);
    }
}

TEST(StringEx, RefusesOffensiveWordsButNotEverydayOnes) {
    // With true, a word is found inside other letters as well; with false, it is not. Letter case
    // and outer spaces make no difference to the match.
    EXPECT_TRUE(StringEx::CheckDirtyWord("xXBastardXx", true));
    EXPECT_FALSE(StringEx::CheckDirtyWord("xXBastardXx", false));
    EXPECT_TRUE(StringEx::CheckDirtyWord("  Piss OFF ", false));
    EXPECT_FALSE(StringEx::CheckDirtyWord(
        "Hello! Grass, grapes and a classic peacock pass; thanks for the lives in Sussex", true));
}

TEST(StringEx, FormatsAndSplits) {
    EXPECT_EQ(StringEx::ToString_MaxDot5(0.123456f), "0.12346");
    EXPECT_EQ(StringEx::ToString_MaxDot5(1), "1");
    // The empty middle part is kept and counted, while the text "null" stands for no list at all.
    EXPECT_EQ(StringEx::SplitString("a,,b", ',').size(), 3u);
    EXPECT_TRUE(StringEx::SplitString("null", ',').empty());
}

TEST(TimeShowU, ChangesFormAtEachThreshold) {
    using enum ShowTimeStyle;
    // The rows sit on both sides of a change of form. 89999 is a day and 3599 seconds, short of a
    // full hour, so only the day is shown; one second more makes it "1d 1h".
    const struct {
        int64_t seconds;
        ShowTimeStyle style;
        const char* text;
    } cases[] = {{3599, Style1, "59:59"}, {3600, Style1, "01:00:00"}, {360000, Style1, "100:00:00"},
                 {59, Style2, "00:59"},   {3660, Style2, "1h 1m"},    {86399, Style3, "23:59:59"},
                 {89999, Style3, "1day"}, {90000, Style3, "1d 1h"},   {172800, Style3, "2days"},
                 {75, None, "75"}};
    for (const auto& [seconds, style, text] : cases) EXPECT_EQ(TimeShowU::GetTime(seconds, style), text);
}
