// The level editor's settings for the whole level: its goals and moves, the free booster, the count rules, the common
// weights and the preset queues.
#include "LevelEditor.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/ObserverMgr.h"
#include "game/editor/CountControlPanel.h"
#include "game/editor/EditorConfigItems.h"
#include "game/editor/EditorModePanels.h"
#include "game/editor/EditorPalettes.h"
#include "game/editor/EditorU.h"
#include "game/editor/PresetEntrancePanel.h"
#include "game/editor/ThirdAreaSettingPanels.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelGoalU.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/flex/snow_corner/SnowBack.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/player/PlayerData.h"
#include "game/resources/FileU.h"

#include <gtest/gtest.h>

// Follows one rule from start to end: the family switch appends it, the row's fields write into
// it, leaving and reopening rebuilds the row from it, and a second tap on the switch erases it.
TEST_F(LevelEditor, TheCountControlPanelAddsARuleForAFamilySwitchedOnAndItsFieldsWriteTheRule) {
    Enter();
    // A reference to the level's own list, so every later check reads what the panel wrote. It is
    // emptied before the panel opens, because the switches take their state from the list at
    // opening.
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
    // Both fields belong to the same row but write different members: the sum goes to maxGenCount
    // and the maximum to maxExistCount. Each write lands while typing, with no confirming step.
    driver.Tap("CountControlPanel/Content/CountRow(Clone)/input_MaxNum");
    driver.Type("x");
    EXPECT_EQ(rules[0].maxGenCount, 12);
    EXPECT_EQ(rules[0].maxExistCount, 0) << "a field that holds no number stores 0";

    driver.Tap("btnBack");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    driver.Tap("countControlConfigBtn");
    EXPECT_TRUE(Shown(driver, "CountControlPanel/Content/CountRow(Clone)")) << "the rule's row comes back";
    // The switch came back on with the rule, so this tap switches the family off and takes the
    // rule out of the list.
    driver.Tap("CountControlPanel/Coin");
    EXPECT_TRUE(rules.empty());
}

// The family switches show the level's rules as they stand at each opening, also after the level was reset.
TEST_F(LevelEditor, AFamilySwitchedOnBeforeTheLevelWasResetOpensSwitchedOffAndOneTapAddsItsRule) {
    // The list is read through mgr each time and not kept in a reference, since the reset halfway
    // puts a new level in place.
    Enter();
    mgr->levelConfig->countControlConfigList.clear();
    driver.Tap("countControlConfigBtn");
    driver.Tap("CountControlPanel/Coin");
    ASSERT_EQ(mgr->levelConfig->countControlConfigList.size(), 1u);
    // The count panel is left with Coin switched on, and the reset is then made from the goal
    // panel. The count panel is closed meanwhile, so it has to catch up when it next opens.
    driver.Tap("btnBack");
    driver.Tap("levelGoalConfigBtn");
    driver.Tap("resetLevelConfigBtn");
    driver.Tap("LevelGoalConfigPanel/backBtn");
    ASSERT_TRUE(mgr->levelConfig->countControlConfigList.empty()) << "a new level has no count rules";

    driver.Tap("countControlConfigBtn");
    // The state is checked before the tap. A switch still standing on from the earlier opening
    // would be turned off by that tap, and the list would stay at 0 rules instead of reaching 1.
    const Ref<Toggle> coin = driver.Find("CountControlPanel/Coin")->GetComponent<Toggle>();
    EXPECT_FALSE(coin->IsOn()) << "no rule, no switch on";
    driver.Tap("CountControlPanel/Coin");
    EXPECT_EQ(mgr->levelConfig->countControlConfigList.size(), 1u) << "one tap adds the family's rule";
    EXPECT_TRUE(Shown(driver, "CountControlPanel/Content/CountRow(Clone)"));
}

// A level read from a file may hold two rules of one family; each gets its row, and each row types into its own rule.
TEST_F(LevelEditor, TwoCountRulesOfOneFamilyAreEachTypedIntoByTheirOwnRow) {
    Enter();
    std::vector<CountControlConfig>& rules = mgr->levelConfig->countControlConfigList;
    // Tapping the switch cannot make such a pair, because its second tap removes the rule, so the
    // two equal rules are written straight into the list. Nothing in their contents tells them
    // apart; only their place does.
    CountControlConfig coins;
    coins.startFlexType = FlexElementType::Coin;
    coins.subTypeCount = 1;
    rules.assign(2, coins);
    driver.Tap("countControlConfigBtn");
    const Ref<Node> content = mgr->countControlConfigPanel->GetComponent<CountControlConfigPanel>()->scrollViewContent;
    ASSERT_EQ(content->ChildCount(), 3) << "the template and a row for each rule";
    for (int row = 0; row < 2; ++row) {
        // Child 0 is the template, so the row for rule 0 is child 1 and the row for rule 1 is
        // child 2.
        const Ref<CountControlScrollContentItem> item =
            content->Child(row + 1)->GetComponent<CountControlScrollContentItem>();
        ASSERT_TRUE(item);
        // Different numbers per row expose a mix-up: if each row looked its rule up by family,
        // both would write rule 0, which would end at 11 instead of 10.
        item->input_Sum->SetText(std::to_string(10 + row));
    }
    EXPECT_EQ(rules[0].maxGenCount, 10);
    EXPECT_EQ(rules[1].maxGenCount, 11) << "the second row writes the second rule, not the first";
}

// One long pass through the panel in which each step builds on the state left by the one before.
// The goal list, for example, grows from one entry to three, and the later sheet checks need those
// entries.
TEST_F(LevelEditor, TheGoalPanelWritesMovesKindGoalsAndColoursIntoTheLevelAsTheyAreTyped) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    // Emptied before opening, because it is the opening that fills an empty table: one entry for
    // each of the five colours, all at the shared weight.
    level.colorWeightDic.clear();
    driver.Tap("levelGoalConfigBtn");
    ASSERT_TRUE(Shown(driver, "LevelGoalConfigPanel"));
    EXPECT_FALSE(Shown(driver, "MainPanel"));
    ASSERT_EQ(level.colorWeightDic.size(), 5u) << "an empty colour table is filled on opening";
    for (const auto& [colour, weight] : level.colorWeightDic) EXPECT_EQ(weight, LevelConfig::kSharedWeight);
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel/ColorRowRescue1")) << "rescue colours belong to rescue levels";
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel/bigChessBoardBtn"));

    driver.Tap("LevelGoalConfigPanel/StepNum");
    // Clearing the field is itself an edit and reaches the level at once, so the stored limit
    // passes through 0 before 25 is typed.
    ClearTyped(driver);
    EXPECT_EQ(level.stepLimit, 0) << "an empty step limit stores 0";
    driver.Type("25");
    EXPECT_EQ(level.stepLimit, 25);
    // Choose picks an option by the label on screen. The same label appears in the goal rows'
    // dropdown further down, where it sets the goal kind RescueCd and not the level's difficulty
    // type.
    Choose(driver, "LevelGoalConfigPanel/levelTypeDropdown", "救援");
    EXPECT_EQ(level.levelDifficultyType, LevelDifficultyType::Rescue);

    std::vector<LevelTarget>& goals = level.levelTargetConfig.levelTargetList;
    // Rows are named from 1 and goals are indexed from 0. With one goal left, Goal2 stands for
    // goals[1], the first place past the end, so choosing a kind there has to append. The
    // reference is to the vector itself and so outlives its growth.
    goals.resize(1);
    Choose(driver, "LevelGoalConfigPanel/Goal2/goalTypeDropdownList", "收集");
    ASSERT_EQ(goals.size(), 2u) << "a goal chosen on the row past the last is appended";
    EXPECT_EQ(goals[1].targetType, LevelTargetType::Collect);
    EXPECT_EQ(goals[1].collectType, LevelCollectType::JewelRed);
    EXPECT_EQ(goals[1].collectCount, 1);
    EXPECT_TRUE(Shown(driver, "LevelGoalConfigPanel/Goal2/elementCollectNumInputFieldList"));
    // A rescue goal has nothing to collect: its type is stored as None and the button for picking
    // one is hidden.
    Choose(driver, "LevelGoalConfigPanel/Goal3/goalTypeDropdownList", "救援");
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[2].targetType, LevelTargetType::RescueCd);
    EXPECT_EQ(goals[2].collectType, LevelCollectType::None);
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel/Goal3/collectTypeSelectBtnList"));
    // Changing the kind of a goal that already exists rewrites its collect type too, here from
    // None to Glass, so no type of the former kind is left behind.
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
    // The same sheet serves every goal row and shows one of two parts by the kind of the goal that
    // opened it. The pick goes back to that goal: goals[1] above, goals[2] here.
    driver.Tap("LevelGoalConfigPanel/Goal3/collectTypeSelectBtnList");
    EXPECT_FALSE(Shown(driver, "CollectTypeSelect/Collect"));
    ASSERT_TRUE(Shown(driver, "CollectTypeSelect/Clear"));
    driver.Tap("CollectTypeSelect/Clear/Marble");
    EXPECT_EQ(goals[2].collectType, LevelCollectType::Marble);

    // Colours: off removes, on again shares the default weight, letters store 0.
    driver.Tap("LevelGoalConfigPanel/ColorRowPink/Pink");
    // Switching a colour off takes its key out of the table, which differs from a weight of 0,
    // where the key stays.
    EXPECT_FALSE(level.colorWeightDic.contains(int(FlexElementType::Jewel_Pink)));
    driver.Tap("LevelGoalConfigPanel/ColorRowPink/Pink");
    EXPECT_EQ(level.colorWeightDic.at(int(FlexElementType::Jewel_Pink)), LevelConfig::kSharedWeight);
    // The field is not cleared first, and typing appends to what is there, so the field of a
    // colour at the shared weight must not bring digits that would change the 30.
    driver.Tap("LevelGoalConfigPanel/ColorRowBlue/BlueInputField");
    driver.Type("30");
    EXPECT_EQ(level.colorWeightDic.at(int(FlexElementType::Jewel_Blue)), 30);
    driver.Tap("LevelGoalConfigPanel/ColorRowRed/RedInputField");
    driver.Type("ab");
    // at() throws for a missing key, so this also shows that letters keep the colour in the table
    // with weight 0.
    EXPECT_EQ(level.colorWeightDic.at(int(FlexElementType::Jewel_Red)), 0);

    driver.Tap("LevelGoalConfigPanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    // Reopening reads the level again. Red still has its key, but its switch is off, so the switch
    // follows the weight and not the mere presence of the key.
    driver.Tap("levelGoalConfigBtn");
    EXPECT_FALSE(driver.Find("LevelGoalConfigPanel/ColorRowRed/Red")->GetComponent<Toggle>()->IsOn())
        << "a colour of weight 0 shows off";
    EXPECT_EQ(driver.Find("LevelGoalConfigPanel/ColorRowBlue/BlueInputField")->GetComponent<TextInput>()->Text(), "30");
}

TEST_F(LevelEditor, ABigBoardsThreeGoalRowsOpenOverTheGoalPanelAndWriteTheLevelsOwnGoals) {
    Enter();
    std::vector<LevelTarget>& goals = Level().levelTargetConfig.levelTargetList;
    // Two goals for three rows cover the three cases: a goal with a typed count, a goal counted
    // from the board, and a row with no goal behind it.
    goals = {{LevelTargetType::Collect, LevelCollectType::JewelGreen, 30},
             {LevelTargetType::Spread, LevelCollectType::Carpet, 5}};
    driver.Tap("levelGoalConfigBtn");
    // The goal panel keeps its button hidden; the notice opens the rows over it all the same.
    ObserverMgr::notifyObserver("打开大棋盘关卡目标配置面板", Payload());
    // The panel was opened by a notice and not by a tap, so the test waits by itself before
    // looking for it.
    driver.Wait(0.3f);
    const Ref<Node> panel = Shown(driver, "BigChessBoardLevelGoalConfigPanel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Shown(driver, "LevelGoalConfigPanel"));
    const auto row = [&](int i, std::string_view part) {
        return Format("BigChessBoardLevelGoalConfigPanel/Goal{0}/{1}", i, part);
    };
    // Reads the index of the chosen option. By the checks below, 0 is no goal, 1 is collect and 3
    // is spread.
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
    // The horizontal place is compared because row 3 hides its picture and count. A layout that
    // closed up the gap would shift its dropdown away from the one in row 1.
    const auto across = [&](int i) { return driver.Find(row(i, "goalTypeDropdownList"))->Position().x; };
    EXPECT_NEAR(across(3), across(1), 0.5f) << "a row without picture and count keeps its choice where the others do";

    Choose(driver, row(3, "goalTypeDropdownList"), "消除");
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[2].targetType, LevelTargetType::Clear);
    EXPECT_EQ(goals[2].collectType, LevelCollectType::Glass);
    // A clear goal takes its count from the board, so the expected value comes from the same
    // counting function and not from a fixed number.
    EXPECT_EQ(goals[2].collectCount, LevelGoalU::getGoalCount_Glass(Level()));
    // The middle goal is blanked in its place and not erased. Had it been erased, the Glass goal
    // appended above would have moved into goals[1], and the check for None would fail.
    Choose(driver, row(2, "goalTypeDropdownList"), "无");
    EXPECT_EQ(goals[1].collectType, LevelCollectType::None);
    EXPECT_FALSE(Shown(driver, row(2, "collectTypeSelectBtnList")));
    // The count is typed before the type is picked, so the final 45 also shows that picking
    // another type leaves the count of that goal alone.
    driver.Tap(row(1, "elementCollectNumInputFieldList"));
    ClearTyped(driver);
    driver.Type("45");
    driver.Tap(row(1, "collectTypeSelectBtnList"));
    ASSERT_TRUE(Shown(driver, "BigBoardCollectTypeSelect/Collect"));
    driver.Tap("BigBoardCollectTypeSelect/Items/JewelYellow");
    EXPECT_EQ(goals[0].collectType, LevelCollectType::JewelYellow);
    EXPECT_EQ(goals[0].collectCount, 45);

    // Leads back to the goal panel it was opened over, not to the main panel, and the edits are
    // already in the level by then.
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
    // The level stores the booster as an id: 12 for this item and -1 for none. The freePropNone
    // mark is hidden for the first and shown for the second.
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

    // Values a used level might have, set before the reset. The 22 rows must fall back to 11,
    // which with 9 columns gives the 99 tiles checked below.
    mgr->levelConfig->stepLimit = 7;
    mgr->editMapRow = 22;
    driver.Tap("LevelGoalConfigPanel/resetLevelConfigBtn");
    EXPECT_EQ(mgr->editMapRow, 11);
    EXPECT_EQ(mgr->editMapCol, 9);
    // Bound after the reset, so that it refers to the level the manager holds now and not to the
    // one it replaced.
    const LevelConfig& level = *mgr->levelConfig;
    EXPECT_EQ(level.tileConfigArr.size(), 99u);
    ASSERT_FALSE(level.levelTargetConfig.levelTargetList.empty());
    EXPECT_EQ(level.levelTargetConfig.levelTargetList[0].collectCount, 99);
    EXPECT_EQ(driver.Find("LevelGoalConfigPanel/StepNum")->GetComponent<TextInput>()->Text(),
              std::to_string(level.stepLimit))
        << "the panel shows the new level";
    // Typed without clearing: the field holds the new goal's 99, and the 5 is appended to make
    // 995. The result proves both what the field showed and which goal it writes.
    driver.Tap("LevelGoalConfigPanel/Goal1/elementCollectNumInputFieldList");
    driver.Type("5");
    EXPECT_EQ(mgr->levelConfig->levelTargetConfig.levelTargetList[0].collectCount, 995)
        << "and edits the new level's own goals";
}

TEST_F(LevelEditor, TheCommonWeightsGainAPenguinRowOnceAndItsFieldsWriteTheLevel) {
    Enter();
    LevelConfig& level = Level();
    // One entry is keyed by its flex type and one by its special type, and neither is a penguin.
    // Opening the panel must therefore append one, which becomes index 2 with weight 0.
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
    // The whole text has to be a number: "9x" gives 0 and not the leading 9. It is cleared again
    // before the next try, since typing would otherwise continue it as "9x9".
    driver.Type("9x");
    EXPECT_EQ(level.entranceCommonChanceConfigList[2].weights, 0) << "a text that is no number weighs 0";
    ClearTyped(driver);
    driver.Type("9");
    EXPECT_EQ(level.entranceCommonChanceConfigList[2].weights, 9);
    driver.Tap("EntranceChancePanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
    // The second opening finds the penguin entry already in the list, so the list stays at 3 and
    // the typed weight of 9 is shown instead of a fresh 0.
    driver.Tap("entranceChanceBtn");
    EXPECT_EQ(level.entranceCommonChanceConfigList.size(), 3u) << "the penguin is added once";
    EXPECT_EQ(driver.Find("EntranceChancePanel/Penguin/Weight")->GetComponent<TextInput>()->Text(), "9");
}

// A row bound at an earlier opening to a list the level no longer holds (a reset, another level) types into nothing.
TEST_F(LevelEditor, AWeightRowWhoseEntryIsGoneNoLongerWritesTheListItWasBoundTo) {
    Enter();
    LevelConfig& level = Level();
    level.entranceCommonChanceConfigList = {{.flexType = FlexElementType::Coin, .weights = 4}};
    // Opening and leaving once binds the Coin row to its entry, which is the binding that must be
    // dropped later.
    driver.Tap("entranceChanceBtn");
    driver.Tap("EntranceChancePanel/backBtn");
    // The list moves out whole, so the row's old entry stays where it was and a stray write shows.
    const std::vector<EntranceGenConfig> gone = std::move(level.entranceCommonChanceConfigList);
    // A vector that was moved from is valid but its contents are not specified, so it is emptied
    // explicitly before the panel reads it.
    level.entranceCommonChanceConfigList.clear();
    driver.Tap("entranceChanceBtn");
    // The Coin row can still be tapped although the level has no coin entry any more. A row
    // holding on to its old entry would turn the 4 into 7.
    driver.Tap("EntranceChancePanel/Coin/Weight");
    ClearTyped(driver);
    driver.Type("7");
    EXPECT_EQ(gone[0].weights, 4) << "the row let its earlier entry go";
    ASSERT_EQ(level.entranceCommonChanceConfigList.size(), 1u) << "only the penguin is added";
    driver.Tap("EntranceChancePanel/Penguin/Weight");
    ClearTyped(driver);
    driver.Type("6");
    // The penguin is now the sole entry, at index 0, while in the test above it stood at index 2.
    EXPECT_EQ(level.entranceCommonChanceConfigList[0].weights, 6) << "a row with an entry still writes it";
}

TEST_F(LevelEditor, APresetQueueIsAddedPickedCountedAndDeletedRowByRowAndAHiddenEntryKeepsItsPlace) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    // The enum value serves as the child index, so the buttons of this palette have to stand in
    // the order of EditSecondTerrainType.
    driver.Tap(driver.Find("TerrainPanel")->Child(0)->Child(int(EditSecondTerrainType::ConfigPreset)));
    // With the preset mode chosen, the tap on cell 3 opens the panel for that cell, and the level
    // then has a preset whose index list holds just 3.
    driver.Tap(mgr->mapGridItemDic.at(3)->node);
    ASSERT_TRUE(Shown(driver, "PresetEntrancePanel"));
    const std::shared_ptr<EntranceCustomPresetConfig> preset = level.getEntrance_CustomPresetConfig_ByElementIndex(3);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->elementIndexList, std::vector<int>({3}));
    const Ref<PresetEntranceConfigPanel> panel =
        driver.Find("PresetEntrancePanel")->GetComponent<PresetEntranceConfigPanel>();
    // The panel's row list also keeps rows that are hidden, so the active ones are collected anew
    // at each call. A position in this result is the place on screen and not the index of the
    // queue entry, which the row carries as itemIndex.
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
    // No rebuild has happened yet, so the row counted down to 0 is still on screen and the second
    // entry's row is still at position 1.
    driver.Tap(shownRows()[1]->node->Find("Pick"));
    ASSERT_TRUE(Shown(driver, "PresetSelect"));
    driver.Tap("PresetSelect/SpecialBomb");
    EXPECT_TRUE(Shown(driver, "PresetSelect")) << "the sheet stays for the ice";
    // The ice is a layer of its own: it is added to the bomb picked just before, whereas the bomb
    // replaced the jewel and set the flex type to None.
    driver.Tap("PresetSelect/IceCube2");
    driver.Tap("PresetSelect/backBtn");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].count, 0);
    EXPECT_EQ(entries[1].flexType, FlexElementType::None);
    EXPECT_EQ(entries[1].specialType, SpecialElementType::SpecialBomb);
    EXPECT_EQ(entries[1].surroundType, SurroundType::IceCube2);
    ASSERT_EQ(shownRows().size(), 1u);
    // After the rebuild the first row on screen stands for entry 1. Taking the screen position for
    // the index would make it edit the hidden entry 0.
    EXPECT_EQ(shownRows()[0]->itemIndex, 1);
    EXPECT_TRUE(shownRows()[0]->surroundImage->Enabled());

    // The pool holds two rows and the queue two entries: a third is still added.
    driver.Tap("PresetEntrancePanel/Add");
    ASSERT_EQ(entries.size(), 3u);
    // The queue is now the hidden jewel, the bomb and a new jewel. The first visible row is the
    // bomb's, so deleting it must leave the hidden entry at 0 and move the new jewel to index 1.
    driver.Tap(shownRows()[0]->node->Find("Delete"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].count, 0) << "the hidden entry is kept";
    EXPECT_EQ(entries[1].flexType, FlexElementType::Jewel_Red);
    driver.Tap("PresetEntrancePanel/backBtn");
    EXPECT_TRUE(Shown(driver, "MainPanel"));
}
