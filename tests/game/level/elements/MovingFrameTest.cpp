// Where moving frames go, and how their pictures ride along.
#include "engine/scene/Component.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/terrain/MovingFrameU.h"

#include <gtest/gtest.h>

namespace {

TEST(MovingFrames, GoOnTurnBackOrStay) {
    using enum DirectionType;
    // One row. A digit is a frame of one cell that heads right, '#' a tile, 'x' a stop and '_' a hole.
    struct Case {
        std::string row, after; // where each frame heads, or '-' for one that stays
    };
    for (const auto& [row, after] : std::vector<Case>{
             {"_0_", ">"}, {"_0", "<"}, {"_0#", "<"}, {"_0x", "<"}, {"#0#", "-"}, {"01_", "->"}, {"0_1#2_", "-->"}}) {
        LevelConfig level;
        level.mapRow = 1;
        level.mapCol = int(row.size());
        std::vector<MovingFrameState> states;
        for (int cell = 0; cell < level.mapCol; ++cell) {
            if (row[cell] == 'x') level.movingFrameWalls.push_back(cell);
            if (!std::isdigit(row[cell])) continue;
            level.movingFrameList.push_back({cell, cell, Right});
            states.push_back({cell, Right});
        }
        std::vector<int> targets;
        std::vector<DirectionType> directions;
        std::vector<bool> rejected;
        const bool anyMoves = MovingFrameU::FindFrameMoves(
            level, states, [&](int cell) { return std::isdigit(row[cell]) ? row[cell] - '0' : -1; },
            [&](int cell) { return row[cell] != '#'; }, targets, directions, rejected);

        std::string found;
        for (size_t i = 0; i < states.size(); ++i) found += rejected[i] ? '-' : directions[i] == Right ? '>' : '<';
        EXPECT_EQ(found, after) << row;
        EXPECT_EQ(anyMoves, after != "-") << row;
    }
}

TEST(MovingFrames, CarryTheirPicturesAndTakeNoDropsFromOutside) {
    MovingFrameU::Init(4, {.states = {{0, DirectionType::Right}}});
    MovingFrameU::SetOwner(1, 0);
    MovingFrameU::SetOwner(2, 0);
    const Ref<Node> board = Node::Create("Board"), rider = Node::Create("Rider", board),
                    fixed = Node::Create("Fixed", board);

    MovingFrameU::Begin(0, {-2, 0, 0});
    MovingFrameU::Attach(rider, 1);
    MovingFrameU::Attach(fixed, 3);
    MovingFrameU::Advance(0.25f);
    EXPECT_FLOAT_EQ(rider->Position().x, 0.5f);
    EXPECT_TRUE(MovingFrameU::CanDropInto(1, 2));
    EXPECT_TRUE(MovingFrameU::CanDropInto(2, 3));
    EXPECT_FALSE(MovingFrameU::CanDropInto(0, 1));

    MovingFrameU::Finish();
    EXPECT_EQ(rider->Parent(), board);
    EXPECT_FLOAT_EQ(rider->Position().x, 2);
    EXPECT_FLOAT_EQ(fixed->Position().x, 0);
    EXPECT_TRUE(MovingFrameU::CanDropInto(0, 1));
    EXPECT_TRUE(MovingFrameU::IsSettling());
}

TEST(MovingFrames, EntrancesAreCheckedInEveryLayoutTheFramesReach) {
    struct Case {
        const char* board;
        bool sound;
    };
    for (const auto& [board, sound] : std::vector<Case>{
             // The tray takes the second entrance away from the first one's run of tiles.
             {" Enter _\n Enter _\n . _\nframe a2-a3 Right", true},
             // Held in place, it never does.
             {" Enter _\n Enter _\n . _\nframe a2-a3 Right\nframe-stop b2-b3", false},
             // Only the tray's entrance feeds the cell below its path, and it passes over it.
             {" Enter _\n . _\n _ .\nframe a1-a2 Right", true},
             // A tray with no entrance is all that the cell below it could be fed from.
             {" _ _\n . _\n . Enter\nframe a2-a2 Right", false},
         }) {
        const auto level = LevelText::Parse(std::string("goal r 5\nboard\n") + board);
        std::vector<bool> affected;
        EXPECT_EQ(MovingFrameU::CheckFrameEntrances(*level, affected), sound) << board;
        EXPECT_EQ(affected.size(), size_t(level->mapGridCount()));
    }
}

}
