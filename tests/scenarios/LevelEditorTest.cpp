// The level editor as a designer meets it: with the developer's switch on, the start button opens the level in the
// editor; the modes, palettes and rows choose what a tap or a drag on a cell does. Here: opening it, painting cells,
// the level file, playing what was drawn, the big board's screens and the screen shapes.
#include "LevelEditor.h"
#include "engine/os/Os.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/ObserverMgr.h"
#include "game/debug/ConsoleStripRoom.h"
#include "game/editor/EditorModePanels.h"
#include "game/editor/EditorPalettes.h"
#include "game/editor/EditorTargetArea.h"
#include "game/editor/EditorU.h"
#include "game/editor/ThirdAreaSettingPanels.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelGoalU.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/MovingFrameView.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/PlayerData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

namespace {

// The big board's settings, opened from its mode's third switch.
Ref<ThirdAreaBigChessboardSet> OpenScreenCounts(Driver& driver) {
    // The mode's tab goes first because the Set switch stands on that mode's panel, and one mode's
    // panel is shown at a time. The wait gives the form time to open before it is looked for.
    driver.Tap("firstArea_BigChessboardConfigToggle");
    driver.Tap("BigChessboardPanel/Set");
    driver.Wait(0.2f);
    const Ref<Node> panel = Shown(driver, "BigChessboardSet");
    // Null when the form did not open, so a caller asserts on the result before it types anything.
    return panel ? panel->GetComponent<ThirdAreaBigChessboardSet>() : nullptr;
}

// The fields are named crosswise to what they set: the count across goes into rowInputField and
// gives columns, the count down goes into colInputField and gives rows. "1" and "2" make a board
// of 1 x 9 columns and 2 x 11 rows. The counts are passed as text so that a test can also type
// what is no number.
void TypeScreenCounts(Driver& driver, std::string_view across, std::string_view down) {
    TypeInto(driver, "BigChessboardSet/rowInputField", across);
    TypeInto(driver, "BigChessboardSet/colInputField", down);
    driver.Tap("BigChessboardSet/okBtn");
    driver.Wait(0.2f);
}

} // namespace

TEST_F(LevelEditor, TheStartButtonOpensTheLevelOnTheTerrainWithOnlyItsPanelShown) {
    Enter();
    ASSERT_TRUE(mgr && mgr->levelConfig);
    EXPECT_EQ(mgr->levelConfig->levelId, PlayerData::MaxUnlockLevelId());
    // One grid item for each cell, holes included, so that later code can look up any index of the
    // board with at().
    EXPECT_EQ(int(mgr->mapGridItemDic.size()), mgr->editMapRow * mgr->editMapCol);
    EXPECT_EQ(mgr->editMapRow, mgr->levelConfig->mapRow);
    // The manager is made in the element mode, and the main panel's start switches the terrain on.
    EXPECT_EQ(mgr->editFirstType, EditFirstType::Terrain);
    EXPECT_EQ(mgr->editSecondType_terrain, EditSecondTerrainType::Normal);
    EXPECT_EQ(mgr->entranceShowGroupId, -1);
    // The panels are counted rather than checked one by one: a count of one, with the terrain's
    // panel known to be shown, leaves none of the other twelve open.
    int shown = 0;
    for (const char* panel : {"TerrainPanel", "ObstructPanel", "PortalPanel", "ConveyorPanel", "BigChessboardPanel",
                              "ElementPalette", "BarrierPalette", "LargePalette", "GroundPalette", "SurroundPalette",
                              "CoverPalette", "SkyPalette", "AppendPalette"})
        shown += Shown(driver, panel) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Shown(driver, "TerrainPanel"));
}

TEST_F(LevelEditor, APaletteARowAndATapPaintACellAndADragPaintsARectangle) {
    Enter();
    // A reference into the manager's current level. It holds for this test because nothing here
    // replaces the level, as new screen counts would.
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;

    driver.Tap("firstArea_ElementToggle");
    // The entry is found by the item it carries, not by its place in the palette. The jewel's one
    // entry carries red, whatever colour is picked from the row afterwards.
    const Ref<Node> red =
        PaletteEntry<Element_Ele>([](const Element_Ele& item) { return item.flexType == FlexElementType::Jewel_Red; });
    ASSERT_TRUE(red);
    driver.Tap(red);
    ASSERT_TRUE(Shown(driver, "ThirdAreaElementJewel")) << "the jewel's row of colours";
    EXPECT_EQ(mgr->editThirdType_jewel, EditThirdJewelType::Jewel_Random) << "the row starts on a random colour";
    // The row's children are taken by the enum's number, so their order on the panel has to follow
    // EditThirdJewelType.
    driver.Tap(Shown(driver, "ThirdAreaElementJewel")->Child(int(EditThirdJewelType::Jewel_Blue)));
    EXPECT_EQ(mgr->editSecondType_element, EditSecondElementType::Jewel);
    EXPECT_EQ(mgr->editThirdType_jewel, EditThirdJewelType::Jewel_Blue);

    // A tile of the second row: the level's top row is its entrances.
    const int target = cols + 1;
    // A bare tile is no fit target for painting, so the test stops here if the sample level has
    // one at this cell.
    ASSERT_FALSE(level.GetTileConfig(target)->IsBareTile());
    // The cover that the level may have here is cleared first, so that the outcome does not hang
    // on what the sample level put on this cell.
    level.GetElementConfig(target)->coverType = CoverType::None;
    driver.Tap(mgr->mapGridItemDic.at(target)->node);
    driver.Wait(0.5f);
    EXPECT_EQ(level.GetElementConfig(target)->flexType, FlexElementType::Jewel_Blue);
    // Exactly one child: a picture left over from what the cell held before would make two.
    EXPECT_EQ(mgr->mapGridItemDic.at(target)->elementTrans->ChildCount(), 1) << "the blue jewel is drawn";

    driver.Tap("firstArea_GroundToggle");
    const Ref<Node> glass =
        PaletteEntry<Element_Ground>([](const Element_Ground& item) { return item.groundType == GroundType::Glass1; });
    ASSERT_TRUE(glass);
    driver.Tap(glass);
    EXPECT_EQ(mgr->editSecondType_ground, EditSecondGroundType::Glass);
    // The drag gets two opposite corners, and the cells come from the rows and columns they span,
    // not from the run of indexes between them. On a board nine wide the corners are 18 and 29:
    // the rectangle is 18 to 20 and 27 to 29, six cells, where the run would be twelve.
    const int from = 2 * cols, to = 3 * cols + 2; // rows 2 and 3, columns 0 to 2
    driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(from)->node),
                driver.ScreenPointOf(mgr->mapGridItemDic.at(to)->node));
    driver.Wait(0.5f);
    for (int row = 2; row <= 3; ++row)
        for (int col = 0; col <= 2; ++col) {
            const int index = col + row * cols;
            // A bare tile inside the rectangle is passed over and keeps no ground, so the expected
            // value is chosen cell by cell.
            const GroundType expected =
                level.GetTileConfig(index)->IsBareTile() ? GroundType::None : GroundType::Glass1;
            EXPECT_EQ(level.GetElementConfig(index)->groundType, expected) << index;
        }
    // Column 3 of row 2 has an index between the two corners, so this also catches a drag that
    // paints a run of indexes instead of a rectangle.
    EXPECT_NE(level.GetElementConfig(3 + 2 * cols)->groundType, GroundType::Glass1) << "outside the rectangle";
}

// Taking a cell's tile away, by a tap or a drag, takes its sky layer's picture with the layer.
TEST_F(LevelEditor, ACellMadeAHoleShowsNothingOfWhatItHeld) {
    EnterOnNewBoard();
    // Three neighbours in one row: the first loses its tile by a tap, the other two by a drag, so
    // both ways are tried on the same content.
    const int first = 20, last = 22;
    // The modes are set on the manager itself instead of through the tabs and palettes; the
    // painting below reads them from there all the same.
    mgr->editFirstType = EditFirstType::Sky;
    mgr->editSecondType_sky = EditSecondSkyType::CottonCandy;
    mgr->editThirdType_CottonCandy = EditThirdCottonCandyType::CottonCandy;
    DragCells(first, last);
    // The pictures have to be there before the tiles go, or finding none at the end would prove
    // nothing.
    for (int cell = first; cell <= last; ++cell) ASSERT_EQ(Cell(cell)->skyTrans->ChildCount(), 1) << cell;

    mgr->editFirstType = EditFirstType::Terrain;
    mgr->editSecondType_terrain = EditSecondTerrainType::None;
    TapCell(first);
    DragCells(first + 1, last);
    // The data and the picture are checked apart: the sky layer can be gone from the level while
    // its node still hangs under the cell.
    for (int cell = first; cell <= last; ++cell) {
        EXPECT_EQ(Level().GetTileConfig(cell)->tileType, TileType::None) << cell;
        EXPECT_EQ(Level().GetElementConfig(cell)->skyType, SkyType::None) << cell;
        EXPECT_EQ(Cell(cell)->skyTrans->ChildCount(), 0) << "the cotton candy still shows on " << cell;
    }
}

TEST_F(LevelEditor, TheGlassAndMarbleRowsCoverEveryTileOfTheBoardAtOnce) {
    Enter();
    LevelConfig& level = Level();
    driver.Tap("firstArea_GroundToggle");
    // Each case names the palette entry, its row, the button to press and the ground that the
    // button lays. The glass entry carries Glass1 while its button lays Glass2, so the button
    // decides and not the entry. The marble case runs on the board that the glass has just
    // covered, and so also shows that one ground replaces another.
    for (const auto& [type, row, button, ground] :
         {std::tuple{GroundType::Glass1, "ThirdAreaGroundGlass", "AllGlass2", GroundType::Glass2},
          {GroundType::Marble1, "ThirdAreaGroundMarble", "AllMarble1", GroundType::Marble1}}) {
        const Ref<Node> entry =
            PaletteEntry<Element_Ground>([type](const Element_Ground& item) { return item.groundType == type; });
        ASSERT_TRUE(entry);
        driver.Tap(entry);
        driver.Tap(Format("{0}/{1}", row, button));
        int holes = 0;
        for (int cell = 0; cell < level.mapRow * level.mapCol; ++cell) {
            const bool hole = level.GetTileConfig(cell)->tileType == TileType::None;
            // The bool adds one for each hole. The count is there for the check after the loop.
            holes += hole;
            EXPECT_EQ(level.GetElementConfig(cell)->groundType, hole ? GroundType::None : ground) << cell;
        }
        // Without a hole on the board, the half of the check above that expects no ground would
        // pass untested.
        EXPECT_GT(holes, 0) << "the level has holes that keep no ground";
    }
}

TEST_F(LevelEditor, AFileThatHoldsNoLevelIsNamedAndANewDefaultLevelIsShownInItsPlace) {
    // The function given to Enter puts the broken file in place; it has to be there by the time
    // the editor loads the player's highest unlocked level.
    Enter([] {
        const std::string folder = Os::DataFolder() + "/Configs/Level";
        Files::Write(folder + "/" + std::to_string(PlayerData::MaxUnlockLevelId()) + ".txt", "not a level");
    });
    ASSERT_TRUE(mgr && mgr->levelConfig);
    EXPECT_TRUE(driver.Shows("关卡文件无法读取，已打开新关卡"));
    // This flag goes with the question that Play asks further down: while the unreadable file is
    // kept, one press does not replace it.
    EXPECT_TRUE(mgr->unreadableFileKept) << "the file is not to be written over unasked";
    const LevelConfig& level = *mgr->levelConfig;
    EXPECT_EQ(level.levelId, PlayerData::MaxUnlockLevelId());
    // The default board is one screen, 11 rows by 9 columns, and cell 4 below is the middle of its
    // top row, 0 to 8.
    EXPECT_EQ(level.mapRow, 11);
    EXPECT_EQ(level.mapCol, 9);
    EXPECT_EQ(level.tileConfigArr.at(4).tileType, TileType::Enter);
    EXPECT_EQ(level.levelTargetConfig.levelTargetList.at(0).collectCount, 99);

    // Play asks first; only a second press writes the new level over the file.
    const std::string file =
        Os::DataFolder() + "/Configs/Level/" + std::to_string(PlayerData::MaxUnlockLevelId()) + ".txt";
    driver.Wait(2.5f); // the notice above has flown
    driver.Tap("playBtn");
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Shows("关卡文件无法读取，再按一次试玩将覆盖它"));
    // Read gives an optional, so a file that had been deleted would fail here as well as one that
    // had been changed.
    EXPECT_EQ(Files::Read(file), std::optional<std::string>("not a level"));
    driver.Tap("playBtn");
    // The file is read again only once the level's scene is up, when the save that comes before
    // play has been done.
    driver.WaitForScene("LevelScene");
    EXPECT_NE(Files::Read(file), std::optional<std::string>("not a level"));
}

TEST_F(LevelEditor, ADuckRoadIsDraggedAlongARowAndAnAskewDragIsRefusedWithANotice) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    ASSERT_TRUE(PickFromPalette(driver, BarrierElementType::Duck));
    ASSERT_TRUE(Shown(driver, "ThirdAreaBarrierDuck"));
    EXPECT_EQ(mgr->editThirdType_Duck, EditThirdDuckType::Add);

    // From row 2, column 1 to row 3, column 2: neither the row nor the column stays the same, so
    // there is no straight line to lay the road on.
    DragCells(2 * cols + 1, 3 * cols + 2, 0.3f);
    // A refused drag leaves no half-made group behind. This also lets the next check expect a list
    // of exactly one group.
    EXPECT_TRUE(level.duckGroupList.empty());
    EXPECT_TRUE(driver.Shows("鸭子只能放在一条直线上！"));
    DragCells(2 * cols, 2 * cols + 3, 0.3f);
    // A group keeps just the two ends of the road, not each cell of it. The cells between are
    // marked on the board itself, which the next line checks on the one beside the start.
    ASSERT_EQ(level.duckGroupList, CellGroups({{2 * cols, 2 * cols + 3}}));
    EXPECT_EQ(level.GetElementConfig(2 * cols + 1)->barrierType, BarrierElementType::DuckRoad);
}

TEST_F(LevelEditor, PlaySavesTheDrawnLevelPlaysItAndTheSettingsButtonBringsTheEditsBack) {
    Enter();
    // The id is copied now because the editor's scene, and the manager with it, is left before the
    // files are read.
    const int levelId = mgr->levelConfig->levelId;
    const int cell = mgr->levelConfig->mapCol + 2; // second row, third column
    mgr->levelConfig->GetElementConfig(cell)->coverType = CoverType::None;
    ASSERT_TRUE(PickFromPalette(driver, BarrierElementType::WoodBox1));
    driver.Tap(mgr->mapGridItemDic.at(cell)->node);
    // The edit must be in the level before Play, or the checks on the saved file would fail for
    // the wrong reason.
    ASSERT_EQ(mgr->levelConfig->GetElementConfig(cell)->barrierType, BarrierElementType::WoodBox1);

    driver.Tap("playBtn");
    driver.WaitForScene("LevelScene");
    const FileBytes saved = Files::ReadBytes(Os::DataFolder() + "/Configs/Level/" + std::to_string(levelId) + ".txt");
    ASSERT_TRUE(saved) << "the level file is written before play";
    // The bytes are decoded again rather than compared with the editor's level, so the check
    // covers both writing the file and reading it back.
    const std::shared_ptr<LevelConfig> written = LevelConfig::LoadLevelConfig(*saved, levelId);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->GetElementConfig(cell)->barrierType, BarrierElementType::WoodBox1);
    const std::optional<std::string> text =
        Files::Read(Os::DataFolder() + "/Configs/Level/" + std::to_string(levelId) + ".level");
    ASSERT_TRUE(text) << "and so is its text form, to be committed with the campaign";
    // The text is parsed and saved as bytes, and those are compared with the bytes of the other
    // file's level. Whatever the byte format holds must therefore be the same in both forms,
    // without naming each field here.
    EXPECT_EQ(LevelText::Parse(*text, levelId)->SaveToBytes(), written->SaveToBytes()) << *text;
    driver.Wait(2);
    EXPECT_EQ(ILevelLogic::Instance()->levelConfig->GetElementConfig(cell)->barrierType, BarrierElementType::WoodBox1)
        << "the level played is the one drawn";

    driver.Tap("Gear");
    driver.WaitForScene("LevelEditorScene");
    driver.Wait(1);
    // The editor's scene has been loaded anew, so its manager is fetched again; the one held since
    // Enter belongs to the scene that was left.
    mgr = LEMgr::Instance();
    ASSERT_TRUE(mgr && mgr->levelConfig);
    EXPECT_EQ(mgr->levelConfig->GetElementConfig(cell)->barrierType, BarrierElementType::WoodBox1);
    EXPECT_EQ(mgr->mapGridItemDic.at(cell)->elementTrans->ChildCount(), 1) << "and is drawn again";
}

// A level file that cannot be written keeps the designer in the editor with the edits, and play works once it can.
TEST_F(LevelEditor, AFailedSaveKeepsTheEditorAndItsEditsAndPlayWorksOnceTheFolderCanBeWritten) {
    Enter();
    const int levelId = mgr->levelConfig->levelId;
    const std::string folder = Os::DataFolder() + "/Configs/Level";
    // The level folder is taken away and a plain file of the same name put in its place, so that
    // writing anything beneath that path fails. The parent folder is made in between because the
    // plain file needs it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(Os::DataFolder() + "/Configs");
    Files::Write(folder, "a file where the level folder belongs");
    mgr->levelConfig->GetElementConfig(2)->coverType = CoverType::None;
    ASSERT_TRUE(PickFromPalette(driver, BarrierElementType::WoodBox1));
    driver.Tap(mgr->mapGridItemDic.at(2)->node);

    driver.Tap("playBtn");
    driver.Wait(1);
    // The save comes before the change of scene, so a failure stops at the editor with nothing
    // lost.
    EXPECT_EQ(Scenes::Active()->Name(), "LevelEditorScene");
    EXPECT_TRUE(driver.Shows("关卡文件保存失败！"));
    EXPECT_FALSE(mgr->isPlay);
    // Either no mask was made or it is switched off; one left on would swallow the second press of
    // Play below.
    EXPECT_FALSE(mgr->mask && mgr->mask->ActiveInHierarchy()) << "the editor takes taps again";
    EXPECT_EQ(mgr->levelConfig->GetElementConfig(2)->barrierType, BarrierElementType::WoodBox1);

    // Only the obstacle is removed. The folder is not made again here, so the save that follows
    // has to create it itself.
    std::filesystem::remove(folder);
    driver.Tap("playBtn");
    driver.WaitForScene("LevelScene");
    const FileBytes saved = Files::ReadBytes(folder + "/" + std::to_string(levelId) + ".txt");
    ASSERT_TRUE(saved);
    EXPECT_EQ(LevelConfig::LoadLevelConfig(*saved, levelId)->GetElementConfig(2)->barrierType,
              BarrierElementType::WoodBox1);
}

TEST_F(LevelEditor, ABoardOfTwoScreensIsNotPlayedUntilBothScreensAreSet) {
    Enter();
    const Ref<ThirdAreaBigChessboardSet> counts = OpenScreenCounts(driver);
    ASSERT_TRUE(counts);
    // The counts start from the level's own size: the sample level is smaller than one screen.
    EXPECT_EQ(counts->rowInputField->Text(), std::to_string(mgr->editMapCol / QVConst::kChesskScreenCol));
    EXPECT_EQ(counts->colInputField->Text(), std::to_string(mgr->editMapRow / QVConst::kChesskScreenRow));
    TypeScreenCounts(driver, "1", "2");
    EXPECT_TRUE(driver.Shows("大棋盘行列设置成功！棋盘配置已自动修复！"));
    // The cell numbers further down are worked out for 22 rows of 9, so the test stops here if the
    // board has another size.
    ASSERT_EQ(mgr->levelConfig->mapRow, 22);
    ASSERT_EQ(mgr->levelConfig->mapCol, 9);
    ASSERT_EQ(int(mgr->mapGridItemDic.size()), 22 * 9);
    EXPECT_TRUE(driver.Shows("22")) << "the status bar names the new size";
    // The size alone is not enough to play: no screen has been placed yet, and Play answers with a
    // notice instead of starting.
    driver.Tap("playBtn");
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows("大棋盘至少要配置两个棋屏！"));
    EXPECT_FALSE(mgr->isPlay);

    EXPECT_TRUE(mgr->mapGridScrollRect->Vertical()) << "the big board can be moved in its own mode";
    // The mode's first switch leaves the settings form and turns taps on cells into placing
    // screens.
    driver.Tap(
        driver.Find("BigChessboardPanel")->GetComponent<SecondAreaBigChessboardPanel>()->editToggleList.at(0)->node);
    EXPECT_FALSE(Shown(driver, "BigChessboardSet"));
    driver.Tap(mgr->mapGridItemDic.at(0)->node);
    // A screen is named by its top left cell: row 11, column 0 is 99, right below the first
    // screen's rows 0 to 10. The click is called directly, so it does not matter whether that row
    // is scrolled into view.
    mgr->mapGridItemDic.at(11 * 9)->OnClick();
    // From row 12 a screen of 11 rows would end at row 22, and the board's last row is 21.
    mgr->mapGridItemDic.at(12 * 9)->OnClick(); // would reach past the board
    // The refused screen adds no entry, so the list holds the two that fit, in the order they were
    // placed.
    EXPECT_EQ(mgr->levelConfig->mapScreenElementIndexList, std::vector<int>({0, 99}));
    EXPECT_TRUE(driver.Shows("棋屏超出棋盘边缘！"));
    driver.Tap("playBtn");
    driver.WaitForScene("LevelScene");
}

// Screen counts are typed freely; only a board that the level file can hold replaces the level.
TEST_F(LevelEditor, TheScreenCountsRefuseTooFewAndMoreThanTheLevelFileHolds) {
    Enter();
    // Holding the old level keeps it alive, so the pointer comparisons below tell reliably whether
    // the level was replaced; its address cannot be used again meanwhile.
    const std::shared_ptr<LevelConfig> before = mgr->levelConfig;
    const Ref<ThirdAreaBigChessboardSet> counts = OpenScreenCounts(driver);
    ASSERT_TRUE(counts);
    struct Case {
        const char *across, *down, *notice;
    };
    // Text that is no number, or too long to be one, counts as too few. 238609295 is the smallest
    // count whose columns overflow a 32-bit int: times 9 it is 2,147,483,655, eight past the
    // largest. In the last case the sides are 253 rows and 252 columns, both less than the 264
    // refused above, yet their product is too much.
    for (const Case& c : {Case{"0", "2", "棋屏数量太少！"}, Case{"2", "ab", "棋屏数量太少！"},
                          Case{"99999999999", "1", "棋屏数量太少！"},               // no number at all
                          Case{"1", "24", "棋屏数量太多，关卡文件放不下！"},        // 264 rows
                          Case{"238609295", "1", "棋屏数量太多，关卡文件放不下！"}, // columns past any int
                          Case{"28", "23", "棋屏数量太多，关卡文件放不下！"}}) {    // 63,756 cells
        TypeScreenCounts(driver, c.across, c.down);
        EXPECT_TRUE(driver.Shows(c.notice)) << c.across << " x " << c.down;
        EXPECT_EQ(mgr->levelConfig, before) << c.across << " x " << c.down;
        // Several cases in a row expect the same words, so each notice has to be gone before the
        // next case, or an old one would pass for the new.
        driver.Wait(3);
    }
    // An accepted pair after all the refusals: 3 x 11 rows and 2 x 9 columns, 594 cells, in a new
    // level object that can also be written out.
    TypeScreenCounts(driver, "2", "3");
    EXPECT_NE(mgr->levelConfig, before);
    EXPECT_EQ(mgr->levelConfig->mapRow, 33);
    EXPECT_EQ(mgr->levelConfig->mapCol, 18);
    EXPECT_EQ(int(mgr->mapGridItemDic.size()), 33 * 18);
    EXPECT_FALSE(mgr->levelConfig->SaveToBytes().empty());
}

// A moving tile open in its form belongs to the level it was opened on: once new screen counts replace the level,
// its form and its markers are let go, and adding a step asks for a tile of the new level.
TEST_F(LevelEditor, ANewBoardLetsGoOfTheMovingTileThatWasOpenOnTheOldOne) {
    EnterOnNewBoard();
    const int start = 3 * Level().mapCol + 2;
    driver.Tap("firstArea_MoveTileToggle");
    // The same cell is tapped twice with different meanings: the first tap puts a moving tile
    // there, the second, with Config on, opens that tile in the form.
    TapCell(start);
    driver.Tap("MoveTilePanel/Config");
    TapCell(start);
    // The open tile is the entry in the level's own list, not a copy. Such a pointer is good only
    // as long as that level is, which is why replacing the level has to clear it.
    ASSERT_EQ(mgr->moveGridConfig, &Level().moveGrids.at(0));

    ASSERT_TRUE(OpenScreenCounts(driver));
    TypeScreenCounts(driver, "1", "2");
    ASSERT_EQ(Level().mapRow, 22);
    // Checked before the mode is opened again, so the tile is let go by the change of level and
    // not by the later tap on the tab.
    EXPECT_EQ(mgr->moveGridConfig, nullptr);
    EXPECT_TRUE(Level().moveGrids.empty());
    driver.Wait(3);

    driver.Tap("firstArea_MoveTileToggle");
    EXPECT_FALSE(Shown(driver, "MoveTilePanel/Form"));
    driver.Tap("MoveTilePanel/AddStep");
    // With AddStep on, a tap means a step for the open tile. As none is open, the tap must bring
    // the notice and must not start a tile of its own.
    TapCell(start + 1);
    EXPECT_TRUE(driver.Shows("请先选择一个移动格！"));
    EXPECT_TRUE(Level().moveGrids.empty());
    // The switches of the form write nothing while no tile is open.
    driver.Tap("MoveTilePanel/TimeMove");
    driver.Tap("MoveTilePanel/Add");
    TapCell(start);
    ASSERT_EQ(Level().moveGrids.size(), 1u);
    // The new tile starts with its own default: the press of TimeMove while nothing was open has
    // not been kept for it.
    EXPECT_FALSE(Level().moveGrids[0].timeMove);
}

// On every screen shape the console's strip of a development build stands aside, below the board, and the designer
// reaches each cell of the bottom row with a tap at its middle.
class LevelEditorShape : public LevelEditor, public testing::WithParamInterface<Vec2Int> {
protected:
    // The size goes to the base fixture as it is built, since the screen's shape must be known
    // before the body opens the editor.
    LevelEditorShape() : LevelEditor(GetParam()) {}
};

TEST_P(LevelEditorShape, TheConsoleStripStandsClearOfTheBoardAndTheBottomRowTakesTaps) {
    EnterOnNewBoard();
    const Ref<Node> strip = ConsoleStripRoom::Strip();
    ASSERT_TRUE(strip) << "the console is open in a development build";
    const Rect stripRect = driver.ScreenRectOf(strip);
    EXPECT_TRUE(driver.ReachablePoint(strip->FindDescendant("debugShowBtn"))) << "its GM button is still at hand";
    // Screen points count up from the bottom, so this keeps the strip's lower edge on the screen
    // when it makes room for the board.
    EXPECT_GE(stripRect.y, 0.f);

    mgr->editFirstType = EditFirstType::Element;
    mgr->editSecondType_element = EditSecondElementType::Jewel;
    mgr->editThirdType_jewel = EditThirdJewelType::Jewel_Blue;
    // Despite its name, last is the first cell of the last row: on 11 rows of 9 it is 90, and the
    // loop runs from 90 to 98.
    const int cols = Level().mapCol, last = (Level().mapRow - 1) * cols;
    for (int index = last; index < last + cols; ++index) {
        const Rect cell = driver.ScreenRectOf(Cell(index)->node);
        // The overlap is checked before bare tiles are skipped, so the strip has to stay off the
        // holes of the row too.
        EXPECT_FALSE(cell.Overlaps(stripRect)) << "the strip covers cell " << index;
        if (Level().GetTileConfig(index)->IsBareTile()) continue;
        Level().GetElementConfig(index)->coverType = CoverType::None;
        // The tap goes to a point on the screen rather than to the cell's node, so anything lying
        // over the cell would take it and the jewel would be missing.
        driver.TapAt(cell.Center());
        driver.Wait(0.2f);
        EXPECT_EQ(Level().GetElementConfig(index)->flexType, FlexElementType::Jewel_Blue) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(, LevelEditorShape,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}),
                         [](const testing::TestParamInfo<Vec2Int>& shape) {
                             // The test framework allows only letters, digits and underscores in
                             // these names, so the size is written like W1080H1920.
                             return Format("W{0}H{1}", shape.param.x, shape.param.y);
                         });

// On a tall screen with a notch the first row of tabs starts below it, and the map still starts below the panel.
TEST(LevelEditorBelowANotch, TheTabsStartBelowTheNotch) {
    // The driver is made here instead of by the fixture because this screen needs a notch besides
    // its size.
    Driver driver({.size = {1080, 2400}, .notch = 80});
    EnterEditor(driver);
    const Rect tab = driver.ScreenRectOf(driver.Find("firstArea_TerrainToggle"));
    const Rect safe = Display::SafeArea();
    // 2400 less the notch of 80. Heights count from the bottom, so Max().y is an upper edge, and
    // the two checks below hold the tab's top to between 2280 and 2320.
    ASSERT_EQ(safe.Max().y, 2320);
    EXPECT_LE(tab.Max().y, safe.Max().y) << "the tab's top edge is clear of the notch";
    EXPECT_GT(tab.Max().y, safe.Max().y - 40) << "and not far below it";
}

// A cell's arrow points the way its pieces move: its end on that side is the point of its head, narrower than its
// end on the other side, the flat end of its shaft.
TEST(LevelEditorArrows, ACellsArrowPointsTheWayItsPiecesMove) {
    // Drawing is switched on because the test compares captured pictures, not just the state of
    // the nodes.
    Driver driver({.draw = true});
    EnterEditor(driver);
    const Ref<LEMgr> mgr = LEMgr::Instance();
    ASSERT_TRUE(mgr && mgr->levelConfig);
    const int index = 4 * mgr->editMapCol + 3;
    ASSERT_FALSE(mgr->levelConfig->GetTileConfig(index)->IsBareTile());
    const Ref<Grid_Item> cell = mgr->mapGridItemDic.at(index);
    mgr->editFirstType = EditFirstType::Terrain;
    mgr->editSecondType_terrain = EditSecondTerrainType::Direction;
    // Each choice is paired with the unit vector of its movement, y pointing up. Down is left for
    // the end because it shows no arrow to measure.
    for (const auto& [choice, along] : {std::pair{EditThirdTerrainDirectionType::Up, Vec2(0, 1)},
                                        {EditThirdTerrainDirectionType::Left, Vec2(-1, 0)},
                                        {EditThirdTerrainDirectionType::Right, Vec2(1, 0)}}) {
        mgr->editThirdType_terrainDirection = choice;
        driver.Tap(cell->node);
        driver.Wait(0.2f);
        ASSERT_TRUE(cell->direct->ActiveInHierarchy()) << int(choice);
        // Two pictures that differ in the arrow alone: the pixels that change between them are the
        // arrow's, whatever the cell draws behind it.
        const Bitmap shown = Renderer::Capture();
        cell->direct->SetActive(false);
        const Bitmap hidden = Renderer::Capture();
        cell->direct->SetActive(true);
        // Screen points count up from the bottom, the pictures' rows down from the top.
        const Rect arrow = driver.ScreenRectOf(cell->direct);
        // The direction turned a quarter clockwise: up (0, 1) gives (1, 0), left (-1, 0) gives (0,
        // 1). One measurement then serves all three directions.
        const Vec2 across(along.y, -along.x);
        std::map<int, std::pair<int, int>> spans; // along the arrow: how far it reaches across, either way
        for (int y = int(arrow.y); y < int(arrow.Max().y); ++y)
            for (int x = int(arrow.x); x < int(arrow.Max().x); ++x) {
                // Turns the screen's height into a picture row: y = 0, the bottom, is row height -
                // 1.
                const int row = shown.height - 1 - y;
                if (std::memcmp(shown.At(x, row), hidden.At(x, row), 3) == 0) continue;
                const Vec2 offset = Vec2(float(x), float(y)) - arrow.Center();
                // Measured from the arrow's middle, the distance along the movement is greatest at
                // the end the pieces move toward, and negative at the other.
                const int at = int(std::lround(glm::dot(offset, along)));
                const int side = int(std::lround(glm::dot(offset, across)));
                // The first pixel found at a distance starts a span of one, and later ones only
                // widen it, so the order in which pixels are visited does not matter.
                auto [span, added] = spans.try_emplace(at, side, side);
                span->second = {std::min(span->second.first, side), std::max(span->second.second, side)};
            }
        // More than ten slices, so that going three in from each end below still leaves two
        // separate places to measure.
        ASSERT_GT(spans.size(), 10u) << "the arrow of " << int(choice) << " is drawn";
        // Both ends belong to the span, hence the one added: from -2 to 4 is 7 pixels. A distance
        // with no arrow pixel has width 0.
        const auto width = [&](int at) {
            const auto span = spans.find(at);
            return span == spans.end() ? 0 : span->second.second - span->second.first + 1;
        };
        constexpr int kIn = 3; // rows in from either end
        // The map is ordered by distance, so its last entry is the foremost slice and its first
        // the rearmost. Both are measured a little way in, where the outline's edge has less say.
        const int point = width(spans.rbegin()->first - kIn), tail = width(spans.begin()->first + kIn);
        // The point must be narrower by more than 4 pixels: a shape of even width fails, and so
        // does an arrow turned the other way.
        EXPECT_LT(point + 4, tail) << "the arrow of " << int(choice) << " points elsewhere";
    }
    // The arrow still shows from the choice of right, so this also checks that choosing down takes
    // an existing arrow away.
    mgr->editThirdType_terrainDirection = EditThirdTerrainDirectionType::Down;
    driver.Tap(cell->node);
    EXPECT_FALSE(cell->direct->ActiveInHierarchy()) << "pieces fall down of themselves";
}
