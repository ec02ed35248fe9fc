// The shapes that the match detector finds on a board and the records it gives for each: the record's shape, the
// lengths of its runs, and its pieces by cell in the order the record lists them.
#include "game/level/logic/MatchDetector.h"
#include "BareLevel.h"
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

namespace {

// Cells are numbered row by row, so on a board three columns wide index 5 gives column 5 % 3 = 2
// and row 5 / 3 + 1 = 2, written c2. The cast matters because 'a' plus an int is an int.
std::string CellName(int index) {
    return Format("{0}{1}", char('a' + index % ElementU::MapCol), index / ElementU::MapCol + 1);
}

// Pieces keep the order of the match's own list, so a record with the right cells in another order
// fails the comparison.
std::string Describe(const MatchInfo& match) {
    std::string text = Format("{0} {1}x{2}:", EnumName(match.matchType), match.hLength, match.vLength);
    for (const Ref<ElementSprite>& piece : match.elementSpriteList) text += " " + CellName(piece->elementIndex);
    return text;
}

std::vector<std::string> Describe(std::span<const MatchInfo> matches) {
    std::vector<std::string> described;
    for (const MatchInfo& match : matches) described.push_back(Describe(match));
    return described;
}

// The replacement indents each later row under the board heading. Rows in the tables already start
// with a space, so those end up with two.
void StartBoard(std::string_view rows) { BareLevel::Start("board\n " + Strings::Replace(rows, "\n", "\n ")); }

struct Shape {
    const char* shape;
    const char* board;
    // One text for each expected match, in the order the detector returns them; empty when the
    // board must give none.
    std::vector<std::string> records;
};

// An o is filler that joins no match: with a row of o above a row of r, only the r row is
// recorded. The lengths describe runs, not the area covered, so a bare square is 2x0 although it
// spans two rows. Where runs cross, the shared piece is listed once: 4x5 holds 4 + 5 - 1 = 8
// pieces. A run of three takes in a pair beside it as a square, while a run of four or five leaves
// the pair out.
const Shape kShapes[] = {
    {"a piece alone", "r o\n o o", {}},
    {"three of two colours", "r r g", {}},
    {"a hole breaks a run", "r r _ r", {}},
    {"a row of three", "o o o\n r r r", {"H 3x0: a2 b2 c2"}},
    {"a column of three", "r o\n r o\n r o", {"V 0x3: a1 a2 a3"}},
    {"two rows of two colours", "r r r\n g g g", {"H 3x0: a1 b1 c1", "H 3x0: a2 b2 c2"}},
    {"a square: the lower pair takes it over", "r r\n r r", {"Tian 2x0: a2 b2 a1 b1"}},
    {"a square under a run of three", "r r r\n r r o", {"Tian 2x0: a2 b2 a1 b1 c1"}},
    {"a square beside a column of three", "r r\n r r\n r o", {"Tian 0x2: b1 b2 a1 a2 a3"}},
    {"two rows of three that overlap by two", "r r r o\n o r r r", {"Tian 3x0: a1 b1 c1 b2 c2 d2"}},
    {"two columns of three", "r r\n r r\n r r", {"Tian 0x3: a1 a2 a3 b1 b2 b3"}},
    {"an L", "r r r\n r o o\n r o o", {"Corss 3x3: a1 b1 c1 a2 a3"}},
    {"a T", "r r r\n o r o\n o r o", {"Corss 3x3: a1 b1 c1 b2 b3"}},
    {"a cross", "o r o\n r r r\n o r o", {"Corss 3x3: a2 b2 c2 b1 b3"}},
    {"a run of five crossed in its middle", "o o r o o\n r r r r r\n o o r o o", {"Corss 5x3: a2 b2 c2 d2 e2 c1 c3"}},
    {"a run of four crossed by a longer column",
     "o r o o\n r r r r\n o r o o\n o r o o\n o r o o",
     {"Corss 4x5: a2 b2 c2 d2 b1 b3 b4 b5"}},
    {"a run of four over a pair", "r r r r\n r r o o", {"H 4x0: a1 b1 c1 d1"}},
    {"a run of five over a pair", "r r r r r\n o o o r r", {"H 5x0: a1 b1 c1 d1 e1"}},
    {"a column of four beside a pair", "r r\n r r\n r o\n r o", {"V 0x4: a1 a2 a3 a4"}},
};

// The one match that a piece makes where it stands, as the move hints weigh it: its own cell comes first.
struct CellShape {
    const char* shape;
    const char* board;
    // Column letter, then a single row digit, since the test reads exactly these two characters.
    const char* cell;
    const char* record; // empty: none
};

// The answer depends on the cell asked about. From its end a3, an L gives just the column of
// three, because no run crosses there, while the whole-board search records it as 3x3. A square of
// pairs is 2x2 here, not 2x0.
const CellShape kCellShapes[] = {
    {"a pair each way", "r r\n r o", "a1", ""},
    {"a run of three and a pair across, with no fourth", "r r r\n r o o", "a1", "H 3x0: a1 b1 c1"},
    {"a square's fourth piece comes last", "r r r\n r r o", "a1", "Tian 3x2: a1 b1 c1 a2 b2"},
    {"a square of pairs", "r r\n r r", "b2", "Tian 2x2: b2 a2 b1 a1"},
    {"a run of four over a square", "r r r r\n r r o o", "a1", "H 4x0: a1 b1 c1 d1"},
    {"a column of four", "r o\n r o\n r r\n r o", "a3", "V 0x4: a3 a2 a1 a4"},
    {"a cross through the cell", "o r o\n r r r\n o r o", "b2", "Corss 3x3: b2 a2 c2 b1 b3"},
    {"from the end of an L", "r r r\n r o o\n r o o", "a3", "V 0x3: a3 a2 a1"},
    {"a cell off the piece colours", "r r r\n o o o", "a2", ""},
};

// Each board in a process of its own.
class MatchShapes : public testing::TestWithParam<Shape> {};
// A fixture is tied to one parameter type, so the second table needs its own.
class CellMatchShapes : public testing::TestWithParam<CellShape> {};

}

// The shape's text is streamed into the failure because the generated tests are told apart only by
// number.
TEST_P(MatchShapes, GiveTheirRecords) {
    StartBoard(GetParam().board);
    EXPECT_EQ(Describe(CorssMatchDetector::DetectMatches()), GetParam().records) << GetParam().shape;
}

INSTANTIATE_TEST_SUITE_P(MatchDetector, MatchShapes, testing::ValuesIn(kShapes));

TEST_P(CellMatchShapes, GiveTheMatchOfTheirCell) {
    const auto& [shape, board, cell, record] = GetParam();
    StartBoard(board);
    MatchList matches;
    // GetIndex takes the row first, but the name starts with the column, hence the swapped
    // characters: b2 becomes row 1, column 1.
    CorssMatchDetector::DetectMatch(ElementU::GetIndex(cell[1] - '1', cell[0] - 'a'), matches);
    // No match must compare equal to an empty list, not to a list holding one empty string.
    const std::vector<std::string> expected =
        std::string_view(record).empty() ? std::vector<std::string>{} : std::vector<std::string>{record};
    EXPECT_EQ(Describe(matches.All()), expected) << shape;
}

INSTANTIATE_TEST_SUITE_P(MatchDetector, CellMatchShapes, testing::ValuesIn(kCellShapes));

// The quick tests that a swap, the hints and the shuffle ask: a run of three each way or a square holds the cell.
TEST(MatchDetector, TheQuickTestsSeeRunsAndSquaresThroughACell) {
    StartBoard("r r g\n r r g\n b o g");
    const auto at = [](int row, int col) { return MapGridU::GetMapGrid(ElementU::GetIndex(row, col)); };
    // The middle r belongs to the square in the top left, but its row holds only two r, so the
    // horizontal test fails. The g column answers from its bottom cell and from its top one, and
    // the lone b has nothing.
    EXPECT_TRUE(MatchU::HasTianMatch(at(1, 1), false));
    EXPECT_FALSE(MatchU::HasHorizontalMatch(at(1, 1), false));
    EXPECT_TRUE(MatchU::HasVerticalMatch(at(2, 2), false));
    EXPECT_TRUE(MatchU::HasMatch(at(0, 2), true));
    EXPECT_FALSE(MatchU::HasMatch(at(2, 0), false));
}
