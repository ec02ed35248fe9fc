// Conveyor belts: the picture each of their cells shows.
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/BoardState.h"
#include "game/level/logic/ILevelLogic.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace conveyors {

// Opens a board with three belts, two straight and one closed, and compares what their cells show,
// in list order, as one string. Each cell adds a space after its text, so one that shows nothing
// still leaves its mark.
std::string Shown(const Conveyor& belt) {
    std::string shown;
    for (const Ref<Node>& cell : belt.conveyorCellObjList) shown += cell->GetComponent<ConveyorCell>()->Shown() + " ";
    return shown;
}

TEST(Conveyors, ShowTheWayTheBeltRunsThroughEachCell) {
    Driver driver;
    LevelPlay::Open(driver, LevelText::Parse("goal y 999\nboard\n . . . .\n . . . .\n . . . .\n . . . .\n"
                                             "conveyor a1-c1\nconveyor a2-c2-c4-a4-a2\nconveyor d4-d1"));
    // Belts are keyed by the cell their path starts from, counted row by row: a2 is 1 * 4 + 0 = 4.
    const auto& belts = ILevelLogic::Instance()->Board().conveyorDic;
    ASSERT_EQ(belts.size(), 3);
    EXPECT_EQ(Shown(*belts.at(0)), "Right Right Right ");
    // Cells 4 to 6, 10, 14 to 12, 8, and 4 again, whose last copy shows nothing.
    EXPECT_EQ(Shown(*belts.at(4)), "UpRight Right RightDown Down DownLeft Left LeftUp Up  ");
    // This path starts at d4, 3 * 4 + 3 = 15, and runs up to d1, so its key is its highest cell,
    // not its lowest.
    EXPECT_EQ(Shown(*belts.at(15)), "Up Up Up Up ");
    EXPECT_EQ(belts.at(4)->FirstPointIndex, 4);
}

}
