// The level editor's large elements: placed by their top-left cell, covering their footprint, drawn in the palette at
// their own size, and taken away through any of their cells.
#include "LevelEditor.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "game/editor/EditorModePanels.h"
#include "game/editor/EditorPalettes.h"
#include "game/editor/EditorU.h"
#include "game/editor/PresetEntrancePanel.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/LevelGoalU.h"
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/flex/snow_corner/SnowBack.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/large/balloon_box/BalloonBox.h"
#include "game/level/elements/large/neon_light/NeonLight.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"

#include <gtest/gtest.h>

TEST_F(LevelEditor, ABearBoxShowsWhetherItHoldsABearAndAChickenItsPairOnItsPicture) {
    Enter();
    LevelConfig& level = *mgr->levelConfig;
    const int cols = level.mapCol;
    const int box = 2 * cols + 1, chicken = 4 * cols + 1;
    // Both cells are reset to a config that holds nothing but their index, so the piece read back
    // is the one tapped on here.
    for (const int cell : {box, chicken}) level.SetElementConfigByElementIndex(cell, {.elementIndex = cell});
    // The three outcomes are kept apart on purpose: "no piece" for an empty cell, "no mark" for a
    // piece without a label, and otherwise the label's text. An empty text therefore means that
    // the mark exists and says nothing yet.
    const auto mark = [&](int cell) -> std::string {
        const Ref<Node> holder = mgr->mapGridItemDic.at(cell)->elementTrans;
        if (holder->ChildCount() == 0) return "no piece";
        const Ref<Node> piece = holder->Child(0);
        // The mark is looked for under the piece's last child, so a child added after it would
        // hide it from this helper. The count is checked first because a piece without children
        // would ask for child -1.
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
    // Choosing the option for none settles the box's content, and its mark changes from empty to
    // "0". The text is read after going back to the board, where the picture has to show the new
    // setting.
    Choose(driver, "BearBoxPanel/genTypeDropdown", "无");
    driver.Tap("BearBoxPanel/backBtn");
    driver.Wait(0.3f);
    EXPECT_EQ(mark(box), "0");

    mgr->editSecondType_barrier = EditSecondBarrierType::Chicken;
    mgr->editThirdType_Chicken = EditThirdChickenType::Add;
    // The pair number is taken from the manager when the chicken is laid, so it has to be set
    // before the tap.
    mgr->editChickenPairId = 3;
    driver.Tap(mgr->mapGridItemDic.at(chicken)->node);
    driver.Wait(0.3f);
    EXPECT_EQ(mark(chicken), "3");
}

TEST_F(LevelEditor, ALargeElementIsTappedOnWithItsTopLeftCellAndTappedAwayThroughAnyOfItsCells) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    ASSERT_TRUE(PickFromPalette(driver, LargeElementType::SafeBox));
    EXPECT_EQ(mgr->editSecondType_large, EditSecondLargeType::SafeBox);
    // The anchor is cell 29, row 3 and column 2. A box of two by two covers 29, 30, 38 and 39,
    // which is why + 1, + 9 and + 10 appear in the checks.
    const int anchor = 3 * 9 + 2;
    TapCell(anchor);
    driver.Wait(0.3f);
    // The record is kept once, under the anchor, while all four cells carry the large type and
    // lose their jewel. Code that starts from another cell has to find the anchor before it can
    // reach the record.
    ASSERT_TRUE(level.safeBoxConfigDic.contains(anchor));
    for (const int cell : {anchor, anchor + 1, anchor + 9, anchor + 10}) {
        EXPECT_EQ(level.GetElementConfig(cell)->largeType, LargeElementType::SafeBox) << cell;
        EXPECT_EQ(level.GetElementConfig(cell)->flexType, FlexElementType::None) << cell;
    }
    ASSERT_EQ(mgr->safeBoxList.size(), 1u) << "its picture";
    // The midpoint of two diagonal cells, the anchor and anchor + 10, is the centre of the whole
    // square. The picture must stand there, not on the anchor.
    const Vec3 middle = (Cell(anchor)->node->Position() + Cell(anchor + 10)->node->Position()) / 2.f;
    EXPECT_LT(glm::distance(mgr->safeBoxList[0]->node->Position(), middle), 1e-3f) << "over its footprint";

    TapCell(anchor); // one starts there already
    // Cell 8 is the last column of row 0. Adding one gives 9, which is a valid index but lies at
    // the start of row 1, so the footprint has to be checked by column and not just by index.
    TapCell(8);      // its footprint would leave the board
    EXPECT_EQ(level.safeBoxConfigDic.size(), 1u);
    EXPECT_EQ(level.GetElementConfig(8)->largeType, LargeElementType::None);

    driver.Tap(Shown(driver, "ThirdAreaLargeSafeBox")->Child(int(EditThirdSafeBoxType::Delete)));
    // Cell 39 is the corner opposite the anchor and isn't a key of safeBoxConfigDic. Removal
    // through it proves that the box is found by its footprint, and each freed cell gets a random
    // jewel again.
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
    // One row describes a kind completely: how to enter its mode, how to pick adding or deleting,
    // the type its cells carry, its size, and where its records and pictures are kept. A new kind
    // needs just a new row.
    struct Case {
        EditSecondLargeType mode;
        std::function<void(int)> choose; // 0 adds, 1 deletes
        LargeElementType code;
        int rows, cols;
        std::function<size_t()> records;
        const std::vector<Ref<LargeSprite>>* pictures;
    };
    // The record counts are lambdas so that they are read afresh after each click, and the picture
    // lists are held by address for the same reason. Most kinds cast 0 and 1 straight to their
    // enum, which requires Add to be 0 and Delete to be 1.
    const Case cases[] = {
        {EditSecondLargeType::TNT, [&](int t) { mgr->editThirdType_TNT = EditThirdTntType(t); }, LargeElementType::TNT,
         2, 2, [&] { return level.tntConfigDic.size(); }, &mgr->TntList},
        {EditSecondLargeType::Mole, [&](int t) { mgr->editThirdType_Mole = EditThirdMoleType(t); },
         LargeElementType::Mole, 2, 2, [&] { return level.moleConfigDic.size(); }, &mgr->moleList},
        {EditSecondLargeType::Hive, [&](int t) { mgr->editThirdType_Hive = EditThirdHiveType(t); },
         LargeElementType::Hive, 2, 2, [&] { return level.hiveConfigDic.size(); }, &mgr->hiveList},
        {EditSecondLargeType::Incubator,
         [&](int t) {
             // This kind names its two values instead of casting the number, so the row doesn't
             // depend on how its enum is ordered.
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
    // The kinds take turns on this one anchor. Each has to be gone completely before the next is
    // placed, so a leftover cell or record would make the following case fail too.
    const int anchor = 3 * 9 + 2;
    for (const Case& c : cases) {
        const std::string what(EnumTable::Of<EditSecondLargeType>().Name(int(c.mode)));
        mgr->editSecondType_large = c.mode;
        c.choose(0);
        Cell(anchor)->OnClick();
        driver.Wait(0.3f);
        ASSERT_EQ(c.records(), 1u) << what;
        // The footprint is walked by row and column from the anchor. The slot machine, two rows by
        // three columns, covers 29, 30, 31 and 38, 39, 40.
        for (int row = 0; row < c.rows; ++row)
            for (int col = 0; col < c.cols; ++col)
                EXPECT_EQ(level.GetElementConfig(anchor + row * 9 + col)->largeType, c.code) << what;
        EXPECT_EQ(c.pictures->size(), 1u) << what;
        c.choose(1);
        // The last cell is the lower right corner. For the neon sign, three by three, it is 29 + 2
        // * 9 + 2 = 49; for the Tesla, three rows by two columns, it is 48.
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
    // Cell 83 is in row 9, so a piece three rows high would need rows 9 to 11. The last of them is
    // off the board, and the refusal must leave no record behind.
    Cell(9 * 9 + 2)->OnClick();
    EXPECT_TRUE(level.teslaConfigDic.empty());
    EXPECT_TRUE(driver.Shows("特斯拉电箱占地超出地图！"));
    mgr->editSecondType_large = EditSecondLargeType::NeonLight;
    mgr->editThirdType_NeonLight = EditThirdNeonLightType::Add;
    Cell(anchor)->OnClick();
    // The sign just placed at 29 covers rows 3 to 5 and columns 2 to 4. Cell 39 is in row 4,
    // column 3, inside that area, so a second sign there is refused and the count stays at one.
    Cell(anchor + 9 + 1)->OnClick();
    EXPECT_EQ(level.neonLightConfigDic.size(), 1u);
    EXPECT_TRUE(driver.Shows("元素重合啦！"));

    // A slot machine starts giving every special at even odds.
    mgr->editSecondType_large = EditSecondLargeType::SlotMachine;
    mgr->editThirdType_SlotMachine = EditThirdSlotMachineType::Add;
    // Cell 66 starts in row 7, below the neon sign that is still on the board, and the machine's
    // three columns, 3 to 5, fit within the nine.
    Cell(7 * 9 + 3)->OnClick();
    ASSERT_TRUE(level.slotMachineConfigDic.contains(7 * 9 + 3));
    const auto& weights = level.slotMachineConfigDic.at(7 * 9 + 3)->genConfigs;
    ASSERT_EQ(weights.size(), 5u);
    for (const SlotMachineGenConfig& weight : weights) EXPECT_EQ(weight.weights, SpecialWeight::kEven);
}

TEST_F(LevelEditor, TheLargePaletteDrawsSomeKindsLargerOrSmallerThanTheRestAndTheTrainByItsLocomotive) {
    Enter();
    driver.Tap("firstArea_LargeToggle");
    driver.Wait(1);
    // A missing entry gives null instead of being dereferenced, so the assertions can stop the
    // test and name the type. The drawing hangs under the entry's Root node, and its scale is what
    // the palette adjusts.
    const auto root = [](LargeElementType type) {
        const Ref<Node> entry =
            PaletteEntry<Element_Large>([type](const Element_Large& item) { return item.largeType == type; });
        return entry ? entry->Find("Root") : nullptr;
    };
    ASSERT_TRUE(root(LargeElementType::SafeBox));
    // The safe box serves as the measure for the others. Comparing ratios keeps the test
    // independent of the palette's own base scale: if that were 50, the train would be expected at
    // 100 and the slot machine at 40.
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
    // The head is checked through its whole parent chain, since a head switched on beneath a
    // hidden parent would not be seen. The parts that must be absent are checked by their own
    // switch instead.
    EXPECT_TRUE(head->ActiveInHierarchy());
    const Ref<Node> candy = root(LargeElementType::TapeMeasure)->FindDescendant("main");
    ASSERT_TRUE(candy);
    EXPECT_FALSE(candy->ActiveSelf()) << "the head alone";
    const Ref<Node> gacha = root(LargeElementType::Gacha);
    ASSERT_TRUE(gacha->FindDescendant("large") && gacha->FindDescendant("small"));
    EXPECT_TRUE(gacha->FindDescendant("large")->ActiveSelf());
    EXPECT_FALSE(gacha->FindDescendant("small")->ActiveSelf()) << "the large machine alone";
}

TEST_F(LevelEditor, AnOrigamiSheetIsTappedOnByItsTopLeftCellAndTappedAwayThroughAnyOfItsSixteen) {
    EnterOnNewBoard();
    LevelConfig& level = Level();
    mgr->editFirstType = EditFirstType::Ground;
    mgr->editSecondType_ground = EditSecondGroundType::Origami;
    mgr->editThirdType_origami = EditThirdOrigamiType::Add;
    mgr->editThirdType_origamiDirection = DirectionType::Left;
    // The sheet starts at cell 19, row 2 and column 1, and covers four rows by four columns, up to
    // row 5 and column 4. The repeated click must neither add a second sheet nor remove the first.
    Cell(2 * 9 + 1)->OnClick();
    Cell(2 * 9 + 1)->OnClick(); // one sheet a cell
    driver.Wait(0.3f);
    ASSERT_EQ(level.origamiDic.size(), 1u);
    EXPECT_EQ(level.origamiDic.at(2 * 9 + 1)->direction, DirectionType::Left);
    EXPECT_EQ(level.origamiDic.at(2 * 9 + 1)->areaIndexList.size(), 16u);
    // The sheet lives in origamiDic alone, with its cells in areaIndexList. Asking a cell for its
    // groundType doesn't reveal it, so code that looks for a sheet has to search the dictionary.
    EXPECT_EQ(level.GetElementConfig(2 * 9 + 1)->groundType, GroundType::None) << "no cell holds it as its ground";
    ASSERT_EQ(mgr->origamiList.size(), 1u);

    mgr->editThirdType_origami = EditThirdOrigamiType::Delete;
    // Cell 49 is 19 + 3 * 9 + 3, the last of the sixteen. It isn't the dictionary's key, so the
    // sheet has to be found through its list of cells.
    Cell(5 * 9 + 4)->OnClick(); // its lower right corner
    driver.Wait(0.2f);
    EXPECT_TRUE(level.origamiDic.empty());
    EXPECT_TRUE(mgr->origamiList.empty());
}

TEST_F(LevelEditor, ThePicnicClothsPaletteEntryShowsTheClothWithoutItsLeaves) {
    Enter();
    driver.Tap("firstArea_SkyToggle");
    driver.Wait(0.5f);
    const Ref<Node> entry =
        PaletteEntry<Element_Sky>([](const Element_Sky& item) { return item.skyType == SkyType::PicnicCloth; });
    ASSERT_TRUE(entry);
    // The search includes inactive nodes, so the cloth is found whether or not its node is
    // switched on at that moment.
    const Ref<PicnicCloth> cloth = entry->GetComponentInChildren<PicnicCloth>(true);
    ASSERT_TRUE(cloth) << "the picture has come";
    const Ref<Node> leaves = cloth->node->FindDescendant("leafAnimator");
    ASSERT_TRUE(leaves);
    EXPECT_FALSE(leaves->ActiveSelf());
    // Hiding the leaves must not take the rest of the picture with it: the basket, a different
    // animated part, stays on.
    EXPECT_TRUE(cloth->node->FindDescendant("basketAnimator")->ActiveSelf());

    // Two cells each way, the cloth is drawn at half the one-cell entries' size so that it keeps to its slot.
    const auto root = [](SkyType type) {
        const Ref<Node> item =
            PaletteEntry<Element_Sky>([type](const Element_Sky& sky) { return sky.skyType == type; });
        return item ? item->Find("Root") : nullptr;
    };
    ASSERT_TRUE(root(SkyType::Blinds));
    // The blinds give the scale of a one-cell entry, and the other kinds are compared with it as a
    // ratio. All of them keep that scale except the cloth, at half.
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

// Each kind's picture is placed from its anchor by an offset of its own, and some shift their art again: what shows
// must still stand over the four cells it takes.
TEST_F(LevelEditor, TheEditorDrawsEachTwoByTwoKindOverItsFootprint) {
    EnterOnNewBoard();
    mgr->editFirstType = EditFirstType::Large;
    struct Case {
        EditSecondLargeType mode;
        std::function<void()> add;
        std::vector<Ref<LargeSprite>>* pictures;
        // An empty string selects the element's own node; otherwise the named child is measured.
        // The hive needs this because its visible part is a child called hive, which may stand
        // elsewhere than its parent.
        const char* art; // the part that draws it, when that is not the element's own node
        int anchor;
    };
    // Nothing is deleted between the cases, so the anchors are spread out. The squares starting at
    // 10, 14, 37 and 41 share no cell, and a piece can't be refused for overlapping an earlier
    // one.
    const Case cases[] = {
        {EditSecondLargeType::Hive, [&] { mgr->editThirdType_Hive = EditThirdHiveType::Add; }, &mgr->hiveList, "hive",
         1 * 9 + 1},
        {EditSecondLargeType::Henhouse, [&] { mgr->editThirdType_Henhouse = EditThirdHenhouseType::Add; },
         &mgr->henhouseList, "", 1 * 9 + 5},
        {EditSecondLargeType::Incubator, [&] { mgr->editThirdType_Incubator = EditThirdIncubatorType::Add; },
         &mgr->incubatorList, "", 4 * 9 + 1},
        {EditSecondLargeType::SafeBox, [&] { mgr->editThirdType_SafeBox = EditThirdSafeBoxType::Add; },
         &mgr->safeBoxList, "", 4 * 9 + 5},
    };
    for (const Case& c : cases) {
        const int anchor = c.anchor;
        const std::string what(EnumTable::Of<EditSecondLargeType>().Name(int(c.mode)));
        mgr->editSecondType_large = c.mode;
        c.add();
        Cell(anchor)->OnClick();
        driver.Wait(0.3f);
        ASSERT_EQ(c.pictures->size(), 1u) << what;
        const Ref<Node> picture = c.pictures->front()->node;
        // The test looks at the first character of the name: with an empty name it is the
        // terminating zero, and the element's node itself is used.
        const Ref<Node> art = *c.art ? picture->Find(c.art) : picture;
        ASSERT_TRUE(art) << what;
        const Vec3 middle = (Cell(anchor)->node->Position() + Cell(anchor + 10)->node->Position()) / 2.f;
        // The distance between two neighbouring cells serves as the unit, so the tolerance of 0.15
        // follows the board's drawn size. Each axis is checked by itself, which shows in which
        // direction a picture is off.
        const float cell = glm::distance(Cell(anchor)->node->Position(), Cell(anchor + 1)->node->Position());
        EXPECT_LT(std::abs(art->Position().x - middle.x), 0.15f * cell) << what;
        EXPECT_LT(std::abs(art->Position().y - middle.y), 0.15f * cell) << what;
    }
}

// A sign that cycles through the colours its level drops is drawn in the colour play will start it in, also when the
// edited level leaves out the colour it was set to start with.
TEST_F(LevelEditor, AnAutomaticNeonSignIsDrawnInTheColoursOfTheEditedLevel) {
    EnterOnNewBoard();
    // A weight of 0 takes a colour out of what the level drops. Both are set before the sign is
    // added, because its colours are worked out from the level when it is drawn.
    Level().colorWeightDic[int(FlexElementType::Jewel_Red)] = 0;
    Level().colorWeightDic[int(FlexElementType::Jewel_Blue)] = 0;
    // The sign is asked to start with red, which the level has just dropped. The cycle therefore
    // holds yellow, green and pink, and the sign begins at the first of them, yellow.
    NeonLightU::Add(0, NeonLightCircleColorType::AutoCircleColor, ColorType::Red);
    driver.Wait(0.3f);
    ASSERT_EQ(mgr->neonLightList.size(), 1u);
    const Ref<NeonLight> sign = mgr->neonLightList.front().As<NeonLight>();
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->lightColorTypeList, (std::vector<ColorType>{ColorType::Yellow, ColorType::Green, ColorType::Pink}));
    EXPECT_EQ(sign->curColorType, ColorType::Yellow);
}

// The pictures that an element draws from its atlas in the editor go with the editor, as the level's go with the level.
TEST_F(LevelEditor, TheAtlasPicturesOfADrawnElementAreReleasedWithTheEditor) {
    EnterOnNewBoard();
    struct Case {
        const char* atlas;
        std::function<void()> add;
    };
    // The sign at cell 0 covers rows and columns 0 to 2, and the balloon box is put at cell 40,
    // row 4 and column 4, clear of it. Both may therefore stand on the board at once.
    const Case cases[] = {
        {"NeonBox2", [] { NeonLightU::Add(0, NeonLightCircleColorType::FourColor, ColorType::Red); }},
        {"BallonBox", [] { BalloonBoxU::Add(4 * 9 + 4, BallonBoxColorType::FixedFourColor); }},
    };
    for (const Case& c : cases) {
        c.add();
        driver.Wait(0.3f);
        // Any path that contains the atlas name will do, so the test doesn't depend on folders or
        // file endings. The wait before it gives the element time to be drawn, since it is the
        // drawing that enters its atlas pictures in needUnloadResList.
        EXPECT_TRUE(std::ranges::any_of(mgr->needUnloadResList, [&](const std::string& path) {
            return path.find(c.atlas) != std::string::npos;
        })) << c.atlas;
    }
}
