// The editor's board without its scene: what a new level holds, which modes paint by dragging, and what the cell's
// setters write.
#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/particles/Particles.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/editor/EditorBigChessBoardU.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/editor/LevelGoalConfigPanel.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/duck/Duck.h"
#include "game/level/elements/barrier/slabstone/Slabstone.h"
#include "game/ui/text/TextLabelEx.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

// An editor manager with a new default level of that size, and a cell view of each of the given cells.
struct EditorStage {
    // Declared before mgr, so it is built first and destroyed last, after the reference to the
    // manager has been let go.
    Driver driver;
    Ref<LEMgr> mgr;

    // The order matters: the size has to stand in the manager before the level is created, and the
    // level has to be assigned before it is filled, since neither call takes arguments. Cells are
    // numbered row by row, so on a board nine wide cell 20 is row 2, column 2, both counted from
    // 0.
    EditorStage(int rows, int cols) {
        driver.OpenStage();
        mgr = Node::Create("Editor")->AddComponent<LEMgr>();
        mgr->editMapRow = rows;
        mgr->editMapCol = cols;
        mgr->levelConfig = EditorU::CreateLevelConfig();
        EditorU::SetDefaultLevelConfig();
    }
    // Refers to the level the manager holds now; a reference kept by a test is good as long as
    // that level is not replaced.
    LevelConfig& Level() const { return *mgr->levelConfig; }
    // Makes a new view at each call and gives it nothing but its index. It is not entered in
    // mapGridItemDic; a test that needs it there does so itself.
    Ref<Grid_Item> Cell(int index) const {
        const Ref<Grid_Item> cell = Node::Create("Cell")->AddComponent<Grid_Item>();
        cell->elementIndex = index;
        return cell;
    }
};

} // namespace

TEST(EditorBoard, ANewLevelIsAllNormalTilesOfRandomPiecesWithTheTopRowForEntrancesAndOneRedGoal) {
    EditorStage stage(9, 9);
    const LevelConfig& level = stage.Level();
    // Asserted and not merely expected, because the loop below reads all 81 entries.
    ASSERT_EQ(level.tileConfigArr.size(), 81u);
    for (int index = 0; index < 81; ++index) {
        const TileConfig& tile = level.tileConfigArr.at(index);
        EXPECT_EQ(tile.elementIndex, index);
        EXPECT_EQ(tile.tileType, index < 9 ? TileType::Enter : TileType::Normal) << index;
        EXPECT_EQ(level.elementConfigArr.at(index).flexType, FlexElementType::Jewel_Random);
    }
    const auto& goals = level.levelTargetConfig.levelTargetList;
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_EQ(goals[0].targetType, LevelTargetType::Collect);
    EXPECT_EQ(goals[0].collectType, LevelCollectType::JewelRed);
    EXPECT_EQ(goals[0].collectCount, 99);
    // An unused goal still has its slot and is marked by None, so code that fills one in can
    // address it by position.
    for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(goals[slot].collectType, LevelCollectType::None);
    ASSERT_EQ(level.colorWeightDic.size(), 5u);
    for (const auto& [colour, weight] : level.colorWeightDic) EXPECT_EQ(weight, LevelConfig::kSharedWeight);
    EXPECT_EQ(ElementU::MapGridCount, 81) << "the board's size is published";
}

TEST(EditorBoard, OnlyTheModesThatPaintAnAreaLetADragStart) {
    EditorStage stage(11, 9);
    LEMgr& mgr = *stage.mgr;
    struct Case {
        const char* what;
        std::function<void()> set;
        bool drags;
    };
    // The order of the rows matters: a row sets just the modes that differ from the row before.
    // "terrain exit" relies on the Terrain set above it, and "bear box config" on both Barrier and
    // BearBox, so a row that is moved or removed changes what its followers test.
    const Case cases[] = {
        {"terrain normal",
         [&] {
             mgr.editFirstType = EditFirstType::Terrain, mgr.editSecondType_terrain = EditSecondTerrainType::Normal;
         },
         true},
        {"terrain exit", [&] { mgr.editSecondType_terrain = EditSecondTerrainType::Exit; }, false},
        {"moving frame wall",
         [&] {
             mgr.editSecondType_terrain = EditSecondTerrainType::MovingFrame,
             mgr.editThirdType_movingFrame = EditThirdMovingFrameType::Wall;
         },
         true},
        {"moving frame delete", [&] { mgr.editThirdType_movingFrame = EditThirdMovingFrameType::Delete; }, false},
        {"bear box 3",
         [&] {
             // The third type decides here, and Delete does not behave alike everywhere: it drags
             // for the bear box but not for the moving frame above.
             mgr.editFirstType = EditFirstType::Barrier, mgr.editSecondType_barrier = EditSecondBarrierType::BearBox,
             mgr.editThirdType_bearBox = EditThirdBearBoxType::BearBox3;
         },
         true},
        {"bear box config", [&] { mgr.editThirdType_bearBox = EditThirdBearBoxType::Config; }, false},
        {"bear box delete", [&] { mgr.editThirdType_bearBox = EditThirdBearBoxType::Delete; }, true},
        {"small fish tank", [&] { mgr.editSecondType_barrier = EditSecondBarrierType::SmallFishTank; }, false},
        {"punch box pink",
         [&] {
             mgr.editFirstType = EditFirstType::Large, mgr.editSecondType_large = EditSecondLargeType::PunchBox,
             mgr.editThirdType_PunchBox = EditThirdPunchBoxType::PunchBox_Pink;
         },
         true},
        {"punch box config", [&] { mgr.editThirdType_PunchBox = EditThirdPunchBoxType::Config; }, false},
        {"ground photo",
         [&] { mgr.editFirstType = EditFirstType::Ground, mgr.editSecondType_ground = EditSecondGroundType::Photo; },
         false},
        {"ground marble", [&] { mgr.editSecondType_ground = EditSecondGroundType::Marble; }, true},
        {"cover chain 2",
         [&] {
             mgr.editFirstType = EditFirstType::Cover, mgr.editSecondType_cover = EditSecondCoverType::ChainLock,
             mgr.editThirdType_chainLock = EditThirdChainLockType::ChainLock2;
         },
         true},
        {"cover tin can", [&] { mgr.editSecondType_cover = EditSecondCoverType::TinCan; }, false},
        {"sky jigsaw config",
         [&] {
             mgr.editFirstType = EditFirstType::Sky, mgr.editSecondType_sky = EditSecondSkyType::Jigsaw,
             mgr.editThirdType_Jigsaw = EditThirdJigsawType::Config;
         },
         false},
        {"big chessboard", [&] { mgr.editFirstType = EditFirstType::BigChessboard; }, false},
        {"every element mode",
         [&] { mgr.editFirstType = EditFirstType::Element, mgr.editSecondType_element = EditSecondElementType::TV; },
         true},
    };
    for (const Case& c : cases) {
        // Has to run right before the check, which takes no argument and goes by the modes in the
        // manager.
        c.set();
        EXPECT_EQ(EditorU::CheckGridCanDrag(), c.drags) << c.what;
    }
}

TEST(EditorBoard, TheCellsSettersWriteTheLevelAndGuardGroupedBarriers) {
    EditorStage stage(11, 9);
    LevelConfig& level = stage.Level();
    const Ref<Grid_Item> cell = stage.Cell(20);
    // Refers to the entry inside the level, so the result of a setter can be read here without
    // another lookup.
    ElementConfig& config = *level.GetElementConfig(20);

    cell->SetGroundType_Glass(EditThirdGlassType::Glass2);
    EXPECT_EQ(config.groundType, GroundType::Glass2);
    cell->SetGroundType_Glass(EditThirdGlassType(2));
    EXPECT_EQ(config.groundType, GroundType::None) << "beyond the two glasses clears the ground";
    cell->SetCoverType_TinCan(EditThirdTinCanType::TinCan3);
    EXPECT_EQ(config.coverType, CoverType::TinCan3);
    EXPECT_EQ(config.flexType, FlexElementType::None) << "a tin can takes the piece's place";
    // The strength with value 1 reads back as Two, so the enum's numbers lie one below the
    // strength they name.
    cell->SetBarrierType_ColorBox(ColorBoxHpType(1));
    EXPECT_EQ(config.barrierType, BarrierElementType(321));
    EXPECT_EQ(level.GetColorBoxHpByConfigByElementIndex(20), ColorBoxHpType::Two) << "the box shows its strength";

    // A key cabinet belongs to a group: only its own mode removes it.
    cell->SetBarrierType_KeyCabinet();
    cell->SetElementType_Random(false);
    EXPECT_EQ(config.barrierType, BarrierElementType::KeyCabinet);
    // Both modes are needed before the guard gives way. The same call that changed nothing above
    // now removes the cabinet and puts a random piece in its place.
    stage.mgr->editFirstType = EditFirstType::Barrier;
    stage.mgr->editSecondType_barrier = EditSecondBarrierType::KeyCabinet;
    cell->SetElementType_Random(false);
    EXPECT_EQ(config.barrierType, BarrierElementType::None);
    EXPECT_EQ(config.flexType, FlexElementType::Jewel_Random);

    // A chicken that is painted over leaves no record behind.
    cell->SetBarrierType_Chicken();
    // Filed under the cell's own index. If the entry outlived the chicken, the level would hold a
    // record for a cell that now shows a blue jewel.
    level.chickenConfigDic[20] = std::make_shared<ChickenConfig>();
    cell->SetElementType_Jewel(EditThirdJewelType::Jewel_Blue);
    EXPECT_FALSE(level.chickenConfigDic.contains(20));
    EXPECT_EQ(config.flexType, FlexElementType::Jewel_Blue);
}

TEST(EditorBoard, PaintingAnAreaSkipsHolesAndABarrierOfNoneLeavesARandomPiece) {
    EditorStage stage(11, 9);
    LevelConfig& level = stage.Level();
    // Cell 10 is row 1, column 1, in the middle of the area painted next, so the paint has to pass
    // over it.
    level.GetTileConfig(10)->tileType = TileType::None;
    *level.GetElementConfig(10) = ElementConfig{.elementIndex = 10};
    Grid_Item::Add_Edit(0, 19, GroundType::Carpet); // rows 0 to 2, columns 0 and 1
    // The area holds six cells, 0, 1, 9, 10, 18 and 19; these are the five without the hole.
    for (const int index : {0, 1, 9, 18, 19}) EXPECT_EQ(level.GetElementConfig(index)->groundType, GroundType::Carpet);
    EXPECT_EQ(level.GetElementConfig(10)->groundType, GroundType::None) << "a hole takes no paint";
    EXPECT_EQ(level.GetElementConfig(2)->groundType, GroundType::None) << "outside the rectangle";

    Grid_Item::Add_Edit(0, 1, BarrierElementType::ColorBoxYellow3);
    EXPECT_EQ(level.GetColorBoxHpByConfigByElementIndex(1), ColorBoxHpType::Three);
    // The corners may come in either order: 19 to 0 covers the same cells as 0 to 19. Cell 1 is
    // among them, so its yellow box and the strength recorded for it have to go.
    Grid_Item::Add_Edit(19, 0, BarrierElementType::WoodBox2);
    EXPECT_EQ(level.GetColorBoxHpByConfigByElementIndex(1), ColorBoxHpType::None) << "a box painted over leaves none";
    EXPECT_EQ(level.GetElementConfig(9)->barrierType, BarrierElementType::WoodBox2);
    EXPECT_EQ(level.GetElementConfig(9)->flexType, FlexElementType::None);
    // Taking the barrier away gives the tile a random piece again, because the box had left
    // flexType at None.
    Grid_Item::setType(9, BarrierElementType::None);
    EXPECT_EQ(level.GetElementConfig(9)->flexType, FlexElementType::Jewel_Random);
}

TEST(EditorBoard, DuckRoadsRunAlongALineAndGoOnFromTheirLastPoint) {
    EditorStage stage(11, 9);
    LevelConfig& level = stage.Level();
    const auto barrier = [&](int cell) { return level.GetElementConfig(cell)->barrierType; };
    DuckU::Add_Edit(10, 13); // row 1, columns 1 to 4
    // A group stores its points, not its whole course: 10 and 13 are listed, while 11 and 12 are
    // known by their DuckRoad marks alone.
    ASSERT_EQ(level.duckGroupList, CellGroups({{10, 13}}));
    EXPECT_EQ(barrier(10), BarrierElementType::Duck);
    EXPECT_EQ(barrier(11), BarrierElementType::DuckRoad);
    EXPECT_EQ(barrier(13), BarrierElementType::Duck);

    // 13 is the group's last point and 15 lies further along the same row, so the point is
    // replaced, not added to, and {10, 13} becomes {10, 15}.
    DuckU::Add_Edit(13, 15); // straight on: the end moves
    EXPECT_EQ(level.duckGroupList, CellGroups({{10, 15}}));
    EXPECT_EQ(barrier(13), BarrierElementType::DuckRoad);
    // 33 is 15 + 2 * 9, two rows down in the same column. The direction changes, so 15 stays in
    // the list as a corner and 33 is added after it.
    DuckU::Add_Edit(15, 33); // down from the end: a turn
    EXPECT_EQ(level.duckGroupList, CellGroups({{10, 15, 33}}));
    EXPECT_EQ(barrier(15), BarrierElementType::DuckRoad) << "a turn is road";
    EXPECT_EQ(barrier(33), BarrierElementType::Duck);

    // 22 to 26 runs along row 2 and crosses the road at 24; 12 to 30 starts on a road cell that is
    // no end of the group; 40 to 50 changes both row and column. A refused pair must leave the
    // stored points as they were.
    for (const auto& [from, to] : {std::pair{33, 15}, {22, 26}, {12, 30}, {40, 50}, {40, 40}}) {
        DuckU::Add_Edit(from, to); // back along, over a road, from inside a road, askew, one cell
        EXPECT_EQ(level.duckGroupList, CellGroups({{10, 15, 33}})) << from << " to " << to;
    }
    // 24 lies between the points 15 and 33 and is not in the list itself, so the group has to be
    // found by its course.
    DuckU::Remove_Edit(24);
    EXPECT_TRUE(level.duckGroupList.empty());
    // Covers both ends, the turn and a road cell on either side of it: the whole course is given
    // back, not just the stored points.
    for (const int cell : {10, 12, 15, 24, 33}) {
        EXPECT_EQ(barrier(cell), BarrierElementType::None) << cell;
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random) << cell;
    }
}

TEST(EditorBoard, ASlabLiesOnlyOnFreeTilesAndPaintingOneOfItsCellsTakesTheWholeSlab) {
    EditorStage stage(11, 9);
    LevelConfig& level = stage.Level();
    // Cell 30 is row 3, column 3, the far corner of the area from 20, so the second attempt meets
    // the wood box there.
    level.GetElementConfig(30)->barrierType = BarrierElementType::WoodBox1;
    EXPECT_FALSE(SlabstoneU::Add_Edit(20, 20)) << "one cell";
    EXPECT_FALSE(SlabstoneU::Add_Edit(20, 30)) << "over a wood box";
    // 29 is row 3, column 2 and 19 is row 2, column 1, which makes the slab 19, 20, 28 and 29. The
    // attempts before it must have left no marks, or this one would be refused.
    ASSERT_TRUE(SlabstoneU::Add_Edit(29, 19)); // two rows of two, from either corner
    EXPECT_FALSE(SlabstoneU::Add_Edit(28, 29)) << "over the slab";
    for (const int cell : {19, 20, 28, 29})
        EXPECT_EQ(level.GetElementConfig(cell)->barrierType, BarrierElementType::Slabstone);

    const Ref<Grid_Item> cell = stage.Cell(20);
    // The slab goes first and the paint follows: 19, 28 and 29 get random pieces, and 20 ends with
    // the wood box. In the opposite order, clearing the slab would wipe the new box.
    cell->SetBarrierType_WoodBox(EditThirdWoodBoxType::WoodBox2);
    EXPECT_TRUE(level.slabstoneDic.empty());
    for (const int other : {19, 28, 29})
        EXPECT_EQ(level.GetElementConfig(other)->flexType, FlexElementType::Jewel_Random);
    EXPECT_EQ(level.GetElementConfig(20)->barrierType, BarrierElementType::WoodBox2);
}

TEST(EditorBoard, TheRepairKeepsTheFirstClaimOfACellClearsStrayMarksAndRefilesAMisplacedEntranceList) {
    EditorStage stage(11, 9);
    LevelConfig& level = stage.Level();
    // A milk basket over 10, 11, 19, 20 and a safe box over 11, 12, 20, 21: cell 11 is contested.
    for (const int cell : {10, 11, 19, 20}) {
        level.GetElementConfig(cell)->largeType = LargeElementType::MilkBasket;
        level.GetElementConfig(cell)->flexType = FlexElementType::None;
    }
    // Cell 11 is left out, as an element has one largeType and there it already names the basket.
    for (const int cell : {12, 21}) level.GetElementConfig(cell)->largeType = LargeElementType::SafeBox;
    level.GetElementConfig(12)->flexType = FlexElementType::None;
    level.GetElementConfig(19)->flexType = FlexElementType::Jewel_Red; // a piece under the basket
    // A barrier on a cell that the safe box claims, the counterpart of the piece left under the
    // basket.
    level.GetElementConfig(21)->barrierType = BarrierElementType::WoodBox1;
    level.milkBasketConfigDic[10] = std::make_shared<MilkBasketConfig>(10);
    // Filed under 12 but built from 11, the top left cell of the box, so its area takes in the
    // cell that the basket holds.
    level.safeBoxConfigDic[12] = std::make_shared<SafeBoxConfig>(11);
    level.GetElementConfig(50)->largeType = LargeElementType::TNT; // no footprint explains it
    level.GetElementConfig(50)->flexType = FlexElementType::None;
    auto chances = std::make_shared<EntranceCustomChanceConfig>();
    chances->elementIndexList = {41};
    chances->entranceConfigList = {EntranceGenConfig{.flexType = FlexElementType::Jewel_Red, .weights = 10}};
    // The list is filed under 40 while the cell it names is 41, and 41 is the entrance. The repair
    // is to file it under the cell it names.
    level.GetTileConfig(41)->tileType = TileType::Enter;
    level.entranceCustomChanceConfigDic[40] = chances;

    stage.mgr->RepairMap();
    EXPECT_EQ(level.GetElementConfig(11)->largeType, LargeElementType::MilkBasket) << "the first claim holds";
    EXPECT_EQ(level.GetElementConfig(19)->flexType, FlexElementType::None);
    EXPECT_EQ(level.GetElementConfig(21)->barrierType, BarrierElementType::None);
    EXPECT_EQ(level.GetElementConfig(50)->largeType, LargeElementType::None);
    EXPECT_FALSE(level.entranceCustomChanceConfigDic.contains(40));
    // Shared pointers compare by address, so this shows that the same list was moved, weights
    // included, and not built anew.
    EXPECT_EQ(level.entranceCustomChanceConfigDic.at(41), chances);
}

// The repair drops a duck group at its first fault, once however many of its roads broke, and keeps the rest in
// order; a group of one key cell, as a damaged or hand-written file may hold, is read safely and kept.
TEST(EditorBoard, TheRepairDropsBrokenDuckGroupsOnceAndKeepsTheOthersInOrder) {
    EditorStage stage(11, 9);
    LevelConfig& level = stage.Level();
    DuckU::Add_Edit(10, 13); // kept
    DuckU::Add_Edit(28, 31); // two roads broken below
    DuckU::Add_Edit(46, 49); // its first cell becomes road
    DuckU::Add_Edit(64, 67); // kept
    // Two faults in one group: if each of them removed an entry, the second would take a
    // neighbouring group along.
    level.GetElementConfig(29)->barrierType = BarrierElementType::WoodBox1;
    level.GetElementConfig(30)->barrierType = BarrierElementType::WoodBox1;
    // The end of a group has to be marked Duck; a road mark on its first point breaks the group
    // even though the rest of its course is whole.
    level.GetElementConfig(46)->barrierType = BarrierElementType::DuckRoad;
    // The mark matches the one-cell group added next, so that group has no fault and is kept.
    level.GetElementConfig(80)->barrierType = BarrierElementType::Duck;
    level.duckGroupList.push_back({80});
    // An empty group has no first cell to look at; it is dropped, and the check must not read from
    // it.
    level.duckGroupList.push_back({});
    stage.mgr->CheckAllDuckGroup();
    EXPECT_EQ(level.duckGroupList, CellGroups({{10, 13}, {64, 67}, {80}}));
}

TEST(EditorBoard, AKeyCabinetGroupIsStoredOnlyWhenItsCellsTouchAndTheRepairDropsOneThatLostACabinet) {
    EditorStage stage(11, 9);
    LEMgr& mgr = *stage.mgr;
    LevelConfig& level = stage.Level();
    mgr.AddKeyCabinetDone();
    EXPECT_TRUE(level.keyCabinetList.empty()) << "nothing laid, nothing stored";
    // 20 and 22 are in the same row with 21 between them, so they do not touch and the group is
    // refused.
    for (const int cell : {20, 22}) level.GetElementConfig(cell)->barrierType = BarrierElementType::KeyCabinet;
    mgr.keyCabinetTmpIndexList = {20, 22};
    mgr.AddKeyCabinetDone();
    EXPECT_TRUE(level.keyCabinetList.empty()) << "apart";
    EXPECT_EQ(mgr.keyCabinetTmpIndexList, std::vector<int>({20, 22})) << "kept for mending";
    // The cabinet at 21 joins the other two. The order is to mark the cell, list it and then
    // finish; once the group is stored, the temporary list is emptied for the next one.
    level.GetElementConfig(21)->barrierType = BarrierElementType::KeyCabinet;
    mgr.keyCabinetTmpIndexList = {20, 21, 22};
    mgr.AddKeyCabinetDone();
    ASSERT_EQ(level.keyCabinetList, CellGroups({{20, 21, 22}}));
    EXPECT_TRUE(mgr.keyCabinetTmpIndexList.empty());

    // Every listed cell must still hold a cabinet. With 21 lost the whole group goes, although 20
    // and 22 were still marked when the check began.
    level.GetElementConfig(21)->barrierType = BarrierElementType::WoodBox1; // painted over
    mgr.CheckAllKeyCabinet();
    EXPECT_TRUE(level.keyCabinetList.empty());
}

TEST(EditorBoard, EveryPieceAnEntranceMayDropHasItsPictureInTheEditorsAtlas) {
    Driver driver;
    driver.OpenStage();
    const std::vector<FlexElementType> flex = EntranceDefaultConfigU::GetFlexTypeList();
    // A piece added to the list changes this count, so it has to be raised here, and the loop
    // below then asks for the new piece's picture.
    ASSERT_EQ(flex.size(), 47u);
    EXPECT_EQ(flex.front(), FlexElementType::Jewel_Random);
    // Adding 1 to the iterator asks for the clover directly after the nut, not merely somewhere
    // later.
    EXPECT_EQ(std::ranges::find(flex, FlexElementType::NutFruit) + 1,
              std::ranges::find(flex, FlexElementType::LuckyClover))
        << "the nut is listed before the clover";
    EXPECT_EQ(EntranceDefaultConfigU::GetSurroundTypeList().size(), 3u) << "the thickest ice is not offered";
    // A picture need not bear the enum's name: Lamp is drawn as "Lamp2", while ChocolateBomb keeps
    // its own. That is why the loop below asks GetSpriteNameByType.
    EXPECT_EQ(EntranceDefaultConfigU::GetSpriteNameByType(FlexElementType::Lamp), "Lamp2");
    EXPECT_EQ(EntranceDefaultConfigU::GetSpriteNameByType(FlexElementType::ChocolateBomb), "ChocolateBomb");
    for (const FlexElementType type : flex)
        EXPECT_TRUE(ResU::Exists(
            ResU::GetLoadSpriteFromAtlasPath("EditorFlexElement", EntranceDefaultConfigU::GetSpriteNameByType(type))))
            << EntranceDefaultConfigU::GetSpriteNameByType(type);
    // Special pieces are looked up by the enum's name as it stands, so renaming a value also means
    // renaming its picture.
    for (const SpecialElementType type : EntranceDefaultConfigU::GetSpecialTypeList())
        EXPECT_TRUE(ResU::Exists(ResU::GetLoadSpriteFromAtlasPath(
            "EditorFlexElement", EnumTable::Of<SpecialElementType>().Name(int(type)))));
    // The goals' pictures lie outside the atlas and go by the enum's name too; the name is added
    // to the failure so that the goal without a picture can be told.
    for (const LevelCollectType type : LevelGoalConfigU::GetAllLevelCollectTypeList())
        EXPECT_TRUE(ResU::Exists(ResU::GetLoadSpriteFromNotAtlasPath(
            "ElementCollectTarget", EnumTable::Of<LevelCollectType>().Name(int(type)))))
            << EnumTable::Of<LevelCollectType>().Name(int(type));
    EXPECT_EQ(LevelGoalConfigU::GetAllLevelCollectTypeList().size(), 68u);
}

TEST(EditorBoard, AViewIsClippedToTheBoardExceptItsParticlesAndTheSkeletonsThatDrawTheirOwnParts) {
    Driver driver;
    driver.OpenStage();
    const Ref<Node> view = Node::Create("View");
    const Ref<Node> hidden = Node::Create("Hidden", view);
    hidden->SetActive(false);
    const Ref<SpriteRenderer> sprite = hidden->AddComponent<SpriteRenderer>();
    const Ref<LineRenderer> line = view->AddComponent<LineRenderer>();
    // Sits directly under the view with no skeleton above it, so it is passed over for being a
    // particle system and not for where it hangs.
    const Ref<Particles> particles = Node::Create("Sparks", view)->AddComponent<Particles>();
    const Ref<Node> gummy = Node::Create("Gummy", view);
    gummy->AddComponent<Skeleton>();
    // The sprite hangs on a child of the skeleton's node, so the exception has to reach everything
    // below a skeleton and not just its own node.
    const Ref<SpriteRenderer> part = Node::Create("Part", gummy)->AddComponent<SpriteRenderer>();

    EditorClipU::SetClip(view);
    EXPECT_EQ(sprite->GetMaskInteraction(), MaskInteraction::Inside) << "hidden ones too";
    EXPECT_EQ(line->GetMaskInteraction(), MaskInteraction::Inside);
    EXPECT_EQ(particles->GetMaskInteraction(), MaskInteraction::None);
    EXPECT_EQ(part->GetMaskInteraction(), MaskInteraction::None);
}

// The numbers' template comes in the background: two builds before it arrives, and the numbers hidden meanwhile as
// a loaded level hides them, still leave one hidden number in each cell, that of the last screen over it.
TEST(EditorBoard, EachCellOfABigBoardGetsOneNumberThatOfTheLastScreenOverIt) {
    constexpr int kRows = 13, kCols = 9;
    EditorStage stage(kRows, kCols);
    LEMgr& mgr = *stage.mgr;
    mgr.SetEnabled(false); // the frames that bring the labels start neither the scene's manager nor its cells
    for (int index = 0; index < kRows * kCols; ++index) {
        const Ref<Grid_Item> cell = stage.Cell(index);
        cell->SetEnabled(false);
        cell->tileSpriteTrans = Node::Create("Tile", cell->node);
        // The board's code finds the cells by index in this map, and the numbers are hung on each
        // cell's tile node.
        mgr.mapGridItemDic[index] = cell;
    }
    // The second screen begins at cell 18, the start of row 2. It covers rows 2 to 12, so the
    // first screen keeps the numbers of rows 0 and 1 alone.
    stage.Level().mapScreenElementIndexList = {0, 2 * kCols};
    EditorBigChessBoardU::UpdateChessScreenNumber();
    EditorBigChessBoardU::UpdateChessScreenNumber();
    EditorBigChessBoardU::SetChessScreenNumberEnable(false);
    // The template arrives during this wait; before it there would be no labels to check.
    stage.driver.Wait(0.5f);
    // A failed ASSERT leaves just this lambda, and the test goes on after the call. The count of
    // exactly one child is what catches a label left over from the first of the two builds.
    const auto numbers = [&](bool active) {
        for (int index = 0; index < kRows * kCols; ++index) {
            const Ref<Node> tile = mgr.mapGridItemDic.at(index)->tileSpriteTrans;
            ASSERT_EQ(tile->ChildCount(), 1) << index;
            const Ref<Node> label = tile->Child(0);
            EXPECT_EQ(label->ActiveSelf(), active) << index;
            const Ref<Node> text = label->Find("Label");
            ASSERT_TRUE(text);
            // The text is the screen's place in the list, counted from 1: cell 17 reads "1" and
            // cell 18 reads "2".
            EXPECT_EQ(text->GetComponent<TextLabelEx>()->TextStr(), index < 2 * kCols ? "1" : "2") << index;
        }
    };
    numbers(false);
    // The labels are kept under the first cell of their screen: 18 under 0 and 11 * 9 = 99 under
    // 18, together 117 = 13 * 9, one for each cell.
    EXPECT_EQ(mgr.chessScreenNumberObjDic.at(0).size(), size_t(2 * kCols));
    EXPECT_EQ(mgr.chessScreenNumberObjDic.at(2 * kCols).size(), size_t(11 * kCols));
    EditorBigChessBoardU::SetChessScreenNumberEnable(true);
    // Counts the children again, so showing the numbers must not add a second label to a cell.
    numbers(true);
}

// A column of one level, top to bottom: E an entrance, M a magic box, N a plain tile, X an exit, . no tile, B a
// bread machine (it feeds the run below it), P a portal's exit, F a cell that a moving frame feeds.
TEST(EditorBoard, APlayTestWantsEveryRunOfAColumnFedAndTwoEntrancesInARunAreOneTooMany) {
    struct Case {
        // One character for each row, top first; the length of the string is the number of rows.
        const char* column;
        // Whether a list of cells fed by frames is handed over at all. With it, "EEN" passes
        // although it has two entrances in one run.
        bool frames;
        bool ok;
        const char* logged; // a part of the line that names the fault, or "" for none
    };
    // A hole ends a run. In "EN.N" the entrance feeds cells 0 and 1, the run at cell 3 has no
    // source, and the message names 3. In "EN.EM" the lower run has two entrances: i:1 is the
    // second of them, counted from 0, and elementIndex:4 is its cell.
    const Case cases[] = {
        {"ENNN", false, true, ""},
        {"MNXN", false, true, ""},
        {"..EN", false, true, ""},
        {"NNNN", false, false, "col:0 entrence error 缺少入口"},
        {".NEN", false, false, "缺少入口"},
        {"EN.N", false, false, "col:0 elementIndex:3 entrence error 缺少传送门"},
        {"EN.E", false, true, ""},
        {"EN.B", false, true, ""},
        {"EN.P", false, true, ""},
        {"BNNN", false, true, ""},
        {"EENN", false, false, "col:0 entrence error i:1 elementIndex:1"},
        {"EN.EM", false, false, "col:0 entrence error i:1 elementIndex:4"}, // a magic box is an entrance too
        {"EEN", true, true, ""}, // frames feed their own runs; duplicates are theirs to judge
        {"FNN", true, true, ""},
        {"FN.N", true, false, "缺少传送门"},
    };
    for (const Case& c : cases) {
        const int rows = int(std::string_view(c.column).size());
        LevelConfig level;
        level.mapRow = rows;
        // With one column a row number is also the element index, which is why the expected
        // messages can name cells by their place in the string.
        level.mapCol = 1;
        // Both arrays get their full size first, because the loop below fills in single entries by
        // index.
        level.tileConfigArr.assign(size_t(rows), TileConfig{});
        level.elementConfigArr.assign(size_t(rows), ElementConfig{});
        std::vector<bool> fed(size_t(rows), false);
        for (int row = 0; row < rows; ++row) {
            // B, P and F keep this normal tile; their source is recorded elsewhere, in the
            // barrier, the portal list or fed.
            TileType tile = TileType::Normal;
            switch (c.column[row]) {
            case 'E': tile = TileType::Enter; break;
            case 'M': tile = TileType::MagicBox; break;
            case 'X': tile = TileType::Exit; break;
            case '.': tile = TileType::None; break;
            case 'B': level.GetElementConfig(row)->barrierType = BarrierElementType::BreadMachine; break;
            case 'P': level.portalConfigList.push_back({.enterElementIndex = 0, .exitElementIndex = row}); break;
            case 'F': fed[row] = true; break;
            }
            level.GetTileConfig(row)->tileType = tile;
        }
        std::vector<std::string> lines;
        const Log::Listener listener([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
        // A null list stands for a level without moving frames. A list that feeds no cell would
        // not be the same, as its presence alone changes how double entrances are judged.
        EXPECT_EQ(LEMgr::CheckStaticEntrances(level, c.frames ? &fed : nullptr), c.ok) << c.column;
        const bool named = std::ranges::any_of(
            lines, [&](const std::string& line) { return line.find(c.logged) != std::string::npos; });
        // An empty text is found in any line, so the check is made only for rows that name a
        // fault.
        if (*c.logged) EXPECT_TRUE(named) << c.column << " should log " << c.logged;
        // A row that passes must also be silent: a logged entrance error beside a result of true
        // would mislead the editor's user.
        if (c.ok)
            EXPECT_TRUE(std::ranges::none_of(lines, [](const std::string& line) {
                return line.find("entrence error") != std::string::npos;
            })) << c.column;
    }
}

// With a ladybug or penguin to take out, every cell must drain into a tile below it, an exit or a portal.
TEST(EditorBoard, AnExitGoalWantsEveryCellToDrainAndWithoutOneNothingIsAsked) {
    EditorStage stage(3, 2);
    LevelConfig& level = stage.Level();
    EXPECT_TRUE(LEMgr::CheckExitOk(level)) << "no exit goal";
    // Slot 1 is unused in a new level, so the red goal in slot 0 stays and must not be what asks
    // for exits.
    level.levelTargetConfig.levelTargetList.at(1) = {
        .targetType = LevelTargetType::Collect, .collectType = LevelCollectType::Ladybug, .collectCount = 1};
    EXPECT_FALSE(LEMgr::CheckExitOk(level)) << "the bottom row falls off the board";
    // On a board of three rows and two columns the bottom row is cells 4 and 5; the exit serves
    // the first of them.
    level.GetTileConfig(4)->tileType = TileType::Exit;
    EXPECT_FALSE(LEMgr::CheckExitOk(level)) << "one bottom cell still has nowhere to go";
    // Cell 5 now drains through the portal's entrance, so the whole bottom row has a way out.
    level.portalConfigList.push_back({.enterElementIndex = 5, .exitElementIndex = 0});
    EXPECT_TRUE(LEMgr::CheckExitOk(level));
    // Cell 2 is row 1, column 0. Cell 0 above it loses the tile it drained into, and the exit
    // further down at 4 does not make up for that.
    level.GetTileConfig(2)->tileType = TileType::None;
    EXPECT_FALSE(LEMgr::CheckExitOk(level)) << "a cell above a hole";
    // The barrier is on cell 0, the one above the hole, so that cell no longer has to drain.
    level.GetElementConfig(0)->barrierType = BarrierElementType::TopHat;
    EXPECT_TRUE(LEMgr::CheckExitOk(level)) << "a top hat over the hole drains nothing";
    // A count of 0 turns the goal off even though its type still says Ladybug. The exit at 4 is
    // taken away as well, so the check would fail if the goal still counted.
    level.levelTargetConfig.levelTargetList.at(1).collectCount = 0;
    level.GetTileConfig(4)->tileType = TileType::Normal;
    EXPECT_TRUE(LEMgr::CheckExitOk(level)) << "a goal of none";
}
