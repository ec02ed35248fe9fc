// The level editor's pieces drawn by taps and drags along the board: walls, plants, belts, moving frames, routes,
// conveyors, lines, train tracks, tapes, cloths, blinds and moving tiles.
#include "LevelEditor.h"
#include "engine/storage/Files.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/ObserverMgr.h"
#include "game/editor/EditorConfigItems.h"
#include "game/editor/EditorModePanels.h"
#include "game/editor/EditorPalettes.h"
#include "game/editor/EditorU.h"
#include "game/editor/PresetEntrancePanel.h"
#include "game/editor/ThirdAreaSettingPanels.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelGoalU.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/flex/snow_corner/SnowBack.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/tape_measure/TapeMeasure2.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/MovingFrameView.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/resources/FileU.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The board is the player's own level, so cell numbers are worked out from its mapCol. A wall is
// stored as a pair of cells, the left or upper one first. With nine columns, cell is 20 and the
// wall on its right is {20, 21}.
TEST_F(LevelEditor, WallsAreTappedOntoACellsSidesOnceEachAndDrawnOnTheirFirstCell) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int cell = 2 * cols + 2;
    // Reads the config afresh on each call and keeps the list's own order, so the comparisons
    // below catch a duplicate or a reordered wall as well as a missing one.
    const auto walls = [&] {
        std::vector<std::pair<int, int>> found;
        for (const ObstructConfig& wall : level.obstructConfigList)
            found.emplace_back(wall.elementIndex1, wall.elementIndex2);
        return found;
    };
    // The side is put straight on mgr instead of being picked in the panel, and it has to be there
    // before the tap that uses it.
    const auto tap = [&](EditSecondObstructType side, int at) {
        mgr->editSecondType_obstruct = side;
        driver.Tap(mgr->mapGridItemDic.at(at)->node);
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_ObstructToggle");
    tap(EditSecondObstructType::Right, cell);
    // The left side of cell + 1 is the same edge as the right side of cell, so this tap must find
    // the stored pair and add nothing.
    tap(EditSecondObstructType::Left, cell + 1);
    EXPECT_EQ(walls(), (std::vector<std::pair<int, int>>{{cell, cell + 1}}))
        << "one wall, whichever side it is set from";
    // With nine columns this surrounds cell 29, and the expected order is above, below, left,
    // right: {20, 29}, {29, 38}, {28, 29}, {29, 30}. The tap on cell 1 has no neighbour above, so
    // -1 takes the first place in its pair.
    tap(EditSecondObstructType::All, cell + cols);
    tap(EditSecondObstructType::Up, 1);
    EXPECT_EQ(walls(), (std::vector<std::pair<int, int>>{{cell, cell + 1},
                                                         {cell, cell + cols},
                                                         {cell + cols, cell + 2 * cols},
                                                         {cell + cols - 1, cell + cols},
                                                         {cell + cols, cell + cols + 1},
                                                         {-1, 1}}));
    // The drawing belongs to the first cell of the pair. Cell comes first in the walls to its
    // right and below it, so those two sides show, while its up and left sides stay hidden.
    ASSERT_TRUE(mgr->obstructDic.contains(cell));
    const Ref<Obstruct> drawn = mgr->obstructDic.at(cell);
    EXPECT_TRUE(drawn->right->ActiveSelf() && drawn->down->ActiveSelf());
    EXPECT_FALSE(drawn->up->ActiveSelf() || drawn->left->ActiveSelf());
    // Six walls give three drawings, because walls with the same first cell share one. With nine
    // columns the keys are 20, 28 and 29, and the pair starting with -1 adds none.
    EXPECT_EQ(mgr->obstructDic.size(), 3u) << "the wall on the board's edge has no cell to stand on";

    // None clears the four sides of the tapped cell, including the wall above it that is stored
    // and drawn under its neighbour. That neighbour must keep its other wall, {cell, cell + 1}.
    tap(EditSecondObstructType::None, cell + cols);
    tap(EditSecondObstructType::None, 1);
    EXPECT_EQ(walls(), (std::vector<std::pair<int, int>>{{cell, cell + 1}})) << "a neighbour's other walls stay";
    EXPECT_EQ(mgr->obstructDic.size(), 1u);

    // The game keeps no walls: the repair, which every play test runs, takes them away, and the board shows it.
    driver.Tap("repairBtn");
    driver.Wait(0.3f);
    // Read through the reference bound at the start of the test, so the repair has to empty the
    // list in that same LevelConfig object.
    EXPECT_TRUE(level.obstructConfigList.empty());
    EXPECT_TRUE(mgr->obstructDic.empty());
}

// The plant is stored once, under the cell its first drag began on, and later drags from its tip
// lengthen that entry. With nine columns pot is 19, tip is 22 and down is 40, so the finished path
// is 19, 20, 21, 22, 31, 40.
TEST_F(LevelEditor, APottedPlantIsDraggedAlongARowOrColumnAndCarriedOnFromItsTipButNeverBack) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int pot = 2 * cols + 1, tip = pot + 3, down = tip + 2 * cols;
    driver.Tap("firstArea_BarrierToggle");
    mgr->editSecondType_barrier = EditSecondBarrierType::Lvy;
    mgr->editThirdType_Lvy = EditThirdLvyType::Add;
    struct Refused {
        int from, to;
        const char* notice;
    };
    DragCells(pot, tip, 0.3f);
    ASSERT_TRUE(level.lvyConfigDic.contains(pot));
    // The first drag is askew and also begins on the existing pot, yet the notice expected is the
    // one about the straight line. The second is straight, so what stops it is the pot already
    // there.
    for (const Refused& refused :
         {Refused{pot, tip + cols, "盆栽只能放在一条直线上！"}, Refused{pot, pot - cols, "这个位置盆栽已存在！"}}) {
        DragCells(refused.from, refused.to, 0.3f);
        EXPECT_TRUE(driver.Shows(refused.notice)) << refused.notice;
    }
    // The first drag starts on the tip, so it adds a leg downwards. The second starts on the new
    // tip and would run back over that leg, which must be refused without changing the stored
    // path.
    DragCells(tip, down, 0.3f);
    DragCells(down, tip, 0.3f);
    EXPECT_TRUE(driver.Shows("盆栽续接不能重叠！"));
    ASSERT_EQ(level.lvyConfigDic.size(), 1u);
    // A copy, because the deletion below removes the config while the last loop still needs its
    // cells. The corner, tip, appears once although both legs meet there.
    const std::vector<int> cells = level.lvyConfigDic.at(pot)->areaIndexList;
    EXPECT_EQ(cells, (std::vector<int>{pot, pot + 1, pot + 2, tip, tip + cols, down}));
    for (const int cell : cells) EXPECT_EQ(level.GetElementConfig(cell)->barrierType, BarrierElementType::Lvy);
    EXPECT_EQ(mgr->lvyList.size(), cells.size()) << "a node on every cell";

    mgr->editThirdType_Lvy = EditThirdLvyType::Delete;
    // The tapped cell is the corner, not the pot the plant is stored under, so deletion has to
    // find the plant through its cells. Afterwards the cells go back to random jewels.
    driver.Tap(mgr->mapGridItemDic.at(tip)->node);
    driver.Wait(0.3f);
    EXPECT_TRUE(level.lvyConfigDic.empty());
    EXPECT_TRUE(mgr->lvyList.empty());
    for (const int cell : cells) EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random);
}

// A belt is stored as its end and corner cells, not as the full run. With nine columns the first
// drag gives {19, 22} and the second makes it {19, 22, 40}, while the toys and track pieces fill
// the cells between.
TEST_F(LevelEditor, AToyBeltIsLaidInStraightRunsCarriedOnFromItsEndNeverOverItselfAndTappedAwayWhole) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int start = 2 * cols + 1, end = start + 3, below = end + 2 * cols;
    // Counts the track pieces hanging under the cells' tileTrans nodes, so it measures what is
    // drawn and not what the config says.
    const auto pieces = [&] {
        int shown = 0;
        for (const auto& [cell, view] : mgr->mapGridItemDic)
            for (const Ref<Node>& child : view->tileTrans->Children())
                shown += child->GetComponent<ToyConveyorBeltPiece>() ? 1 : 0;
        return shown;
    };
    driver.Tap("firstArea_BarrierToggle");
    mgr->editSecondType_barrier = EditSecondBarrierType::ConveyorToy;
    mgr->editThirdType_ConveyorToy = EditThirdConveyorToyType::ConveyorToy;
    DragCells(start, end, 0.3f);
    ASSERT_EQ(level.toyConveyorBeltList, CellGroups({{start, end}}));
    struct Refused {
        int from, to;
        const char* notice;
    };
    // Four different refusals: askew, starting where a belt starts, crossing a belt from outside,
    // and going back over the last leg. The third begins a row above the belt and ends a row below
    // it, so the cells between are tested, not just the two ends.
    for (const Refused& refused : {Refused{start, end + cols, "传送带只能放在一条直线上！"},
                                   Refused{start, start + cols, "这个位置传送带已存在！"},
                                   Refused{start + 1 - cols, start + 1 + cols, "传送带不能重叠！"},
                                   Refused{end, start + 2, "传送带续接不能重叠！"}}) {
        DragCells(refused.from, refused.to, 0.3f);
        EXPECT_TRUE(driver.Shows(refused.notice)) << refused.notice;
    }
    // This is the last cell of the refused crossing drag and lies off the belt. A toy here would
    // mean that cells were painted before the whole run had been checked.
    EXPECT_NE(level.GetElementConfig(start + 1 + cols)->barrierType, BarrierElementType::ConveyorToy)
        << "a refused run paints no toy";
    DragCells(end, below, 0.3f);
    ASSERT_EQ(level.toyConveyorBeltList, CellGroups({{start, end, below}}));
    for (const int cell : {start, start + 2, end + cols, below})
        EXPECT_EQ(level.GetElementConfig(cell)->barrierType, BarrierElementType::ConveyorToy);
    // Four cells in the row and two more down the column. The corner belongs to both legs but gets
    // one piece.
    EXPECT_EQ(pieces(), 6) << "a piece of track on each of its cells";

    mgr->editThirdType_ConveyorToy = EditThirdConveyorToyType::Delete;
    // This cell lies between two stored points and is not in the list itself, so deletion must
    // match the belt's whole run and not just its listed points.
    driver.Tap(mgr->mapGridItemDic.at(end + cols)->node);
    driver.Wait(0.3f);
    EXPECT_TRUE(level.toyConveyorBeltList.empty());
    EXPECT_EQ(pieces(), 0);
    for (const int cell : {start, end, below})
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random);
}

// Cells are written as row * 9 + column, which relies on the new board being nine columns wide.
// The three tools of the panel are used in turn: adding frames, adding walls, deleting both.
TEST_F(LevelEditor, AMovingFrameIsDraggedOverARectangleMovingTheWayChosenAndNeverOverAnotherOrAWall) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    driver.Tap("firstArea_TerrainToggle");
    driver.Tap("TerrainPanel/MovingFrame");
    const auto panel = driver.Find("TerrainMovingFrame")->GetComponent<ThirdAreaTerrainMovingFrame>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->_addFrameToggle->IsOn());
    EXPECT_EQ(panel->_directionDropdown->Value(), 3) << "new frames move right";

    Choose(driver, "TerrainMovingFrame/_directionDropdown", "下");
    EXPECT_EQ(mgr->movingFrameDirection, DirectionType::Down);
    DragCells(4 * 9 + 5, 2 * 9 + 3); // from the lower right to the upper left corner
    ASSERT_EQ(level.movingFrameList.size(), 1u);
    // The drag ran from cell 41 to cell 21, but the frame is stored from its upper left to its
    // lower right corner, so the two are swapped: startIndex 21, endIndex 41.
    EXPECT_EQ(level.movingFrameList[0].startIndex, 2 * 9 + 3);
    EXPECT_EQ(level.movingFrameList[0].endIndex, 4 * 9 + 5);
    EXPECT_EQ(level.movingFrameList[0].direction, DirectionType::Down);
    EXPECT_TRUE(Scenes::Find("MovingFrameDirection")) << "its way is written on it";
    EXPECT_FALSE(Scenes::FindAll<MovingFrameView>().empty()) << "and its picture drawn";

    // The frame covers rows 2 to 4 and columns 3 to 5. This rectangle covers rows 4 to 6 and
    // columns 4 to 6, so they share cells 40 and 41, and that is enough to refuse it.
    DragCells(4 * 9 + 4, 6 * 9 + 6);
    EXPECT_EQ(level.movingFrameList.size(), 1u);
    EXPECT_TRUE(driver.Shows("移动边框区域不能重叠。"));

    // Walls are holes beside the frames, never in them; a wall tapped twice is one wall.
    driver.Tap("TerrainMovingFrame/Wall");
    EXPECT_FALSE(panel->_directionDropdown->Interactable()) << "the way is chosen only while adding";
    // The drag starts inside the frame and ends one column outside it. No wall may be left at
    // either end, so the outer cell is not walled on its own.
    DragCells(2 * 9 + 5, 2 * 9 + 6);
    EXPECT_TRUE(level.movingFrameWalls.empty());
    EXPECT_TRUE(driver.Shows("墙壁不能配置在移动边框内。"));
    TapCell(7 * 9 + 1);
    TapCell(7 * 9 + 1);
    EXPECT_EQ(level.movingFrameWalls, std::vector<int>({7 * 9 + 1}));
    // The wall also changes the tile under it to None, so the tile config and movingFrameWalls
    // have to agree.
    EXPECT_EQ(level.GetTileConfig(7 * 9 + 1)->tileType, TileType::None);
    EXPECT_TRUE(Scenes::Find("MovingFrameWall"));

    driver.Tap("TerrainMovingFrame/Delete");
    // One delete tool serves both kinds. The first tap names the wall's cell, and the second hits
    // the middle of the frame, neither its start nor its end.
    TapCell(7 * 9 + 1);
    TapCell(3 * 9 + 4);
    EXPECT_TRUE(level.movingFrameWalls.empty());
    EXPECT_TRUE(level.movingFrameList.empty());
    driver.Wait(0.2f);
    EXPECT_FALSE(Scenes::Find("MovingFrameDirection"));
    EXPECT_FALSE(Scenes::Find("MovingFrameWall"));
    EXPECT_TRUE(Scenes::FindAll<MovingFrameView>().empty());
}

// A route is drafted in tileDirectionConfig as key points and reaches the level when Done is
// tapped, stored under its first point. Until then the tiles' directions are not checked, as the
// draft is just points and lines on the board.
TEST_F(LevelEditor, ARouteOfDirectionsIsTappedAlongRowsAndColumnsOverTilesAndTurnsThePiecesOnConfirming) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    // Makes a hole at row 5, column 1, before the taps. It lies between (5, 4) and (5, 0), which
    // is why the last tap of the loop is refused although it is in the right row.
    level.GetTileConfig(5 * 9 + 1)->tileType = TileType::None;
    driver.Tap("firstArea_TerrainToggle");
    driver.Tap("TerrainPanel/Direction");
    EXPECT_EQ(mgr->editThirdType_terrainDirection, EditThirdTerrainDirectionType::Add);
    for (const int cell : {2 * 9 + 1, 2 * 9 + 1, 2 * 9 + 4, 5 * 9 + 4, 6 * 9 + 5, 5 * 9 + 0})
        TapCell(cell); // again, then right, then down; askew, and along a row over a hole, are refused
    EXPECT_EQ(mgr->tileDirectionConfig->keyPointIndexs, std::vector<int>({2 * 9 + 1, 2 * 9 + 4, 5 * 9 + 4}));
    EXPECT_EQ(mgr->tileDirectionDrawObjList.size(), 5u) << "three points and the two lines between them";

    driver.Tap("TerrainDirect/Done");
    driver.Wait(0.3f);
    ASSERT_TRUE(level.tileDirectionDic.contains(2 * 9 + 1));
    EXPECT_TRUE(mgr->tileDirectionConfig->keyPointIndexs.empty());
    EXPECT_TRUE(mgr->tileDirectionDrawObjList.empty());
    // Gives the direction a piece has on entering the cell and the one it has on leaving. The two
    // differ at a corner: at (2, 4) they are Right and Down.
    const auto way = [&](int cell) {
        const TileConfig& tile = *level.GetTileConfig(cell);
        return std::pair(tile.moveFromDirection, tile.moveToDirection);
    };
    EXPECT_EQ(way(2 * 9 + 2), std::pair(DirectionType::Right, DirectionType::Right));
    EXPECT_EQ(way(2 * 9 + 4), std::pair(DirectionType::Right, DirectionType::Down)) << "the corner";
    EXPECT_EQ(way(4 * 9 + 4), std::pair(DirectionType::Down, DirectionType::Down));
    // Four cells in row 2, columns 1 to 4, and three more in column 4, rows 3 to 5, make seven
    // with the corner counted once.
    EXPECT_EQ(mgr->tileDirectionPathObjList.size(), 7u) << "an arrow on every cell of the route";

    driver.Tap("TerrainDirect/Delete");
    // The tap falls between two key points, so the route is found by the cells it crosses. Its
    // tiles then return to Down, both entering and leaving.
    TapCell(3 * 9 + 4);
    EXPECT_TRUE(level.tileDirectionDic.empty());
    EXPECT_EQ(way(2 * 9 + 4), std::pair(DirectionType::Down, DirectionType::Down));
    EXPECT_EQ(way(2 * 9 + 2), std::pair(DirectionType::Down, DirectionType::Down));
    EXPECT_TRUE(mgr->tileDirectionPathObjList.empty());

    // Left sets a single tile without a route: there are no key points to collect and no Done to
    // tap, and the cell shows its own direct mark.
    driver.Tap("TerrainDirect/Left");
    TapCell(7 * 9 + 7);
    EXPECT_EQ(way(7 * 9 + 7), std::pair(DirectionType::Left, DirectionType::Left));
    EXPECT_TRUE(Cell(7 * 9 + 7)->direct->ActiveSelf());
}

// The points collect in currentEditConveyorConfig, and Done moves them into conveyorDic under the
// first point, leaving the draft empty for the next belt.
TEST_F(LevelEditor, AConveyorIsTappedPointByPointConfirmedAsOneBeltAndTappedAwayWhole) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    driver.Tap("firstArea_ConveyorToggle");
    EXPECT_EQ(mgr->editSecondType_conveyor, EditSecondConveyorType::Add);
    driver.Tap("ConveyorPanel/Done");
    EXPECT_TRUE(level.conveyorDic.empty()) << "a belt needs two points";
    // The second tap on (3, 4) repeats the last point and must not be recorded, so four taps leave
    // three points.
    for (const int cell : {3 * 9 + 1, 3 * 9 + 4, 3 * 9 + 4, 6 * 9 + 4}) TapCell(cell);
    EXPECT_EQ(mgr->currentEditConveyorConfig->editPointIndexList, std::vector<int>({3 * 9 + 1, 3 * 9 + 4, 6 * 9 + 4}));
    driver.Tap("ConveyorPanel/Done");
    driver.Wait(0.3f);
    ASSERT_TRUE(level.conveyorDic.contains(3 * 9 + 1));
    EXPECT_EQ(level.conveyorDic.at(3 * 9 + 1)->editPointIndexList, std::vector<int>({3 * 9 + 1, 3 * 9 + 4, 6 * 9 + 4}));
    EXPECT_TRUE(mgr->currentEditConveyorConfig->editPointIndexList.empty());
    EXPECT_TRUE(mgr->conveyorDrawObjList.empty());
    ASSERT_EQ(mgr->conveyorList.size(), 1u);
    EXPECT_EQ(mgr->conveyorList[0]->conveyorCellObjList.size(), 3u) << "a picture on each point";
    // The belt reaches (3, 4) going right along row 3 and leaves it going down column 4, so the
    // picture on that point is the RightDown corner.
    EXPECT_EQ(Cell(3 * 9 + 4)->TopTrans->GetComponentInChildren<ConveyorCell>()->Shown(), "RightDown");

    // Another belt may not start where one does.
    for (const int cell : {3 * 9 + 1, 2 * 9 + 1}) TapCell(cell);
    driver.Tap("ConveyorPanel/Done");
    // The refused belt would have had two points, so a size of three shows that the first belt was
    // not overwritten under the shared key.
    EXPECT_EQ(level.conveyorDic.at(3 * 9 + 1)->editPointIndexList.size(), 3u);

    driver.Tap("ConveyorPanel/Delete");
    TapCell(6 * 9 + 4);
    EXPECT_TRUE(level.conveyorDic.empty());
    EXPECT_TRUE(mgr->conveyorList.empty());
    EXPECT_EQ(Cell(3 * 9 + 4)->TopTrans->GetComponentInChildren<ConveyorCell>(), nullptr);
}

// The modes are set straight on mgr, with no palette involved. The generator is stored under the
// cell its drag began on, and the landing cells live in a dictionary of their own, keyed by cell.
TEST_F(LevelEditor, LinesAreDraggedInARowOrColumnAndALampGeneratorsLandingCellsArePaintedAroundIt) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Large;
    mgr->editSecondType_large = EditSecondLargeType::LampGenerator;
    mgr->editThirdType_LampGenerator = EditThirdLampGeneratorType::Add;
    DragCells(2 * 9 + 1, 2 * 9 + 4);
    ASSERT_TRUE(level.lampGeneratorDic.contains(2 * 9 + 1));
    EXPECT_EQ(level.GetElementConfig(2 * 9 + 3)->largeType, LargeElementType::LampGenerator);
    EXPECT_EQ(mgr->lampGeneratorList.size(), 1u);
    // The first drag is straight but begins where the generator does. The second begins on a free
    // cell and is askew, so each one breaks a single rule.
    for (const auto& [from, to, notice] : {std::tuple{2 * 9 + 1, 3 * 9 + 1, "这个位置台灯生成器已存在！"},
                                           {5 * 9 + 1, 6 * 9 + 2, "台灯生成器只能放在一条直线上！"}}) {
        DragCells(from, to);
        EXPECT_TRUE(driver.Shows(notice));
    }
    EXPECT_EQ(level.lampGeneratorDic.size(), 1u);

    // Its landing cells, never its own.
    mgr->editThirdType_LampGenerator = EditThirdLampGeneratorType::AddSecondTarget;
    DragCells(1 * 9 + 3, 3 * 9 + 5);
    // A reference to the level's own dictionary, so the later checks see the marks as they stand
    // after each edit.
    auto& marks = level.lampGeneratorTargetAreaDic;
    // The drag spans rows 1 to 3 and columns 3 to 5, nine cells. The generator holds (2, 3) and
    // (2, 4) of them, which leaves seven.
    EXPECT_EQ(marks.size(), 9u - 2u) << "the rectangle less the generator's two cells in it";
    EXPECT_EQ(marks.at(3 * 9 + 5).areaType, TargetAreaType::SecondArea);
    EXPECT_FALSE(marks.contains(2 * 9 + 4));
    mgr->editThirdType_LampGenerator = EditThirdLampGeneratorType::AddExceptTarget;
    Cell(3 * 9 + 5)->OnClick();
    EXPECT_EQ(marks.at(3 * 9 + 5).areaType, TargetAreaType::ExceptArea) << "a second mark replaces the first";

    mgr->editThirdType_LampGenerator = EditThirdLampGeneratorType::Delete;
    // The deleting drag covers rows 2 to 3 and columns 2 to 3. It touches the generator in two
    // cells, which removes the whole of it, even (2, 1) outside the rectangle. Marks go cell by
    // cell: (3, 3) is inside and goes, (3, 5) is outside and stays.
    DragCells(2 * 9 + 2, 3 * 9 + 3);
    EXPECT_TRUE(level.lampGeneratorDic.empty());
    EXPECT_EQ(level.GetElementConfig(2 * 9 + 1)->flexType, FlexElementType::Jewel_Random);
    EXPECT_FALSE(marks.contains(3 * 9 + 3));
    EXPECT_TRUE(marks.contains(3 * 9 + 5));

    // A punch box stands on the tapped cell and punches upwards; a drag points it.
    driver.Wait(2.5f); // the notices above have flown
    mgr->editSecondType_large = EditSecondLargeType::PunchBox;
    mgr->editThirdType_PunchBox = EditThirdPunchBoxType::PunchBox_Blue;
    // OnClick is called directly, so no drag gives a direction and the end falls one row up: from
    // cell 58 to cell 49.
    Cell(6 * 9 + 4)->OnClick();
    ASSERT_TRUE(level.punchBoxConfigDic.contains(6 * 9 + 4));
    EXPECT_EQ(level.punchBoxConfigDic.at(6 * 9 + 4)->EndElementIndex, 5 * 9 + 4);
    EXPECT_EQ(level.punchBoxConfigDic.at(6 * 9 + 4)->collectType, LevelCollectType::JewelBlue);
    for (const auto& [from, to, notice] : {std::tuple{6 * 9 + 4, 6 * 9 + 7, "这个位置拳击盒子已存在！"},
                                           {7 * 9 + 1, 8 * 9 + 3, "拳击盒子需要相邻的两格！"}}) {
        DragCells(from, to);
        EXPECT_TRUE(driver.Shows(notice)) << notice;
    }
    // A straight drag that is too long is accepted and cut to one step, so cell 73 gets the end 74
    // and not 78. The askew drag above had no such neighbour to fall back on and was refused.
    DragCells(8 * 9 + 1, 8 * 9 + 6);
    ASSERT_TRUE(level.punchBoxConfigDic.contains(8 * 9 + 1));
    EXPECT_EQ(level.punchBoxConfigDic.at(8 * 9 + 1)->EndElementIndex, 8 * 9 + 2) << "shortened to the neighbour";
    mgr->editThirdType_PunchBox = EditThirdPunchBoxType::Delete;
    // The click lands on the end cell, while the box is stored under its first cell, so deletion
    // has to look at both.
    Cell(8 * 9 + 2)->OnClick();
    EXPECT_FALSE(level.punchBoxConfigDic.contains(8 * 9 + 1));
}

// Tracks are stored under the cell their first drag began on. Each config keeps the corners and
// also the full run of cells, and both have to grow together when a leg is added.
TEST_F(LevelEditor, ATrainsTrackIsDraggedLegByLegNeverBackOverItsLastLegAndTappedAwayWhole) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    const Ref<Node> entry = PickFromPalette(driver, LargeElementType::Train);
    ASSERT_TRUE(entry);
    const Ref<Node> row = Shown(driver, "ThirdAreaLargeTrain");
    ASSERT_TRUE(row);
    // The row's children are addressed by the value of EditThirdTrainType, so the order of the
    // buttons in the row has to match the order of the enum.
    driver.Tap(row->Child(int(EditThirdTrainType::Add)));
    ASSERT_EQ(mgr->editSecondType_large, EditSecondLargeType::Train);

    const auto at = [](int row, int col) { return row * 9 + col; };
    DragCells(at(2, 5), at(2, 1));
    ASSERT_TRUE(level.trainConfigDic.contains(at(2, 5)));
    // Shares ownership of the config, so the same object can be followed as the track grows and
    // compared later with the one the settings panel opens.
    const std::shared_ptr<TrainConfig> track = level.trainConfigDic.at(at(2, 5));
    EXPECT_THAT(track->areaIndexList, testing::ElementsAre(at(2, 5), at(2, 4), at(2, 3), at(2, 2), at(2, 1)));
    for (const int cell : track->areaIndexList)
        EXPECT_EQ(level.GetElementConfig(cell)->largeType, LargeElementType::Train) << cell;
    // Carried on from its end: round a corner, then straight on, which moves the corner rather than adding one.
    DragCells(at(2, 1), at(5, 1));
    DragCells(at(5, 1), at(7, 1));
    // The second leg went from (2, 1) to (5, 1) and the third carried on the same way to (7, 1),
    // so (5, 1) is dropped as a corner. The run is five cells in row 2 and five more in column 1,
    // ten in all.
    EXPECT_THAT(track->cornerIndexList, testing::ElementsAre(at(2, 5), at(2, 1), at(7, 1)));
    EXPECT_EQ(track->areaIndexList.size(), 10u);
    EXPECT_EQ(level.GetElementConfig(at(6, 1))->largeType, LargeElementType::Train);

    for (const auto& [from, to, notice] : {std::tuple{at(7, 1), at(4, 1), "小火车续接不能重叠！"},
                                           {at(2, 5), at(6, 5), "这个位置小火车已存在！"},
                                           {at(4, 3), at(6, 6), "小火车只能放在一条直线上！"}}) {
        DragCells(from, to);
        EXPECT_TRUE(driver.Shows(notice)) << notice;
    }
    // Called directly with the same start and end, to reach the rule that a track needs at least
    // two cells.
    TrainU::Add_Edit(at(4, 4), at(4, 4));
    EXPECT_TRUE(driver.Shows("至少2格"));
    EXPECT_EQ(level.trainConfigDic.size(), 1u);
    EXPECT_EQ(track->areaIndexList.size(), 10u);

    // Drawn from the cells' own places: the locomotive on the end cell.
    ASSERT_EQ(mgr->trainList.size(), 1u);
    const Ref<Train> picture = mgr->trainList[0]->node->GetComponent<Train>();
    ASSERT_TRUE(picture);
    // Compares x and y alone, with a small tolerance for rounding in the transforms; depth plays
    // no part.
    EXPECT_LT(glm::distance(Vec2(picture->Head()->Position()), Vec2(Cell(at(7, 1))->node->Position())), 1e-3f);

    // A drag from a corner in the middle lays a second track; the settings open for the track through the cell tapped.
    DragCells(at(2, 1), at(0, 1));
    ASSERT_TRUE(level.trainConfigDic.contains(at(2, 1)));
    std::shared_ptr<TrainConfig> opened;
    // Catches the config sent with the request to open the settings, so the test can check that it
    // is the very object stored in the level, not one that merely looks the same.
    ObserverMgr::addObserver("打开小火车配置面板", {mgr, [&](const Payload& payload) {
                                                        opened = payload.Get<std::shared_ptr<TrainConfig>>(0);
                                                    }});
    driver.Tap(row->Child(int(EditThirdTrainType::Config)));
    TapCell(at(6, 1));
    EXPECT_EQ(opened, track);
    ASSERT_TRUE(Shown(driver, "TrainPanel"));
    driver.Tap("TrainPanel/backBtn");
    driver.Tap(entry); // the train's row is not shown again by itself when the palette comes back

    driver.Tap(row->Child(int(EditThirdTrainType::Delete)));
    TapCell(at(3, 1));
    EXPECT_FALSE(level.trainConfigDic.contains(at(2, 5))) << "the whole track through the cell";
    EXPECT_TRUE(level.trainConfigDic.contains(at(2, 1)));
    // These cells belonged to the deleted track alone. The corner (2, 1) is left out because the
    // second track starts there and still uses it.
    for (const int cell : {at(2, 5), at(4, 1), at(7, 1)}) {
        EXPECT_EQ(level.GetElementConfig(cell)->largeType, LargeElementType::None) << cell;
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random) << cell;
    }
    driver.Wait(0.5f);
    EXPECT_EQ(mgr->trainList.size(), 1u);
}

// The new tape measure has no entry of its own in the palettes; levels that carry one still show and edit it.
TEST_F(LevelEditor, ANewTapeMeasureIsDraggedFromItsBoxAlongALineAndItsTapeReachesTheLastCell) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Large;
    mgr->editSecondType_large = EditSecondLargeType::TapeMeasure2;
    mgr->editThirdType_TapeMeasure2 = EditThirdTapeMeasure2Type::Add;
    struct Line {
        int from, to;
        DirectionType direction;
        Vec3 scale, place;
    };
    // The first line covers five cells and the second four, counting both ends, so the tape is
    // scaled by 5 / 8.5 across or 4 / 10.5 up. The scale changes along the line's own axis, and
    // the tape is shifted half a unit back from the direction it runs in.
    for (const Line& line : {Line{3 * 9 + 2, 3 * 9 + 6, DirectionType::Right, {5 / 8.5f, 1, 1}, {-0.5f, 0, 0}},
                             Line{8 * 9 + 7, 5 * 9 + 7, DirectionType::Up, {1, 4 / 10.5f, 1}, {0, -0.5f, 0}}}) {
        DragCells(line.from, line.to);
        ASSERT_TRUE(level.tapeMeasure2Dic.contains(line.from));
        EXPECT_EQ(level.tapeMeasure2Dic.at(line.from)->Direction, line.direction);
        EXPECT_EQ(level.GetElementConfig(line.to)->largeType, LargeElementType::TapeMeasure2);
        // Pictures are found by the cell their line starts on, not by their place in the list, and
        // empty references are passed over before they are read.
        const auto drawn = std::ranges::find_if(mgr->tapeMeasure2List, [&](const Ref<LargeSprite>& picture) {
            return picture && picture->elementIndex == line.from;
        });
        ASSERT_NE(drawn, mgr->tapeMeasure2List.end());
        const Ref<TapeMeasure2> ruler = (*drawn)->node->GetComponent<TapeMeasure2>();
        ASSERT_TRUE(ruler);
        EXPECT_LT(glm::distance(Vec2(ruler->node->Position()), Vec2(Cell(line.from)->node->Position())), 1e-3f)
            << "the box on the first cell";
        EXPECT_EQ(ToText(ruler->Tape()->LocalScale()), ToText(line.scale));
        EXPECT_EQ(ToText(ruler->Tape()->LocalPosition()), ToText(line.place));
    }
    for (const auto& [from, to, notice] : {std::tuple{3 * 9 + 2, 1 * 9 + 2, "这个位置卷尺已存在！"},
                                           {1 * 9 + 1, 2 * 9 + 3, "新卷尺只能放在一条直线上！"}}) {
        DragCells(from, to);
        EXPECT_TRUE(driver.Shows(notice)) << notice;
    }
    EXPECT_EQ(level.tapeMeasure2Dic.size(), 2u);

    mgr->editThirdType_TapeMeasure2 = EditThirdTapeMeasure2Type::Delete;
    // A tap in the middle of the line deletes the whole tape. Its last cell is checked next, to
    // show that the far end was cleared too.
    TapCell(3 * 9 + 5);
    EXPECT_FALSE(level.tapeMeasure2Dic.contains(3 * 9 + 2));
    EXPECT_EQ(level.GetElementConfig(3 * 9 + 6)->flexType, FlexElementType::Jewel_Random);
    driver.Wait(0.5f);
    EXPECT_EQ(mgr->tapeMeasure2List.size(), 1u);
}

// Unlike a moving frame, a cloth is not re-keyed to its upper left corner: this drag runs up and
// to the left, and its entry stays under (4, 4), the lower right one.
TEST_F(LevelEditor, APicnicClothIsDraggedFromCornerToCornerOverTwoRowsAndColumnsAtLeastAndTappedAway) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Sky;
    mgr->editSecondType_sky = EditSecondSkyType::PicnicCloth;
    mgr->editThirdType_picnicCloth = EditThirdPicnicClothType::Add;
    DragCells(4 * 9 + 4, 2 * 9 + 2);
    ASSERT_TRUE(level.picnicClothDic.contains(4 * 9 + 4)) << "kept under the cell the drag started on";
    const auto& cloth = *level.picnicClothDic.at(4 * 9 + 4);
    EXPECT_EQ(cloth.areaIndexList.size(), 9u);
    EXPECT_EQ(cloth.collectType, LevelCollectType::JewelRed);
    EXPECT_EQ(cloth.collectCount, 99);
    EXPECT_EQ(mgr->picnicClothsList.size(), 1u);
    // Five cells in a single row are more than the four the notice asks for, yet they are refused:
    // what counts is having two rows and two columns.
    DragCells(6 * 9 + 1, 6 * 9 + 5);
    EXPECT_EQ(level.picnicClothDic.size(), 1u);
    EXPECT_TRUE(driver.Shows("野餐布至少占4格！"));

    mgr->editThirdType_picnicCloth = EditThirdPicnicClothType::Delete;
    Cell(3 * 9 + 3)->OnClick();
    driver.Wait(0.2f);
    EXPECT_TRUE(level.picnicClothDic.empty());
    EXPECT_TRUE(mgr->picnicClothsList.empty());
}

// A drag gives blinds over the whole rectangle, here three by three, and a click gives them one
// cell. Both are stored under the cell where the gesture began.
TEST_F(LevelEditor, BlindsAreDraggedFromTheirRailAndTappedOnForOneCellButNeverTwiceFromOneCell) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Sky;
    mgr->editSecondType_sky = EditSecondSkyType::Blinds;
    mgr->editThirdType_blinds = EditThirdBlindsType::AddVer;
    DragCells(2 * 9 + 1, 4 * 9 + 3);
    ASSERT_TRUE(level.blindsDic.contains(2 * 9 + 1));
    EXPECT_EQ(level.blindsDic.at(2 * 9 + 1)->Direction, DirectionType::Down);
    EXPECT_EQ(level.blindsDic.at(2 * 9 + 1)->areaIndexList.size(), 9u);
    // This rectangle differs from the first one but begins on the same cell. As that cell is the
    // key, accepting it would replace the blinds already there.
    DragCells(2 * 9 + 1, 3 * 9 + 1);
    EXPECT_TRUE(driver.Shows("这个位置百叶窗已存在！"));
    mgr->editThirdType_blinds = EditThirdBlindsType::AddHor;
    Cell(6 * 9 + 6)->OnClick();
    ASSERT_TRUE(level.blindsDic.contains(6 * 9 + 6));
    EXPECT_TRUE(level.blindsDic.at(6 * 9 + 6)->IsHor);
    driver.Wait(0.3f);
    EXPECT_EQ(mgr->blindsList.size(), 2u);

    mgr->editThirdType_blinds = EditThirdBlindsType::Delete;
    // The click is on the bottom row of the vertical blinds, away from their key at (2, 1). The
    // horizontal ones at (6, 6) must remain.
    Cell(4 * 9 + 2)->OnClick();
    EXPECT_FALSE(level.blindsDic.contains(2 * 9 + 1));
    EXPECT_EQ(level.blindsDic.size(), 1u);
}

// A moving tile is edited in the order tested here: add it, open it with Config, add steps, then
// confirm the form. Its path holds column and row, not cell numbers, so the start in row 3, column
// 2 is Vec2(2, 3).
TEST_F(LevelEditor, AMovingTileIsAddedOpenedGivenStepsAndTimingAndRemovedByTapsOnItsStartCell) {
    EnterOnNewBoard();
    const int cols = Level().mapCol;
    const int start = 3 * cols + 2, step1 = 3 * cols + 3, step2 = 4 * cols + 3;
    driver.Tap("firstArea_MoveTileToggle");
    ASSERT_TRUE(Shown(driver, "MoveTilePanel"));
    EXPECT_EQ(mgr->editFirstType, EditFirstType::MoveTile);
    EXPECT_EQ(mgr->common, ::Common::Add);

    TapCell(start);
    TapCell(start); // a second tile on the same start is refused
    ASSERT_EQ(Level().moveGrids.size(), 1u);
    EXPECT_EQ(Level().moveGrids[0].path, std::vector<Vec2>({Vec2(2, 3)}));
    EXPECT_TRUE(Cell(start)->movegirdBg->ActiveInHierarchy());

    driver.Tap("MoveTilePanel/AddStep");
    TapCell(step1); // no tile open yet
    EXPECT_EQ(Level().moveGrids[0].path.size(), 1u);

    driver.Tap("MoveTilePanel/Config");
    TapCell(start);
    // The open tile is a pointer to the element stored in the level, not a copy, so steps and
    // numbers entered in the panel land in the level directly.
    ASSERT_EQ(mgr->moveGridConfig, &Level().moveGrids[0]);
    ASSERT_TRUE(Shown(driver, "MoveTilePanel/Form"));
    const Ref<Node> markers = driver.Find("MoveGridMarkers");
    EXPECT_FALSE(markers->Child(0)->ActiveSelf()) << "the start has no marker";

    driver.Tap("MoveTilePanel/AddStep");
    TapCell(step1);
    TapCell(step2);
    EXPECT_EQ(Level().moveGrids[0].path, std::vector<Vec2>({Vec2(2, 3), Vec2(3, 3), Vec2(3, 4)}));
    // Markers are numbered from the first step, so marker 0 stands for path[1] and marker 1 for
    // path[2]. With two steps, marker 2 has to stay hidden.
    for (const auto& [marker, cell] : {std::pair{0, step1}, {1, step2}}) {
        ASSERT_TRUE(markers->Child(marker)->ActiveSelf()) << marker;
        EXPECT_NEAR(glm::distance(markers->Child(marker)->Position(), Cell(cell)->node->Position()), 0, 1e-3f);
    }
    EXPECT_FALSE(markers->Child(2)->ActiveSelf());

    // A new tile does not loop, so it opens going back and forth; switching that off makes it loop.
    const Ref<Toggle> pingPong = driver.Find("MoveTilePanel/PingPong")->GetComponent<Toggle>();
    EXPECT_TRUE(pingPong->IsOn());
    driver.Tap("MoveTilePanel/PingPong");
    driver.Tap("MoveTilePanel/TimeMove");
    EXPECT_TRUE(Level().moveGrids[0].loop);
    EXPECT_TRUE(Level().moveGrids[0].timeMove);

    // The numbers are read in order up to the first that is not one; the form stays open.
    TypeInto(driver, "MoveTilePanel/interValTime", "2.5");
    TypeInto(driver, "MoveTilePanel/moveTime", "fast");
    TypeInto(driver, "MoveTilePanel/stepCount", "4");
    driver.Tap("MoveTilePanel/btn");
    // The interval comes before the word that is not a number, so it is stored. The step count
    // comes after it and keeps its default, although the 4 typed there was good.
    EXPECT_EQ(Level().moveGrids[0].interValTime, 2.5f);
    EXPECT_EQ(Level().moveGrids[0].moveTime, MoveGridValue().moveTime);
    EXPECT_EQ(Level().moveGrids[0].stepCount, MoveGridValue().stepCount);
    EXPECT_TRUE(Shown(driver, "MoveTilePanel/Form"));
    TypeInto(driver, "MoveTilePanel/moveTime", "0.75");
    driver.Tap("MoveTilePanel/btn");
    EXPECT_EQ(Level().moveGrids[0].moveTime, 0.75f);
    EXPECT_EQ(Level().moveGrids[0].stepCount, 4);
    EXPECT_FALSE(Shown(driver, "MoveTilePanel/Form"));
    // A successful confirm puts the mode back to Config, which is why a plain tap on the start
    // cell is enough to open the form again below.
    EXPECT_EQ(mgr->common, ::Common::Config);
    EXPECT_FALSE(markers->Child(0)->ActiveSelf());

    // Opening it again shows what was stored.
    TapCell(start);
    EXPECT_EQ(driver.Find("MoveTilePanel/moveTime")->GetComponent<TextInput>()->Text(), "0.75");
    EXPECT_FALSE(pingPong->IsOn());

    driver.Tap("MoveTilePanel/Remove");
    TapCell(start);
    EXPECT_TRUE(Level().moveGrids.empty());
    // The pointer has to be cleared together with the tile, since the element it pointed to is no
    // longer in the list.
    EXPECT_EQ(mgr->moveGridConfig, nullptr);
    EXPECT_FALSE(markers->Child(0)->ActiveSelf());
    EXPECT_FALSE(Cell(start)->movegirdBg->ActiveInHierarchy());

    // Another mode's panel no longer hears the request to open a tile.
    driver.Tap("firstArea_TerrainToggle");
    EXPECT_FALSE(Shown(driver, "MoveTilePanel"));
    // A tile that belongs to no level, sent with the opening request by hand. If the hidden panel
    // were still listening, moveGridConfig would no longer be null.
    MoveGridValue stray;
    ObserverMgr::notifyObserver("EditorConfigMoveGird", Payload::Of(&stray, markers));
    EXPECT_EQ(mgr->moveGridConfig, nullptr);
}
