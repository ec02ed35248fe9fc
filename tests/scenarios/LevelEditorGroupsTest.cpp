// The level editor's pieces that belong together: groups of cabinets, lamps, entrances, bow ties and jigsaw slots,
// portals from entry to exit, and the targets a piece aims at.
#include "LevelEditor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Dropdown.h"
#include "game/editor/EditorConfigItems.h"
#include "game/editor/EditorEntranceGroupU.h"
#include "game/editor/EditorModePanels.h"
#include "game/editor/EditorPalettes.h"
#include "game/editor/EditorTargetArea.h"
#include "game/editor/EditorU.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelGoalU.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/flex/snow_corner/SnowBack.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/resources/FileU.h"
#include "game/resources/ResU.h"

#include <gtest/gtest.h>

namespace {

// The target marks on show, by the cell they stand on.
std::map<int, Color> ShownTargetMarks() {
    // A mark counts when it is active through its whole parent chain and sits directly under the
    // cell's commonTrans, so a mark whose row is hidden drops out of the result. The map keeps one
    // colour for a cell: were two marks shown on the same cell, the one visited last would win.
    std::map<int, Color> marks;
    for (const auto& [cell, item] : EditorMgr().mapGridItemDic)
        for (const Ref<EditorTargetArea>& mark : Scenes::FindAll<EditorTargetArea>())
            if (mark->node->ActiveInHierarchy() && mark->node->Parent() == item->commonTrans)
                marks[cell] = mark->sprite->GetColor();
    return marks;
}

} // namespace

// The confirm button is tried on a split selection first, then on the same selection mended. A
// refused confirm keeps what was already laid, which is why the second attempt need not tap the
// first cell again.
TEST_F(LevelEditor, KeyCabinetsAreLaidConfirmedAsOneGroupAndTheRepairButtonClearsABrokenGroup) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    // Cells are numbered row by row, so a cell is row * cols + column. With nine columns these
    // would be 19, 20 and 22: the first two touch, and the gap at 21 cuts the third off from them.
    const int first = 2 * cols + 1, second = first + 1, apart = first + 3;
    for (const int cell : {first, second, apart}) level.GetElementConfig(cell)->coverType = CoverType::None;
    ASSERT_TRUE(PickFromPalette(driver, BarrierElementType::KeyCabinet));
    const Ref<Node> row = Shown(driver, "ThirdAreaBarrierKeyCabinet");
    ASSERT_TRUE(row);
    // The confirm button is the row's last child, while the mode buttons before it are reached by
    // their enum value used as child index. Reordering the row or the enum breaks these taps.
    const Ref<Node> done = row->Child(row->ChildCount() - 1);

    driver.Tap(mgr->mapGridItemDic.at(first)->node);
    driver.Tap(mgr->mapGridItemDic.at(apart)->node);
    driver.Tap(done);
    EXPECT_TRUE(driver.Shows("钥匙柜未相连！"));
    EXPECT_TRUE(level.keyCabinetList.empty());

    // Deleting takes away the stray cabinet, which belongs to no confirmed group yet. The one at
    // first is still pending, so adding its neighbour and confirming must give exactly {first,
    // second}.
    driver.Tap(row->Child(int(EditThirdKeyCabinetType::Delete)));
    driver.Tap(mgr->mapGridItemDic.at(apart)->node);
    driver.Tap(row->Child(int(EditThirdKeyCabinetType::KeyCabinet)));
    driver.Tap(mgr->mapGridItemDic.at(second)->node);
    driver.Tap(done);
    ASSERT_EQ(level.keyCabinetList, CellGroups({{first, second}}));
    EXPECT_EQ(level.GetElementConfig(apart)->barrierType, BarrierElementType::None);

    // Writing the element directly goes round the editor's own painting, so keyCabinetList still
    // names both cells while one of them no longer holds a cabinet. The repair button has to find
    // that mismatch, drop the group and turn the surviving cabinet back into a random jewel.
    level.GetElementConfig(second)->barrierType = BarrierElementType::WoodBox1; // as if painted over
    driver.Tap("repairBtn");
    EXPECT_TRUE(level.keyCabinetList.empty());
    EXPECT_EQ(level.GetElementConfig(first)->flexType, FlexElementType::Jewel_Random) << "the cabinet left alone goes";
}

TEST_F(LevelEditor, AMagicBoxGoesOnAnyRowOfABigBoardButTheFirst) {
    Enter();
    // The size is set before resetLevelConfig, which builds the board from it. Twice the screen's
    // rows gives the board a second screen below the first, where the box is then placed.
    mgr->editMapRow = 2 * QVConst::kChesskScreenRow;
    mgr->editMapCol = QVConst::kChesskScreenCol;
    mgr->resetLevelConfig();
    driver.Wait(0.5f);
    mgr->editFirstType = EditFirstType::Terrain;
    mgr->editSecondType_terrain = EditSecondTerrainType::MagicBox;
    mgr->editThirdType_magicBox = EditThirdMagicBoxType::Down;
    // This is cell 111, in row 12 and column 3 of a board nine cells wide. The cell above it is
    // 111 - 9 = 102, and its tile must end up as None because the box takes that place.
    const int lower = 3 + 12 * 9; // the second screen's second row
    mgr->mapGridItemDic.at(lower)->OnClick();
    driver.Wait(0.5f);
    EXPECT_TRUE(mgr->IsMagicBox(lower));
    EXPECT_EQ(mgr->levelConfig->magicBoxConfigDic.at(lower), DirectionType::Down);
    EXPECT_EQ(mgr->levelConfig->GetTileConfig(lower - 9)->tileType, TileType::None) << "the box stands above";
    EXPECT_TRUE(mgr->magicBoxObjDic.contains(lower)) << "and is drawn";

    // Cell 5 lies in row 0, where there is no cell above for the box: 5 - 9 would be -4. The click
    // must leave no box behind and tell the user why.
    mgr->mapGridItemDic.at(5)->OnClick();
    EXPECT_FALSE(mgr->IsMagicBox(5));
    EXPECT_TRUE(driver.Shows("魔法盒不能配置在首行！"));
}

TEST_F(LevelEditor, EntrancesAreGroupedFromTheDropdownAndAGroupRecordThatLosesItsLastCellGoesWithIt) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    // A group of one entrance with a preset record, as a level arrives from its file.
    auto preset = std::make_shared<EntranceCustomPresetConfig>();
    // The record names cell 0 as the group's one member, and the dictionary key is the group's id.
    // Deleting that single cell later is therefore enough to empty the group.
    preset->elementIndexList = {0};
    level.entranceCustomPresetConfigDic[100002] = preset;
    // The record was put straight into the level, so no editor action has drawn its badge. This
    // call draws the marks from the level's data before the badge is counted.
    EditorEntranceGroupU::ShowGroupIdMark();
    driver.Wait(0.3f);
    ASSERT_EQ(EditorEntranceGroupU::GetEntranceGroudId(0), 100002);
    EXPECT_EQ(mgr->mapGridItemDic.at(0)->entranceGroupTrans->ChildCount(), 1) << "the badge";

    // Choosing an entry does two things: it picks the group that the following taps fill, here
    // 100003, and it switches the terrain mode to AddGroup. No separate tap on a mode button is
    // needed.
    driver.Find("addGroupDropdown")->GetComponent<Dropdown>()->SetValue(3);
    EXPECT_EQ(mgr->editSecondType_terrain, EditSecondTerrainType::AddGroup);
    driver.Tap(mgr->mapGridItemDic.at(1)->node);
    driver.Tap(mgr->mapGridItemDic.at(2)->node);
    // Cell 0 still belongs to 100002, and a cell can't be put in a second group. The tap is
    // refused with a message, so the new group holds just 1 and 2, in the order they were tapped.
    driver.Tap(mgr->mapGridItemDic.at(0)->node);
    EXPECT_TRUE(driver.Shows("格子已有分组！"));
    ASSERT_TRUE(EditorEntranceGroupU::GetEntranceGroud(100003));
    EXPECT_EQ(*EditorEntranceGroupU::GetEntranceGroud(100003), std::vector<int>({1, 2}));

    const Ref<Node> terrainRow = driver.Find("TerrainPanel")->Child(0);
    driver.Tap(terrainRow->Child(int(EditSecondTerrainType::DeleteGroup)));
    // Cell 0 was the whole of group 100002, so taking it out must also erase the preset record and
    // the badge. From then on the cell's group id reads 0, which stands for no group.
    driver.Tap(mgr->mapGridItemDic.at(0)->node);
    EXPECT_EQ(EditorEntranceGroupU::GetEntranceGroudId(0), 0);
    EXPECT_FALSE(level.entranceCustomPresetConfigDic.contains(100002)) << "no record is left without cells";
    EXPECT_EQ(mgr->mapGridItemDic.at(0)->entranceGroupTrans->ChildCount(), 0);
}

TEST_F(LevelEditor, APortalIsDraggedFromItsEntryToItsExitWithALineAndTappedAwayInTheDeleteMode) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    // The entry is in row 3, column 1 and the exit in row 6, column 4. The two differ in row and
    // column, so a swapped entry and exit would show in the checks below.
    const int enter = 3 * level.mapCol + 1, exit = 6 * level.mapCol + 4;
    driver.Tap("firstArea_ProtalToggle");
    EXPECT_EQ(mgr->editSecondType_portal, EditSecondPortalType::Add);
    // The cell where the drag starts becomes the entry and the cell where it is released becomes
    // the exit. One gesture therefore writes one complete record, not two halves.
    driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(enter)->node),
                driver.ScreenPointOf(mgr->mapGridItemDic.at(exit)->node));
    driver.Wait(0.5f);
    ASSERT_EQ(level.portalConfigList.size(), 1u);
    EXPECT_EQ(level.portalConfigList[0].enterElementIndex, enter);
    EXPECT_EQ(level.portalConfigList[0].exitElementIndex, exit);
    ASSERT_EQ(mgr->portalLineObjDic.size(), 1u);
    // The line hangs from the entry cell's TopTrans, while each end has a picture of its own under
    // portalTrans. A removal has three nodes to clear besides the record.
    EXPECT_EQ(mgr->portalLineObjDic[0].second->Parent(), mgr->mapGridItemDic.at(enter)->TopTrans);
    EXPECT_EQ(mgr->mapGridItemDic.at(enter)->portalTrans->ChildCount(), 1);
    EXPECT_EQ(mgr->mapGridItemDic.at(exit)->portalTrans->ChildCount(), 1);

    driver.Tap(driver.Find("PortalPanel")->Child(int(EditSecondPortalType::Delete)));
    // The tap lands on the exit, yet the entry's picture has to go as well: either end stands for
    // the whole portal, so the record, the line and the far picture are removed together.
    driver.Tap(mgr->mapGridItemDic.at(exit)->node);
    driver.Wait(0.2f);
    EXPECT_TRUE(level.portalConfigList.empty());
    EXPECT_TRUE(mgr->portalLineObjDic.empty());
    EXPECT_EQ(mgr->mapGridItemDic.at(enter)->portalTrans->ChildCount(), 0);
}

TEST_F(LevelEditor, ABedsideTableKeepsItsOwnCellOutOfItsTargetsWhoseMarksShowOnlyWithItsRow) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int table = 2 * cols + 1;
    const Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    const Ref<Node> entry = PickFromPalette(driver, BarrierElementType::BedsideTable1);
    ASSERT_TRUE(entry);
    const Ref<Node> row = Shown(driver, "ThirdAreaBarrierBedsideTable");
    ASSERT_TRUE(row);
    // The row's children are addressed by enum value, as with the cabinets, so each
    // EditThirdBedsideTableType value must match the position of its button.
    const auto mode = [&](EditThirdBedsideTableType t) { driver.Tap(row->Child(int(t))); };

    mode(EditThirdBedsideTableType::BedsideTable2);
    driver.Tap(mgr->mapGridItemDic.at(table)->node);
    driver.Wait(0.3f);
    EXPECT_EQ(level.GetElementConfig(table)->barrierType, BarrierElementType::BedsideTable2);
    ASSERT_TRUE(level.bedsideTableConfigDic.contains(table));
    // Placing a table also creates its config record with starting values, pink and three jewels.
    // A table without a record would leave nothing for its settings to be read from or changed in.
    EXPECT_EQ(level.bedsideTableConfigDic.at(table).colorType, ColorType::Pink);
    EXPECT_EQ(level.bedsideTableConfigDic.at(table).genJewelCount, 3);
    // The red mark is the table's own ExceptArea target, made together with the table. Green
    // stands for an ordinary first-area target.
    EXPECT_EQ(ShownTargetMarks(), (std::map<int, Color>{{table, red}})) << "its own cell, left alone";

    mode(EditThirdBedsideTableType::AddFirstTarget);
    // The drag runs over three cells, table to table + 2, and starts on the table itself. The two
    // cells beyond become green targets, while the table's cell has to stay red both after the
    // drag and after the single tap that follows.
    driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(table)->node),
                driver.ScreenPointOf(mgr->mapGridItemDic.at(table + 2)->node));
    driver.Wait(0.3f);
    driver.Tap(mgr->mapGridItemDic.at(table)->node);
    driver.Wait(0.3f);
    EXPECT_EQ(level.bedsideTableTargetAreaDic.at(table).areaType, TargetAreaType::ExceptArea)
        << "neither a drag nor a tap aims the table at itself";
    EXPECT_EQ(ShownTargetMarks(), (std::map<int, Color>{{table, red}, {table + 1, green}, {table + 2, green}}));

    // Another palette hides the marks; coming back shows them.
    const Ref<Node> box = PaletteEntry<Element_Barrier>(
        [](const Element_Barrier& item) { return item.barrierType == BarrierElementType::WoodBox1; });
    ScrollTo(driver, box, "BarrierPalette");
    driver.Tap(box);
    // Leaving the row hides the marks but touches no target record, so returning shows the same
    // three again: the table's own and the two dragged on.
    EXPECT_TRUE(ShownTargetMarks().empty());
    ScrollTo(driver, entry, "BarrierPalette");
    driver.Tap(entry);
    EXPECT_EQ(ShownTargetMarks().size(), 3u);

    // The two taps in this mode do different work. On table + 1 just the target goes; on the
    // table's own cell the table, its config and its own exception go together. The target at
    // table + 2 belongs to neither tap and must survive with its green mark.
    mode(EditThirdBedsideTableType::DeleteTarget);
    driver.Tap(mgr->mapGridItemDic.at(table + 1)->node);
    driver.Tap(mgr->mapGridItemDic.at(table)->node);
    driver.Wait(0.3f);
    EXPECT_FALSE(level.bedsideTableConfigDic.contains(table)) << "the table went with its record";
    EXPECT_FALSE(level.GetElementConfig(table)->IsBedsideTable());
    EXPECT_EQ(level.bedsideTableTargetAreaDic, (TargetAreaDic{{table + 2, TargetArea{table + 2}}}));
    EXPECT_EQ(ShownTargetMarks(), (std::map<int, Color>{{table + 2, green}}));
}

TEST_F(LevelEditor, TopHatsAndSnowCannonsAreNeverTheirOwnTargetsAndADragTakesOnlyTheHatAway) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    driver.Tap("firstArea_BarrierToggle");
    const int hat = 3 * cols + 1, cannon = 5 * cols + 1;
    // The modes are set on the manager directly instead of through the palette rows, so the taps
    // are carried out without the target rows being opened first.
    mgr->editSecondType_barrier = EditSecondBarrierType::TopHat;
    mgr->editThirdType_TopHat = EditThirdTopHatType::TopHat;
    driver.Tap(mgr->mapGridItemDic.at(hat)->node);
    mgr->editSecondType_barrier = EditSecondBarrierType::SnowCannon;
    mgr->editThirdType_SnowCannon = EditThirdSnowCannonType::Right;
    driver.Tap(mgr->mapGridItemDic.at(cannon)->node);
    ASSERT_EQ(level.GetElementConfig(hat)->barrierType, BarrierElementType::TopHat);
    ASSERT_EQ(level.GetElementConfig(cannon)->barrierType, BarrierElementType::SnowCannon);

    mgr->editSecondType_barrier = EditSecondBarrierType::TopHat;
    mgr->editThirdType_TopHat = EditThirdTopHatType::AddSecondTarget;
    // Starting on the hat, the drag can add just hat + 1, and the tap on the hat after it adds
    // nothing. With the exception put on hat + 2, the dictionary holds exactly two records,
    // neither of them for the hat's own cell.
    DragCells(hat, hat + 1, 0.3f);
    driver.Tap(mgr->mapGridItemDic.at(hat)->node);
    mgr->editThirdType_TopHat = EditThirdTopHatType::AddExceptTarget;
    driver.Tap(mgr->mapGridItemDic.at(hat + 2)->node);
    EXPECT_EQ(level.topHatTargetAreaDic, (TargetAreaDic{{hat + 1, TargetArea{hat + 1, TargetAreaType::SecondArea}},
                                                        {hat + 2, TargetArea{hat + 2, TargetAreaType::ExceptArea}}}));
    mgr->editSecondType_barrier = EditSecondBarrierType::SnowCannon;
    mgr->editThirdType_SnowCannon = EditThirdSnowCannonType::AddFirstTarget;
    // Three cells are crossed but two targets result, at cannon + 1 and cannon + 2, because the
    // cannon's own cell is skipped.
    DragCells(cannon, cannon + 2, 0.3f);
    EXPECT_EQ(level.snowCannonTargetAreaDic.size(), 2u);
    EXPECT_FALSE(level.snowCannonTargetAreaDic.contains(cannon));

    mgr->editThirdType_SnowCannon = EditThirdSnowCannonType::DeleteTarget;
    // A deleting drag that passes over the cannon removes the target at cannon + 1 and leaves the
    // cannon standing. The target at cannon + 2 lies beyond the drag and remains.
    DragCells(cannon, cannon + 1, 0.3f);
    EXPECT_EQ(level.GetElementConfig(cannon)->barrierType, BarrierElementType::SnowCannon) << "the cannon stays";
    EXPECT_EQ(level.snowCannonTargetAreaDic, (TargetAreaDic{{cannon + 2, TargetArea{cannon + 2}}}));
    mgr->editSecondType_barrier = EditSecondBarrierType::TopHat;
    mgr->editThirdType_TopHat = EditThirdTopHatType::DeleteTarget;
    // The same gesture on a hat removes the piece as well as the target at hat + 1. What is left
    // is the exception at hat + 2, hence one record.
    DragCells(hat, hat + 1, 0.3f);
    EXPECT_EQ(level.GetElementConfig(hat)->barrierType, BarrierElementType::None) << "the hat goes";
    EXPECT_EQ(level.topHatTargetAreaDic.size(), 1u);

    // The marks are drawn again with the level, and hidden until a row asks for them.
    mgr->UpdateEditShow();
    driver.Wait(0.3f);
    EXPECT_TRUE(ShownTargetMarks().empty());
    // One hat target and one cannon target survived the deletions, so the rebuilt lists must hold
    // 1 + 1 = 2 marks even though none of them is visible.
    EXPECT_EQ(mgr->topHatTargetAreaList.marks.size() + mgr->snowCannonTargetAreaList.marks.size(), 2u);
}

TEST_F(LevelEditor, AConfirmedGroupOfCabinetsOrLampsShowsOneFrameAndTheLampsTheirGroupsColour) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int left = 2 * cols + 1, right = left + 1, alone = left + 4, lamp = 5 * cols + 1;
    // Each cell gets a fresh config with nothing but its index filled in, so whatever the level
    // held there can't block or change what the taps lay.
    for (const int cell : {left, right, alone, lamp, lamp + 1})
        level.SetElementConfigByElementIndex(cell, ElementConfig{.elementIndex = cell});
    // The lookup goes from the cell to its piece on every call and keeps no pointer. That lets the
    // same helper be used after the board has been drawn again with new views; a cell without a
    // piece gives null.
    const auto shown = [&](int cell) -> Ref<GroupMember> {
        const Ref<Node> holder = mgr->mapGridItemDic.at(cell)->elementTrans;
        return holder->ChildCount() > 0 ? holder->Child(0)->GetComponent<GroupMember>() : nullptr;
    };
    // When noneObj is active at the right-down corner, the frame ends there. The helper reads the
    // piece without a null check, so it may be called just for cells that hold one.
    const auto outerCorner = [&](int cell) {
        const Ref<SnowBackRightDown> corner = shown(cell)->backRightDown;
        return corner->noneObj->node->ActiveSelf();
    };
    const auto lay = [&](const std::vector<int>& cells) {
        for (const int cell : cells) driver.Tap(mgr->mapGridItemDic.at(cell)->node);
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_BarrierToggle");
    mgr->editSecondType_barrier = EditSecondBarrierType::KeyCabinet;
    mgr->editThirdType_keyCabinet = EditThirdKeyCabinetType::KeyCabinet;
    lay({left, right});
    mgr->AddKeyCabinetDone();
    lay({alone});
    // A second confirm makes a group of its own, and one cabinet is enough for it. Indices follow
    // the order of confirming from 0: the pair is 0 and the lone cabinet is 1.
    mgr->AddKeyCabinetDone();
    ASSERT_TRUE(shown(left) && shown(alone));
    EXPECT_EQ(shown(left)->groupIdx, 0);
    EXPECT_EQ(shown(alone)->groupIdx, 1);
    EXPECT_FALSE(outerCorner(left)) << "the frame runs on into the cabinet to its right";
    EXPECT_TRUE(outerCorner(right));
    EXPECT_TRUE(outerCorner(alone));

    mgr->editSecondType_barrier = EditSecondBarrierType::MagicLamp;
    mgr->editThirdType_magicLamp = EditThirdMagicLampType::MagicGreen;
    // A lamp takes two settings, its colour and its MagicLampType, and both must be chosen before
    // the taps. The confirmed views are then checked for both.
    mgr->editThirdType_magicLampType = MagicLampType::Fixed;
    lay({lamp, lamp + 1});
    mgr->AddMagicLampDone();
    const Ref<MagicLamp> view = shown(lamp).As<MagicLamp>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->color, MagicLampColor::Green);
    EXPECT_EQ(view->type, MagicLampType::Fixed);
    EXPECT_GT(view->showHp(), 0) << "a lamp on the editor's board is whole";
    EXPECT_FALSE(outerCorner(lamp));

    // Drawn again from the level, as when it opens: each view finds its group as it arrives.
    EditorU::InitGridItem();
    driver.Wait(0.5f);
    EXPECT_EQ(shown(alone)->groupIdx, 1);
    EXPECT_FALSE(outerCorner(left));
    EXPECT_EQ(shown(lamp + 1).As<MagicLamp>()->color, MagicLampColor::Green);
}

TEST_F(LevelEditor, BowTiesAreJoinedByALineOfNeighboursAndALineThatTouchesAGroupJoinsIt) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    // With nine columns these are 19, 20, 21, 30 and 37. The first three lie side by side, d is
    // directly below c, and apart is two rows below a, touching none of the others.
    const int a = 2 * cols + 1, b = a + 1, c = a + 2, d = c + cols, apart = a + 2 * cols;
    const auto tap = [&](int cell) {
        driver.Tap(mgr->mapGridItemDic.at(cell)->node);
        driver.Wait(0.2f);
    };
    driver.Tap("firstArea_BarrierToggle");
    mgr->editSecondType_barrier = EditSecondBarrierType::BowTie;
    mgr->editThirdType_bowTie = EditThirdBowTieType::BowTie2;
    for (const int cell : {a, b, c, d, apart}) {
        level.SetElementConfigByElementIndex(cell, {.elementIndex = cell});
        tap(cell);
    }
    ASSERT_EQ(level.GetElementConfig(a)->barrierType, BarrierElementType::BowTie2);

    mgr->editThirdType_bowTie = EditThirdBowTieType::AddLine;
    // The line grows by neighbours of its last cell. After a and b, the second b is a repeat and
    // apart doesn't touch b, so both are passed over without ending the line, and c can still
    // follow b.
    for (const int cell : {a, b, b, apart, c}) tap(cell);
    EXPECT_EQ(mgr->bowTieTmpIndexList, (std::vector<int>{a, b, c})) << "a repeat and a far cell are passed over";
    mgr->AddBowTieLineDone();
    mgr->AddBowTieLineDone();
    ASSERT_EQ(level.bowTieGraphList.size(), 1u) << "a second commit of nothing adds nothing";
    // This line starts at c, which is already in the committed group. Committing it must extend
    // that group with d instead of opening a second one.
    for (const int cell : {c, d}) tap(cell);
    mgr->AddBowTieLineDone();
    driver.Wait(0.3f);
    ASSERT_EQ(level.bowTieGraphList.size(), 1u) << "the line through c joined the group";
    std::vector<int> cells;
    for (const UndirectedGraphNode<int>& node : level.bowTieGraphList[0]->Nodes) cells.push_back(node.Data);
    // The graph's node order is no part of the rule being tested, so the cells are sorted before
    // they are compared.
    std::ranges::sort(cells);
    EXPECT_EQ(cells, (std::vector<int>{a, b, c, d}));
    // A ribbon is drawn for each link, not for each bow: a-b, b-c and c-d make three.
    EXPECT_EQ(mgr->bowTieLineObjList.size(), 3u) << "a chain of four bows, three ribbons";
    for (const Ref<Node>& ribbon : mgr->bowTieLineObjList) {
        const std::vector<Ref<SpriteRenderer>> sprites = ribbon->GetComponentsInChildren<SpriteRenderer>(true);
        ASSERT_FALSE(sprites.empty());
        for (const Ref<SpriteRenderer>& sprite : sprites)
            EXPECT_EQ(sprite->SortingOrder(), int(OrderInLayer::BowTieLie)) << "ribbons lie beneath the pieces";
    }
    EXPECT_TRUE(mgr->bowTieTmpPointObjList.empty());

    mgr->editThirdType_bowTie = EditThirdBowTieType::Delete;
    // The tap is on b, in the middle of the chain. The group goes as a whole, not split into a and
    // c-d, and its four cells are refilled with random jewels.
    tap(b);
    driver.Wait(0.3f);
    EXPECT_TRUE(level.bowTieGraphList.empty());
    for (const int cell : {a, b, c, d})
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random);
    EXPECT_TRUE(mgr->bowTieLineObjList.empty());
    EXPECT_EQ(level.GetElementConfig(apart)->barrierType, BarrierElementType::BowTie2) << "a bow of no group stays";
}

TEST_F(LevelEditor, AKeyCabinetGroupIsDraggedOutAsTapsLayItAndADeletingDragDissolvesIt) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int first = 2 * cols + 1, last = first + 2;
    for (int cell = first; cell <= last; ++cell) level.SetElementConfigByElementIndex(cell, {.elementIndex = cell});
    driver.Tap("firstArea_BarrierToggle");
    mgr->editSecondType_barrier = EditSecondBarrierType::KeyCabinet;
    mgr->editThirdType_keyCabinet = EditThirdKeyCabinetType::KeyCabinet;
    DragCells(first, last, 0.3f);
    // The second drag goes over two cells that are already pending. They must not be entered
    // again, or the confirmed group would list a cabinet twice.
    DragCells(first, first + 1, 0.3f);
    EXPECT_EQ(mgr->keyCabinetTmpIndexList, (std::vector<int>{first, first + 1, last})) << "each cell once";
    mgr->AddKeyCabinetDone();
    ASSERT_EQ(level.keyCabinetList, CellGroups({{first, first + 1, last}}));

    mgr->editThirdType_keyCabinet = EditThirdKeyCabinetType::Delete;
    // The drag starts on the group's last cabinet and ends on the cell below, which has none.
    // Touching one member is enough to dissolve all three.
    DragCells(last, last + cols, 0.3f);
    EXPECT_TRUE(level.keyCabinetList.empty());
    EXPECT_EQ(level.GetElementConfig(first)->flexType, FlexElementType::Jewel_Random) << "the whole group went";
    EXPECT_EQ(level.GetElementConfig(last)->barrierType, BarrierElementType::None);
}

TEST_F(LevelEditor, JigsawSlotsArePaintedConfirmedAsAGroupThatShowsItsOutlineAndDeletedWithTheirGroup) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Sky;
    mgr->editSecondType_sky = EditSecondSkyType::Jigsaw;
    mgr->editThirdType_Jigsaw = EditThirdJigsawType::Jigsaw;
    // The two cells are opposite corners, 20 and 30, and the drag fills the rectangle between
    // them: 20, 21, 29 and 30. The slots are painted into the level at once, before they are
    // confirmed as a group.
    DragCells(2 * 9 + 2, 3 * 9 + 3); // a square of four
    EXPECT_EQ(mgr->jigsawTmpIndexList.size(), 4u);
    EXPECT_EQ(level.GetElementConfig(3 * 9 + 3)->skyType, SkyType::Jigsaw);
    mgr->AddJigsawDone();
    driver.Wait(0.3f);
    ASSERT_EQ(level.jigsawGroupList.size(), 1u);
    const Ref<Jigsaw> slot = Cell(2 * 9 + 2)->skyTrans->GetComponentInChildren<Jigsaw>();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->groupIdx, 0) << "the slot knows its group, and shows its outline";

    // Cell 21 already has a slot of the confirmed group. The click is refused with a message, and
    // nothing may be left in the pending list for a later confirm to pick up.
    Cell(2 * 9 + 3)->OnClick();
    EXPECT_TRUE(driver.Shows("位置已经有拼图！"));
    EXPECT_TRUE(mgr->jigsawTmpIndexList.empty());

    mgr->editThirdType_Jigsaw = EditThirdJigsawType::Delete;
    // Cell 29 is neither the first nor the last cell of the group, yet deleting through it clears
    // the sky layer of all four.
    Cell(3 * 9 + 2)->OnClick();
    EXPECT_TRUE(level.jigsawGroupList.empty());
    for (const int cell : {2 * 9 + 2, 2 * 9 + 3, 3 * 9 + 2, 3 * 9 + 3})
        EXPECT_EQ(level.GetElementConfig(cell)->skyType, SkyType::None) << cell;
}

TEST_F(LevelEditor, AJigsawGroupsConfigTapOpensItsPanelWhichSetsTheGroupNumberAndGoesBackToTheBoard) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Sky;
    mgr->editSecondType_sky = EditSecondSkyType::Jigsaw;
    mgr->editThirdType_Jigsaw = EditThirdJigsawType::Jigsaw;
    DragCells(2 * 9 + 2, 3 * 9 + 3);
    mgr->AddJigsawDone();
    driver.Wait(0.3f);
    ASSERT_EQ(level.jigsawGroupList.size(), 1u);
    // Opening the panel is expected to write to the level, not just to display it: the stored 0
    // becomes 1 before anything is chosen.
    level.jigsawGroupList[0].groupIndex = 0; // below the options: shown as the first and stored as 1

    mgr->editThirdType_Jigsaw = EditThirdJigsawType::Config;
    TapCell(3 * 9 + 3);
    ASSERT_TRUE(Shown(driver, "JigsawPanel")) << "the config tap opens the jigsaw's panel";
    EXPECT_FALSE(Shown(driver, "MainPanel"));
    EXPECT_EQ(level.jigsawGroupList[0].groupIndex, 1);
    Choose(driver, "JigsawPanel/dropdown", "3");
    EXPECT_EQ(level.jigsawGroupList[0].groupIndex, 3);
    driver.Tap("JigsawPanel/backBtn");
    driver.Wait(0.3f);
    EXPECT_FALSE(Shown(driver, "JigsawPanel"));
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    EXPECT_EQ(level.jigsawGroupList[0].groupIndex, 3) << "kept on the level's own group";

    TapCell(2 * 9 + 2); // opened again, it shows the group's number
    ASSERT_TRUE(Shown(driver, "JigsawPanel"));
    // The dropdown counts its entries from 0 while group numbers start at 1, so group number 3 is
    // entry 2. The panel was reopened through another cell of the group, which must lead to the
    // same record.
    EXPECT_EQ(driver.Find("JigsawPanel/dropdown")->GetComponent<Dropdown>()->Value(), 2);
}
