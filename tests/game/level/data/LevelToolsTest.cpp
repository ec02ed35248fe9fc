/*
 * Checks what is done with a level around its storage: reading and writing its text, counting
 * goals, finding and repairing faults, and shifting cells for moving frames. OpenBoard supplies a
 * small board, and a test adds the few statements it is about. Since that board has nine columns,
 * a cell's index is nine times its row plus its column, both from 0, and the last column is there
 * to provide holes. The writer is tested by reading its text again and comparing saved bytes, and
 * for some levels the text itself.
 */
#include "EverySection.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/level/data/LevelSections.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Nine columns and five rows; the last column is holes.
std::shared_ptr<LevelConfig> OpenBoard(const std::string& statements, char variant = LevelText::kMainVariant) {
    std::string text = "board\n";
    for (int row = 0; row < 5; ++row) text += "  . . . . . . . . _\n";
    return LevelText::Parse(text + statements, 1, variant);
}

// Compares a stored value before and after a shift, going down as deep as the column describes. A
// number is mapped only if its column holds cells; a count, colour or direction must stay as it
// was.
void ExpectMoved(const GridIndexMap& shift, const LevelFile::Column& column, const LevelFile::Datum& was,
                 const LevelFile::Datum& is) {
    EXPECT_EQ(is.number, column.IsCell() ? shift.Get(was.number) : was.number) << column.name;
    for (size_t i = 0; i < was.items.size(); ++i) {
        // A single item column describes a list whose entries are all of that kind. Several
        // describe the fields of a record, and each entry is then compared field by field.
        if (column.item.size() == 1) ExpectMoved(shift, column.item[0], was.Field(i), is.Field(i));
        for (size_t k = 0; column.item.size() > 1 && k < column.item.size(); ++k)
            ExpectMoved(shift, column.item[k], was.Field(i).Field(k), is.Field(i).Field(k));
    }
}

}

TEST(LevelText, PlacesObjectsAndEntrancesAndKeepsVariantsApart) {
    const std::string text =
        "let w WoodBox2+Glass1\nput b1 _; c2 w; d2 BearBox1\nmilk a4\nducks e3,g3,g5\nmoves 9\nB: moves 11";
    const auto level = OpenBoard(text);
    EXPECT_EQ(level->elementConfigArr[11],
              (ElementConfig{
                  .elementIndex = 11, .barrierType = BarrierElementType::WoodBox2, .groundType = GroundType::Glass1}));
    // The basket on a4 covers four cells, and its piece is stored on the lower right one, b5, at 4
    // * 9 + 1 = 37.
    EXPECT_EQ(level->elementConfigArr[37],
              (ElementConfig{.elementIndex = 37, .largeType = LargeElementType::MilkBasket}));
    // The path turns at g3, cell 24, which becomes road, while the duck itself stands on the last
    // cell named, g5, at 42.
    EXPECT_EQ(level->elementConfigArr[24].barrierType, BarrierElementType::DuckRoad);
    EXPECT_EQ(level->elementConfigArr[42].barrierType, BarrierElementType::Duck);
    // b1 was made a hole, so the entrance of that column moves down to b2, cell 10. Its neighbour
    // a2, cell 9, lies under a tile and stays normal.
    EXPECT_EQ(level->tileConfigArr[10].tileType, TileType::Enter);
    EXPECT_EQ(level->tileConfigArr[9].tileType, TileType::Normal);
    // No statement sets up the bear box on d2, so the reader has to supply its entry.
    EXPECT_TRUE(level->bearBoxGenTypeConfigDic.contains(12));
    EXPECT_EQ(level->stepLimit, 9);
    // A line that begins with "B:" counts for variant B alone and there takes the place of the
    // common value.
    EXPECT_EQ(OpenBoard(text, 'B')->stepLimit, 11);
    EXPECT_TRUE(LevelText::HasVariant(text, 'B'));
    EXPECT_FALSE(LevelText::HasVariant(text, 'C'));
}

// A board that names no entrance gets one on the top tile of each column, and on the top of each stretch below a hole
// that nothing can reach straight down, past a corner or through a portal.
TEST(LevelText, LaysEntrancesWhereNoPieceCouldComeOtherwise) {
    // d5 also lies under a hole, but c4 beside that hole is a tile and feeds it past the corner.
    // e5 has holes above it and to the upper left and the edge of the board on its right, so it
    // needs an entrance.
    const auto level = LevelText::Parse("board\n  . . . . .\n  . _ _ _ .\n  . . . . .\n  _ . . _ _\n"
                                        "  . . _ . .\n  . . . . .\nportal a3 a5\n");
    std::vector<int> entrances;
    for (int cell = 0; cell < level->mapGridCount(); ++cell)
        if (level->tileConfigArr[cell].tileType == TileType::Enter) entrances.push_back(cell);
    // a1 to e1, c3 under the middle of three holes, and e5 under two; a5 is a portal's exit, and the corners of the
    // holes feed the rest.
    EXPECT_EQ(entrances, (std::vector<int>{0, 1, 2, 3, 4, 12, 24}));
}

TEST(LevelText, NamesAMistakeAndItsLine) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"put a1 WoodBox9", 8, "nothing is called 'WoodBox9'"},
        {"milk a6", 8, "a6 is off the board"},
        {"layer\n . .", 8, "5 rows"},
        {"cannon a1 Sideways", 8, "direction is expected, not 'Sideways'"},
        {"tnt a1 7", 8, "'7' is not understood"},
        {"milk h1", 0, "the hole i1"},
        {"milk a1\nsafe b2", 0, "two objects share b2"},
        {"goal Bread", 0, "needs a count"},
        {"goal WoodBox", 0, "no WoodBox to collect"},
        {"colors r/60 g/60", 0, "more than 100"},
        {"portal a5 a1", 0, "fall in a circle"},
        {"picnic a1-b2 r 256", 8, "1 to 255"},
        {"tape2 a1-a3", 0, "ruler box on a1 is not played"},
        {"put b2-c3 g", 0, "b2 is part of a match"},
        {"chance a2 Donut1/5", 0, "a2 is no entrance"},
        {"put c1 Exit", 0, "c1 is an exit on the top of its column"},
        {"put b2 WoodBox1+IceCube1", 0, "the WoodBox1 on b2 stands in ice"},
        {"put a1-h1 Enter; b2-d2 _", 0, "no piece can ever come into c3"},
        // Away from a frame's way the board is held to the same rule; a tray with nothing above it is fed by nothing.
        {"put a1-h1 Enter; b3-d3 _\nframe h4-h5", 0, "no piece can ever come into c4"},
        {"put a1-g1 Enter; h1 _; h3 Enter\nframe h2-h2", 0, "a moving frame carries a cell that no entrance"},
    };
    for (const auto& [statements, line, message] : cases) {
        try {
            // Reading and checking share the try block, because some of these mistakes stop the
            // reader and others are found only on a finished board.
            LevelText::CheckPlayable(*OpenBoard(std::string("goal r 5\n") + statements));
            ADD_FAILURE() << statements;
        } catch (const LevelText::Mistake& mistake) {
            EXPECT_EQ(mistake.line, line) << statements;
            EXPECT_TRUE(Strings::Contains(mistake.what(), message)) << mistake.what();
        }
    }
}

TEST(LevelGoals, AreCountedFromTheBoardAndTheSpawners) {
    // Counts follow from the board. Three milk baskets give 30, ten each, and two Donuts drawn
    // with five queued give 7. Five rows of eight tiles are 40, less two carpets and the TopHat's
    // cell, which leaves 37 to cover. Glass counts cells and not layers, so Glass3 and Glass1 make
    // 2, and Marble1 adds nothing.
    const std::pair<const char*, int> cases[] = {
        {"goal Milk\nmilk a1,c1,e1", 30},
        {"goal Train\ntrain 2 a1-e1; 2 a2-e2-e5", 15},
        {"goal Donut\nput a2,b2 Donut1\nqueue top Donut2/5", 7},
        {"goal Donut\nput a2 Donut1\nchance top Donut1/10\nlimit Donut2 2 12", 12},
        {"goal TV\nput a2 TV; b2 TV_Pink", 2},
        {"goal Lamp\nput a2 Lamp\nlampmaker a3-d3", 4},
        {"goal Penguin\nincubator a1,c1", 6},
        {"goal Gacha\ngacha a1 large; c1", 12},
        {"goal Carpet\nput a1,b1 Carpet; c1 TopHat", 37},
        {"goal Glass\nput a1 Glass3; b1 Glass1; c1 Marble1", 2},
    };
    for (const auto& [statements, count] : cases)
        EXPECT_EQ(OpenBoard(statements)->levelTargetConfig.levelTargetList[0].collectCount, count) << statements;

    const auto level = OpenBoard("goal Dog 3; Glass 9; WoodBox 1\ncannon a1 Up\nput b1-b3 WoodBox4");
    // The board holds three boxes, so the 1 asked for becomes 3. It shows neither a dog nor glass,
    // and those goals keep the counts they were given.
    level->CaculateGoalCount_Auto();
    level->levelTargetConfig.dynamicRefresh_glassOrCarpet_collectCount(*level);
    EXPECT_EQ(level->levelTargetConfig.getLevelCollectTypeCount(LevelCollectType::Dog), 3);
    EXPECT_EQ(level->levelTargetConfig.getLevelCollectTypeCount(LevelCollectType::Glass), 9);
    EXPECT_EQ(level->levelTargetConfig.getLevelCollectTypeCount(LevelCollectType::WoodBox), 3);
}

// The check returns false when it finds a match. Three reds stand in b1 to b3: with a roof over
// only two of them they still count as one, while blinds over the third or a roof over all three
// make the board acceptable.
TEST(LevelEditCheck, FindsAMatchWithPiecesUnderTheSky) {
    EXPECT_FALSE(OpenBoard("put b1,b2 r+RoofTile; b3 r")->CheckEditLevelConfig());
    EXPECT_TRUE(OpenBoard("put b1,b2 r+RoofTile; b3 r\nblinds b3-c3")->CheckEditLevelConfig());
    EXPECT_TRUE(OpenBoard("put b1-b3 r+RoofTile")->CheckEditLevelConfig());
}

TEST(LevelRepair, RemovesWhatCannotWorkOnce) {
    Log::SetConsoleLevel(LogLevel::Silent);
    const auto level = OpenBoard("chance a2 r/5; a1,a3 g/5,b/0\nportal a5 i1\nput c3 MagicBox; d3 ClockworkBox\n"
                                 "clockwork d3\nconveyor a4-c4\nducks e2,h2\ngoal Duck 9\ntv a5 4\nbedside-area i1,h1");
    // Set directly on the level: cell 8 is the hole i1, and 999 is far beyond the 45 cells.
    level->keyCabinetList = {{8, 17}, {999}};
    std::string logged;
    const Log::Listener listener([&](LogLevel, std::string_view line) { logged += line; });
    EXPECT_TRUE(level->RepearAllData());
    // The report is compared whole, in the order in which the repairs are made. Its numbers are
    // cells: 9 and 18 are a2 and a3, which are no entrances, 20 is c3, 21 is d3, and 36 and 8 are
    // the ends of the portal from a5 to the hole i1.
    EXPECT_EQ(logged.substr(logged.find("Total:")), "Total:RepearMap 修复无效的入口位置:9\n"
                                                    "RepearMap 修复无效入口权重配置 无入口使用\n"
                                                    "RepearMap 修复无效的入口位置:18\n"
                                                    "RepearMap 修复无效的权重配置 weights:0\n"
                                                    "RepearMap:1 无效魔法帽入口配置 无效格:20\n"
                                                    "RepearMap 修复无效传送门配置 无效格 enter:36 exit:8\n"
                                                    "RepearMap 修复废弃字段 旧地形传送带配置\n"
                                                    "RepearMap 修复无效床头柜目标区域权重配置 无效格:8\n"
                                                    "RepearMap 修复无效钥匙柜组合配置 无效格:8\n"
                                                    "RepearMap 修复无效钥匙柜组合配置 无效格:999\n"
                                                    "RepearMap 修复无效惊喜发条盒配置 默认权重不需要:21\n"
                                                    "RepearMap 修复鸭子目标数配置 修复前:9 修复后:2\n");
    // The repair must leave alone what works, here the TV.
    EXPECT_EQ(level->tvConfigDic.size(), 1u);
    // Nothing may be left for a second run, which would otherwise report the level as changed each
    // time.
    EXPECT_FALSE(level->RepearAllData());
}

TEST(LevelFrames, MustNotOverlapOrSplitAnObject) {
    // An empty text means that the frames are accepted. In the first case the basket lies wholly
    // inside the frame and both cabinets outside it; in the last the basket on b1 reaches into
    // column c, which the frame does not carry.
    const std::pair<const char*, const char*> cases[] = {
        {"frame a1-b2\nmilk a1\ncabinets c1,d1", ""},
        {"frame b1-a2", "移动边框范围或方向无效。"},
        {"frame a1-b2; b2-c3", "移动边框区域不能重叠。"},
        {"frame h1-i1\nframe-stop i1", "移动边框不能包含墙壁空格。"},
        {"frame a1-b2\nmilk b1", "多格实体或组合必须完整配置在同一个移动区域内，不能跨边框拆分。"},
    };
    for (const auto& [statements, expected] : cases) {
        std::string error;
        EXPECT_EQ(OpenBoard(statements)->CheckMovingFrames(error), *expected == 0);
        EXPECT_EQ(error, expected);
    }
}

TEST(LevelFrames, AShiftMovesEveryCellThatARecordHoldsOnce) {
    const auto level = LevelWithEverySection();
    const auto before = LevelWithEverySection();
    const int count = level->mapGridCount();
    GridIndexMap shift(count);
    // Each cell moves to the next and the last one to 0, so no two cells land on the same place,
    // and a number that is left unmoved or moved twice shows up.
    for (int cell = 0; cell < count; ++cell) shift.Set(cell, (cell + 1) % count);
    level->RemapFrameData(shift);
    // The basket is shifted by itself as well, after the whole level has been, and must still end
    // up one cell on and not two.
    LevelConfig::ShiftConfig(level->milkBasketConfigDic.front().second, shift);

    for (const LevelFile::Section& section : LevelFile::Sections()) {
        // The screen and the frames are not held to this rule, so their rows are not compared.
        if (!section.rows || section.keyword == "screen" || section.keyword.starts_with("frame")) continue;
        SCOPED_TRACE(section.keyword);
        const auto was = section.rows(*before);
        const auto is = section.rows(*level);
        for (size_t row = 0; row < was.size(); ++row)
            for (size_t k = 0; k < section.columns.size(); ++k)
                ExpectMoved(shift, section.columns[k], was[row].Field(k), is.at(row).Field(k));
    }
    // From a4, cell 48, the basket's cells 48, 49, 64 and 65 each go up by one, and so does the
    // key it is filed under.
    EXPECT_EQ(level->milkBasketConfigDic.at(49)->areaIndexList, (std::vector{49, 50, 65, 66}));
}

TEST(LevelFrames, LeaveAHoleBehind) {
    const auto level = OpenBoard("put g1 r; h1 b");
    GridIndexMap shift(level->mapGridCount());
    // g1 moves to h1 and h1 to i1, which was a hole. Nothing moves into g1, so it must end up bare
    // instead of keeping a second copy of its piece.
    shift.Set(6, 7);
    shift.Set(7, 8);
    level->RemapFrameData(shift);
    EXPECT_TRUE(level->IsBare(6));
    EXPECT_EQ(level->elementConfigArr[6], ElementConfig{.elementIndex = 6});
    EXPECT_EQ(level->elementConfigArr[7].flexType, FlexElementType::Jewel_Red);
    EXPECT_EQ(level->elementConfigArr[8].flexType, FlexElementType::Jewel_Blue);
    // The index kept inside a tile has to follow it to its new place.
    EXPECT_EQ(level->tileConfigArr[8].elementIndex, 8);
}

TEST(LevelConfig, TileIndicesNameCellsBeyondTheEdges) {
    // A tile number is split at the nearest thousand, so that a column may lie left of the board:
    // 2999 is 3 * 1000 - 1, row 3 and column -1. A negative number is split by its size and the
    // row takes the sign, so -997, with 997 = 1000 - 3, is row -1 and column -3. With no thousand
    // in it, -50 is row 0 and column -50.
    const std::array<int, 3> cases[] = {{2005, 2, 5},   {2999, 3, -1}, {-1005, -1, 5},
                                        {-997, -1, -3}, {100, 0, 100}, {-50, 0, -50}};
    for (const auto [tile, row, col] : cases) {
        EXPECT_EQ(LevelConfig::GetTileRow(tile), row) << tile;
        EXPECT_EQ(LevelConfig::GetTileCol(tile), col) << tile;
    }
}

// A route's cells in order, and the way pieces run into and out of each: straight on along a leg, and at a corner in
// by the leg before and out by the leg after.
TEST(TileRoutes, TurnAtTheirCornersAndListEachCellOnce) {
    // The map size is shared by the whole program, so it is kept here and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test before that line.
    const int rows = ElementU::MapRow, cols = ElementU::MapCol;
    ElementU::SetMapSize(8, 8);
    using enum DirectionType;
    const auto cell = [](int row, int col) { return ElementU::GetIndex(row, col); };
    // The first direction is the way into a cell and the second the way out; None stands for a
    // cell that the route does not have.
    const auto ways = [](const TileDirectionConfig& route, int at) {
        return std::pair(route.index_MoveDirection1.ValueOr(at, None), route.index_MoveDirection2.ValueOr(at, None));
    };

    TileDirectionConfig bend;
    for (const int corner : {cell(2, 1), cell(2, 1), cell(2, 4), cell(5, 4)}) bend.addKeyPoint(corner);
    EXPECT_EQ(bend.keyPointIndexs, (std::vector{cell(2, 1), cell(2, 4), cell(5, 4)})) << "a repeated click is one";
    EXPECT_EQ(bend.allPointIndexs,
              (std::vector{cell(2, 1), cell(2, 2), cell(2, 3), cell(2, 4), cell(3, 4), cell(4, 4), cell(5, 4)}));
    // The first cell has no leg before it, so its way in is that of the leg after. The last one
    // likewise takes its way out from the leg before.
    for (const int col : {1, 2, 3}) EXPECT_EQ(ways(bend, cell(2, col)), std::pair(Right, Right)) << col;
    EXPECT_EQ(ways(bend, cell(2, 4)), std::pair(Right, Down));
    for (const int row : {3, 4, 5}) EXPECT_EQ(ways(bend, cell(row, 4)), std::pair(Down, Down)) << row;

    TileDirectionConfig loop; // round a square and back to its start
    for (const int corner : {cell(1, 1), cell(1, 3), cell(3, 3), cell(3, 1), cell(1, 1)}) loop.addKeyPoint(corner);
    // The border of a three by three square has eight cells, and the start, though clicked twice,
    // is listed once.
    EXPECT_EQ(loop.allPointIndexs.size(), 8u);
    EXPECT_EQ(std::ranges::count(loop.allPointIndexs, cell(1, 1)), 1);
    EXPECT_EQ(ways(loop, cell(1, 1)), std::pair(Up, Up)) << "the closing leg writes over the start";
    EXPECT_EQ(ways(loop, cell(3, 1)), std::pair(Left, Up));

    TileDirectionConfig askew; // two cells that share neither a row nor a column
    for (const int corner : {cell(1, 1), cell(2, 2)}) askew.addKeyPoint(corner);
    // No straight leg joins the two cells, so the route begins again at the second: only that cell
    // is listed, and no directions are recorded.
    EXPECT_TRUE(askew.allPointIndexs == std::vector{cell(2, 2)} && askew.index_MoveDirection1.empty());
    EXPECT_EQ(TileDirectionConfig().getFirstKeyPointIndex(), -1);
    ElementU::SetMapSize(rows, cols);
}

namespace {

void ExpectWrittenAsItReads(const std::string& text, const std::string& where) {
    // Read outside the try block, so a mistake in the given text itself is not reported as one
    // made by the writer.
    const auto level = LevelText::Parse(text, 1);
    const std::string written = LevelText::Write(*level);
    std::shared_ptr<LevelConfig> again;
    try {
        again = LevelText::Parse(written, 1);
    } catch (const LevelText::Mistake& mistake) {
        // FAIL returns from the function, which is needed here because the level read again would
        // be null below.
        FAIL() << where << " line " << mistake.line << ": " << mistake.what() << "\n" << written;
    }
    // Equal bytes show that the text means the same level. Equal text from a second writing shows
    // that the writer is stable, so saving again changes nothing.
    EXPECT_EQ(again->SaveToBytes(), level->SaveToBytes()) << where << "\n" << written;
    EXPECT_EQ(LevelText::Write(*again), written) << where;
}

}

TEST(LevelText, EveryShippedLevelIsWrittenSoThatItReadsTheSame) {
    int levels = 0;
    // The path is relative, so the test has to run from the directory that holds content; if there
    // is none, the iterator throws.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content")) {
        if (entry.path().extension() != ".level") continue;
        std::ifstream file(entry.path());
        ExpectWrittenAsItReads(std::string(std::istreambuf_iterator(file), {}), entry.path().string());
        ++levels;
    }
    // Without a lower bound the test would pass on a folder where it found no levels at all.
    EXPECT_GT(levels, 1200);
}

// Saved unchanged, a level in the campaign's own style comes back as the same text, so that one drawn in the editor
// can be committed beside the others: goals on one line before the board, a collected piece by its letter, no count
// the board gives, no entrances where they are the top of each column, and no setting the reader assumes.
TEST(LevelText, ALevelInTheCampaignsOwnStyleIsWrittenBackByteForByte) {
    // Each text shows something that the writer must leave out or keep. ColorBox has no count
    // because the board gives it, while the fourth board must name Enter on c1, since a single
    // entrance is not the usual one on top of each column.
    for (const char* text : {
             "moves 30\ncolors r g b y\ngoal r 16; b 16\nboard\n"
             "  . . . .\n  _ _ _ _\n  . . . .\n  . . . .\nportal a1 a3\nportal d1 d3\n",
             "moves 17\ncolors r g b y p\ngoal Balloon; y 30\nboard\n"
             "  _ . . . . _\n  . . . . . .\n  . . . . . .\n  _ . . . . _\nballoons b2\nballoons d2\n",
             "moves 32\ncolors r g b y p\ngoal ColorBox\nboard\n"
             "  . . . . .\n  . ColorBoxRed3 . ColorBoxBlue2 .\n  . . . . .\n",
             "moves 20\ncolors r g b\ngoal Clear Glass; Penguin 3\nboard\n"
             "  . . Enter\n  g+Glass1 . .\n  Penguin b .\n",
             "moves 25\nfree-item 0\ncolors r g b y\ngoal r 10\nboard\n"
             "  . . . .\n  . BearBox1 . .\n  . . . .\nbear b2 Yes\ncounters 2\nrecount\n",
         }) {
        std::string written;
        try {
            written = LevelText::Write(*LevelText::Parse(text, 1));
        } catch (const LevelText::Mistake& mistake) {
            ADD_FAILURE() << "line " << mistake.line << ": " << mistake.what() << "\n" << text;
            // Goes on to the next text, so one that cannot be read does not hide the results of
            // the others.
            continue;
        }
        EXPECT_EQ(written, text);
    }
}

TEST(LevelText, ALevelWithEverySectionIsWrittenSoThatItReadsTheSame) {
    const auto level = LevelWithEverySection();
    const std::string written = LevelText::Write(*level);
    // Bytes are compared and not text, because the statements of this level are not in the
    // writer's own order and style.
    EXPECT_EQ(LevelText::Parse(written, 1)->SaveToBytes(), level->SaveToBytes()) << written;
    // A base colour left out drops nothing; a drawn piece keeps its symbol.
    EXPECT_NE(written.find("colors r/30 g b/25\n"), std::string::npos) << written;
}
