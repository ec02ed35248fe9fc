// The level editor's panels for single pieces: the rows with settings, an entrance's weights, and the configuration
// panels that open from a piece on the board.
#include "LevelEditor.h"
#include "engine/storage/Files.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/ObserverMgr.h"
#include "game/editor/EditorConfigItems.h"
#include "game/editor/EditorEntranceGroupU.h"
#include "game/editor/EditorModePanels.h"
#include "game/editor/EditorPalettes.h"
#include "game/editor/EditorTargetArea.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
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
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/MovingFrameView.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"
#include "game/resources/ResU.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Opens the settings row of one piece by picking it from the palette. It is a template because
// barrier pieces and large pieces have separate enums. The fatal check returns from this helper
// alone, so after a failed pick the calling test runs on and meets the failure again at its own
// checks on the row.
template <class Type>
void OpenRow(Driver& driver, Type type) {
    ASSERT_TRUE(PickFromPalette(driver, type));
    // The row's settings are read straight after this call, so the scene gets a moment to react to
    // the pick first.
    driver.Wait(0.2f);
}

} // namespace

// Runs each piece through its life by switching the tool between taps on one cell: placing,
// changing, configuring, deleting. The second and third choices are written straight to the
// manager, so the test exercises what a tap does with them and not the buttons that select them.
TEST_F(LevelEditor, ClockworkBoxesAndTelevisionsKeepTheirRecordsWithThePieceAndNameAFixedSpecial) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    // A cell's index is its row times the column count plus its column, so these are columns 1 and
    // 3 of row 1, apart enough that neither piece touches the other.
    const int box = level.mapCol + 1, tv = level.mapCol + 3;
    // A cover left on either cell could take the taps meant for the piece, so both are cleared
    // first.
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
    // The same box is tapped again with another tool, which turns it into the fixed kind in place;
    // nothing is deleted in between.
    mgr->editThirdType_ClockworkBox = EditThirdClockworkBoxType::ClockworkBox_SpecialBomb;
    tap(box);
    EXPECT_EQ(level.GetElementConfig(box)->flexType, FlexElementType::ClockworkBox_SpecialBomb);
    // With a fixed special there are no weights to set, so the config tap answers with a notice
    // naming the bomb.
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
    // Fatal, because the lookups below need the key to exist.
    ASSERT_TRUE(level.tvConfigDic.contains(tv));
    // Blue is colour 3, the same number the blue option has in the colour dropdowns of the random
    // television.
    EXPECT_EQ(level.tvConfigDic.at(tv)->colorType, 3);
    EXPECT_EQ(level.tvConfigDic.at(tv)->HP, 5);
    ASSERT_TRUE(Shown(driver, "TVPanel"));
    EXPECT_FALSE(Shown(driver, "TVPanel/Place0")) << "a fixed colour has no sequence to set";
    driver.Tap("TVPanel/backBtn");
    mgr->editThirdType_TV = EditThirdTVType::Delete;
    tap(tv);
    // Record and piece must go together: a record that outlived its television would still be
    // stored under this cell when another piece stands there. The cell itself falls back to a
    // random jewel.
    EXPECT_FALSE(level.tvConfigDic.contains(tv));
    EXPECT_EQ(level.GetElementConfig(tv)->flexType, FlexElementType::Jewel_Random);
}

// Covers choices made before a piece exists: a row writes them to the manager, and the next
// placement or pair number comes from there. The rows are opened one after another in a single
// session, so the order of the checks matters where a default is expected.
TEST_F(LevelEditor, TheRowsWithSettingsGiveTheNextPieceItsStrengthPairNumberAndColourRule) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    // Places the current piece on a cell and returns the barrier type stored there as a number, so
    // that colour and strength can be checked together in one value.
    const auto tapCell = [&](int cell) {
        driver.Tap(mgr->mapGridItemDic.at(cell)->node);
        driver.Wait(0.2f);
        return int(level.GetElementConfig(cell)->barrierType);
    };
    const int cols = level.mapCol;

    // The strength is read from the dropdown when the box is placed, with or without a colour tapped since.
    OpenRow(driver, BarrierElementType::ColorBoxBlue1);
    ASSERT_TRUE(Shown(driver, "ThirdAreaBarrierColorBox"));
    // The types run by strength within a colour: 320 is blue at the first strength and 321 at the
    // second. Yellow at the third is 334, which puts yellow's first at 332.
    EXPECT_EQ(tapCell(2 * cols), 320);
    // Only the dropdown changes here; blue stays chosen from the palette pick, so the next box
    // differs by exactly one.
    Choose(driver, "ThirdAreaBarrierColorBox/dropdown", "二级");
    EXPECT_EQ(tapCell(2 * cols + 1), 321);
    const Ref<ThirdAreaBarrierColorBox> boxes =
        driver.Find("ThirdAreaBarrierColorBox")->GetComponent<ThirdAreaBarrierColorBox>();
    driver.Tap(boxes->editToggleList.at(4)->node); // yellow
    Choose(driver, "ThirdAreaBarrierColorBox/dropdown", "三级");
    EXPECT_EQ(tapCell(2 * cols + 2), 334);

    // Pair numbers: a chicken's from its first showing, a henhouse's none until its row is shown.
    EXPECT_EQ(mgr->editHenhousePairId, 0);
    OpenRow(driver, BarrierElementType::Chicken);
    EXPECT_EQ(mgr->editChickenPairId, 1);
    Choose(driver, "ThirdAreaBarrierChicken/dropdownId", "5");
    EXPECT_EQ(mgr->editChickenPairId, 5);

    // The lamp's three rule switches gain the automatic one, and each names its rule.
    OpenRow(driver, BarrierElementType::MagicLamp);
    const Ref<ThirdAreaBarrierMagicLamp> lamps =
        driver.Find("ThirdAreaBarrierMagicLamp")->GetComponent<ThirdAreaBarrierMagicLamp>();
    ASSERT_EQ(lamps->typeToggleList.size(), 4u);
    // Names count from one while the list counts from zero, so the added switch at index 3 carries
    // the number 4.
    EXPECT_EQ(lamps->typeToggleList.at(3)->node->Name(), "TypeToggle (4)");
    EXPECT_TRUE(driver.Shows("自动"));
    EXPECT_TRUE(driver.Shows("单色"));
    driver.Tap(lamps->typeToggleList.at(3)->node);
    EXPECT_EQ(mgr->editThirdType_magicLampType, MagicLampType::AutoCircleColor);
    EXPECT_TRUE(lamps->typeToggleList.at(3)->IsOn());
    EXPECT_FALSE(lamps->typeToggleList.at(2)->IsOn()) << "the added switch is one of the group";
    // Going back to one of the other switches shows that the added one did not take over their
    // wiring: index 1 still selects its own rule.
    driver.Tap(lamps->typeToggleList.at(1)->node);
    EXPECT_EQ(mgr->editThirdType_magicLampType, MagicLampType::FiveColor);

    OpenRow(driver, LargeElementType::Henhouse);
    EXPECT_EQ(mgr->editHenhousePairId, 1);
    OpenRow(driver, LargeElementType::BalloonBox);
    // Nothing in the row has been tapped yet, so this is the rule a balloon box gets by default.
    EXPECT_EQ(mgr->editThirdType_ballonBoxColorType, BallonBoxColorType::FixedFourColor);

    // The gummy's two rates always make a hundred.
    OpenRow(driver, LargeElementType::BigGummy);
    const Ref<ThirdAreaLargeBigGummy> gummy =
        driver.Find("ThirdAreaLargeBigGummy")->GetComponent<ThirdAreaLargeBigGummy>();
    EXPECT_EQ(gummy->rate_V->Text(), "50");
    // Holds the field typed into, the text, and the vertical rate expected afterwards. The
    // horizontal rate is not listed because it is the remainder to 100.
    struct Case {
        const char *field, *typed;
        int vertical;
    };
    // The cases share one panel, each starting from the rates the previous one left. 30 gives 30
    // and 70; 250 is cut to 100 and leaves 0; letters read as 0 and leave 100; 80 typed as the
    // horizontal rate turns the vertical one into 20.
    for (const Case& c :
         {Case{"rate_V", "30", 30}, Case{"rate_V", "250", 100}, Case{"rate_V", "ab", 0}, Case{"rate_H", "80", 20}}) {
        TypeInto(driver, Format("ThirdAreaLargeBigGummy/{0}", c.field), c.typed);
        EXPECT_EQ(mgr->EditGenMidGummyRate_V(), c.vertical) << c.field << " " << c.typed;
        EXPECT_EQ(mgr->EditGenMidGummyRate_H(), 100 - c.vertical) << c.field << " " << c.typed;
        // Both fields are rewritten, the typed one included, so after "250" the vertical field
        // reads "100" and the screen agrees with the manager.
        EXPECT_EQ(gummy->rate_V->Text(), std::to_string(c.vertical));
        EXPECT_EQ(gummy->rate_H->Text(), std::to_string(100 - c.vertical));
    }
}

// Follows the weight records through the level's dictionary: one is prepared by hand, one is
// created by a tap, and finally both entrances are moved to a shared one. The key tells them
// apart, a cell index for a single entrance and a larger number for a group.
TEST_F(LevelEditor, AnEntrancesOwnWeightsListEverythingItMayDropOnceAndAGroupSharesOneList) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const Ref<Node> terrainRow = driver.Find("TerrainPanel")->Child(0);
    // The button is found by using the enum value as a child index, so the buttons in the terrain
    // row must stay in the order of the enum.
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
    // A fresh list has 52 entries, as the second entrance shows below. The bomb is one of those
    // and the candlestick is not, so 2 + 52 - 1 = 53.
    ASSERT_EQ(older->entranceConfigList.size(), 53u) << "the two entries, then every other offered type";
    EXPECT_EQ(older->entranceConfigList[0].weights, 7);
    // Existing entries keep their places at the front and the missing types follow in the offered
    // order, so index 2 is the first type of a fresh list.
    EXPECT_EQ(older->entranceConfigList[2].specialType, SpecialElementType::SpecialRow);
    EXPECT_EQ(older->entranceConfigList.back().flexType, FlexElementType::ChocolateBomb);
    EXPECT_EQ(driver.Find("CustomEntrancePanel/SpecialBomb/Weight")->GetComponent<TextInput>()->Text(), "5");
    driver.Tap("CustomEntrancePanel/Penguin/Weight");
    // The field already holds a weight, so it is emptied first; otherwise the digits would join
    // the old text.
    ClearTyped(driver);
    driver.Type("12");
    // Searches by type because the same type sits at a different index in each list. The -1 for a
    // missing type keeps it distinct from an entry whose weight is 0.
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
    // Yields a null pointer when the key is missing, which the next check turns into a clean stop
    // instead of a failed lookup.
    const std::shared_ptr<EntranceCustomChanceConfig> second = level.entranceCustomChanceConfigDic.ValueOr(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->elementIndexList, std::vector<int>({2}));
    ASSERT_EQ(second->entranceConfigList.size(), 52u);
    EXPECT_EQ(second->entranceConfigList[0].specialType, SpecialElementType::SpecialRow);
    // The specials fill indexes 0 to 4, so the ordinary pieces start at 5.
    EXPECT_EQ(second->entranceConfigList[5].flexType, FlexElementType::Jewel_Random);
    // The first entrance's 12 was typed into this same field, so a 0 proves that the panel
    // reloaded it from the second record.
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
    // Joining a group must drop the entrances' own records; one left behind would compete with the
    // shared list.
    EXPECT_FALSE(level.entranceCustomChanceConfigDic.contains(1));
    EXPECT_FALSE(level.entranceCustomChanceConfigDic.contains(2));
    // A group's key is 100000 plus its number, here 4, which keeps it well away from the cell
    // indexes that single entrances use.
    const std::shared_ptr<EntranceCustomChanceConfig> group = level.entranceCustomChanceConfigDic.ValueOr(100004);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->elementIndexList, std::vector<int>({1, 2}));
    driver.Tap("CustomEntrancePanel/backBtn");
    driver.Tap(mgr->mapGridItemDic.at(1)->node);
    // Compares pointers, not contents: the other member must reach the very same record, and a
    // fresh copy with equal weights would fail.
    EXPECT_EQ(level.entranceCustomChanceConfigDic.ValueOr(100004), group) << "the group's list is opened again";
}

// A random television stores its colour sequence as one number in base 6, with Place0 as the
// lowest digit and 0 for a place left unset. The test writes two digits out of order, then reopens
// the panel to see the number split up again.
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
    // Blue is 3 and Place2 counts 6 * 6 = 36, giving 108. Red at Place0 then adds 1 * 1, giving
    // 109, and must leave the blue digit alone.
    EXPECT_EQ(record->controledColor, 3 * 36);
    Choose(driver, "TVPanel/Place0", "红");
    EXPECT_EQ(record->controledColor, 3 * 36 + 1);
    driver.Tap("TVPanel/hpInputField");
    ClearTyped(driver);
    driver.Type("8");
    EXPECT_EQ(record->HP, 8);
    driver.Tap("TVPanel/backBtn");
    // The config tool is still selected, so this tap opens the panel again and makes it decode
    // 109: 109 / 36 = 3 for Place2, and (109 / 6) % 6 = 0 for Place1.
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

// Both elements keep what they collect in the same kind of record and their panels use the same
// child names, so one body checks both. They are laid on one board, the cloth first, with the
// punch box outside the cloth's area.
TEST_F(LevelEditor, APicnicClothsAndAPunchBoxsConfigTapsOpenWhatTheyCollectAndTheSheetOfKinds) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    struct Case {
        const char* panel;
        // Returns the record through its CollectOrder type, so the loop needs no knowledge of
        // which element it came from; null means that nothing was laid.
        std::function<std::shared_ptr<CollectOrder>()> place; // lays one and turns the config tap on
        int tapped;
    };
    // Lays a box at row 6, column 6, and leaves the config tool selected, so the loop's next tap
    // opens the panel. The dictionary's first entry is the new box, as the board starts without
    // one.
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
        // Dragged from the lower right corner to the upper left, from row 4, column 4 to row 2,
        // column 2. The config tap later lands on row 3, column 3, inside the cloth and on neither
        // end of the drag.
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

        // Kept so that closing the sheet without a choice can be told from a choice that changed
        // the record.
        const LevelCollectType before = record->collectType;
        driver.Tap(at + "/collectTypeSelectBtn");
        ASSERT_TRUE(Shown(driver, at + "/CollectTypeSelect"));
        ASSERT_TRUE(Shown(driver, at + "/CollectTypeSelect/Penguin")) << "a picture for every kind a goal collects";
        driver.Tap(at + "/CollectTypeSelect/backBtn");
        EXPECT_FALSE(Shown(driver, at + "/CollectTypeSelect"));
        EXPECT_EQ(record->collectType, before) << "closed without a choice";
        driver.Tap(at + "/collectTypeSelectBtn");
        const Ref<Node> penguin = driver.Find(at + "/CollectTypeSelect/Penguin");
        // The sheet has a picture for every kind and may reach beyond its visible part, so the
        // penguin is brought into view before it is tapped.
        ScrollTo(driver, penguin, at + "/CollectTypeSelect");
        driver.Tap(penguin);
        EXPECT_EQ(record->collectType, LevelCollectType::Penguin);
        EXPECT_FALSE(Shown(driver, at + "/CollectTypeSelect"));
        // The picture is loaded on its own and not from an atlas, so its path must be on the
        // manager's unload list, or nothing there would know to release it.
        EXPECT_TRUE(
            mgr->needUnloadResList.contains(ResU::GetLoadSpriteFromNotAtlasPath("ElementCollectTarget", "Penguin")));

        driver.Tap(at + "/backBtn");
        EXPECT_FALSE(Shown(driver, kind.panel));
        EXPECT_TRUE(Shown(driver, "MainPanel"));
        TapCell(kind.tapped); // opened again, it shows the record
        ASSERT_TRUE(Shown(driver, kind.panel));
        // The options start at 1 while dropdown values start at 0, so priority 3 is shown as value
        // 2.
        EXPECT_EQ(driver.Find(at + "/dropdown")->GetComponent<Dropdown>()->Value(), 2);
        EXPECT_EQ(driver.Find(at + "/collectCountInputField")->GetComponent<TextInput>()->Text(), "12");
        driver.Tap(at + "/backBtn");
    }
}

// Both elements cover several cells but keep one record, so the taps land on different cells of
// the same piece to show that each finds that record.
TEST_F(LevelEditor, ATrainsHiddenCarsAndLayerAndASlotMachinesWeightsAndColoursAreSetInTheirPanels) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    const auto at = [](int row, int col) { return row * 9 + col; };
    driver.Tap("firstArea_LargeToggle");
    mgr->editSecondType_large = EditSecondLargeType::Train;
    mgr->editThirdType_Train = EditThirdTrainType::Add;
    // The train runs over five cells of row 2, from column 5 to column 1. Its record is stored
    // under the cell where the drag began, index 2 * 9 + 5 = 23.
    DragCells(at(2, 5), at(2, 1));
    ASSERT_TRUE(level.trainConfigDic.contains(at(2, 5)));
    const std::shared_ptr<TrainConfig> train = level.trainConfigDic.at(at(2, 5));
    mgr->editThirdType_Train = EditThirdTrainType::Config;
    // A cell in the middle of the train; further down the far end at column 1 is tapped, and both
    // must lead to the record under 23.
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
    // The layers start at 0, so here the dropdown's value equals the layer itself, unlike the
    // priority dropdowns that start at 1.
    EXPECT_EQ(driver.Find("TrainPanel/layerDropdown")->GetComponent<Dropdown>()->Value(), 2);
    driver.Tap("TrainPanel/backBtn");

    mgr->editSecondType_large = EditSecondLargeType::SlotMachine;
    // Selects the config tool on each call, because laying the machines leaves the add tool
    // active. Reports whether the panel came up, so the caller can stop the test when it did not.
    const auto open = [&](int cell) {
        mgr->editThirdType_SlotMachine = EditThirdSlotMachineType::Config;
        TapCell(cell);
        return Shown(driver, "SlotMachinePanel") != nullptr;
    };
    // Holds the level's own records, not copies, so edits made in the panel can be read from here
    // directly.
    std::vector<std::shared_ptr<SlotMachineConfig>> machines;
    for (const int cell : {at(5, 0), at(5, 5)}) {
        mgr->editThirdType_SlotMachine = EditThirdSlotMachineType::Add;
        TapCell(cell);
        ASSERT_TRUE(level.slotMachineConfigDic.contains(cell));
        machines.push_back(level.slotMachineConfigDic.at(cell));
    }
    // An empty list stands for a machine without weights; opening the panel must fill it with five
    // entries of 20, 100 in total.
    machines[0]->genConfigs.clear(); // as a level file may hold it
    ASSERT_TRUE(open(at(6, 1)));
    ASSERT_EQ(machines[0]->genConfigs.size(), 5u) << "an even weight for each special";
    for (const SlotMachineGenConfig& entry : machines[0]->genConfigs) EXPECT_EQ(entry.weights, 20);
    // This reference is kept while the panel is closed and opened for the other machine, so the
    // last check reads the same field after both have used it.
    const Ref<TextInput> bomb = driver.Find("SlotMachinePanel/SpecialBomb/Weight")->GetComponent<TextInput>();
    EXPECT_EQ(bomb->Text(), "20");
    driver.Tap(bomb->node);
    ClearTyped(driver);
    // One above the limit, so the stored weight and the text must both come back as 255.
    driver.Type("256");
    EXPECT_EQ(machines[0]->genConfigs[2].weights, 255);
    EXPECT_EQ(bomb->Text(), "255");
    // An odd number of taps ends switched on. Switching off has to remove the colour, or the list
    // would hold blue twice and not match exactly one entry.
    for (int taps = 0; taps < 3; ++taps) driver.Tap("SlotMachinePanel/Blue"); // on, off, on
    EXPECT_THAT(machines[0]->replaceTypeList, testing::ElementsAre(FlexElementType::Jewel_Blue));
    driver.Tap("SlotMachinePanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));

    ASSERT_TRUE(open(at(5, 6)));
    // The toggles belong to the panel and are shared by the machines, so opening the second must
    // reset them from its record. That reset must not count as a choice either, which the check on
    // the first machine's list below confirms.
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

// The first half builds the option items by hand and switches their toggles from code, to check
// what each writes to the manager. The second half uses the dye bottle row found in the scene,
// which works on the record of one cell.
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
    // All toggles are assigned before this wait, so the items have them in place by the time
    // frames run.
    driver.Wait(0.2f);

    direct->direct3->SetIsOn(true);
    EXPECT_EQ(mgr->itemDirect, DirectionType::Right);
    // A toggle reports being switched off as well as on. If the off report also wrote a direction,
    // the outcome would depend on which of two toggles reported last.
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
    // The row is switched on and given time before its component is used, since the dropdown and
    // fields below are reached by tapping.
    row->SetActive(true);
    driver.Wait(0.2f);
    const Ref<DyeBottleItem> dye = row->GetComponent<DyeBottleItem>();
    ElementConfig& bottle = *Level().GetElementConfig(cell);
    // Set before Init, which reads the cell's colour to choose the dropdown's option. Red is
    // option 5 in this list, whereas the television's places have it as 1.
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
    // With the settings already off, this tap has nothing to switch back and the area it shows
    // stays visible.
    driver.Tap("DyeBottleOptions/Open");
    EXPECT_TRUE(Shown(driver, "DyeBottleOptions/Config"));
}

// The two holders differ in tool, panel and dictionary but obey the same rules, so a table drives
// one body. The clockwork box follows on a row of its own, clear of both holders.
TEST_F(LevelEditor, ABearBoxOrDogHouseIsSetToHoldOrNotAndAClockworkBoxsWeightsStartEvenAndStopAt255) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    driver.Tap("firstArea_BarrierToggle");
    struct Case {
        EditSecondBarrierType kind;
        const char* panel;
        // A pointer to the dictionary member, so each case can name where its kind keeps its
        // setting without a branch in the loop.
        OrderedMap<int, RandomGenType> LevelConfig::* gens;
        int cell;
    };
    const int cols = level.mapCol;
    for (const Case& holder :
         {Case{EditSecondBarrierType::BearBox, "BearBoxPanel", &LevelConfig::bearBoxGenTypeConfigDic, cols + 1},
          Case{EditSecondBarrierType::DogHouse, "DogHousePanel", &LevelConfig::dogHouseGenTypeConfigDic, cols + 4}}) {
        SCOPED_TRACE(holder.panel);
        mgr->editSecondType_barrier = holder.kind;
        // Both third choices are set in every round; the second choice above decides which of them
        // the tap uses.
        mgr->editThirdType_bearBox = EditThirdBearBoxType::BearBox1;
        mgr->editThirdType_DogHouse = EditThirdDogHouseType::DogHouse1;
        driver.Tap(mgr->mapGridItemDic.at(holder.cell)->node);
        OrderedMap<int, RandomGenType>& gens = level.*holder.gens;
        ASSERT_TRUE(gens.contains(holder.cell));
        // Written directly so that the panel must read the record: the dropdown has to show this
        // value, which also ties the order of its options to the enum.
        gens[holder.cell] = RandomGenType::Yes;
        mgr->editThirdType_bearBox = EditThirdBearBoxType::Config;
        mgr->editThirdType_DogHouse = EditThirdDogHouseType::Config;
        driver.Tap(mgr->mapGridItemDic.at(holder.cell)->node);
        ASSERT_TRUE(Shown(driver, holder.panel));
        const std::string dropdown = Format("{0}/genTypeDropdown", holder.panel);
        EXPECT_EQ(driver.Find(dropdown)->GetComponent<Dropdown>()->Value(), int(RandomGenType::Yes));
        Choose(driver, dropdown, "无");
        EXPECT_EQ(gens.at(holder.cell), RandomGenType::No);
        // Reading or writing a wrong cell through the dictionary would add a second entry, which
        // the size reveals.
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
    // Five specials at 20 each share the chance evenly and add up to 100.
    for (const ClockworkBoxGenConfig& entry : record->genConfigs) EXPECT_EQ(entry.weights, 20);
    EXPECT_EQ(record->genConfigs[2].specialType, SpecialElementType::SpecialBomb);
    const Ref<TextInput> bomb = driver.Find("ClockworkBoxPanel/SpecialBomb/Weight")->GetComponent<TextInput>();
    driver.Tap(bomb->node);
    ClearTyped(driver);
    driver.Type("300");
    EXPECT_EQ(record->genConfigs[2].weights, 255);
    EXPECT_EQ(bomb->Text(), "255");
    driver.Tap("ClockworkBoxPanel/backBtn");
    // Opening a box that already has weights must neither append another five entries nor put the
    // even 20s back.
    driver.Tap(mgr->mapGridItemDic.at(box)->node);
    EXPECT_EQ(record->genConfigs.size(), 5u);
    EXPECT_EQ(bomb->Text(), "255") << "the designer's weight is kept";
}

// These records start with a 0 for each type, not with even weights. They are stored by value in
// the level's dictionaries, so the test looks them up by cell again after the panel has been
// reopened.
TEST_F(LevelEditor, ATinCansAndASnowCellsWeightsOpenWithAZeroForEveryTypeAndKeepWhatIsTyped) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int can = 2 * cols + 2, plain = can + 1, snow = 3 * cols + 2;
    // Replaces whatever the level had on the three cells with a config holding just the index, so
    // covers and pieces there cannot affect the taps.
    for (const int cell : {can, plain, snow}) level.SetElementConfigByElementIndex(cell, {.elementIndex = cell});
    const auto tap = [&](int cell) {
        driver.Tap(mgr->mapGridItemDic.at(cell)->node);
        driver.Wait(0.3f);
    };
    driver.Tap("firstArea_CoverToggle");
    mgr->editSecondType_cover = EditSecondCoverType::TinCan;
    // The cover is set without any weight record, so the config tap further down has to create
    // one.
    level.GetElementConfig(can)->coverType = CoverType::TinCan2; // as a level brings it
    mgr->editThirdType_tinCan = EditThirdTinCanType::Config;
    // Tapped before the can, while the main panel is still open, so its being shown afterwards
    // proves that no other panel opened.
    tap(plain);
    EXPECT_FALSE(level.tinCanConfigDic.contains(plain)) << "no can, no record";
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    tap(can);
    ASSERT_TRUE(Shown(driver, "TinCanPanel"));
    // The expected length is taken from the list of offered pieces, so adding a piece there does
    // not break the test: five specials, then one entry for each piece.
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
    // Deleting takes off the cover and leaves a random jewel in the cell, not an empty one.
    EXPECT_EQ(level.GetElementConfig(can)->coverType, CoverType::None);
    EXPECT_EQ(level.GetElementConfig(can)->flexType, FlexElementType::Jewel_Random);

    driver.Tap("firstArea_ElementToggle");
    mgr->editSecondType_element = EditSecondElementType::Snow;
    mgr->editThirdType_snow = EditThirdSnowType::Config;
    // No snow has been laid on this cell, yet its panel opens and a record is made, while a cell
    // without a can gets neither.
    tap(snow);
    ASSERT_TRUE(Shown(driver, "SnowPanel"));
    const std::vector<EntranceGenConfig>& melts = level.snowConfigDic.at(snow).entranceConfigList;
    // One more than a can's list: specials at 0 to 4, the ice cream at 5, and the pieces from 6
    // on.
    ASSERT_EQ(melts.size(), 6 + pieces.size());
    EXPECT_EQ(melts[5].flexType, FlexElementType::SnowIceCream) << "the ice cream before the pieces";
    driver.Tap("SnowPanel/SnowIceCream/Weight");
    ClearTyped(driver);
    driver.Type("7");
    EXPECT_EQ(level.snowConfigDic.at(snow).entranceConfigList[5].weights, 7);
    driver.Tap("SnowPanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
}
