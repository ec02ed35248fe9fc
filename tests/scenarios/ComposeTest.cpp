// The tool that composes campaign levels from outlines and motifs: the same plan always gives the same level, and the
// campaign never gets a board twice nor two neighbours of one outline.
#include "lab/Compose.h"

#include "game/level/data/LevelText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace compose {

const char* const kShapes = R"(# Two outlines.
shape field: A field
  . . . . .
  . . . . .
  . . . . .
  . . . . .
  . . . . .

shape bowl: A bowl
  . . . . .
  . . . . .
  . . . . .
  _ . . . _
  _ _ . _ _
)";

const char* const kMotifs = R"(motif ring: a ring of {a}
  a a a
  a . a
  a a a

motif cross: a cross of {a} among {b}
  b a b
  a B a
  b a b

motif posts: two posts of {a}
  A . A
  a . a
  . . .
)";

const char* const kKinds = R"(kind WoodBox: crates | goal WoodBox | cells WoodBox1 WoodBox3
kind IceCube: ice | goal IceCube | cells IceCube1 IceCube2
kind ChainLock: chains | cells ChainLock1 ChainLock2
kind Penguin: penguins | goal Penguin | top Penguin | exits bottom
kind MagicLamp: lamps | goal MagicLamp | cells MagicLamp MagicLamp | group lamps AutoCircleColor Red
kind StoneColumn: stone columns | goal StoneColumn | line column
kind WhaleBox: whale tanks | goal Whale | large whale | size 3
kind Slabstone: stone slabs | goal Slabstone | large slab | corners
kind Hive: beehives | goal Hive | large hive
kind SnowCannon: snow cannons | goal Glass | each 6 | cannons FirstArea
kind Duck: duck roads | goal Duck | line ducks | shortest 3
kind BreadMachine: toasters | goal Bread | each 2 | most 4 | cells BreadMachine BreadMachine | apart Penguin
kind JigsawPiece: puzzle pieces | goal JigsawPiece | each 1 | cells JigsawPiece JigsawPiece
kind Jigsaw: puzzle frames | cells . . | group jigsaw | holds JigsawPiece
kind CrossCarpet: cross carpets | goal Spread Carpet | cells CrossCarpet2 CrossCarpet4
kind Portal: portals over a drop | terrain portals
kind Incubator: incubators | goal Penguin | each 3 | large incubator | exits bottom
kind PunchBox: punch boxes | stand punch
kind Gacha: capsule machines | goal Gacha | stand gacha
kind Origami: paper sheets | goal Origami | stand origami
kind Train: a toy train | goal Train | stand train
kind ConveyorToy: toys on a belt | goal ConveyorToy | stand toys
kind MovingFrame: a tray riding over the gaps | stand frame
)";

ComposeData Data(const std::string& motifs = kMotifs, const std::string& shapes = kShapes,
                 const std::string& kinds = kKinds) {
    // Tests of this file run side by side, each in its own process: each writes its own folder.
    const std::string folder = testing::TempDir() + "/compose-data-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/shapes.txt") << shapes;
    std::ofstream(folder + "/motifs.txt") << motifs;
    std::ofstream(folder + "/kinds.txt") << kinds;
    ComposeData data = ReadComposeData(folder);
    std::filesystem::remove_all(folder);
    return data;
}

ComposePlan Plan(int level, std::vector<std::string> kinds, std::string goal = "") {
    return {.level = level, .kinds = std::move(kinds), .extraGoal = std::move(goal)};
}

TEST(Compose, ALevelIsDrawnTheSameEveryTimeAndSaysItsIdeaFirst) {
    const ComposeData data = Data();
    const std::string level = ComposeLevel(data, Plan(70, {"WoodBox", "IceCube"}, "r 20"), {}, 1);
    EXPECT_EQ(level, ComposeLevel(data, Plan(70, {"WoodBox", "IceCube"}, "r 20"), {}, 1));
    // Two kinds fit only the cross, strong ice in its heart; the level plays as written.
    EXPECT_TRUE(level.starts_with("# A field: a cross of crates among ice.\n") ||
                level.starts_with("# A bowl: a cross of crates among ice.\n"))
        << level;
    EXPECT_NE(level.find("goal WoodBox; IceCube; r 20\n"), std::string::npos) << level;
    EXPECT_NE(level.find("IceCube2"), std::string::npos) << level;
    LevelText::CheckPlayable(*LevelText::Parse(level, 70));
}

TEST(Compose, TheCampaignGetsNoBoardTwiceAndNeighboursDifferInOutline) {
    const ComposeData data = Data();
    std::map<int, std::string> campaign;
    for (int level = 80; level < 84; ++level) {
        campaign[level] = ComposeLevel(data, Plan(level, {"WoodBox"}), campaign, 7);
        if (level > 80) {
            const auto outline = [](const std::string& text) { return text.substr(2, text.find(':') - 2); };
            EXPECT_NE(outline(campaign[level]), outline(campaign[level - 1])) << campaign[level];
        }
    }
    // Two outlines and two motifs for one kind make four boards, and all are used.
    EXPECT_THROW(ComposeLevel(data, Plan(90, {"WoodBox"}), campaign, 7), std::exception);
    // A board drawn again for its own level is no repeat.
    EXPECT_EQ(ComposeLevel(data, Plan(83, {"WoodBox"}), campaign, 7), campaign[83]);
}

TEST(Compose, PenguinsStartAtTheTopAndLeaveByExits) {
    const std::string level = ComposeLevel(Data(), Plan(71, {"ChainLock", "Penguin"}), {}, 3);
    EXPECT_NE(level.find("goal Penguin\n"), std::string::npos) << level;
    EXPECT_NE(level.find("put bottom Exit\n"), std::string::npos) << level;
    EXPECT_NE(level.find("put b1,d1 Penguin\n"), std::string::npos) << "every other column" << level;
}

TEST(Compose, AnOutlineThatTheGameWouldRefusePassesToTheNext) {
    // The posts leave columns a and e a single cell, whose exit at the foot would stand where the pieces enter: each
    // level takes the field instead, whichever comes first in its order.
    const std::string posts = std::string(kShapes) + "\nshape posts: Two posts\n  _ . . . _\n  _ . . . _\n" +
                              "  . . . . .\n  _ . . . _\n  _ . . . _\n";
    const ComposeData data = Data("motif ring: a ring of {a}\n  a a a\n  a . a\n  a a a\n", posts);
    for (int level = 100; level < 110; ++level) {
        const std::string text = ComposeLevel(data, Plan(level, {"ChainLock", "Penguin"}), {}, 1);
        EXPECT_EQ(text.find("outline posts "), std::string::npos) << text;
    }
}

TEST(Compose, AnIdeaCountsOnlyPiecesThatLandOnTheBoard) {
    // The posts stand in columns b and d; the gap's holes take most of the left one, so its board would show one post
    // under a line that says two, and every level takes the field.
    const std::string gap = "shape gap: A gap\n  . . . . .\n  . _ . . .\n  . _ . . .\n  . . . . .\n  . . . . .\n";
    const std::string posts = "motif posts: two posts of {a}\n  A . A\n  a . a\n  . . .\n";
    const ComposeData data =
        Data(posts, "shape field: A field\n  . . . . .\n  . . . . .\n  . . . . .\n  . . . . .\n  . . . . .\n\n" + gap);
    for (int level = 100; level < 106; ++level) {
        const std::string text = ComposeLevel(data, Plan(level, {"WoodBox"}), {}, 1);
        EXPECT_TRUE(text.starts_with("# A field: two posts of crates.")) << text;
    }
    // A piece that keeps a third of its cells still shows, one that keeps less does not; an idea that counts nothing
    // is never caught.
    const auto shows = [&](const std::string& outline, const std::string& motif) {
        const ComposeData one = Data(motif, outline);
        return BoardShowsWhatTheMotifCounts(one.shapes.at(0), one.motifs.at(0));
    };
    const std::string tall = "motif tall: two posts of {a}\n  A . A\n  a . a\n  a . a\n";
    const std::string taller = "motif taller: two posts of {a}\n  A . A\n  a . a\n  a . a\n  a . a\n";
    EXPECT_TRUE(shows("shape s: S\n  _ . .\n  _ . .\n  . . .\n", tall));
    EXPECT_FALSE(shows("shape s: S\n  . . _\n  . . _\n  . . _\n", tall));
    EXPECT_FALSE(shows("shape s: S\n  _ . .\n  _ . .\n  _ . .\n  . . .\n", taller));
    EXPECT_TRUE(
        shows("shape s: S\n  _ . .\n  _ . .\n  _ . .\n", "motif p: a pair of {a}\n  A . A\n  a . a\n  a . a\n"));

    // The campaign's own: a composed level whose first line counts pieces its board lacks is found.
    std::map<int, std::string> campaign;
    const std::string lost = ComposeLevel(data, Plan(100, {"WoodBox"}), {}, 1);
    std::string moved = lost;
    moved.replace(moved.find("A field"), 7, "A gap").replace(moved.find("outline field"), 13, "outline gap");
    const size_t board = moved.find("board\n") + 6;
    // Rows of five words, twelve characters a row: b2 and b3 become holes, as the gap has them.
    moved.replace(board + 16, 1, "_").replace(board + 28, 1, "_");
    campaign[100] = lost;
    campaign[101] = moved;
    EXPECT_EQ(LevelsThatShowLessThanTheySay(data, campaign), std::vector<int>{101}) << moved;
    campaign[101].replace(2, campaign[101].find('.') - 2, "A gap: a post of crates and its stump");
    EXPECT_TRUE(LevelsThatShowLessThanTheySay(data, campaign).empty()) << "a line mended by hand";
}

TEST(Compose, EveryComposedLevelShowsWhatItsFirstLineCounts) {
    const ComposeData data = ReadComposeData("tools/lab/compose");
    std::map<int, std::string> campaign;
    for (const auto& entry : std::filesystem::directory_iterator("content/levels/main")) {
        int level = 0;
        if (std::sscanf(entry.path().filename().c_str(), "%d.level", &level) != 1) continue;
        std::ifstream file(entry.path());
        campaign[level] = std::string(std::istreambuf_iterator(file), {});
    }
    ASSERT_GT(campaign.size(), 1000u);
    EXPECT_EQ(LevelsThatShowLessThanTheySay(data, campaign), std::vector<int>{});
}

TEST(Compose, GroupsLinesAndLargeObjectsAreWrittenAsTheirStatements) {
    // Each patch of lamps is a group of its own, or the lamps would never leave.
    const std::string lamps =
        ComposeLevel(Data("motif posts: {a}\n  A . A\n  a . a\n"), Plan(73, {"MagicLamp"}), {}, 1);
    EXPECT_NE(lamps.find("\nlamps AutoCircleColor Red b2,b3\nlamps AutoCircleColor Red d2,d3\n"), std::string::npos)
        << lamps;
    // An upright run of marks is a column with its head at the foot, a mark alone is none, and the cells stay pieces.
    const std::string columns =
        ComposeLevel(Data("motif pillars: {a}\n  a . a\n  a a a\n  a . a\n"), Plan(74, {"StoneColumn"}), {}, 1);
    EXPECT_NE(columns.find("goal StoneColumn\n"), std::string::npos) << columns;
    EXPECT_NE(columns.find("\ncolumn b2-b4\ncolumn d2-d4\n"), std::string::npos) << columns;
    EXPECT_EQ(columns.find("column c"), std::string::npos) << columns;
    LevelText::CheckPlayable(*LevelText::Parse(columns, 74));
    // Two columns of six fit a tower; of seven, their bodies would not.
    const auto posts = [](int rows) {
        std::string motif = "motif posts: {a}\n", shape = "shape tower: A tower\n";
        for (int row = 0; row < 7; ++row) shape += "  . . .\n";
        for (int row = 0; row < rows; ++row) motif += "  a . a\n";
        return ComposeLevel(Data(motif, shape), Plan(76, {"StoneColumn"}), {}, 1);
    };
    EXPECT_NE(posts(6).find("\ncolumn a1-a6\ncolumn c1-c6\n"), std::string::npos) << posts(6);
    EXPECT_THROW(posts(7), std::exception);
    // A tank three by three stands on the mark 'W', which the mirror reads across its width.
    const std::string tank =
        ComposeLevel(Data("motif tank: {M}\n  . . . . .\n  . W . . .\n"), Plan(75, {"WhaleBox"}), {}, 1);
    EXPECT_NE(tank.find("goal Whale\n"), std::string::npos) << tank;
    EXPECT_NE(tank.find("\nwhale b3\n"), std::string::npos) << tank;
    LevelText::CheckPlayable(*LevelText::Parse(tank, 75));
}

TEST(Compose, SlabsHivesAndSnowCannonsStandInRecordsOfTheirOwn) {
    // A slab is named by its corners, and its record sets a plant on every cell; a hive stands on its top-left cell.
    const ComposeData pair = Data("motif pair: two {M}\n  M . . M .\n");
    const std::string slabs = ComposeLevel(pair, Plan(77, {"Slabstone"}), {}, 1);
    EXPECT_NE(slabs.find("goal Slabstone\n"), std::string::npos) << slabs;
    EXPECT_NE(slabs.find("\nslab a3-b4\nslab d3-e4\n"), std::string::npos) << "only the field has room" << slabs;
    LevelText::CheckPlayable(*LevelText::Parse(slabs, 77));
    const std::string hives = ComposeLevel(pair, Plan(78, {"Hive"}, "r 20"), {}, 1);
    EXPECT_NE(hives.find("goal Hive; r 20\n"), std::string::npos) << hives;
    EXPECT_NE(hives.find("\nhive a3\nhive d3\n"), std::string::npos) << hives;
    LevelText::CheckPlayable(*LevelText::Parse(hives, 78));

    // Cannons face each other from the ends of a low row, aim under the top where the motif left room, and the goal
    // counts the glass that they lay. Only the field has a row wide enough, and only two posts leave the room.
    const std::string cannons = ComposeLevel(Data(), Plan(79, {"WoodBox", "SnowCannon"}), {}, 1);
    EXPECT_TRUE(cannons.starts_with("# A field: two posts of crates, with snow cannons at its sides.\n")) << cannons;
    EXPECT_NE(cannons.find("goal WoodBox; Glass 12\n"), std::string::npos) << cannons;
    EXPECT_NE(cannons.find("\ncannon a4 Right\ncannon e4 Left\ncannon-area a2,c2,e2 FirstArea\n"), std::string::npos)
        << cannons;
    LevelText::CheckPlayable(*LevelText::Parse(cannons, 79));
    // A duck road of two cells would give its ducks no hit to take: a run of two marks stays plain pieces.
    const std::string ducks =
        ComposeLevel(Data("motif ponds: {a}\n  a . a\n  a a a\n  a a a\n"), Plan(80, {"Duck"}), {}, 1);
    EXPECT_NE(ducks.find("\nducks b2-b4\nducks d2-d4\n"), std::string::npos) << ducks;
    EXPECT_EQ(ducks.find("ducks c"), std::string::npos) << ducks;
    LevelText::CheckPlayable(*LevelText::Parse(ducks, 80));
    // Other glass would close them early, and they would stand in the way of penguins.
    EXPECT_THROW(ComposeLevel(Data(), Plan(79, {"WoodBox", "SnowCannon"}, "Glass 4"), {}, 1), std::exception);
    EXPECT_THROW(ComposeLevel(Data(), Plan(79, {"WoodBox", "SnowCannon", "Penguin"}), {}, 1), std::exception);
}

TEST(Compose, APuzzleHasAFrameForEveryPiece) {
    // Two pieces fly into a puzzle of two frames; four would find the frames full.
    const std::string square = "shape square: A square\n  . . . .\n  . . . .\n  . . . .\n  . . . .\n";
    const std::string puzzle = ComposeLevel(Data("motif puzzle: {a} round {b}\n  a b b a\n", square),
                                            Plan(78, {"JigsawPiece", "Jigsaw"}), {}, 1);
    EXPECT_NE(puzzle.find("goal JigsawPiece 2\n"), std::string::npos) << puzzle;
    EXPECT_NE(puzzle.find("\njigsaw b2,c2\n"), std::string::npos) << puzzle;
    LevelText::CheckPlayable(*LevelText::Parse(puzzle, 78));
    EXPECT_THROW(ComposeLevel(Data("motif puzzle: {a} round {b}\n  a b b a\n  a . . a\n", square),
                              Plan(79, {"JigsawPiece", "Jigsaw"}), {}, 1),
                 std::exception);
}

TEST(Compose, TerrainIsLaidRoundTheMotif) {
    // A drop is cut across the row nearest the middle that the posts leave free, and every column that it breaks
    // crosses it by a portal, so that the room below is fed.
    std::string tall = "shape tall: A tall field\n";
    for (int row = 0; row < 7; ++row) tall += "  . . . . .\n";
    const std::string drop = ComposeLevel(Data("motif posts: two posts of {a}\n  A . A\n  a . a\n  . . .\n", tall),
                                          Plan(78, {"WoodBox", "Portal"}), {}, 1);
    EXPECT_NE(drop.find(", with portals over a drop.\n"), std::string::npos) << drop;
    EXPECT_NE(drop.find("\n  _ _ _ _ _\n"), std::string::npos) << drop;
    EXPECT_NE(drop.find("\nportal a4 a6\nportal b4 b6\nportal c4 c6\nportal d4 d6\nportal e4 e6\n"), std::string::npos)
        << drop;
    LevelText::CheckPlayable(*LevelText::Parse(drop, 78));
    // A motif that fills every row between the first and the last leaves no room for a drop.
    EXPECT_THROW(ComposeLevel(Data(kMotifs, "shape low: A low field\n  . . .\n  . . .\n  . . .\n"),
                              Plan(79, {"WoodBox", "Portal"}), {}, 1),
                 std::exception);
}

TEST(Compose, WhatALargeObjectThrowsLeavesByAnExitInEveryColumn) {
    const std::string nest = "motif nest: {M}\n  . . . .\n  . M . .\n";
    const std::string level =
        ComposeLevel(Data(nest, "shape block: A block\n  . . . .\n  . . . .\n  . . . .\n  . . . .\n"),
                     Plan(77, {"Incubator"}), {}, 1);
    EXPECT_NE(level.find("goal Penguin 3\n"), std::string::npos) << "three penguins an incubator" << level;
    EXPECT_NE(level.find("\nincubator b3\n"), std::string::npos) << level;
    EXPECT_NE(level.find("put bottom Exit\n"), std::string::npos) << level;
    LevelText::CheckPlayable(*LevelText::Parse(level, 77));
    // Penguins land anywhere, so an outline with a gap in some column would strand them above it.
    EXPECT_THROW(ComposeLevel(Data(nest, "shape arch: An arch\n  . . . .\n  . . . .\n  _ . . _\n  . . . .\n"),
                              Plan(77, {"Incubator"}), {}, 1),
                 std::exception);
}

TEST(Compose, AddingAnOutlineOrAMotifOnlyAddsBoards) {
    // Each level either keeps the board it had or takes one of the new pairings.
    const std::string wide = "shape wide: A wide field\n  . . . . . . .\n  . . . . . . .\n  . . . . . . .\n";
    const ComposeData before = Data(), after = Data(std::string(kMotifs) + "\nmotif bar: a bar of {a}\n  a a a\n",
                                                    std::string(kShapes) + "\n" + wide);
    int kept = 0;
    for (int level = 100; level < 120; ++level) {
        const std::string old = ComposeLevel(before, Plan(level, {"WoodBox"}), {}, 1);
        const std::string now = ComposeLevel(after, Plan(level, {"WoodBox"}), {}, 1);
        if (old == now) {
            ++kept;
            continue;
        }
        EXPECT_TRUE(now.find("outline wide ") != std::string::npos || now.find("motif bar.") != std::string::npos)
            << now;
    }
    EXPECT_GT(kept, 5);
}

TEST(Compose, PunchBoxesStandAtTheFootOfTheColumnsTheyPunch) {
    // The posts stand in columns b and d: a box at the foot of each punches up through them.
    const std::string level = ComposeLevel(Data(), Plan(81, {"WoodBox", "PunchBox"}), {}, 1);
    EXPECT_NE(level.find("\npunch b5-b4 r 1 10\npunch d5-d4 b 1 10\n"), std::string::npos) << level;
    EXPECT_NE(level.find(", with punch boxes.\n"), std::string::npos) << level;
    LevelText::CheckPlayable(*LevelText::Parse(level, 81));
    EXPECT_THROW(ComposeLevel(Data(), Plan(81, {"WoodBox", "PunchBox", "Penguin"}), {}, 1), std::exception)
        << "a punch box would stand on the penguins' way out";
    EXPECT_THROW(ComposeLevel(Data(), Plan(81, {"PunchBox"}), {}, 1), std::exception) << "punch boxes are no goal";
}

TEST(Compose, CapsuleMachinesAndPaperSheetsStandInPairsAtTheSides) {
    const std::string machines =
        ComposeLevel(Data("motif posts: {a}\n  A . A\n  a . a\n  . . .\n"), Plan(82, {"WoodBox", "Gacha"}), {}, 1);
    EXPECT_NE(machines.find("\ngacha a2 open\ngacha e2\n"), std::string::npos) << machines;
    EXPECT_NE(machines.find("goal WoodBox; Gacha\n"), std::string::npos) << machines;
    LevelText::CheckPlayable(*LevelText::Parse(machines, 82));
    // Sheets four by four fold in from both sides towards a column of crates; a narrower board has no room.
    std::string strip = "shape strip: A strip\n";
    for (int row = 0; row < 4; ++row) strip += "  . . . . . . . . .\n";
    const std::string sheets =
        ComposeLevel(Data("motif column: {a}\n  a\n  A\n  a\n", strip), Plan(83, {"WoodBox", "Origami"}), {}, 1);
    EXPECT_NE(sheets.find("\norigami a1 Right\norigami f1 Left\n"), std::string::npos) << sheets;
    LevelText::CheckPlayable(*LevelText::Parse(sheets, 83));
    EXPECT_THROW(ComposeLevel(Data(), Plan(83, {"WoodBox", "Origami"}), {}, 1), std::exception);
}

TEST(Compose, ATrainRunsAlongAFreeRowAndToysRideABeltRoundTheMotif) {
    const std::string train =
        ComposeLevel(Data("motif ring: {a}\n  a a a\n  a . a\n  a a a\n"), Plan(84, {"WoodBox", "Train"}), {}, 1);
    EXPECT_NE(train.find("\ntrain 2 a5-e5\n"), std::string::npos) << train;
    EXPECT_NE(train.find("goal WoodBox; Train\n"), std::string::npos) << train;
    LevelText::CheckPlayable(*LevelText::Parse(train, 84));

    std::string square = "shape square: A square\n";
    for (int row = 0; row < 7; ++row) square += "  . . . . . . .\n";
    const std::string toys = ComposeLevel(Data("motif posts: {a}\n  A . A\n  a . a\n  a . a\n", square),
                                          Plan(85, {"WoodBox", "ConveyorToy"}), {}, 1);
    EXPECT_NE(toys.find("\nbelt b2-f2-f6-b6-b2\n"), std::string::npos) << toys;
    // The posts take the loop two cells in, so the toys fill the loop of sixteen round them.
    EXPECT_NE(toys.find("let C ConveyorToy;"), std::string::npos) << toys;
    EXPECT_NE(toys.find("\n  . C C C C C .\n  . C W . W C .\n  . C A . A C .\n  . C A . A C .\n  . C C C C C .\n"),
              std::string::npos)
        << toys;
    LevelText::CheckPlayable(*LevelText::Parse(toys, 85));
}

TEST(Compose, AFrameRidesOverGapsCutAtTheFoot) {
    // The posts reach the third row from the foot, so the tray is two rows tall, and the gaps beside it are holes.
    std::string square = "shape square: A square\n";
    for (int row = 0; row < 7; ++row) square += "  . . . . . . .\n";
    const ComposeData data = Data("motif posts: {a}\n  A . A\n  a . a\n  a . a\n", square);
    const std::string level = ComposeLevel(data, Plan(86, {"WoodBox", "MovingFrame"}), {}, 1);
    EXPECT_NE(level.find("\n  _ _ . . . _ _\n  _ _ . . . _ _\nframe c6-e7 Right\n"), std::string::npos) << level;
    EXPECT_NE(level.find(", with a tray riding over the gaps.\n"), std::string::npos) << level;
    LevelText::CheckPlayable(*LevelText::Parse(level, 86));
    EXPECT_THROW(ComposeLevel(data, Plan(86, {"WoodBox", "MovingFrame", "Penguin"}), {}, 1), std::exception);
    EXPECT_THROW(ComposeLevel(Data(), Plan(86, {"WoodBox", "MovingFrame"}), {}, 1), std::exception)
        << "a board five wide leaves no gaps beside a tray of three";
}

TEST(Compose, RefusesWhatCannotMakeAGoodLevel) {
    EXPECT_THROW(Data("motif lopsided: {a} on one side\n  a . .\n"), std::exception);
    EXPECT_THROW(Data(kMotifs, kShapes, std::string(kKinds) + "kind Conveyor: a belt round it | terrain belt\n"),
                 std::exception)
        << "nothing in play moves a conveyor belt";
    EXPECT_THROW(ComposeLevel(Data(), Plan(72, {"ChainLock"}), {}, 1), std::exception) << "chains are no goal";
    EXPECT_THROW(ComposeLevel(Data(), Plan(72, {"Vine"}), {}, 1), std::exception) << "no such kind in the data";
    EXPECT_THROW(ComposeLevel(Data(), Plan(72, {"Penguin", "BreadMachine"}), {}, 1), std::exception)
        << "kinds kept apart";
    // Crates across every entrance leave the board nothing to drop, and across the row under them a single row to
    // play in, which runs out of moves; under two free rows they are a wall to break.
    for (const int wallRow : {0, 1, 2}) {
        std::string roof = "motif roof: {a}\n";
        for (int row = 0; row < 5; ++row) roof += row == wallRow ? "  a a a a a\n" : "  . . . . .\n";
        const auto compose = [&] { return ComposeLevel(Data(roof), Plan(72, {"WoodBox"}), {}, 1); };
        if (wallRow < 2)
            EXPECT_THROW(compose(), std::exception) << roof;
        else
            EXPECT_NE(compose().find("roof"), std::string::npos) << roof;
    }
    // Toasters never leave: a ring of eight would crowd the board, so only the four posts will do.
    EXPECT_NE(ComposeLevel(Data(), Plan(72, {"BreadMachine"}), {}, 1).find("goal Bread 8\n"), std::string::npos);
    EXPECT_THROW(ComposeLevel(Data("motif ring: {a}\n  a a a\n  a . a\n  a a a\n"), Plan(72, {"BreadMachine"}), {}, 1),
                 std::exception);
}

} // namespace compose
