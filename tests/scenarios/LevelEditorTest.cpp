// The level editor as a designer meets it: with the developer's switch on, the start button opens the level in the
// editor; the modes, palettes and rows choose what a tap or a drag on a cell does.
#include "engine/input/Input.h"
#include "engine/os/Os.h"
#include "engine/scene/Node.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/ObserverMgr.h"
#include "game/debug/ConsoleStripRoom.h"
#include "game/debug/GMMgr.h"
#include "game/editor/EditorConfigItems.h"
#include "game/editor/EditorEntranceGroupU.h"
#include "game/editor/EditorModePanels.h"
#include "game/editor/EditorPalettes.h"
#include "game/editor/EditorTargetArea.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/editor/PresetEntrancePanel.h"
#include "game/editor/ThirdAreaSettingPanels.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelGoalU.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/flex/snow_corner/SnowBack.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/tape_measure/TapeMeasure2.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/MovingFrameView.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/Driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A returning player's level opened from the start button with the developer's switch on.
void EnterEditor(Driver& driver, const std::function<void()>& beforeLaunch = {}) {
    driver.SaveReturningPlayer();
    Prefs::SetInt(GMMgr::kOpenedKey, 1);
    Prefs::SetInt("DebugFunc1", 1);
    if (beforeLaunch) beforeLaunch();
    driver.Launch();
    driver.WaitForHome();
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Tap("GameStartAlert/playButton");
    driver.WaitForScene("LevelEditorScene");
    driver.Wait(1);
}

Ref<Node> Shown(Driver& driver, std::string_view path) {
    const Ref<Node> node = driver.Find(path);
    return node && node->ActiveInHierarchy() ? node : nullptr;
}

// The palette entry on show whose element is that one.
template <class Item, class Pick>
Ref<Node> PaletteEntry(Pick pick) {
    for (const Ref<Item>& item : Scenes::FindAll<Item>())
        if (item->node->ActiveInHierarchy() && pick(*item)) return item->node;
    return nullptr;
}

// Drags a palette's row, a little at a time as a designer would, until the entry can be tapped.
void ScrollTo(Driver& driver, Ref<Node> entry, std::string_view palette) {
    const Rect row = driver.ScreenRectOf(driver.Find(palette));
    const float middle = row.y + row.height * 0.5f;
    for (int tries = 0; tries < 20 && !driver.ReachablePoint(entry); ++tries) {
        const Rect at = driver.ScreenRectOf(entry);
        const float step = (at.x > row.x ? -1.0f : 1.0f) * row.width * 0.25f;
        const float from = row.x + row.width * 0.5f;
        driver.Drag(Vec2(from, middle), Vec2(from + step, middle));
        driver.Wait(0.5f);
    }
}

// Empties the field the designer has just tapped.
void ClearTyped(Driver& driver, int characters = 8) {
    for (int i = 0; i < characters; ++i) InputFeed::PressKey(KeyCode::Backspace);
    driver.Wait(0.2f);
}

void Choose(Driver& driver, std::string_view dropdown, std::string_view option) {
    driver.Tap(dropdown);
    driver.Tap(Format("Dropdown List/List/Rows/{0}", option));
}

} // namespace

// A returning player's level open in the editor, with the developer's switch on.
class LevelEditor : public ::testing::Test {
protected:
    explicit LevelEditor(Vec2Int size = {1080, 1920}) : driver({.size = size}) {}
    Driver driver;
    Ref<LEMgr> mgr;

    void Enter(const std::function<void()>& beforeLaunch = {}) {
        EnterEditor(driver, beforeLaunch);
        mgr = LEMgr::Instance();
        ASSERT_TRUE(mgr);
    }
    // A new level of one screen, whatever the player's level was.
    void EnterOnNewBoard() {
        Enter();
        mgr->editMapRow = QVConst::kChesskScreenRow;
        mgr->editMapCol = QVConst::kChesskScreenCol;
        mgr->resetLevelConfig();
        driver.Wait(0.5f);
    }
    LevelConfig& Level() const { return *mgr->levelConfig; }
    Ref<Grid_Item> Cell(int index) const { return mgr->mapGridItemDic.at(index); }
    void TapCell(int index) {
        driver.Tap(Cell(index)->node);
        driver.Wait(0.2f);
    }
    void DragCells(int from, int to) {
        driver.Drag(driver.ScreenPointOf(Cell(from)->node), driver.ScreenPointOf(Cell(to)->node));
        driver.Wait(0.5f);
    }
};

TEST_F(LevelEditor, TheStartButtonOpensTheLevelOnTheTerrainWithOnlyItsPanelShown) {
    Enter();
    ASSERT_TRUE(mgr && mgr->levelConfig);
    EXPECT_EQ(mgr->levelConfig->levelId, PlayerData::MaxUnlockLevelId());
    EXPECT_EQ(int(mgr->mapGridItemDic.size()), mgr->editMapRow * mgr->editMapCol);
    EXPECT_EQ(mgr->editMapRow, mgr->levelConfig->mapRow);
    // The manager is made in the element mode, and the main panel's start switches the terrain on.
    EXPECT_EQ(mgr->editFirstType, EditFirstType::Terrain);
    EXPECT_EQ(mgr->editSecondType_terrain, EditSecondTerrainType::Normal);
    EXPECT_EQ(mgr->entranceShowGroupId, -1);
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
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;

    driver.Tap("firstArea_ElementToggle");
    const Ref<Node> red =
        PaletteEntry<Element_Ele>([](const Element_Ele& item) { return item.flexType == FlexElementType::Jewel_Red; });
    ASSERT_TRUE(red);
    driver.Tap(red);
    ASSERT_TRUE(Shown(driver, "ThirdAreaElementJewel")) << "the jewel's row of colours";
    EXPECT_EQ(mgr->editThirdType_jewel, EditThirdJewelType::Jewel_Random) << "the row starts on a random colour";
    driver.Tap(Shown(driver, "ThirdAreaElementJewel")->Child(int(EditThirdJewelType::Jewel_Blue)));
    EXPECT_EQ(mgr->editSecondType_element, EditSecondElementType::Jewel);
    EXPECT_EQ(mgr->editThirdType_jewel, EditThirdJewelType::Jewel_Blue);

    // A tile of the second row: the level's top row is its entrances.
    const int target = cols + 1;
    ASSERT_FALSE(level.GetTileConfig(target)->IsBareTile());
    level.GetElementConfig(target)->coverType = CoverType::None;
    driver.Tap(mgr->mapGridItemDic.at(target)->node);
    driver.Wait(0.5f);
    EXPECT_EQ(level.GetElementConfig(target)->flexType, FlexElementType::Jewel_Blue);
    EXPECT_EQ(mgr->mapGridItemDic.at(target)->elementTrans->ChildCount(), 1) << "the blue jewel is drawn";

    driver.Tap("firstArea_GroundToggle");
    const Ref<Node> glass =
        PaletteEntry<Element_Ground>([](const Element_Ground& item) { return item.groundType == GroundType::Glass1; });
    ASSERT_TRUE(glass);
    driver.Tap(glass);
    EXPECT_EQ(mgr->editSecondType_ground, EditSecondGroundType::Glass);
    const int from = 2 * cols, to = 3 * cols + 2; // rows 2 and 3, columns 0 to 2
    driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(from)->node),
                driver.ScreenPointOf(mgr->mapGridItemDic.at(to)->node));
    driver.Wait(0.5f);
    for (int row = 2; row <= 3; ++row)
        for (int col = 0; col <= 2; ++col) {
            const int index = col + row * cols;
            const GroundType expected =
                level.GetTileConfig(index)->IsBareTile() ? GroundType::None : GroundType::Glass1;
            EXPECT_EQ(level.GetElementConfig(index)->groundType, expected) << index;
        }
    EXPECT_NE(level.GetElementConfig(3 + 2 * cols)->groundType, GroundType::Glass1) << "outside the rectangle";
}

TEST_F(LevelEditor, TheGlassAndMarbleRowsCoverEveryTileOfTheBoardAtOnce) {
    Enter();
    LevelConfig& level = Level();
    driver.Tap("firstArea_GroundToggle");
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
            holes += hole;
            EXPECT_EQ(level.GetElementConfig(cell)->groundType, hole ? GroundType::None : ground) << cell;
        }
        EXPECT_GT(holes, 0) << "the level has holes that keep no ground";
    }
}

TEST_F(LevelEditor, AFileThatHoldsNoLevelIsNamedAndANewDefaultLevelIsShownInItsPlace) {
    Enter([] {
        const std::string folder = Os::DataFolder() + "/Configs/Level";
        Files::Write(folder + "/" + std::to_string(PlayerData::MaxUnlockLevelId()) + ".txt", "not a level");
    });
    ASSERT_TRUE(mgr && mgr->levelConfig);
    EXPECT_TRUE(driver.Shows("关卡文件无法读取，已打开新关卡"));
    EXPECT_TRUE(mgr->unreadableFileKept) << "the file is not to be written over unasked";
    const LevelConfig& level = *mgr->levelConfig;
    EXPECT_EQ(level.levelId, PlayerData::MaxUnlockLevelId());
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
    EXPECT_EQ(Files::Read(file), std::optional<std::string>("not a level"));
    driver.Tap("playBtn");
    driver.WaitForScene("LevelScene");
    EXPECT_NE(Files::Read(file), std::optional<std::string>("not a level"));
}

TEST_F(LevelEditor, ADuckRoadIsDraggedAlongARowAndAnAskewDragIsRefusedWithANotice) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const auto drag = [&](int from, int to) {
        driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(from)->node),
                    driver.ScreenPointOf(mgr->mapGridItemDic.at(to)->node));
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_BarrierToggle");
    const Ref<Node> duck = PaletteEntry<Element_Barrier>(
        [](const Element_Barrier& item) { return item.barrierType == BarrierElementType::Duck; });
    ASSERT_TRUE(duck);
    ScrollTo(driver, duck, "BarrierPalette");
    driver.Tap(duck);
    ASSERT_TRUE(Shown(driver, "ThirdAreaBarrierDuck"));
    EXPECT_EQ(mgr->editThirdType_Duck, EditThirdDuckType::Add);

    drag(2 * cols + 1, 3 * cols + 2);
    EXPECT_TRUE(level.duckGroupList.empty());
    EXPECT_TRUE(driver.Shows("鸭子只能放在一条直线上！"));
    drag(2 * cols, 2 * cols + 3);
    ASSERT_EQ(level.duckGroupList, CellGroups({{2 * cols, 2 * cols + 3}}));
    EXPECT_EQ(level.GetElementConfig(2 * cols + 1)->barrierType, BarrierElementType::DuckRoad);
}

TEST_F(LevelEditor, PlaySavesTheDrawnLevelPlaysItAndTheSettingsButtonBringsTheEditsBack) {
    Enter();
    const int levelId = mgr->levelConfig->levelId;
    const int cell = mgr->levelConfig->mapCol + 2; // second row, third column
    mgr->levelConfig->GetElementConfig(cell)->coverType = CoverType::None;
    driver.Tap("firstArea_BarrierToggle");
    const Ref<Node> box = PaletteEntry<Element_Barrier>(
        [](const Element_Barrier& item) { return item.barrierType == BarrierElementType::WoodBox1; });
    ASSERT_TRUE(box);
    ScrollTo(driver, box, "BarrierPalette");
    driver.Tap(box);
    driver.Tap(mgr->mapGridItemDic.at(cell)->node);
    ASSERT_EQ(mgr->levelConfig->GetElementConfig(cell)->barrierType, BarrierElementType::WoodBox1);

    driver.Tap("playBtn");
    driver.WaitForScene("LevelScene");
    const FileBytes saved = Files::ReadBytes(Os::DataFolder() + "/Configs/Level/" + std::to_string(levelId) + ".txt");
    ASSERT_TRUE(saved) << "the level file is written before play";
    const std::shared_ptr<LevelConfig> written = LevelConfig::LoadLevelConfig(*saved, levelId);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->GetElementConfig(cell)->barrierType, BarrierElementType::WoodBox1);
    const std::optional<std::string> text =
        Files::Read(Os::DataFolder() + "/Configs/Level/" + std::to_string(levelId) + ".level");
    ASSERT_TRUE(text) << "and so is its text form, to be committed with the campaign";
    EXPECT_EQ(LevelText::Parse(*text, levelId)->SaveToBytes(), written->SaveToBytes()) << *text;
    driver.Wait(2);
    EXPECT_EQ(ILevelLogic::Instance()->levelConfig->GetElementConfig(cell)->barrierType, BarrierElementType::WoodBox1)
        << "the level played is the one drawn";

    driver.Tap("Gear");
    driver.WaitForScene("LevelEditorScene");
    driver.Wait(1);
    mgr = LEMgr::Instance();
    ASSERT_TRUE(mgr && mgr->levelConfig);
    EXPECT_EQ(mgr->levelConfig->GetElementConfig(cell)->barrierType, BarrierElementType::WoodBox1);
    EXPECT_EQ(mgr->mapGridItemDic.at(cell)->elementTrans->ChildCount(), 1) << "and is drawn again";
}

namespace {

// The big board's settings, opened from its mode's third switch.
Ref<ThirdAreaBigChessboardSet> OpenScreenCounts(Driver& driver) {
    driver.Tap("firstArea_BigChessboardConfigToggle");
    driver.Tap("BigChessboardPanel/Set");
    driver.Wait(0.2f);
    const Ref<Node> panel = Shown(driver, "BigChessboardSet");
    return panel ? panel->GetComponent<ThirdAreaBigChessboardSet>() : nullptr;
}

void TypeInto(Driver& driver, std::string_view field, std::string_view text) {
    driver.Tap(field);
    InputFeed::PressKey(KeyCode::End);
    ClearTyped(driver, 16);
    driver.Type(text);
}

void TypeScreenCounts(Driver& driver, std::string_view across, std::string_view down) {
    TypeInto(driver, "BigChessboardSet/rowInputField", across);
    TypeInto(driver, "BigChessboardSet/colInputField", down);
    driver.Tap("BigChessboardSet/okBtn");
    driver.Wait(0.2f);
}

} // namespace

TEST_F(LevelEditor, ABoardOfTwoScreensIsNotPlayedUntilBothScreensAreSet) {
    Enter();
    const Ref<ThirdAreaBigChessboardSet> counts = OpenScreenCounts(driver);
    ASSERT_TRUE(counts);
    // The counts start from the level's own size: the sample level is smaller than one screen.
    EXPECT_EQ(counts->rowInputField->Text(), std::to_string(mgr->editMapCol / QVConst::kChesskScreenCol));
    EXPECT_EQ(counts->colInputField->Text(), std::to_string(mgr->editMapRow / QVConst::kChesskScreenRow));
    TypeScreenCounts(driver, "1", "2");
    EXPECT_TRUE(driver.Shows("大棋盘行列设置成功！棋盘配置已自动修复！"));
    ASSERT_EQ(mgr->levelConfig->mapRow, 22);
    ASSERT_EQ(mgr->levelConfig->mapCol, 9);
    ASSERT_EQ(int(mgr->mapGridItemDic.size()), 22 * 9);
    EXPECT_TRUE(driver.Shows("22")) << "the status bar names the new size";
    driver.Tap("playBtn");
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.Shows("大棋盘至少要配置两个棋屏！"));
    EXPECT_FALSE(mgr->isPlay);

    EXPECT_TRUE(mgr->mapGridScrollRect->Vertical()) << "the big board can be moved in its own mode";
    driver.Tap(
        driver.Find("BigChessboardPanel")->GetComponent<SecondAreaBigChessboardPanel>()->editToggleList.at(0)->node);
    EXPECT_FALSE(Shown(driver, "BigChessboardSet"));
    driver.Tap(mgr->mapGridItemDic.at(0)->node);
    mgr->mapGridItemDic.at(11 * 9)->OnClick();
    mgr->mapGridItemDic.at(12 * 9)->OnClick(); // would reach past the board
    EXPECT_EQ(mgr->levelConfig->mapScreenElementIndexList, std::vector<int>({0, 99}));
    EXPECT_TRUE(driver.Shows("棋屏超出棋盘边缘！"));
    driver.Tap("playBtn");
    driver.WaitForScene("LevelScene");
}

// Screen counts are typed freely; only a board that the level file can hold replaces the level.
TEST_F(LevelEditor, TheScreenCountsRefuseTooFewAndMoreThanTheLevelFileHolds) {
    Enter();
    const std::shared_ptr<LevelConfig> before = mgr->levelConfig;
    const Ref<ThirdAreaBigChessboardSet> counts = OpenScreenCounts(driver);
    ASSERT_TRUE(counts);
    struct Case {
        const char *across, *down, *notice;
    };
    for (const Case& c : {Case{"0", "2", "棋屏数量太少！"}, Case{"2", "ab", "棋屏数量太少！"},
                          Case{"99999999999", "1", "棋屏数量太少！"},               // no number at all
                          Case{"1", "24", "棋屏数量太多，关卡文件放不下！"},        // 264 rows
                          Case{"238609295", "1", "棋屏数量太多，关卡文件放不下！"}, // columns past any int
                          Case{"28", "23", "棋屏数量太多，关卡文件放不下！"}}) {    // 63,756 cells
        TypeScreenCounts(driver, c.across, c.down);
        EXPECT_TRUE(driver.Shows(c.notice)) << c.across << " x " << c.down;
        EXPECT_EQ(mgr->levelConfig, before) << c.across << " x " << c.down;
        driver.Wait(3);
    }
    TypeScreenCounts(driver, "2", "3");
    EXPECT_NE(mgr->levelConfig, before);
    EXPECT_EQ(mgr->levelConfig->mapRow, 33);
    EXPECT_EQ(mgr->levelConfig->mapCol, 18);
    EXPECT_EQ(int(mgr->mapGridItemDic.size()), 33 * 18);
    EXPECT_FALSE(mgr->levelConfig->SaveToBytes().empty());
}

TEST_F(LevelEditor, KeyCabinetsAreLaidConfirmedAsOneGroupAndTheRepairButtonClearsABrokenGroup) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int first = 2 * cols + 1, second = first + 1, apart = first + 3;
    for (const int cell : {first, second, apart}) level.GetElementConfig(cell)->coverType = CoverType::None;
    driver.Tap("firstArea_BarrierToggle");
    const Ref<Node> cabinet = PaletteEntry<Element_Barrier>(
        [](const Element_Barrier& item) { return item.barrierType == BarrierElementType::KeyCabinet; });
    ASSERT_TRUE(cabinet);
    ScrollTo(driver, cabinet, "BarrierPalette");
    driver.Tap(cabinet);
    const Ref<Node> row = Shown(driver, "ThirdAreaBarrierKeyCabinet");
    ASSERT_TRUE(row);
    const Ref<Node> done = row->Child(row->ChildCount() - 1);

    driver.Tap(mgr->mapGridItemDic.at(first)->node);
    driver.Tap(mgr->mapGridItemDic.at(apart)->node);
    driver.Tap(done);
    EXPECT_TRUE(driver.Shows("钥匙柜未相连！"));
    EXPECT_TRUE(level.keyCabinetList.empty());

    driver.Tap(row->Child(int(EditThirdKeyCabinetType::Delete)));
    driver.Tap(mgr->mapGridItemDic.at(apart)->node);
    driver.Tap(row->Child(int(EditThirdKeyCabinetType::KeyCabinet)));
    driver.Tap(mgr->mapGridItemDic.at(second)->node);
    driver.Tap(done);
    ASSERT_EQ(level.keyCabinetList, CellGroups({{first, second}}));
    EXPECT_EQ(level.GetElementConfig(apart)->barrierType, BarrierElementType::None);

    level.GetElementConfig(second)->barrierType = BarrierElementType::WoodBox1; // as if painted over
    driver.Tap("repairBtn");
    EXPECT_TRUE(level.keyCabinetList.empty());
    EXPECT_EQ(level.GetElementConfig(first)->flexType, FlexElementType::Jewel_Random) << "the cabinet left alone goes";
}

TEST_F(LevelEditor, AMagicBoxGoesOnAnyRowOfABigBoardButTheFirst) {
    Enter();
    mgr->editMapRow = 2 * QVConst::kChesskScreenRow;
    mgr->editMapCol = QVConst::kChesskScreenCol;
    mgr->resetLevelConfig();
    driver.Wait(0.5f);
    mgr->editFirstType = EditFirstType::Terrain;
    mgr->editSecondType_terrain = EditSecondTerrainType::MagicBox;
    mgr->editThirdType_magicBox = EditThirdMagicBoxType::Down;
    const int lower = 3 + 12 * 9; // the second screen's second row
    mgr->mapGridItemDic.at(lower)->OnClick();
    driver.Wait(0.5f);
    EXPECT_TRUE(mgr->IsMagicBox(lower));
    EXPECT_EQ(mgr->levelConfig->magicBoxConfigDic.at(lower), DirectionType::Down);
    EXPECT_EQ(mgr->levelConfig->GetTileConfig(lower - 9)->tileType, TileType::None) << "the box stands above";
    EXPECT_TRUE(mgr->magicBoxObjDic.contains(lower)) << "and is drawn";

    mgr->mapGridItemDic.at(5)->OnClick();
    EXPECT_FALSE(mgr->IsMagicBox(5));
    EXPECT_TRUE(driver.Shows("魔法盒不能配置在首行！"));
}

TEST_F(LevelEditor, EntrancesAreGroupedFromTheDropdownAndAGroupRecordThatLosesItsLastCellGoesWithIt) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    // A group of one entrance with a preset record, as a level arrives from its file.
    auto preset = std::make_shared<EntranceCustomPresetConfig>();
    preset->elementIndexList = {0};
    level.entranceCustomPresetConfigDic[100002] = preset;
    EditorEntranceGroupU::ShowGroupIdMark();
    driver.Wait(0.3f);
    ASSERT_EQ(EditorEntranceGroupU::GetEntranceGroudId(0), 100002);
    EXPECT_EQ(mgr->mapGridItemDic.at(0)->entranceGroupTrans->ChildCount(), 1) << "the badge";

    driver.Find("addGroupDropdown")->GetComponent<Dropdown>()->SetValue(3);
    EXPECT_EQ(mgr->editSecondType_terrain, EditSecondTerrainType::AddGroup);
    driver.Tap(mgr->mapGridItemDic.at(1)->node);
    driver.Tap(mgr->mapGridItemDic.at(2)->node);
    driver.Tap(mgr->mapGridItemDic.at(0)->node);
    EXPECT_TRUE(driver.Shows("格子已有分组！"));
    ASSERT_TRUE(EditorEntranceGroupU::GetEntranceGroud(100003));
    EXPECT_EQ(*EditorEntranceGroupU::GetEntranceGroud(100003), std::vector<int>({1, 2}));

    const Ref<Node> terrainRow = driver.Find("TerrainPanel")->Child(0);
    driver.Tap(terrainRow->Child(int(EditSecondTerrainType::DeleteGroup)));
    driver.Tap(mgr->mapGridItemDic.at(0)->node);
    EXPECT_EQ(EditorEntranceGroupU::GetEntranceGroudId(0), 0);
    EXPECT_FALSE(level.entranceCustomPresetConfigDic.contains(100002)) << "no record is left without cells";
    EXPECT_EQ(mgr->mapGridItemDic.at(0)->entranceGroupTrans->ChildCount(), 0);
}

TEST_F(LevelEditor, APortalIsDraggedFromItsEntryToItsExitWithALineAndTappedAwayInTheDeleteMode) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int enter = 3 * level.mapCol + 1, exit = 6 * level.mapCol + 4;
    driver.Tap("firstArea_ProtalToggle");
    EXPECT_EQ(mgr->editSecondType_portal, EditSecondPortalType::Add);
    driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(enter)->node),
                driver.ScreenPointOf(mgr->mapGridItemDic.at(exit)->node));
    driver.Wait(0.5f);
    ASSERT_EQ(level.portalConfigList.size(), 1u);
    EXPECT_EQ(level.portalConfigList[0].enterElementIndex, enter);
    EXPECT_EQ(level.portalConfigList[0].exitElementIndex, exit);
    ASSERT_EQ(mgr->portalLineObjDic.size(), 1u);
    EXPECT_EQ(mgr->portalLineObjDic[0].second->Parent(), mgr->mapGridItemDic.at(enter)->TopTrans);
    EXPECT_EQ(mgr->mapGridItemDic.at(enter)->portalTrans->ChildCount(), 1);
    EXPECT_EQ(mgr->mapGridItemDic.at(exit)->portalTrans->ChildCount(), 1);

    driver.Tap(driver.Find("PortalPanel")->Child(int(EditSecondPortalType::Delete)));
    driver.Tap(mgr->mapGridItemDic.at(exit)->node);
    driver.Wait(0.2f);
    EXPECT_TRUE(level.portalConfigList.empty());
    EXPECT_TRUE(mgr->portalLineObjDic.empty());
    EXPECT_EQ(mgr->mapGridItemDic.at(enter)->portalTrans->ChildCount(), 0);
}

TEST_F(LevelEditor, TheCountControlPanelAddsARuleForAFamilySwitchedOnAndItsFieldsWriteTheRule) {
    Enter();
    std::vector<CountControlConfig>& rules = mgr->levelConfig->countControlConfigList;
    rules.clear();
    driver.Tap("countControlConfigBtn");
    ASSERT_TRUE(Shown(driver, "CountControlPanel"));
    EXPECT_FALSE(Shown(driver, "MainPanel")) << "the palettes give way";
    driver.Tap("CountControlPanel/Coin");
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].startFlexType, FlexElementType::Coin);
    EXPECT_EQ(rules[0].subTypeCount, 1);
    driver.Tap("CountControlPanel/Content/CountRow(Clone)/input_Sum");
    driver.Type("12");
    driver.Tap("CountControlPanel/Content/CountRow(Clone)/input_MaxNum");
    driver.Type("x");
    EXPECT_EQ(rules[0].maxGenCount, 12);
    EXPECT_EQ(rules[0].maxExistCount, 0) << "a field that holds no number stores 0";

    driver.Tap("btnBack");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    driver.Tap("countControlConfigBtn");
    EXPECT_TRUE(Shown(driver, "CountControlPanel/Content/CountRow(Clone)")) << "the rule's row comes back";
    driver.Tap("CountControlPanel/Coin");
    EXPECT_TRUE(rules.empty());
}

TEST_F(LevelEditor, ClockworkBoxesAndTelevisionsKeepTheirRecordsWithThePieceAndNameAFixedSpecial) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int box = level.mapCol + 1, tv = level.mapCol + 3;
    for (const int cell : {box, tv}) level.GetElementConfig(cell)->coverType = CoverType::None;
    const auto tap = [&](int cell) {
        driver.Tap(mgr->mapGridItemDic.at(cell)->node);
        driver.Wait(0.1f);
    };
    driver.Tap("firstArea_ElementToggle");
    mgr->editSecondType_element = EditSecondElementType::ClockworkBox;
    mgr->editThirdType_ClockworkBox = EditThirdClockworkBoxType::Add;
    tap(box);
    EXPECT_EQ(level.GetElementConfig(box)->flexType, FlexElementType::ClockworkBox);
    EXPECT_TRUE(level.clockworkBoxConfigDic.contains(box));
    mgr->editThirdType_ClockworkBox = EditThirdClockworkBoxType::ClockworkBox_SpecialBomb;
    tap(box);
    EXPECT_EQ(level.GetElementConfig(box)->flexType, FlexElementType::ClockworkBox_SpecialBomb);
    mgr->editThirdType_ClockworkBox = EditThirdClockworkBoxType::Config;
    tap(box);
    EXPECT_TRUE(driver.Shows("固定炸弹！"));
    mgr->editThirdType_ClockworkBox = EditThirdClockworkBoxType::Delete;
    tap(box);
    EXPECT_EQ(level.GetElementConfig(box)->flexType, FlexElementType::ClockworkBox_SpecialBomb)
        << "a box with a fixed special is not deleted by a tap";

    mgr->editSecondType_element = EditSecondElementType::TV;
    mgr->editThirdType_TV = EditThirdTVType::TV_Blue;
    tap(tv);
    EXPECT_EQ(level.GetElementConfig(tv)->flexType, FlexElementType::TV_Blue);
    mgr->editThirdType_TV = EditThirdTVType::Config;
    tap(tv);
    ASSERT_TRUE(level.tvConfigDic.contains(tv));
    EXPECT_EQ(level.tvConfigDic.at(tv)->colorType, 3);
    EXPECT_EQ(level.tvConfigDic.at(tv)->HP, 5);
    ASSERT_TRUE(Shown(driver, "TVPanel"));
    EXPECT_FALSE(Shown(driver, "TVPanel/Place0")) << "a fixed colour has no sequence to set";
    driver.Tap("TVPanel/backBtn");
    mgr->editThirdType_TV = EditThirdTVType::Delete;
    tap(tv);
    EXPECT_FALSE(level.tvConfigDic.contains(tv));
    EXPECT_EQ(level.GetElementConfig(tv)->flexType, FlexElementType::Jewel_Random);
}

TEST_F(LevelEditor, TheGoalPanelWritesMovesKindGoalsAndColoursIntoTheLevelAsTheyAreTyped) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    level.colorWeightDic.clear();
    driver.Tap("levelGoalConfigBtn");
    ASSERT_TRUE(Shown(driver, "LevelGoalConfigPanel"));
    EXPECT_FALSE(Shown(driver, "MainPanel"));
    ASSERT_EQ(level.colorWeightDic.size(), 5u) << "an empty colour table is filled on opening";
    for (const auto& [colour, weight] : level.colorWeightDic) EXPECT_EQ(weight, LevelConfig::kSharedWeight);
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel/ColorRowRescue1")) << "rescue colours belong to rescue levels";
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel/bigChessBoardBtn"));

    driver.Tap("LevelGoalConfigPanel/StepNum");
    ClearTyped(driver);
    EXPECT_EQ(level.stepLimit, 0) << "an empty step limit stores 0";
    driver.Type("25");
    EXPECT_EQ(level.stepLimit, 25);
    Choose(driver, "LevelGoalConfigPanel/levelTypeDropdown", "救援");
    EXPECT_EQ(level.levelDifficultyType, LevelDifficultyType::Rescue);

    std::vector<LevelTarget>& goals = level.levelTargetConfig.levelTargetList;
    goals.resize(1);
    Choose(driver, "LevelGoalConfigPanel/Goal2/goalTypeDropdownList", "收集");
    ASSERT_EQ(goals.size(), 2u) << "a goal chosen on the row past the last is appended";
    EXPECT_EQ(goals[1].targetType, LevelTargetType::Collect);
    EXPECT_EQ(goals[1].collectType, LevelCollectType::JewelRed);
    EXPECT_EQ(goals[1].collectCount, 1);
    EXPECT_TRUE(Shown(driver, "LevelGoalConfigPanel/Goal2/elementCollectNumInputFieldList"));
    Choose(driver, "LevelGoalConfigPanel/Goal3/goalTypeDropdownList", "救援");
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[2].targetType, LevelTargetType::RescueCd);
    EXPECT_EQ(goals[2].collectType, LevelCollectType::None);
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel/Goal3/collectTypeSelectBtnList"));
    Choose(driver, "LevelGoalConfigPanel/Goal3/goalTypeDropdownList", "消除");
    EXPECT_EQ(goals[2].collectType, LevelCollectType::Glass);
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel/Goal3/elementCollectNumInputFieldList"))
        << "a clear goal is counted from the board";
    driver.Tap("LevelGoalConfigPanel/Goal1/elementCollectNumInputFieldList");
    ClearTyped(driver);
    driver.Type("40");
    EXPECT_EQ(goals[0].collectCount, 40);

    // The sheets: every collect type for a collect goal, glass or marble for a clear goal.
    driver.Tap("LevelGoalConfigPanel/Goal2/collectTypeSelectBtnList");
    ASSERT_TRUE(Shown(driver, "CollectTypeSelect/Collect"));
    EXPECT_EQ(driver.Find("CollectTypeSelect/Items")->ChildCount(), 69) << "68 collect types and the template";
    driver.Tap("CollectTypeSelect/Items/JewelBlue");
    EXPECT_FALSE(Shown(driver, "CollectTypeSelect"));
    EXPECT_EQ(goals[1].collectType, LevelCollectType::JewelBlue);
    driver.Tap("LevelGoalConfigPanel/Goal3/collectTypeSelectBtnList");
    EXPECT_FALSE(Shown(driver, "CollectTypeSelect/Collect"));
    ASSERT_TRUE(Shown(driver, "CollectTypeSelect/Clear"));
    driver.Tap("CollectTypeSelect/Clear/Marble");
    EXPECT_EQ(goals[2].collectType, LevelCollectType::Marble);

    // Colours: off removes, on again shares the default weight, letters store 0.
    driver.Tap("LevelGoalConfigPanel/ColorRowPink/Pink");
    EXPECT_FALSE(level.colorWeightDic.contains(int(FlexElementType::Jewel_Pink)));
    driver.Tap("LevelGoalConfigPanel/ColorRowPink/Pink");
    EXPECT_EQ(level.colorWeightDic.at(int(FlexElementType::Jewel_Pink)), LevelConfig::kSharedWeight);
    driver.Tap("LevelGoalConfigPanel/ColorRowBlue/BlueInputField");
    driver.Type("30");
    EXPECT_EQ(level.colorWeightDic.at(int(FlexElementType::Jewel_Blue)), 30);
    driver.Tap("LevelGoalConfigPanel/ColorRowRed/RedInputField");
    driver.Type("ab");
    EXPECT_EQ(level.colorWeightDic.at(int(FlexElementType::Jewel_Red)), 0);

    driver.Tap("LevelGoalConfigPanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    driver.Tap("levelGoalConfigBtn");
    EXPECT_FALSE(driver.Find("LevelGoalConfigPanel/ColorRowRed/Red")->GetComponent<Toggle>()->IsOn())
        << "a colour of weight 0 shows off";
    EXPECT_EQ(driver.Find("LevelGoalConfigPanel/ColorRowBlue/BlueInputField")->GetComponent<TextInput>()->Text(), "30");
}

TEST_F(LevelEditor, ABigBoardsThreeGoalRowsOpenOverTheGoalPanelAndWriteTheLevelsOwnGoals) {
    Enter();
    std::vector<LevelTarget>& goals = Level().levelTargetConfig.levelTargetList;
    goals = {{LevelTargetType::Collect, LevelCollectType::JewelGreen, 30},
             {LevelTargetType::Spread, LevelCollectType::Carpet, 5}};
    driver.Tap("levelGoalConfigBtn");
    // The goal panel keeps its button hidden; the notice opens the rows over it all the same.
    ObserverMgr::notifyObserver("打开大棋盘关卡目标配置面板", Payload());
    driver.Wait(0.3f);
    const Ref<Node> panel = Shown(driver, "BigChessBoardLevelGoalConfigPanel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel"));
    const auto row = [&](int i, std::string_view part) {
        return Format("BigChessBoardLevelGoalConfigPanel/Goal{0}/{1}", i, part);
    };
    const auto kind = [&](int i) {
        return driver.Find(row(i, "goalTypeDropdownList"))->GetComponent<Dropdown>()->Value();
    };
    EXPECT_EQ(kind(1), 1);
    EXPECT_EQ(driver.Find(row(1, "elementCollectNumInputFieldList"))->GetComponent<TextInput>()->Text(), "30");
    EXPECT_EQ(kind(2), 3);
    EXPECT_TRUE(Shown(driver, row(2, "collectTypeSelectBtnList")));
    EXPECT_FALSE(Shown(driver, row(2, "elementCollectNumInputFieldList"))) << "a spread goal is counted from the board";
    EXPECT_EQ(kind(3), 0) << "past the level's goals";
    EXPECT_FALSE(Shown(driver, row(3, "collectTypeSelectBtnList")));
    const auto across = [&](int i) { return driver.Find(row(i, "goalTypeDropdownList"))->Position().x; };
    EXPECT_NEAR(across(3), across(1), 0.5f) << "a row without picture and count keeps its choice where the others do";

    Choose(driver, row(3, "goalTypeDropdownList"), "消除");
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[2].targetType, LevelTargetType::Clear);
    EXPECT_EQ(goals[2].collectType, LevelCollectType::Glass);
    EXPECT_EQ(goals[2].collectCount, LevelGoalU::getGoalCount_Glass(Level()));
    Choose(driver, row(2, "goalTypeDropdownList"), "无");
    EXPECT_EQ(goals[1].collectType, LevelCollectType::None);
    EXPECT_FALSE(Shown(driver, row(2, "collectTypeSelectBtnList")));
    driver.Tap(row(1, "elementCollectNumInputFieldList"));
    ClearTyped(driver);
    driver.Type("45");
    driver.Tap(row(1, "collectTypeSelectBtnList"));
    ASSERT_TRUE(Shown(driver, "BigBoardCollectTypeSelect/Collect"));
    driver.Tap("BigBoardCollectTypeSelect/Items/JewelYellow");
    EXPECT_EQ(goals[0].collectType, LevelCollectType::JewelYellow);
    EXPECT_EQ(goals[0].collectCount, 45);

    driver.Tap("BigChessBoardLevelGoalConfigPanel/backBtn");
    EXPECT_TRUE(Shown(driver, "LevelGoalConfigPanel"));
    EXPECT_FALSE(Shown(driver, "BigChessBoardLevelGoalConfigPanel"));
    EXPECT_EQ(Level().levelTargetConfig.levelTargetList.at(0).collectType, LevelCollectType::JewelYellow);
}

TEST_F(LevelEditor, TheFreeBoosterIsPickedFromItsSheetAndTheResetGivesANewOneScreenLevel) {
    Enter();
    driver.Tap("levelGoalConfigBtn");
    driver.Tap("LevelGoalConfigPanel/freePropBtn");
    ASSERT_TRUE(Shown(driver, "FreePropSelect"));
    const Ref<Node> items = driver.Find("FreePropSelect/configItemRoot");
    ASSERT_EQ(items->ChildCount(), 6);
    EXPECT_EQ(items->Child(1)->Name(), "None");
    driver.Tap("FreePropSelect/Item_Row");
    EXPECT_EQ(mgr->levelConfig->freePropId, 12);
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel/freePropNone"));
    driver.Tap("LevelGoalConfigPanel/freePropBtn");
    driver.Tap("FreePropSelect/None");
    EXPECT_EQ(mgr->levelConfig->freePropId, -1);
    EXPECT_TRUE(Shown(driver, "LevelGoalConfigPanel/freePropNone"));
    driver.Tap("LevelGoalConfigPanel/freePropBtn");
    driver.Tap("FreePropSelect/backBtn");
    EXPECT_FALSE(Shown(driver, "FreePropSelect"));
    EXPECT_EQ(mgr->levelConfig->freePropId, -1) << "leaving the sheet picks nothing";

    mgr->levelConfig->stepLimit = 7;
    mgr->editMapRow = 22;
    driver.Tap("LevelGoalConfigPanel/resetLevelConfigBtn");
    EXPECT_EQ(mgr->editMapRow, 11);
    EXPECT_EQ(mgr->editMapCol, 9);
    const LevelConfig& level = *mgr->levelConfig;
    EXPECT_EQ(level.tileConfigArr.size(), 99u);
    ASSERT_FALSE(level.levelTargetConfig.levelTargetList.empty());
    EXPECT_EQ(level.levelTargetConfig.levelTargetList[0].collectCount, 99);
    EXPECT_EQ(driver.Find("LevelGoalConfigPanel/StepNum")->GetComponent<TextInput>()->Text(),
              std::to_string(level.stepLimit))
        << "the panel shows the new level";
    driver.Tap("LevelGoalConfigPanel/Goal1/elementCollectNumInputFieldList");
    driver.Type("5");
    EXPECT_EQ(mgr->levelConfig->levelTargetConfig.levelTargetList[0].collectCount, 995)
        << "and edits the new level's own goals";
}

namespace {

template <class Item, class Type>
void OpenRow(Driver& driver, std::string_view mode, std::string_view palette, Type type) {
    driver.Tap(mode);
    const Ref<Node> entry = PaletteEntry<Item>([type](const Item& item) {
        if constexpr (std::is_same_v<Type, BarrierElementType>)
            return item.barrierType == type;
        else
            return item.largeType == type;
    });
    ASSERT_TRUE(entry);
    ScrollTo(driver, entry, palette);
    driver.Tap(entry);
    driver.Wait(0.2f);
}

} // namespace

TEST_F(LevelEditor, TheRowsWithSettingsGiveTheNextPieceItsStrengthPairNumberAndColourRule) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const auto tapCell = [&](int cell) {
        driver.Tap(mgr->mapGridItemDic.at(cell)->node);
        driver.Wait(0.2f);
        return int(level.GetElementConfig(cell)->barrierType);
    };
    const int cols = level.mapCol;

    // The strength is read from the dropdown when the box is placed, with or without a colour tapped since.
    OpenRow<Element_Barrier>(driver, "firstArea_BarrierToggle", "BarrierPalette", BarrierElementType::ColorBoxBlue1);
    ASSERT_TRUE(Shown(driver, "ThirdAreaBarrierColorBox"));
    EXPECT_EQ(tapCell(2 * cols), 320);
    Choose(driver, "ThirdAreaBarrierColorBox/dropdown", "二级");
    EXPECT_EQ(tapCell(2 * cols + 1), 321);
    const Ref<ThirdAreaBarrierColorBox> boxes =
        driver.Find("ThirdAreaBarrierColorBox")->GetComponent<ThirdAreaBarrierColorBox>();
    driver.Tap(boxes->editToggleList.at(4)->node); // yellow
    Choose(driver, "ThirdAreaBarrierColorBox/dropdown", "三级");
    EXPECT_EQ(tapCell(2 * cols + 2), 334);

    // Pair numbers: a chicken's from its first showing, a henhouse's none until its row is shown.
    EXPECT_EQ(mgr->editHenhousePairId, 0);
    OpenRow<Element_Barrier>(driver, "firstArea_BarrierToggle", "BarrierPalette", BarrierElementType::Chicken);
    EXPECT_EQ(mgr->editChickenPairId, 1);
    Choose(driver, "ThirdAreaBarrierChicken/dropdownId", "5");
    EXPECT_EQ(mgr->editChickenPairId, 5);

    // The lamp's three rule switches gain the automatic one, and each names its rule.
    OpenRow<Element_Barrier>(driver, "firstArea_BarrierToggle", "BarrierPalette", BarrierElementType::MagicLamp);
    const Ref<ThirdAreaBarrierMagicLamp> lamps =
        driver.Find("ThirdAreaBarrierMagicLamp")->GetComponent<ThirdAreaBarrierMagicLamp>();
    ASSERT_EQ(lamps->typeToggleList.size(), 4u);
    EXPECT_EQ(lamps->typeToggleList.at(3)->node->Name(), "TypeToggle (4)");
    EXPECT_TRUE(driver.Shows("自动"));
    EXPECT_TRUE(driver.Shows("单色"));
    driver.Tap(lamps->typeToggleList.at(3)->node);
    EXPECT_EQ(mgr->editThirdType_magicLampType, MagicLampType::AutoCircleColor);
    EXPECT_TRUE(lamps->typeToggleList.at(3)->IsOn());
    EXPECT_FALSE(lamps->typeToggleList.at(2)->IsOn()) << "the added switch is one of the group";
    driver.Tap(lamps->typeToggleList.at(1)->node);
    EXPECT_EQ(mgr->editThirdType_magicLampType, MagicLampType::FiveColor);

    OpenRow<Element_Large>(driver, "firstArea_LargeToggle", "LargePalette", LargeElementType::Henhouse);
    EXPECT_EQ(mgr->editHenhousePairId, 1);
    OpenRow<Element_Large>(driver, "firstArea_LargeToggle", "LargePalette", LargeElementType::BalloonBox);
    EXPECT_EQ(mgr->editThirdType_ballonBoxColorType, BallonBoxColorType::FixedFourColor);

    // The gummy's two rates always make a hundred.
    OpenRow<Element_Large>(driver, "firstArea_LargeToggle", "LargePalette", LargeElementType::BigGummy);
    const Ref<ThirdAreaLargeBigGummy> gummy =
        driver.Find("ThirdAreaLargeBigGummy")->GetComponent<ThirdAreaLargeBigGummy>();
    EXPECT_EQ(gummy->rate_V->Text(), "50");
    struct Case {
        const char *field, *typed;
        int vertical;
    };
    for (const Case& c :
         {Case{"rate_V", "30", 30}, Case{"rate_V", "250", 100}, Case{"rate_V", "ab", 0}, Case{"rate_H", "80", 20}}) {
        TypeInto(driver, Format("ThirdAreaLargeBigGummy/{0}", c.field), c.typed);
        EXPECT_EQ(mgr->EditGenMidGummyRate_V(), c.vertical) << c.field << " " << c.typed;
        EXPECT_EQ(mgr->EditGenMidGummyRate_H(), 100 - c.vertical) << c.field << " " << c.typed;
        EXPECT_EQ(gummy->rate_V->Text(), std::to_string(c.vertical));
        EXPECT_EQ(gummy->rate_H->Text(), std::to_string(100 - c.vertical));
    }
}

TEST_F(LevelEditor, AnEntrancesOwnWeightsListEverythingItMayDropOnceAndAGroupSharesOneList) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const Ref<Node> terrainRow = driver.Find("TerrainPanel")->Child(0);
    driver.Tap(terrainRow->Child(int(EditSecondTerrainType::ConfigEntrance)));
    EXPECT_EQ(mgr->editSecondType_terrain, EditSecondTerrainType::ConfigEntrance);

    driver.Tap(mgr->mapGridItemDic.at(level.mapCol + 1)->node);
    EXPECT_FALSE(Shown(driver, "CustomEntrancePanel")) << "a cell that is no entrance has no list";

    // An older level's entry of a piece the editor no longer offers keeps its weight.
    auto older = std::make_shared<EntranceCustomChanceConfig>();
    older->elementIndexList = {1};
    older->entranceConfigList = {{.flexType = FlexElementType::Candlestick1, .weights = 7},
                                 {.specialType = SpecialElementType::SpecialBomb, .weights = 5}};
    level.entranceCustomChanceConfigDic[1] = older;
    driver.Tap(mgr->mapGridItemDic.at(1)->node);
    ASSERT_TRUE(Shown(driver, "CustomEntrancePanel"));
    EXPECT_FALSE(Shown(driver, "MainPanel"));
    ASSERT_EQ(older->entranceConfigList.size(), 53u) << "the two entries, then every other offered type";
    EXPECT_EQ(older->entranceConfigList[0].weights, 7);
    EXPECT_EQ(older->entranceConfigList[2].specialType, SpecialElementType::SpecialRow);
    EXPECT_EQ(older->entranceConfigList.back().flexType, FlexElementType::ChocolateBomb);
    EXPECT_EQ(driver.Find("CustomEntrancePanel/SpecialBomb/Weight")->GetComponent<TextInput>()->Text(), "5");
    driver.Tap("CustomEntrancePanel/Penguin/Weight");
    ClearTyped(driver);
    driver.Type("12");
    const auto weightOf = [](const EntranceCustomChanceConfig& record, FlexElementType type) {
        for (const EntranceGenConfig& entry : record.entranceConfigList)
            if (entry.flexType == type) return entry.weights;
        return -1;
    };
    EXPECT_EQ(weightOf(*older, FlexElementType::Penguin), 12);
    driver.Tap("CustomEntrancePanel/backBtn");
    EXPECT_FALSE(Shown(driver, "CustomEntrancePanel"));
    EXPECT_TRUE(Shown(driver, "MainPanel"));

    // A second entrance gets a list of its own, and the rows made for the first now edit it.
    driver.Tap(mgr->mapGridItemDic.at(2)->node);
    const std::shared_ptr<EntranceCustomChanceConfig> second = level.entranceCustomChanceConfigDic.ValueOr(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->elementIndexList, std::vector<int>({2}));
    ASSERT_EQ(second->entranceConfigList.size(), 52u);
    EXPECT_EQ(second->entranceConfigList[0].specialType, SpecialElementType::SpecialRow);
    EXPECT_EQ(second->entranceConfigList[5].flexType, FlexElementType::Jewel_Random);
    EXPECT_EQ(driver.Find("CustomEntrancePanel/Penguin/Weight")->GetComponent<TextInput>()->Text(), "0");
    driver.Tap("CustomEntrancePanel/Penguin/Weight");
    ClearTyped(driver);
    driver.Type("30");
    EXPECT_EQ(weightOf(*second, FlexElementType::Penguin), 30);
    EXPECT_EQ(weightOf(*older, FlexElementType::Penguin), 12) << "the first list is let go";
    driver.Tap("CustomEntrancePanel/backBtn");

    // Grouped, the entrances drop from the group's list only.
    driver.Find("addGroupDropdown")->GetComponent<Dropdown>()->SetValue(4);
    driver.Tap(mgr->mapGridItemDic.at(1)->node);
    driver.Tap(mgr->mapGridItemDic.at(2)->node);
    driver.Tap(terrainRow->Child(int(EditSecondTerrainType::ConfigEntrance)));
    driver.Tap(mgr->mapGridItemDic.at(2)->node);
    EXPECT_FALSE(level.entranceCustomChanceConfigDic.contains(1));
    EXPECT_FALSE(level.entranceCustomChanceConfigDic.contains(2));
    const std::shared_ptr<EntranceCustomChanceConfig> group = level.entranceCustomChanceConfigDic.ValueOr(100004);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->elementIndexList, std::vector<int>({1, 2}));
    driver.Tap("CustomEntrancePanel/backBtn");
    driver.Tap(mgr->mapGridItemDic.at(1)->node);
    EXPECT_EQ(level.entranceCustomChanceConfigDic.ValueOr(100004), group) << "the group's list is opened again";
}

TEST_F(LevelEditor, TheCommonWeightsGainAPenguinRowOnceAndItsFieldsWriteTheLevel) {
    Enter();
    LevelConfig& level = Level();
    level.entranceCommonChanceConfigList = {{.flexType = FlexElementType::Coin, .weights = 4},
                                            {.specialType = SpecialElementType::SpecialPlane, .weights = 3}};
    driver.Tap("entranceChanceBtn");
    ASSERT_TRUE(Shown(driver, "EntranceChancePanel"));
    ASSERT_EQ(level.entranceCommonChanceConfigList.size(), 3u);
    EXPECT_EQ(level.entranceCommonChanceConfigList[2].flexType, FlexElementType::Penguin);
    EXPECT_EQ(level.entranceCommonChanceConfigList[2].weights, 0);
    EXPECT_EQ(driver.Find("EntranceChancePanel/Coin/Weight")->GetComponent<TextInput>()->Text(), "4");
    driver.Tap("EntranceChancePanel/Penguin/Weight");
    ClearTyped(driver);
    driver.Type("9x");
    EXPECT_EQ(level.entranceCommonChanceConfigList[2].weights, 0) << "a text that is no number weighs 0";
    ClearTyped(driver);
    driver.Type("9");
    EXPECT_EQ(level.entranceCommonChanceConfigList[2].weights, 9);
    driver.Tap("EntranceChancePanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    driver.Tap("entranceChanceBtn");
    EXPECT_EQ(level.entranceCommonChanceConfigList.size(), 3u) << "the penguin is added once";
    EXPECT_EQ(driver.Find("EntranceChancePanel/Penguin/Weight")->GetComponent<TextInput>()->Text(), "9");
}

TEST_F(LevelEditor, APresetQueueIsAddedPickedCountedAndDeletedRowByRowAndAHiddenEntryKeepsItsPlace) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    driver.Tap(driver.Find("TerrainPanel")->Child(0)->Child(int(EditSecondTerrainType::ConfigPreset)));
    driver.Tap(mgr->mapGridItemDic.at(3)->node);
    ASSERT_TRUE(Shown(driver, "PresetEntrancePanel"));
    const std::shared_ptr<EntranceCustomPresetConfig> preset = level.getEntrance_CustomPresetConfig_ByElementIndex(3);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->elementIndexList, std::vector<int>({3}));
    const Ref<PresetEntranceConfigPanel> panel =
        driver.Find("PresetEntrancePanel")->GetComponent<PresetEntranceConfigPanel>();
    const auto shownRows = [&] {
        std::vector<Ref<PresetElementItem>> rows;
        for (const Ref<PresetElementItem>& row : panel->presetElementItemList)
            if (row->node->ActiveInHierarchy()) rows.push_back(row);
        return rows;
    };
    EXPECT_TRUE(shownRows().empty());

    driver.Tap("PresetEntrancePanel/Add");
    driver.Tap("PresetEntrancePanel/Add");
    std::vector<PresetElementConfig>& entries = preset->presetElementConfigList;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].flexType, FlexElementType::Jewel_Red);
    EXPECT_EQ(entries[0].count, 1);
    ASSERT_EQ(shownRows().size(), 2u);

    // The first entry counted down to nothing hides at the next rebuild and stays in the queue; the row after it
    // still edits its own entry.
    driver.Tap(shownRows()[0]->elementCountInputField->node);
    ClearTyped(driver);
    driver.Type("0");
    EXPECT_EQ(entries[0].count, 0);
    driver.Tap(shownRows()[1]->node->Find("Pick"));
    ASSERT_TRUE(Shown(driver, "PresetSelect"));
    driver.Tap("PresetSelect/SpecialBomb");
    EXPECT_TRUE(Shown(driver, "PresetSelect")) << "the sheet stays for the ice";
    driver.Tap("PresetSelect/IceCube2");
    driver.Tap("PresetSelect/backBtn");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].count, 0);
    EXPECT_EQ(entries[1].flexType, FlexElementType::None);
    EXPECT_EQ(entries[1].specialType, SpecialElementType::SpecialBomb);
    EXPECT_EQ(entries[1].surroundType, SurroundType::IceCube2);
    ASSERT_EQ(shownRows().size(), 1u);
    EXPECT_EQ(shownRows()[0]->itemIndex, 1);
    EXPECT_TRUE(shownRows()[0]->surroundImage->Enabled());

    // The pool holds two rows and the queue two entries: a third is still added.
    driver.Tap("PresetEntrancePanel/Add");
    ASSERT_EQ(entries.size(), 3u);
    driver.Tap(shownRows()[0]->node->Find("Delete"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].count, 0) << "the hidden entry is kept";
    EXPECT_EQ(entries[1].flexType, FlexElementType::Jewel_Red);
    driver.Tap("PresetEntrancePanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
}

TEST_F(LevelEditor, ATelevisionsColoursArePickedPlaceByPlaceAndTheLevelsBearCountIsTyped) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int tv = level.mapCol + 3;
    level.GetElementConfig(tv)->coverType = CoverType::None;
    driver.Tap("firstArea_ElementToggle");
    mgr->editSecondType_element = EditSecondElementType::TV;
    mgr->editThirdType_TV = EditThirdTVType::TV_Random;
    driver.Tap(mgr->mapGridItemDic.at(tv)->node);
    mgr->editThirdType_TV = EditThirdTVType::Config;
    driver.Tap(mgr->mapGridItemDic.at(tv)->node);
    ASSERT_TRUE(Shown(driver, "TVPanel"));
    const std::shared_ptr<TVConfig> record = level.tvConfigDic.at(tv);
    EXPECT_TRUE(Shown(driver, "TVPanel/Place8"));
    Choose(driver, "TVPanel/Place2", "蓝");
    EXPECT_EQ(record->controledColor, 3 * 36);
    Choose(driver, "TVPanel/Place0", "红");
    EXPECT_EQ(record->controledColor, 3 * 36 + 1);
    driver.Tap("TVPanel/hpInputField");
    ClearTyped(driver);
    driver.Type("8");
    EXPECT_EQ(record->HP, 8);
    driver.Tap("TVPanel/backBtn");
    driver.Tap(mgr->mapGridItemDic.at(tv)->node);
    EXPECT_EQ(driver.Find("TVPanel/Place2")->GetComponent<Dropdown>()->Value(), 3) << "the sequence is shown again";
    EXPECT_EQ(driver.Find("TVPanel/Place1")->GetComponent<Dropdown>()->Value(), 0);
    driver.Tap("TVPanel/backBtn");

    driver.Tap("moduleConfigBtn");
    ASSERT_TRUE(Shown(driver, "ModulePanel"));
    driver.Tap("ModulePanel/bearBoxInputField");
    ClearTyped(driver);
    driver.Type("ab");
    EXPECT_EQ(level.bearBoxGenBearCount, 0) << "letters count as no bears";
    ClearTyped(driver);
    driver.Type("3");
    EXPECT_EQ(level.bearBoxGenBearCount, 3);
    driver.Tap("ModulePanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
}

TEST_F(LevelEditor, APicnicClothsAndAPunchBoxsConfigTapsOpenWhatTheyCollectAndTheSheetOfKinds) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    struct Case {
        const char* panel;
        std::function<std::shared_ptr<CollectOrder>()> place; // lays one and turns the config tap on
        int tapped;
    };
    const auto punchBox = [&] {
        driver.Tap("firstArea_LargeToggle");
        mgr->editSecondType_large = EditSecondLargeType::PunchBox;
        mgr->editThirdType_PunchBox = EditThirdPunchBoxType::PunchBox_Red;
        TapCell(6 * 9 + 6);
        mgr->editThirdType_PunchBox = EditThirdPunchBoxType::Config;
        return level.punchBoxConfigDic.empty() ? nullptr : level.punchBoxConfigDic.begin()->second;
    };
    const auto picnicCloth = [&]() -> std::shared_ptr<CollectOrder> {
        mgr->editFirstType = EditFirstType::Sky;
        mgr->editSecondType_sky = EditSecondSkyType::PicnicCloth;
        mgr->editThirdType_picnicCloth = EditThirdPicnicClothType::Add;
        DragCells(4 * 9 + 4, 2 * 9 + 2);
        mgr->editThirdType_picnicCloth = EditThirdPicnicClothType::Config;
        return level.picnicClothDic.empty() ? nullptr : level.picnicClothDic.begin()->second;
    };
    for (const Case& kind :
         {Case{"PicnicClothPanel", picnicCloth, 3 * 9 + 3}, Case{"PunchBoxPanel", punchBox, 6 * 9 + 6}}) {
        SCOPED_TRACE(kind.panel);
        const std::shared_ptr<CollectOrder> record = kind.place();
        ASSERT_TRUE(record);
        record->collectPriority = 0; // below the options: opened as the first and stored as 1
        TapCell(kind.tapped);
        ASSERT_TRUE(Shown(driver, kind.panel)) << "the config tap opens the element's panel";
        EXPECT_FALSE(Shown(driver, "MainPanel"));
        EXPECT_EQ(record->collectPriority, 1);
        const std::string at = kind.panel;
        Choose(driver, at + "/dropdown", "3");
        EXPECT_EQ(record->collectPriority, 3);
        driver.Tap(at + "/collectCountInputField");
        ClearTyped(driver);
        driver.Type("12");
        EXPECT_EQ(record->collectCount, 12);

        const LevelCollectType before = record->collectType;
        driver.Tap(at + "/collectTypeSelectBtn");
        ASSERT_TRUE(Shown(driver, at + "/CollectTypeSelect"));
        ASSERT_TRUE(Shown(driver, at + "/CollectTypeSelect/Penguin")) << "a picture for every kind a goal collects";
        driver.Tap(at + "/CollectTypeSelect/backBtn");
        EXPECT_FALSE(Shown(driver, at + "/CollectTypeSelect"));
        EXPECT_EQ(record->collectType, before) << "closed without a choice";
        driver.Tap(at + "/collectTypeSelectBtn");
        const Ref<Node> penguin = driver.Find(at + "/CollectTypeSelect/Penguin");
        ScrollTo(driver, penguin, at + "/CollectTypeSelect");
        driver.Tap(penguin);
        EXPECT_EQ(record->collectType, LevelCollectType::Penguin);
        EXPECT_FALSE(Shown(driver, at + "/CollectTypeSelect"));
        EXPECT_TRUE(
            mgr->needUnloadResList.contains(ResU::GetLoadSpriteFromNotAtlasPath("ElementCollectTarget", "Penguin")));

        driver.Tap(at + "/backBtn");
        EXPECT_FALSE(Shown(driver, kind.panel));
        EXPECT_TRUE(Shown(driver, "MainPanel"));
        TapCell(kind.tapped); // opened again, it shows the record
        ASSERT_TRUE(Shown(driver, kind.panel));
        EXPECT_EQ(driver.Find(at + "/dropdown")->GetComponent<Dropdown>()->Value(), 2);
        EXPECT_EQ(driver.Find(at + "/collectCountInputField")->GetComponent<TextInput>()->Text(), "12");
        driver.Tap(at + "/backBtn");
    }
}

TEST_F(LevelEditor, ATrainsHiddenCarsAndLayerAndASlotMachinesWeightsAndColoursAreSetInTheirPanels) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    const auto at = [](int row, int col) { return row * 9 + col; };
    driver.Tap("firstArea_LargeToggle");
    mgr->editSecondType_large = EditSecondLargeType::Train;
    mgr->editThirdType_Train = EditThirdTrainType::Add;
    DragCells(at(2, 5), at(2, 1));
    ASSERT_TRUE(level.trainConfigDic.contains(at(2, 5)));
    const std::shared_ptr<TrainConfig> train = level.trainConfigDic.at(at(2, 5));
    mgr->editThirdType_Train = EditThirdTrainType::Config;
    TapCell(at(2, 3));
    ASSERT_TRUE(Shown(driver, "TrainPanel"));
    driver.Tap("TrainPanel/inputField");
    ClearTyped(driver);
    driver.Type("3");
    EXPECT_EQ(train->hideLen, 3);
    Choose(driver, "TrainPanel/layerDropdown", "2");
    EXPECT_EQ(train->layer, 2);
    driver.Tap("TrainPanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    TapCell(at(2, 1));
    EXPECT_EQ(driver.Find("TrainPanel/inputField")->GetComponent<TextInput>()->Text(), "3");
    EXPECT_EQ(driver.Find("TrainPanel/layerDropdown")->GetComponent<Dropdown>()->Value(), 2);
    driver.Tap("TrainPanel/backBtn");

    mgr->editSecondType_large = EditSecondLargeType::SlotMachine;
    const auto open = [&](int cell) {
        mgr->editThirdType_SlotMachine = EditThirdSlotMachineType::Config;
        TapCell(cell);
        return Shown(driver, "SlotMachinePanel") != nullptr;
    };
    std::vector<std::shared_ptr<SlotMachineConfig>> machines;
    for (const int cell : {at(5, 0), at(5, 5)}) {
        mgr->editThirdType_SlotMachine = EditThirdSlotMachineType::Add;
        TapCell(cell);
        ASSERT_TRUE(level.slotMachineConfigDic.contains(cell));
        machines.push_back(level.slotMachineConfigDic.at(cell));
    }
    machines[0]->genConfigs.clear(); // as a level file may hold it
    ASSERT_TRUE(open(at(6, 1)));
    ASSERT_EQ(machines[0]->genConfigs.size(), 5u) << "an even weight for each special";
    for (const SlotMachineGenConfig& entry : machines[0]->genConfigs) EXPECT_EQ(entry.weights, 20);
    const Ref<TextInput> bomb = driver.Find("SlotMachinePanel/SpecialBomb/Weight")->GetComponent<TextInput>();
    EXPECT_EQ(bomb->Text(), "20");
    driver.Tap(bomb->node);
    ClearTyped(driver);
    driver.Type("256");
    EXPECT_EQ(machines[0]->genConfigs[2].weights, 255);
    EXPECT_EQ(bomb->Text(), "255");
    for (int taps = 0; taps < 3; ++taps) driver.Tap("SlotMachinePanel/Blue"); // on, off, on
    EXPECT_THAT(machines[0]->replaceTypeList, testing::ElementsAre(FlexElementType::Jewel_Blue));
    driver.Tap("SlotMachinePanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));

    ASSERT_TRUE(open(at(5, 6)));
    EXPECT_FALSE(driver.Find("SlotMachinePanel/Blue")->GetComponent<Toggle>()->IsOn()) << "the second one's colours";
    driver.Tap("SlotMachinePanel/Green");
    EXPECT_THAT(machines[1]->replaceTypeList, testing::ElementsAre(FlexElementType::Jewel_Green));
    EXPECT_THAT(machines[0]->replaceTypeList, testing::ElementsAre(FlexElementType::Jewel_Blue));
    driver.Tap("SlotMachinePanel/backBtn");
    ASSERT_TRUE(open(at(5, 0)));
    EXPECT_TRUE(driver.Find("SlotMachinePanel/Blue")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(driver.Find("SlotMachinePanel/Green")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(bomb->Text(), "255");
}

TEST_F(LevelEditor, TheToolOptionTogglesStoreTheirChoiceAndADyeBottleItemEditsItsCell) {
    Enter();
    const Ref<Node> root = Node::Create("Options", mgr->node);
    const auto toggle = [&](std::string_view name) { return Node::Create(name, root)->AddComponent<Toggle>(); };
    const Ref<DirectItem> direct = Node::Create("Direct", root)->AddComponent<DirectItem>();
    direct->direct1 = toggle("d1"), direct->direct2 = toggle("d2"), direct->direct3 = toggle("d3");
    direct->direct4 = toggle("d4");
    const Ref<BlockTypeItem> block = Node::Create("Block", root)->AddComponent<BlockTypeItem>();
    block->type1 = toggle("t1"), block->type2 = toggle("t2"), block->type3 = toggle("t3"), block->type4 = toggle("t4");
    block->type5 = toggle("t5");
    const Ref<ElementGeneratorItem> generator = Node::Create("Generator", root)->AddComponent<ElementGeneratorItem>();
    generator->Add = toggle("g1"), generator->FirstGoal = toggle("g2"), generator->SecondGoal = toggle("g3");
    generator->LastGoal = toggle("g4"), generator->RemoveGoal = toggle("g5");
    const Ref<BackgroundItem> background = Node::Create("Background", root)->AddComponent<BackgroundItem>();
    background->Add = toggle("b1"), background->Remove = toggle("b2");
    driver.Wait(0.2f);

    direct->direct3->SetIsOn(true);
    EXPECT_EQ(mgr->itemDirect, DirectionType::Right);
    direct->direct3->SetIsOn(false);
    EXPECT_EQ(mgr->itemDirect, DirectionType::Right) << "switched off, it changes nothing";
    direct->direct2->SetIsOn(true);
    EXPECT_EQ(mgr->itemDirect, DirectionType::Up);
    block->type4->SetIsOn(true);
    EXPECT_EQ(mgr->flag, 4);
    generator->SecondGoal->SetIsOn(true);
    EXPECT_EQ(mgr->elementGeneratorType, ElementGeneratorType::SecondGoal);
    background->Remove->SetIsOn(true);
    EXPECT_EQ(mgr->common, Common::Remove);

    const int cell = Level().mapCol + 2;
    const Ref<Node> row = mgr->mainPanel->Parent()->Find("DyeBottleOptions");
    ASSERT_TRUE(row);
    row->SetActive(true);
    driver.Wait(0.2f);
    const Ref<DyeBottleItem> dye = row->GetComponent<DyeBottleItem>();
    ElementConfig& bottle = *Level().GetElementConfig(cell);
    bottle.dyeBottleType = FlexElementType::Jewel_Red;
    dye->Init(cell);
    EXPECT_EQ(dye->color->Value(), 5);
    Choose(driver, "DyeBottleOptions/Config/Colour", "黄");
    EXPECT_EQ(bottle.dyeBottleType, FlexElementType::Jewel_Yellow);
    driver.Tap("DyeBottleOptions/Config/Count");
    ClearTyped(driver);
    EXPECT_EQ(bottle.dyeBottleCount, 0) << "a cleared field leaves the count";
    driver.Type("7");
    EXPECT_EQ(bottle.dyeBottleCount, 7);
    driver.Tap("DyeBottleOptions/Settings");
    EXPECT_TRUE(mgr->IsConfig);
    driver.Tap("DyeBottleOptions/Open"); // switches the settings off, which hides the area it has just shown
    EXPECT_FALSE(Shown(driver, "DyeBottleOptions/Config"));
    EXPECT_FALSE(mgr->IsConfig);
    driver.Tap("DyeBottleOptions/Open");
    EXPECT_TRUE(Shown(driver, "DyeBottleOptions/Config"));
}

TEST_F(LevelEditor, ABearBoxOrDogHouseIsSetToHoldOrNotAndAClockworkBoxsWeightsStartEvenAndStopAt255) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    driver.Tap("firstArea_BarrierToggle");
    struct Case {
        EditSecondBarrierType kind;
        const char* panel;
        OrderedMap<int, RandomGenType> LevelConfig::* gens;
        int cell;
    };
    const int cols = level.mapCol;
    for (const Case& holder :
         {Case{EditSecondBarrierType::BearBox, "BearBoxPanel", &LevelConfig::bearBoxGenTypeConfigDic, cols + 1},
          Case{EditSecondBarrierType::DogHouse, "DogHousePanel", &LevelConfig::dogHouseGenTypeConfigDic, cols + 4}}) {
        SCOPED_TRACE(holder.panel);
        mgr->editSecondType_barrier = holder.kind;
        mgr->editThirdType_bearBox = EditThirdBearBoxType::BearBox1;
        mgr->editThirdType_DogHouse = EditThirdDogHouseType::DogHouse1;
        driver.Tap(mgr->mapGridItemDic.at(holder.cell)->node);
        OrderedMap<int, RandomGenType>& gens = level.*holder.gens;
        ASSERT_TRUE(gens.contains(holder.cell));
        gens[holder.cell] = RandomGenType::Yes;
        mgr->editThirdType_bearBox = EditThirdBearBoxType::Config;
        mgr->editThirdType_DogHouse = EditThirdDogHouseType::Config;
        driver.Tap(mgr->mapGridItemDic.at(holder.cell)->node);
        ASSERT_TRUE(Shown(driver, holder.panel));
        const std::string dropdown = Format("{0}/genTypeDropdown", holder.panel);
        EXPECT_EQ(driver.Find(dropdown)->GetComponent<Dropdown>()->Value(), int(RandomGenType::Yes));
        Choose(driver, dropdown, "无");
        EXPECT_EQ(gens.at(holder.cell), RandomGenType::No);
        EXPECT_EQ(gens.size(), 1u) << "only this cell";
        driver.Tap(Format("{0}/backBtn", holder.panel));
        EXPECT_TRUE(Shown(driver, "MainPanel"));
    }

    const int box = 2 * cols + 2;
    level.GetElementConfig(box)->coverType = CoverType::None;
    driver.Tap("firstArea_ElementToggle");
    mgr->editSecondType_element = EditSecondElementType::ClockworkBox;
    mgr->editThirdType_ClockworkBox = EditThirdClockworkBoxType::Add;
    driver.Tap(mgr->mapGridItemDic.at(box)->node);
    mgr->editThirdType_ClockworkBox = EditThirdClockworkBoxType::Config;
    driver.Tap(mgr->mapGridItemDic.at(box)->node);
    ASSERT_TRUE(Shown(driver, "ClockworkBoxPanel"));
    const std::shared_ptr<ClockworkBoxConfig> record = level.clockworkBoxConfigDic.at(box);
    ASSERT_EQ(record->genConfigs.size(), 5u);
    for (const ClockworkBoxGenConfig& entry : record->genConfigs) EXPECT_EQ(entry.weights, 20);
    EXPECT_EQ(record->genConfigs[2].specialType, SpecialElementType::SpecialBomb);
    const Ref<TextInput> bomb = driver.Find("ClockworkBoxPanel/SpecialBomb/Weight")->GetComponent<TextInput>();
    driver.Tap(bomb->node);
    ClearTyped(driver);
    driver.Type("300");
    EXPECT_EQ(record->genConfigs[2].weights, 255);
    EXPECT_EQ(bomb->Text(), "255");
    driver.Tap("ClockworkBoxPanel/backBtn");
    driver.Tap(mgr->mapGridItemDic.at(box)->node);
    EXPECT_EQ(record->genConfigs.size(), 5u);
    EXPECT_EQ(bomb->Text(), "255") << "the designer's weight is kept";
}

namespace {

// The target marks on show, by the cell they stand on.
std::map<int, Color> ShownTargetMarks() {
    std::map<int, Color> marks;
    for (const auto& [cell, item] : EditorMgr().mapGridItemDic)
        for (const Ref<EditorTargetArea>& mark : Scenes::FindAll<EditorTargetArea>())
            if (mark->node->ActiveInHierarchy() && mark->node->Parent() == item->commonTrans)
                marks[cell] = mark->sprite->GetColor();
    return marks;
}

} // namespace

TEST_F(LevelEditor, ABedsideTableKeepsItsOwnCellOutOfItsTargetsWhoseMarksShowOnlyWithItsRow) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int table = 2 * cols + 1;
    const Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    driver.Tap("firstArea_BarrierToggle");
    const Ref<Node> entry = PaletteEntry<Element_Barrier>(
        [](const Element_Barrier& item) { return item.barrierType == BarrierElementType::BedsideTable1; });
    ASSERT_TRUE(entry);
    ScrollTo(driver, entry, "BarrierPalette");
    driver.Tap(entry);
    const Ref<Node> row = Shown(driver, "ThirdAreaBarrierBedsideTable");
    ASSERT_TRUE(row);
    const auto mode = [&](EditThirdBedsideTableType t) { driver.Tap(row->Child(int(t))); };

    mode(EditThirdBedsideTableType::BedsideTable2);
    driver.Tap(mgr->mapGridItemDic.at(table)->node);
    driver.Wait(0.3f);
    EXPECT_EQ(level.GetElementConfig(table)->barrierType, BarrierElementType::BedsideTable2);
    ASSERT_TRUE(level.bedsideTableConfigDic.contains(table));
    EXPECT_EQ(level.bedsideTableConfigDic.at(table).colorType, ColorType::Pink);
    EXPECT_EQ(level.bedsideTableConfigDic.at(table).genJewelCount, 3);
    EXPECT_EQ(ShownTargetMarks(), (std::map<int, Color>{{table, red}})) << "its own cell, left alone";

    mode(EditThirdBedsideTableType::AddFirstTarget);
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
    EXPECT_TRUE(ShownTargetMarks().empty());
    ScrollTo(driver, entry, "BarrierPalette");
    driver.Tap(entry);
    EXPECT_EQ(ShownTargetMarks().size(), 3u);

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
    const auto drag = [&](int from, int to) {
        driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(from)->node),
                    driver.ScreenPointOf(mgr->mapGridItemDic.at(to)->node));
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_BarrierToggle");
    const int hat = 3 * cols + 1, cannon = 5 * cols + 1;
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
    drag(hat, hat + 1);
    driver.Tap(mgr->mapGridItemDic.at(hat)->node);
    mgr->editThirdType_TopHat = EditThirdTopHatType::AddExceptTarget;
    driver.Tap(mgr->mapGridItemDic.at(hat + 2)->node);
    EXPECT_EQ(level.topHatTargetAreaDic, (TargetAreaDic{{hat + 1, TargetArea{hat + 1, TargetAreaType::SecondArea}},
                                                        {hat + 2, TargetArea{hat + 2, TargetAreaType::ExceptArea}}}));
    mgr->editSecondType_barrier = EditSecondBarrierType::SnowCannon;
    mgr->editThirdType_SnowCannon = EditThirdSnowCannonType::AddFirstTarget;
    drag(cannon, cannon + 2);
    EXPECT_EQ(level.snowCannonTargetAreaDic.size(), 2u);
    EXPECT_FALSE(level.snowCannonTargetAreaDic.contains(cannon));

    mgr->editThirdType_SnowCannon = EditThirdSnowCannonType::DeleteTarget;
    drag(cannon, cannon + 1);
    EXPECT_EQ(level.GetElementConfig(cannon)->barrierType, BarrierElementType::SnowCannon) << "the cannon stays";
    EXPECT_EQ(level.snowCannonTargetAreaDic, (TargetAreaDic{{cannon + 2, TargetArea{cannon + 2}}}));
    mgr->editSecondType_barrier = EditSecondBarrierType::TopHat;
    mgr->editThirdType_TopHat = EditThirdTopHatType::DeleteTarget;
    drag(hat, hat + 1);
    EXPECT_EQ(level.GetElementConfig(hat)->barrierType, BarrierElementType::None) << "the hat goes";
    EXPECT_EQ(level.topHatTargetAreaDic.size(), 1u);

    // The marks are drawn again with the level, and hidden until a row asks for them.
    mgr->UpdateEditShow();
    driver.Wait(0.3f);
    EXPECT_TRUE(ShownTargetMarks().empty());
    EXPECT_EQ(mgr->topHatTargetAreaList.marks.size() + mgr->snowCannonTargetAreaList.marks.size(), 2u);
}

TEST_F(LevelEditor, AConfirmedGroupOfCabinetsOrLampsShowsOneFrameAndTheLampsTheirGroupsColour) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int left = 2 * cols + 1, right = left + 1, alone = left + 4, lamp = 5 * cols + 1;
    for (const int cell : {left, right, alone, lamp, lamp + 1})
        level.SetElementConfigByElementIndex(cell, ElementConfig{.elementIndex = cell});
    const auto shown = [&](int cell) -> Ref<GroupMember> {
        const Ref<Node> holder = mgr->mapGridItemDic.at(cell)->elementTrans;
        return holder->ChildCount() > 0 ? holder->Child(0)->GetComponent<GroupMember>() : nullptr;
    };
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
    mgr->AddKeyCabinetDone();
    ASSERT_TRUE(shown(left) && shown(alone));
    EXPECT_EQ(shown(left)->groupIdx, 0);
    EXPECT_EQ(shown(alone)->groupIdx, 1);
    EXPECT_FALSE(outerCorner(left)) << "the frame runs on into the cabinet to its right";
    EXPECT_TRUE(outerCorner(right));
    EXPECT_TRUE(outerCorner(alone));

    mgr->editSecondType_barrier = EditSecondBarrierType::MagicLamp;
    mgr->editThirdType_magicLamp = EditThirdMagicLampType::MagicGreen;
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

TEST_F(LevelEditor, WallsAreTappedOntoACellsSidesOnceEachAndDrawnOnTheirFirstCell) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int cell = 2 * cols + 2;
    const auto walls = [&] {
        std::vector<std::pair<int, int>> found;
        for (const ObstructConfig& wall : level.obstructConfigList)
            found.emplace_back(wall.elementIndex1, wall.elementIndex2);
        return found;
    };
    const auto tap = [&](EditSecondObstructType side, int at) {
        mgr->editSecondType_obstruct = side;
        driver.Tap(mgr->mapGridItemDic.at(at)->node);
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_ObstructToggle");
    tap(EditSecondObstructType::Right, cell);
    tap(EditSecondObstructType::Left, cell + 1);
    EXPECT_EQ(walls(), (std::vector<std::pair<int, int>>{{cell, cell + 1}}))
        << "one wall, whichever side it is set from";
    tap(EditSecondObstructType::All, cell + cols);
    tap(EditSecondObstructType::Up, 1);
    EXPECT_EQ(walls(), (std::vector<std::pair<int, int>>{{cell, cell + 1},
                                                         {cell, cell + cols},
                                                         {cell + cols, cell + 2 * cols},
                                                         {cell + cols - 1, cell + cols},
                                                         {cell + cols, cell + cols + 1},
                                                         {-1, 1}}));
    ASSERT_TRUE(mgr->obstructDic.contains(cell));
    const Ref<Obstruct> drawn = mgr->obstructDic.at(cell);
    EXPECT_TRUE(drawn->right->ActiveSelf() && drawn->down->ActiveSelf());
    EXPECT_FALSE(drawn->up->ActiveSelf() || drawn->left->ActiveSelf());
    EXPECT_EQ(mgr->obstructDic.size(), 3u) << "the wall on the board's edge has no cell to stand on";

    tap(EditSecondObstructType::None, cell + cols);
    tap(EditSecondObstructType::None, 1);
    EXPECT_EQ(walls(), (std::vector<std::pair<int, int>>{{cell, cell + 1}})) << "a neighbour's other walls stay";
    EXPECT_EQ(mgr->obstructDic.size(), 1u);

    // The game keeps no walls: the repair, which every play test runs, takes them away, and the board shows it.
    driver.Tap("repairBtn");
    driver.Wait(0.3f);
    EXPECT_TRUE(level.obstructConfigList.empty());
    EXPECT_TRUE(mgr->obstructDic.empty());
}

TEST_F(LevelEditor, ATinCansAndASnowCellsWeightsOpenWithAZeroForEveryTypeAndKeepWhatIsTyped) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int can = 2 * cols + 2, plain = can + 1, snow = 3 * cols + 2;
    for (const int cell : {can, plain, snow}) level.SetElementConfigByElementIndex(cell, {.elementIndex = cell});
    const auto tap = [&](int cell) {
        driver.Tap(mgr->mapGridItemDic.at(cell)->node);
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_CoverToggle");
    mgr->editSecondType_cover = EditSecondCoverType::TinCan;
    level.GetElementConfig(can)->coverType = CoverType::TinCan2; // as a level brings it
    mgr->editThirdType_tinCan = EditThirdTinCanType::Config;
    tap(plain);
    EXPECT_FALSE(level.tinCanConfigDic.contains(plain)) << "no can, no record";
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    tap(can);
    ASSERT_TRUE(Shown(driver, "TinCanPanel"));
    const std::vector<FlexElementType> pieces = EntranceDefaultConfigU::GetFlexTypeList();
    const std::vector<EntranceGenConfig>& entries = level.tinCanConfigDic.at(can).entranceConfigList;
    ASSERT_EQ(entries.size(), 5 + pieces.size());
    EXPECT_EQ(entries[0].specialType, SpecialElementType::SpecialRow);
    EXPECT_EQ(entries[5].flexType, pieces[0]);
    for (const EntranceGenConfig& entry : entries) EXPECT_EQ(entry.weights, 0);
    driver.Tap("TinCanPanel/Jewel_Red/Weight");
    ClearTyped(driver);
    driver.Type("40");
    driver.Tap("TinCanPanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    tap(can);
    EXPECT_EQ(level.tinCanConfigDic.at(can).entranceConfigList.size(), 5 + pieces.size()) << "opened again, not grown";
    EXPECT_EQ(driver.Find("TinCanPanel/Jewel_Red/Weight")->GetComponent<TextInput>()->Text(), "40");
    driver.Tap("TinCanPanel/backBtn");
    mgr->editThirdType_tinCan = EditThirdTinCanType::Delete;
    tap(can);
    EXPECT_EQ(level.GetElementConfig(can)->coverType, CoverType::None);
    EXPECT_EQ(level.GetElementConfig(can)->flexType, FlexElementType::Jewel_Random);

    driver.Tap("firstArea_ElementToggle");
    mgr->editSecondType_element = EditSecondElementType::Snow;
    mgr->editThirdType_snow = EditThirdSnowType::Config;
    tap(snow);
    ASSERT_TRUE(Shown(driver, "SnowPanel"));
    const std::vector<EntranceGenConfig>& melts = level.snowConfigDic.at(snow).entranceConfigList;
    ASSERT_EQ(melts.size(), 6 + pieces.size());
    EXPECT_EQ(melts[5].flexType, FlexElementType::SnowIceCream) << "the ice cream before the pieces";
    driver.Tap("SnowPanel/SnowIceCream/Weight");
    ClearTyped(driver);
    driver.Type("7");
    EXPECT_EQ(level.snowConfigDic.at(snow).entranceConfigList[5].weights, 7);
    driver.Tap("SnowPanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
}

TEST_F(LevelEditor, BowTiesAreJoinedByALineOfNeighboursAndALineThatTouchesAGroupJoinsIt) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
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
    for (const int cell : {a, b, b, apart, c}) tap(cell);
    EXPECT_EQ(mgr->bowTieTmpIndexList, (std::vector<int>{a, b, c})) << "a repeat and a far cell are passed over";
    mgr->AddBowTieLineDone();
    mgr->AddBowTieLineDone();
    ASSERT_EQ(level.bowTieGraphList.size(), 1u) << "a second commit of nothing adds nothing";
    for (const int cell : {c, d}) tap(cell);
    mgr->AddBowTieLineDone();
    driver.Wait(0.3f);
    ASSERT_EQ(level.bowTieGraphList.size(), 1u) << "the line through c joined the group";
    std::vector<int> cells;
    for (const UndirectedGraphNode<int>& node : level.bowTieGraphList[0]->Nodes) cells.push_back(node.Data);
    std::ranges::sort(cells);
    EXPECT_EQ(cells, (std::vector<int>{a, b, c, d}));
    EXPECT_EQ(mgr->bowTieLineObjList.size(), 3u) << "a chain of four bows, three ribbons";
    EXPECT_TRUE(mgr->bowTieTmpPointObjList.empty());

    mgr->editThirdType_bowTie = EditThirdBowTieType::Delete;
    tap(b);
    driver.Wait(0.3f);
    EXPECT_TRUE(level.bowTieGraphList.empty());
    for (const int cell : {a, b, c, d})
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random);
    EXPECT_TRUE(mgr->bowTieLineObjList.empty());
    EXPECT_EQ(level.GetElementConfig(apart)->barrierType, BarrierElementType::BowTie2) << "a bow of no group stays";
}

TEST_F(LevelEditor, APottedPlantIsDraggedAlongARowOrColumnAndCarriedOnFromItsTipButNeverBack) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int pot = 2 * cols + 1, tip = pot + 3, down = tip + 2 * cols;
    const auto drag = [&](int from, int to) {
        driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(from)->node),
                    driver.ScreenPointOf(mgr->mapGridItemDic.at(to)->node));
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_BarrierToggle");
    mgr->editSecondType_barrier = EditSecondBarrierType::Lvy;
    mgr->editThirdType_Lvy = EditThirdLvyType::Add;
    struct Refused {
        int from, to;
        const char* notice;
    };
    drag(pot, tip);
    ASSERT_TRUE(level.lvyConfigDic.contains(pot));
    for (const Refused& refused :
         {Refused{pot, tip + cols, "盆栽只能放在一条直线上！"}, Refused{pot, pot - cols, "这个位置盆栽已存在！"}}) {
        drag(refused.from, refused.to);
        EXPECT_TRUE(driver.Shows(refused.notice)) << refused.notice;
    }
    drag(tip, down);
    drag(down, tip);
    EXPECT_TRUE(driver.Shows("盆栽续接不能重叠！"));
    ASSERT_EQ(level.lvyConfigDic.size(), 1u);
    const std::vector<int> cells = level.lvyConfigDic.at(pot)->areaIndexList;
    EXPECT_EQ(cells, (std::vector<int>{pot, pot + 1, pot + 2, tip, tip + cols, down}));
    for (const int cell : cells) EXPECT_EQ(level.GetElementConfig(cell)->barrierType, BarrierElementType::Lvy);
    EXPECT_EQ(mgr->lvyList.size(), cells.size()) << "a node on every cell";

    mgr->editThirdType_Lvy = EditThirdLvyType::Delete;
    driver.Tap(mgr->mapGridItemDic.at(tip)->node);
    driver.Wait(0.3f);
    EXPECT_TRUE(level.lvyConfigDic.empty());
    EXPECT_TRUE(mgr->lvyList.empty());
    for (const int cell : cells) EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random);
}

TEST_F(LevelEditor, AToyBeltIsLaidInStraightRunsCarriedOnFromItsEndNeverOverItselfAndTappedAwayWhole) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int start = 2 * cols + 1, end = start + 3, below = end + 2 * cols;
    const auto drag = [&](int from, int to) {
        driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(from)->node),
                    driver.ScreenPointOf(mgr->mapGridItemDic.at(to)->node));
        driver.Wait(0.3f);
    };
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
    drag(start, end);
    ASSERT_EQ(level.toyConveyorBeltList, CellGroups({{start, end}}));
    struct Refused {
        int from, to;
        const char* notice;
    };
    for (const Refused& refused : {Refused{start, end + cols, "传送带只能放在一条直线上！"},
                                   Refused{start, start + cols, "这个位置传送带已存在！"},
                                   Refused{start + 1 - cols, start + 1 + cols, "传送带不能重叠！"},
                                   Refused{end, start + 2, "传送带续接不能重叠！"}}) {
        drag(refused.from, refused.to);
        EXPECT_TRUE(driver.Shows(refused.notice)) << refused.notice;
    }
    EXPECT_NE(level.GetElementConfig(start + 1 + cols)->barrierType, BarrierElementType::ConveyorToy)
        << "a refused run paints no toy";
    drag(end, below);
    ASSERT_EQ(level.toyConveyorBeltList, CellGroups({{start, end, below}}));
    for (const int cell : {start, start + 2, end + cols, below})
        EXPECT_EQ(level.GetElementConfig(cell)->barrierType, BarrierElementType::ConveyorToy);
    EXPECT_EQ(pieces(), 6) << "a piece of track on each of its cells";

    mgr->editThirdType_ConveyorToy = EditThirdConveyorToyType::Delete;
    driver.Tap(mgr->mapGridItemDic.at(end + cols)->node);
    driver.Wait(0.3f);
    EXPECT_TRUE(level.toyConveyorBeltList.empty());
    EXPECT_EQ(pieces(), 0);
    for (const int cell : {start, end, below})
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random);
}

TEST_F(LevelEditor, ABearBoxShowsWhetherItHoldsABearAndAChickenItsPairOnItsPicture) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int box = 2 * cols + 1, chicken = 4 * cols + 1;
    for (const int cell : {box, chicken}) level.SetElementConfigByElementIndex(cell, {.elementIndex = cell});
    const auto mark = [&](int cell) -> std::string {
        const Ref<Node> holder = mgr->mapGridItemDic.at(cell)->elementTrans;
        if (holder->ChildCount() == 0) return "no piece";
        const Ref<Node> piece = holder->Child(0);
        const Ref<Node> label =
            piece->ChildCount() > 0 ? piece->Child(piece->ChildCount() - 1)->Find("Label") : nullptr;
        return label ? std::string(label->GetComponent<Label>()->Text()) : "no mark";
    };
    driver.Tap("firstArea_BarrierToggle");
    mgr->editSecondType_barrier = EditSecondBarrierType::BearBox;
    mgr->editThirdType_bearBox = EditThirdBearBoxType::BearBox2;
    driver.Tap(mgr->mapGridItemDic.at(box)->node);
    driver.Wait(0.3f);
    EXPECT_EQ(mark(box), "") << "left to chance";
    mgr->editThirdType_bearBox = EditThirdBearBoxType::Config;
    driver.Tap(mgr->mapGridItemDic.at(box)->node);
    Choose(driver, "BearBoxPanel/genTypeDropdown", "无");
    driver.Tap("BearBoxPanel/backBtn");
    driver.Wait(0.3f);
    EXPECT_EQ(mark(box), "0");

    mgr->editSecondType_barrier = EditSecondBarrierType::Chicken;
    mgr->editThirdType_Chicken = EditThirdChickenType::Add;
    mgr->editChickenPairId = 3;
    driver.Tap(mgr->mapGridItemDic.at(chicken)->node);
    driver.Wait(0.3f);
    EXPECT_EQ(mark(chicken), "3");
}

TEST_F(LevelEditor, AKeyCabinetGroupIsDraggedOutAsTapsLayItAndADeletingDragDissolvesIt) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int first = 2 * cols + 1, last = first + 2;
    for (int cell = first; cell <= last; ++cell) level.SetElementConfigByElementIndex(cell, {.elementIndex = cell});
    const auto drag = [&](int from, int to) {
        driver.Drag(driver.ScreenPointOf(mgr->mapGridItemDic.at(from)->node),
                    driver.ScreenPointOf(mgr->mapGridItemDic.at(to)->node));
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_BarrierToggle");
    mgr->editSecondType_barrier = EditSecondBarrierType::KeyCabinet;
    mgr->editThirdType_keyCabinet = EditThirdKeyCabinetType::KeyCabinet;
    drag(first, last);
    drag(first, first + 1);
    EXPECT_EQ(mgr->keyCabinetTmpIndexList, (std::vector<int>{first, first + 1, last})) << "each cell once";
    mgr->AddKeyCabinetDone();
    ASSERT_EQ(level.keyCabinetList, CellGroups({{first, first + 1, last}}));

    mgr->editThirdType_keyCabinet = EditThirdKeyCabinetType::Delete;
    drag(last, last + cols);
    EXPECT_TRUE(level.keyCabinetList.empty());
    EXPECT_EQ(level.GetElementConfig(first)->flexType, FlexElementType::Jewel_Random) << "the whole group went";
    EXPECT_EQ(level.GetElementConfig(last)->barrierType, BarrierElementType::None);
}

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
    EXPECT_EQ(level.movingFrameList[0].startIndex, 2 * 9 + 3);
    EXPECT_EQ(level.movingFrameList[0].endIndex, 4 * 9 + 5);
    EXPECT_EQ(level.movingFrameList[0].direction, DirectionType::Down);
    EXPECT_TRUE(Scenes::Find("MovingFrameDirection")) << "its way is written on it";
    EXPECT_FALSE(Scenes::FindAll<MovingFrameView>().empty()) << "and its picture drawn";

    DragCells(4 * 9 + 4, 6 * 9 + 6);
    EXPECT_EQ(level.movingFrameList.size(), 1u);
    EXPECT_TRUE(driver.Shows("移动边框区域不能重叠。"));

    // Walls are holes beside the frames, never in them; a wall tapped twice is one wall.
    driver.Tap("TerrainMovingFrame/Wall");
    EXPECT_FALSE(panel->_directionDropdown->Interactable()) << "the way is chosen only while adding";
    DragCells(2 * 9 + 5, 2 * 9 + 6);
    EXPECT_TRUE(level.movingFrameWalls.empty());
    EXPECT_TRUE(driver.Shows("墙壁不能配置在移动边框内。"));
    TapCell(7 * 9 + 1);
    TapCell(7 * 9 + 1);
    EXPECT_EQ(level.movingFrameWalls, std::vector<int>({7 * 9 + 1}));
    EXPECT_EQ(level.GetTileConfig(7 * 9 + 1)->tileType, TileType::None);
    EXPECT_TRUE(Scenes::Find("MovingFrameWall"));

    driver.Tap("TerrainMovingFrame/Delete");
    TapCell(7 * 9 + 1);
    TapCell(3 * 9 + 4);
    EXPECT_TRUE(level.movingFrameWalls.empty());
    EXPECT_TRUE(level.movingFrameList.empty());
    driver.Wait(0.2f);
    EXPECT_FALSE(Scenes::Find("MovingFrameDirection"));
    EXPECT_FALSE(Scenes::Find("MovingFrameWall"));
    EXPECT_TRUE(Scenes::FindAll<MovingFrameView>().empty());
}

TEST_F(LevelEditor, ARouteOfDirectionsIsTappedAlongRowsAndColumnsOverTilesAndTurnsThePiecesOnConfirming) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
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
    const auto way = [&](int cell) {
        const TileConfig& tile = *level.GetTileConfig(cell);
        return std::pair(tile.moveFromDirection, tile.moveToDirection);
    };
    EXPECT_EQ(way(2 * 9 + 2), std::pair(DirectionType::Right, DirectionType::Right));
    EXPECT_EQ(way(2 * 9 + 4), std::pair(DirectionType::Right, DirectionType::Down)) << "the corner";
    EXPECT_EQ(way(4 * 9 + 4), std::pair(DirectionType::Down, DirectionType::Down));
    EXPECT_EQ(mgr->tileDirectionPathObjList.size(), 7u) << "an arrow on every cell of the route";

    driver.Tap("TerrainDirect/Delete");
    TapCell(3 * 9 + 4);
    EXPECT_TRUE(level.tileDirectionDic.empty());
    EXPECT_EQ(way(2 * 9 + 4), std::pair(DirectionType::Down, DirectionType::Down));
    EXPECT_EQ(way(2 * 9 + 2), std::pair(DirectionType::Down, DirectionType::Down));
    EXPECT_TRUE(mgr->tileDirectionPathObjList.empty());

    driver.Tap("TerrainDirect/Left");
    TapCell(7 * 9 + 7);
    EXPECT_EQ(way(7 * 9 + 7), std::pair(DirectionType::Left, DirectionType::Left));
    EXPECT_TRUE(Cell(7 * 9 + 7)->direct->ActiveSelf());
}

TEST_F(LevelEditor, AConveyorIsTappedPointByPointConfirmedAsOneBeltAndTappedAwayWhole) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    driver.Tap("firstArea_ConveyorToggle");
    EXPECT_EQ(mgr->editSecondType_conveyor, EditSecondConveyorType::Add);
    driver.Tap("ConveyorPanel/Done");
    EXPECT_TRUE(level.conveyorDic.empty()) << "a belt needs two points";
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
    EXPECT_EQ(Cell(3 * 9 + 4)->TopTrans->GetComponentInChildren<ConveyorCell>()->Shown(), "RightDown");

    // Another belt may not start where one does.
    for (const int cell : {3 * 9 + 1, 2 * 9 + 1}) TapCell(cell);
    driver.Tap("ConveyorPanel/Done");
    EXPECT_EQ(level.conveyorDic.at(3 * 9 + 1)->editPointIndexList.size(), 3u);

    driver.Tap("ConveyorPanel/Delete");
    TapCell(6 * 9 + 4);
    EXPECT_TRUE(level.conveyorDic.empty());
    EXPECT_TRUE(mgr->conveyorList.empty());
    EXPECT_EQ(Cell(3 * 9 + 4)->TopTrans->GetComponentInChildren<ConveyorCell>(), nullptr);
}

TEST_F(LevelEditor, ALargeElementIsTappedOnWithItsTopLeftCellAndTappedAwayThroughAnyOfItsCells) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    driver.Tap("firstArea_LargeToggle");
    const Ref<Node> safe = PaletteEntry<Element_Large>(
        [](const Element_Large& item) { return item.largeType == LargeElementType::SafeBox; });
    ASSERT_TRUE(safe);
    ScrollTo(driver, safe, "LargePalette");
    driver.Tap(safe);
    EXPECT_EQ(mgr->editSecondType_large, EditSecondLargeType::SafeBox);
    const int anchor = 3 * 9 + 2;
    TapCell(anchor);
    driver.Wait(0.3f);
    ASSERT_TRUE(level.safeBoxConfigDic.contains(anchor));
    for (const int cell : {anchor, anchor + 1, anchor + 9, anchor + 10}) {
        EXPECT_EQ(level.GetElementConfig(cell)->largeType, LargeElementType::SafeBox) << cell;
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::None) << cell;
    }
    ASSERT_EQ(mgr->safeBoxList.size(), 1u) << "its picture";
    const Vec3 middle = (Cell(anchor)->node->Position() + Cell(anchor + 10)->node->Position()) / 2.f;
    EXPECT_LT(glm::distance(mgr->safeBoxList[0]->node->Position(), middle), 1e-3f) << "over its footprint";

    TapCell(anchor); // one starts there already
    TapCell(8);      // its footprint would leave the board
    EXPECT_EQ(level.safeBoxConfigDic.size(), 1u);
    EXPECT_EQ(level.GetElementConfig(8)->largeType, LargeElementType::None);

    driver.Tap(Shown(driver, "ThirdAreaLargeSafeBox")->Child(int(EditThirdSafeBoxType::Delete)));
    TapCell(anchor + 10);
    EXPECT_TRUE(level.safeBoxConfigDic.empty());
    EXPECT_TRUE(mgr->safeBoxList.empty());
    for (const int cell : {anchor, anchor + 1, anchor + 9, anchor + 10})
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::Jewel_Random) << cell;
}

TEST_F(LevelEditor, EveryLargeElementKindIsPlacedByItsTopLeftCellCoversItsFootprintAndGoesThroughItsLastCell) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Large;
    struct Case {
        EditSecondLargeType mode;
        std::function<void(int)> choose; // 0 adds, 1 deletes
        LargeElementType code;
        int rows, cols;
        std::function<size_t()> records;
        const std::vector<Ref<LargeSprite>>* pictures;
    };
    const Case cases[] = {
        {EditSecondLargeType::TNT, [&](int t) { mgr->editThirdType_TNT = EditThirdTntType(t); }, LargeElementType::TNT,
         2, 2, [&] { return level.tntConfigDic.size(); }, &mgr->TntList},
        {EditSecondLargeType::Mole, [&](int t) { mgr->editThirdType_Mole = EditThirdMoleType(t); },
         LargeElementType::Mole, 2, 2, [&] { return level.moleConfigDic.size(); }, &mgr->moleList},
        {EditSecondLargeType::Hive, [&](int t) { mgr->editThirdType_Hive = EditThirdHiveType(t); },
         LargeElementType::Hive, 2, 2, [&] { return level.hiveConfigDic.size(); }, &mgr->hiveList},
        {EditSecondLargeType::Incubator,
         [&](int t) {
             mgr->editThirdType_Incubator = t ? EditThirdIncubatorType::Delete : EditThirdIncubatorType::Add;
         },
         LargeElementType::Incubator, 2, 2, [&] { return level.incubatorConfigDic.size(); }, &mgr->incubatorList},
        {EditSecondLargeType::BigGummy, [&](int t) { mgr->editThirdType_BigGummy = EditThirdBigGummyType(t); },
         LargeElementType::BigGummy, 2, 2, [&] { return level.bigGummyConfigDic.size(); }, &mgr->bigGummyList},
        {EditSecondLargeType::SlotMachine, [&](int t) { mgr->editThirdType_SlotMachine = EditThirdSlotMachineType(t); },
         LargeElementType::SlotMachine, 2, 3, [&] { return level.slotMachineConfigDic.size(); }, &mgr->slotMachineList},
        {EditSecondLargeType::Henhouse, [&](int t) { mgr->editThirdType_Henhouse = EditThirdHenhouseType(t); },
         LargeElementType::Henhouse, 2, 2, [&] { return level.henhouseConfigDic.size(); }, &mgr->henhouseList},
        {EditSecondLargeType::Tesla, [&](int t) { mgr->editThirdType_Tesla = EditThirdTeslaType(t); },
         LargeElementType::Tesla, 3, 2, [&] { return level.teslaConfigDic.size(); }, &mgr->teslaList},
        {EditSecondLargeType::Gacha, [&](int t) { mgr->editThirdType_Gacha = EditThirdGachaType(t); },
         LargeElementType::Gacha, 3, 2, [&] { return level.gachaConfigDic.size(); }, &mgr->gachaList},
        {EditSecondLargeType::NeonLight, [&](int t) { mgr->editThirdType_NeonLight = EditThirdNeonLightType(t); },
         LargeElementType::NeonLight, 3, 3, [&] { return level.neonLightConfigDic.size(); }, &mgr->neonLightList},
    };
    const int anchor = 3 * 9 + 2;
    for (const Case& c : cases) {
        const std::string what(EnumTable::Of<EditSecondLargeType>().Name(int(c.mode)));
        mgr->editSecondType_large = c.mode;
        c.choose(0);
        Cell(anchor)->OnClick();
        driver.Wait(0.3f);
        ASSERT_EQ(c.records(), 1u) << what;
        for (int row = 0; row < c.rows; ++row)
            for (int col = 0; col < c.cols; ++col)
                EXPECT_EQ(level.GetElementConfig(anchor + row * 9 + col)->largeType, c.code) << what;
        EXPECT_EQ(c.pictures->size(), 1u) << what;
        c.choose(1);
        const int last = anchor + (c.rows - 1) * 9 + c.cols - 1;
        Cell(last)->OnClick();
        driver.Wait(0.2f);
        EXPECT_EQ(c.records(), 0u) << what;
        EXPECT_TRUE(c.pictures->empty()) << what;
        EXPECT_EQ(level.GetElementConfig(last)->flexType, FlexElementType::Jewel_Random) << what;
    }

    // The kinds that say why they refuse.
    mgr->editSecondType_large = EditSecondLargeType::Tesla;
    mgr->editThirdType_Tesla = EditThirdTeslaType::Add;
    Cell(9 * 9 + 2)->OnClick();
    EXPECT_TRUE(level.teslaConfigDic.empty());
    EXPECT_TRUE(driver.Shows("特斯拉电箱占地超出地图！"));
    mgr->editSecondType_large = EditSecondLargeType::NeonLight;
    mgr->editThirdType_NeonLight = EditThirdNeonLightType::Add;
    Cell(anchor)->OnClick();
    Cell(anchor + 9 + 1)->OnClick();
    EXPECT_EQ(level.neonLightConfigDic.size(), 1u);
    EXPECT_TRUE(driver.Shows("元素重合啦！"));

    // A slot machine starts giving every special at even odds.
    mgr->editSecondType_large = EditSecondLargeType::SlotMachine;
    mgr->editThirdType_SlotMachine = EditThirdSlotMachineType::Add;
    Cell(7 * 9 + 3)->OnClick();
    ASSERT_TRUE(level.slotMachineConfigDic.contains(7 * 9 + 3));
    const auto& weights = level.slotMachineConfigDic.at(7 * 9 + 3)->genConfigs;
    ASSERT_EQ(weights.size(), 5u);
    for (const SlotMachineGenConfig& weight : weights) EXPECT_EQ(weight.weights, SpecialWeight::kEven);
}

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
    for (const auto& [from, to, notice] : {std::tuple{2 * 9 + 1, 3 * 9 + 1, "这个位置台灯生成器已存在！"},
                                           {5 * 9 + 1, 6 * 9 + 2, "台灯生成器只能放在一条直线上！"}}) {
        DragCells(from, to);
        EXPECT_TRUE(driver.Shows(notice));
    }
    EXPECT_EQ(level.lampGeneratorDic.size(), 1u);

    // Its landing cells, never its own.
    mgr->editThirdType_LampGenerator = EditThirdLampGeneratorType::AddSecondTarget;
    DragCells(1 * 9 + 3, 3 * 9 + 5);
    auto& marks = level.lampGeneratorTargetAreaDic;
    EXPECT_EQ(marks.size(), 9u - 2u) << "the rectangle less the generator's two cells in it";
    EXPECT_EQ(marks.at(3 * 9 + 5).areaType, TargetAreaType::SecondArea);
    EXPECT_FALSE(marks.contains(2 * 9 + 4));
    mgr->editThirdType_LampGenerator = EditThirdLampGeneratorType::AddExceptTarget;
    Cell(3 * 9 + 5)->OnClick();
    EXPECT_EQ(marks.at(3 * 9 + 5).areaType, TargetAreaType::ExceptArea) << "a second mark replaces the first";

    mgr->editThirdType_LampGenerator = EditThirdLampGeneratorType::Delete;
    DragCells(2 * 9 + 2, 3 * 9 + 3);
    EXPECT_TRUE(level.lampGeneratorDic.empty());
    EXPECT_EQ(level.GetElementConfig(2 * 9 + 1)->flexType, FlexElementType::Jewel_Random);
    EXPECT_FALSE(marks.contains(3 * 9 + 3));
    EXPECT_TRUE(marks.contains(3 * 9 + 5));

    // A punch box stands on the tapped cell and punches upwards; a drag points it.
    driver.Wait(2.5f); // the notices above have flown
    mgr->editSecondType_large = EditSecondLargeType::PunchBox;
    mgr->editThirdType_PunchBox = EditThirdPunchBoxType::PunchBox_Blue;
    Cell(6 * 9 + 4)->OnClick();
    ASSERT_TRUE(level.punchBoxConfigDic.contains(6 * 9 + 4));
    EXPECT_EQ(level.punchBoxConfigDic.at(6 * 9 + 4)->EndElementIndex, 5 * 9 + 4);
    EXPECT_EQ(level.punchBoxConfigDic.at(6 * 9 + 4)->collectType, LevelCollectType::JewelBlue);
    for (const auto& [from, to, notice] : {std::tuple{6 * 9 + 4, 6 * 9 + 7, "这个位置拳击盒子已存在！"},
                                           {7 * 9 + 1, 8 * 9 + 3, "拳击盒子需要相邻的两格！"}}) {
        DragCells(from, to);
        EXPECT_TRUE(driver.Shows(notice)) << notice;
    }
    DragCells(8 * 9 + 1, 8 * 9 + 6);
    ASSERT_TRUE(level.punchBoxConfigDic.contains(8 * 9 + 1));
    EXPECT_EQ(level.punchBoxConfigDic.at(8 * 9 + 1)->EndElementIndex, 8 * 9 + 2) << "shortened to the neighbour";
    mgr->editThirdType_PunchBox = EditThirdPunchBoxType::Delete;
    Cell(8 * 9 + 2)->OnClick();
    EXPECT_FALSE(level.punchBoxConfigDic.contains(8 * 9 + 1));
}

TEST_F(LevelEditor, TheLargePaletteDrawsSomeKindsLargerOrSmallerThanTheRestAndTheTrainByItsLocomotive) {
    Enter();
    driver.Tap("firstArea_LargeToggle");
    driver.Wait(1);
    const auto root = [](LargeElementType type) {
        const Ref<Node> entry =
            PaletteEntry<Element_Large>([type](const Element_Large& item) { return item.largeType == type; });
        return entry ? entry->Find("Root") : nullptr;
    };
    ASSERT_TRUE(root(LargeElementType::SafeBox));
    const float plain = root(LargeElementType::SafeBox)->LocalScale().x;
    for (const auto& [type, factor] : {std::pair{LargeElementType::TapeMeasure, 2.0f},
                                       {LargeElementType::StoneColumn, 2.0f},
                                       {LargeElementType::Train, 2.0f},
                                       {LargeElementType::SlotMachine, 0.8f},
                                       {LargeElementType::Gacha, 0.8f},
                                       {LargeElementType::WhaleBox, 0.66f}}) {
        ASSERT_TRUE(root(type)) << EnumName(type);
        EXPECT_NEAR(root(type)->LocalScale().x, plain * factor, 1e-3f) << EnumName(type);
    }
    const Ref<Node> head = root(LargeElementType::Train)->FindDescendant("train_head_down");
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->ActiveInHierarchy());
    const Ref<Node> candy = root(LargeElementType::TapeMeasure)->FindDescendant("main");
    ASSERT_TRUE(candy);
    EXPECT_FALSE(candy->ActiveSelf()) << "the head alone";
    const Ref<Node> gacha = root(LargeElementType::Gacha);
    ASSERT_TRUE(gacha->FindDescendant("large") && gacha->FindDescendant("small"));
    EXPECT_TRUE(gacha->FindDescendant("large")->ActiveSelf());
    EXPECT_FALSE(gacha->FindDescendant("small")->ActiveSelf()) << "the large machine alone";
}

TEST_F(LevelEditor, ATrainsTrackIsDraggedLegByLegNeverBackOverItsLastLegAndTappedAwayWhole) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    driver.Tap("firstArea_LargeToggle");
    const Ref<Node> entry = PaletteEntry<Element_Large>(
        [](const Element_Large& item) { return item.largeType == LargeElementType::Train; });
    ASSERT_TRUE(entry);
    ScrollTo(driver, entry, "LargePalette");
    driver.Tap(entry);
    const Ref<Node> row = Shown(driver, "ThirdAreaLargeTrain");
    ASSERT_TRUE(row);
    driver.Tap(row->Child(int(EditThirdTrainType::Add)));
    ASSERT_EQ(mgr->editSecondType_large, EditSecondLargeType::Train);

    const auto at = [](int row, int col) { return row * 9 + col; };
    DragCells(at(2, 5), at(2, 1));
    ASSERT_TRUE(level.trainConfigDic.contains(at(2, 5)));
    const std::shared_ptr<TrainConfig> track = level.trainConfigDic.at(at(2, 5));
    EXPECT_THAT(track->areaIndexList, testing::ElementsAre(at(2, 5), at(2, 4), at(2, 3), at(2, 2), at(2, 1)));
    for (const int cell : track->areaIndexList)
        EXPECT_EQ(level.GetElementConfig(cell)->largeType, LargeElementType::Train) << cell;
    // Carried on from its end: round a corner, then straight on, which moves the corner rather than adding one.
    DragCells(at(2, 1), at(5, 1));
    DragCells(at(5, 1), at(7, 1));
    EXPECT_THAT(track->cornerIndexList, testing::ElementsAre(at(2, 5), at(2, 1), at(7, 1)));
    EXPECT_EQ(track->areaIndexList.size(), 10u);
    EXPECT_EQ(level.GetElementConfig(at(6, 1))->largeType, LargeElementType::Train);

    for (const auto& [from, to, notice] : {std::tuple{at(7, 1), at(4, 1), "小火车续接不能重叠！"},
                                           {at(2, 5), at(6, 5), "这个位置小火车已存在！"},
                                           {at(4, 3), at(6, 6), "小火车只能放在一条直线上！"}}) {
        DragCells(from, to);
        EXPECT_TRUE(driver.Shows(notice)) << notice;
    }
    TrainU::Add_Edit(at(4, 4), at(4, 4));
    EXPECT_TRUE(driver.Shows("至少2格"));
    EXPECT_EQ(level.trainConfigDic.size(), 1u);
    EXPECT_EQ(track->areaIndexList.size(), 10u);

    // Drawn from the cells' own places: the locomotive on the end cell.
    ASSERT_EQ(mgr->trainList.size(), 1u);
    const Ref<Train> picture = mgr->trainList[0]->node->GetComponent<Train>();
    ASSERT_TRUE(picture);
    EXPECT_LT(glm::distance(Vec2(picture->Head()->Position()), Vec2(Cell(at(7, 1))->node->Position())), 1e-3f);

    // A drag from a corner in the middle lays a second track; the settings open for the track through the cell tapped.
    DragCells(at(2, 1), at(0, 1));
    ASSERT_TRUE(level.trainConfigDic.contains(at(2, 1)));
    std::shared_ptr<TrainConfig> opened;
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
    for (const Line& line : {Line{3 * 9 + 2, 3 * 9 + 6, DirectionType::Right, {5 / 8.5f, 1, 1}, {-0.5f, 0, 0}},
                             Line{8 * 9 + 7, 5 * 9 + 7, DirectionType::Up, {1, 4 / 10.5f, 1}, {0, -0.5f, 0}}}) {
        DragCells(line.from, line.to);
        ASSERT_TRUE(level.tapeMeasure2Dic.contains(line.from));
        EXPECT_EQ(level.tapeMeasure2Dic.at(line.from)->Direction, line.direction);
        EXPECT_EQ(level.GetElementConfig(line.to)->largeType, LargeElementType::TapeMeasure2);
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
    TapCell(3 * 9 + 5);
    EXPECT_FALSE(level.tapeMeasure2Dic.contains(3 * 9 + 2));
    EXPECT_EQ(level.GetElementConfig(3 * 9 + 6)->flexType, FlexElementType::Jewel_Random);
    driver.Wait(0.5f);
    EXPECT_EQ(mgr->tapeMeasure2List.size(), 1u);
}

TEST_F(LevelEditor, AnOrigamiSheetIsTappedOnByItsTopLeftCellAndTappedAwayThroughAnyOfItsSixteen) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Ground;
    mgr->editSecondType_ground = EditSecondGroundType::Origami;
    mgr->editThirdType_origami = EditThirdOrigamiType::Add;
    mgr->editThirdType_origamiDirection = DirectionType::Left;
    Cell(2 * 9 + 1)->OnClick();
    Cell(2 * 9 + 1)->OnClick(); // one sheet a cell
    driver.Wait(0.3f);
    ASSERT_EQ(level.origamiDic.size(), 1u);
    EXPECT_EQ(level.origamiDic.at(2 * 9 + 1)->direction, DirectionType::Left);
    EXPECT_EQ(level.origamiDic.at(2 * 9 + 1)->areaIndexList.size(), 16u);
    EXPECT_EQ(level.GetElementConfig(2 * 9 + 1)->groundType, GroundType::None) << "no cell holds it as its ground";
    ASSERT_EQ(mgr->origamiList.size(), 1u);

    mgr->editThirdType_origami = EditThirdOrigamiType::Delete;
    Cell(5 * 9 + 4)->OnClick(); // its lower right corner
    driver.Wait(0.2f);
    EXPECT_TRUE(level.origamiDic.empty());
    EXPECT_TRUE(mgr->origamiList.empty());
}

TEST_F(LevelEditor, JigsawSlotsArePaintedConfirmedAsAGroupThatShowsItsOutlineAndDeletedWithTheirGroup) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Sky;
    mgr->editSecondType_sky = EditSecondSkyType::Jigsaw;
    mgr->editThirdType_Jigsaw = EditThirdJigsawType::Jigsaw;
    DragCells(2 * 9 + 2, 3 * 9 + 3); // a square of four
    EXPECT_EQ(mgr->jigsawTmpIndexList.size(), 4u);
    EXPECT_EQ(level.GetElementConfig(3 * 9 + 3)->skyType, SkyType::Jigsaw);
    mgr->AddJigsawDone();
    driver.Wait(0.3f);
    ASSERT_EQ(level.jigsawGroupList.size(), 1u);
    const Ref<Jigsaw> slot = Cell(2 * 9 + 2)->skyTrans->GetComponentInChildren<Jigsaw>();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->groupIdx, 0) << "the slot knows its group, and shows its outline";

    Cell(2 * 9 + 3)->OnClick();
    EXPECT_TRUE(driver.Shows("位置已经有拼图！"));
    EXPECT_TRUE(mgr->jigsawTmpIndexList.empty());

    mgr->editThirdType_Jigsaw = EditThirdJigsawType::Delete;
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
    EXPECT_EQ(driver.Find("JigsawPanel/dropdown")->GetComponent<Dropdown>()->Value(), 2);
}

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
    DragCells(6 * 9 + 1, 6 * 9 + 5);
    EXPECT_EQ(level.picnicClothDic.size(), 1u);
    EXPECT_TRUE(driver.Shows("野餐布至少占4格！"));

    mgr->editThirdType_picnicCloth = EditThirdPicnicClothType::Delete;
    Cell(3 * 9 + 3)->OnClick();
    driver.Wait(0.2f);
    EXPECT_TRUE(level.picnicClothDic.empty());
    EXPECT_TRUE(mgr->picnicClothsList.empty());
}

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
    DragCells(2 * 9 + 1, 3 * 9 + 1);
    EXPECT_TRUE(driver.Shows("这个位置百叶窗已存在！"));
    mgr->editThirdType_blinds = EditThirdBlindsType::AddHor;
    Cell(6 * 9 + 6)->OnClick();
    ASSERT_TRUE(level.blindsDic.contains(6 * 9 + 6));
    EXPECT_TRUE(level.blindsDic.at(6 * 9 + 6)->IsHor);
    driver.Wait(0.3f);
    EXPECT_EQ(mgr->blindsList.size(), 2u);

    mgr->editThirdType_blinds = EditThirdBlindsType::Delete;
    Cell(4 * 9 + 2)->OnClick();
    EXPECT_FALSE(level.blindsDic.contains(2 * 9 + 1));
    EXPECT_EQ(level.blindsDic.size(), 1u);
}

// On every screen shape the console's strip of a development build stands aside, below the board, and the designer
// reaches each cell of the bottom row with a tap at its middle.
class LevelEditorShape : public LevelEditor, public testing::WithParamInterface<Vec2Int> {
protected:
    LevelEditorShape() : LevelEditor(GetParam()) {}
};

TEST_P(LevelEditorShape, TheConsoleStripStandsClearOfTheBoardAndTheBottomRowTakesTaps) {
    EnterOnNewBoard();
    const Ref<Node> strip = ConsoleStripRoom::Strip();
    ASSERT_TRUE(strip) << "the console is open in a development build";
    const Rect stripRect = driver.ScreenRectOf(strip);
    EXPECT_TRUE(driver.ReachablePoint(strip->FindDescendant("debugShowBtn"))) << "its GM button is still at hand";
    EXPECT_GE(stripRect.y, 0.f);

    mgr->editFirstType = EditFirstType::Element;
    mgr->editSecondType_element = EditSecondElementType::Jewel;
    mgr->editThirdType_jewel = EditThirdJewelType::Jewel_Blue;
    const int cols = Level().mapCol, last = (Level().mapRow - 1) * cols;
    for (int index = last; index < last + cols; ++index) {
        const Rect cell = driver.ScreenRectOf(Cell(index)->node);
        EXPECT_FALSE(cell.Overlaps(stripRect)) << "the strip covers cell " << index;
        if (Level().GetTileConfig(index)->IsBareTile()) continue;
        Level().GetElementConfig(index)->coverType = CoverType::None;
        driver.TapAt(cell.Center());
        driver.Wait(0.2f);
        EXPECT_EQ(Level().GetElementConfig(index)->flexType, FlexElementType::Jewel_Blue) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(, LevelEditorShape,
                         testing::Values(Vec2Int{1080, 1920}, Vec2Int{1080, 2400}, Vec2Int{1536, 2048}),
                         [](const testing::TestParamInfo<Vec2Int>& shape) {
                             return Format("W{0}H{1}", shape.param.x, shape.param.y);
                         });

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
    ASSERT_EQ(mgr->moveGridConfig, &Level().moveGrids[0]);
    ASSERT_TRUE(Shown(driver, "MoveTilePanel/Form"));
    const Ref<Node> markers = driver.Find("MoveGridMarkers");
    EXPECT_FALSE(markers->Child(0)->ActiveSelf()) << "the start has no marker";

    driver.Tap("MoveTilePanel/AddStep");
    TapCell(step1);
    TapCell(step2);
    EXPECT_EQ(Level().moveGrids[0].path, std::vector<Vec2>({Vec2(2, 3), Vec2(3, 3), Vec2(3, 4)}));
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
    EXPECT_EQ(Level().moveGrids[0].interValTime, 2.5f);
    EXPECT_EQ(Level().moveGrids[0].moveTime, MoveGridValue().moveTime);
    EXPECT_EQ(Level().moveGrids[0].stepCount, MoveGridValue().stepCount);
    EXPECT_TRUE(Shown(driver, "MoveTilePanel/Form"));
    TypeInto(driver, "MoveTilePanel/moveTime", "0.75");
    driver.Tap("MoveTilePanel/btn");
    EXPECT_EQ(Level().moveGrids[0].moveTime, 0.75f);
    EXPECT_EQ(Level().moveGrids[0].stepCount, 4);
    EXPECT_FALSE(Shown(driver, "MoveTilePanel/Form"));
    EXPECT_EQ(mgr->common, ::Common::Config);
    EXPECT_FALSE(markers->Child(0)->ActiveSelf());

    // Opening it again shows what was stored.
    TapCell(start);
    EXPECT_EQ(driver.Find("MoveTilePanel/moveTime")->GetComponent<TextInput>()->Text(), "0.75");
    EXPECT_FALSE(pingPong->IsOn());

    driver.Tap("MoveTilePanel/Remove");
    TapCell(start);
    EXPECT_TRUE(Level().moveGrids.empty());
    EXPECT_EQ(mgr->moveGridConfig, nullptr);
    EXPECT_FALSE(markers->Child(0)->ActiveSelf());
    EXPECT_FALSE(Cell(start)->movegirdBg->ActiveInHierarchy());

    // Another mode's panel no longer hears the request to open a tile.
    driver.Tap("firstArea_TerrainToggle");
    EXPECT_FALSE(Shown(driver, "MoveTilePanel"));
    MoveGridValue stray;
    ObserverMgr::notifyObserver("EditorConfigMoveGird", Payload::Of(&stray, markers));
    EXPECT_EQ(mgr->moveGridConfig, nullptr);
}

TEST_F(LevelEditor, ThePicnicClothsPaletteEntryShowsTheClothWithoutItsLeaves) {
    Enter();
    driver.Tap("firstArea_SkyToggle");
    driver.Wait(0.5f);
    const Ref<Node> entry =
        PaletteEntry<Element_Sky>([](const Element_Sky& item) { return item.skyType == SkyType::PicnicCloth; });
    ASSERT_TRUE(entry);
    const Ref<PicnicCloth> cloth = entry->GetComponentInChildren<PicnicCloth>(true);
    ASSERT_TRUE(cloth) << "the picture has come";
    const Ref<Node> leaves = cloth->node->FindDescendant("leafAnimator");
    ASSERT_TRUE(leaves);
    EXPECT_FALSE(leaves->ActiveSelf());
    EXPECT_TRUE(cloth->node->FindDescendant("basketAnimator")->ActiveSelf());

    // Two cells each way, the cloth is drawn at half the one-cell entries' size so that it keeps to its slot.
    const auto root = [](SkyType type) {
        const Ref<Node> item =
            PaletteEntry<Element_Sky>([type](const Element_Sky& sky) { return sky.skyType == type; });
        return item ? item->Find("Root") : nullptr;
    };
    ASSERT_TRUE(root(SkyType::Blinds));
    const float plain = root(SkyType::Blinds)->LocalScale().x;
    for (const auto& [type, factor] : {std::pair{SkyType::PicnicCloth, 0.5f},
                                       {SkyType::CottonCandy, 1.0f},
                                       {SkyType::Jigsaw, 1.0f},
                                       {SkyType::RoofTile, 1.0f},
                                       {SkyType::Vine, 1.0f}}) {
        ASSERT_TRUE(root(type)) << EnumName(type);
        EXPECT_NEAR(root(type)->LocalScale().x, plain * factor, 1e-3f) << EnumName(type);
    }
}

// On a tall screen with a notch the first row of tabs starts below it, and the map still starts below the panel.
TEST(LevelEditorBelowANotch, TheTabsStartBelowTheNotch) {
    Driver driver({.size = {1080, 2400}, .notch = 80});
    EnterEditor(driver);
    const Rect tab = driver.ScreenRectOf(driver.Find("firstArea_TerrainToggle"));
    const Rect safe = Display::SafeArea();
    ASSERT_EQ(safe.Max().y, 2320);
    EXPECT_LE(tab.Max().y, safe.Max().y) << "the tab's top edge is clear of the notch";
    EXPECT_GT(tab.Max().y, safe.Max().y - 40) << "and not far below it";
}
