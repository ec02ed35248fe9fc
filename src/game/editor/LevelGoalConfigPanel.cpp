/*
 * Lets the designer edit a level's steps, difficulty, goals, colour weights and free booster,
 * writing most changes straight into the edited level. Init fills the controls without firing
 * their handlers, and OnStart attaches the handlers that store the input. The goals are reached
 * through levelGoalList, a pointer into the config given to Init, which must therefore stay alive
 * while the panel uses it. Two sheets offer the collect types and the boosters; they hand the
 * choice back through a callback and hide themselves. The colour handlers need the list of colours
 * that Init builds, so Init has to run before OnStart.
 */
#include "game/editor/LevelGoalConfigPanel.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/config/ShopTables.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StrU.h"
#include "game/core/kinds/ItemId.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelGoalU.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"

// Because bigChessBoardBtn is optional, the code tests it before use, while the required fields
// are mostly used directly.
FIELDS(LevelGoalConfigPanel, REQUIRED(StepNum), REQUIRED(UseStartPropsRoundNum), REQUIRED(levelTypeDropdown),
       REQUIRED(goalTypeDropdownList), REQUIRED(collectTypeSelectBtnList), REQUIRED(elementCollectNumInputFieldList),
       REQUIRED(baseColorToggleList), REQUIRED(baseColorInputFieldList), REQUIRED(backBtn),
       REQUIRED(resetLevelConfigBtn), OPTIONAL(bigChessBoardBtn), REQUIRED(freePropBtn), REQUIRED(freePropNone),
       REQUIRED(freePropTypeSelectOpt), REQUIRED(collectTypeSelectOpt), REQUIRED(autoCaculateToggle));
FIELDS(LevelGoalCollectTypeSelectOpt, REQUIRED(collectType), REQUIRED(clearType), REQUIRED(spreadType),
       REQUIRED(backBtn), REQUIRED(configItemRoot), REQUIRED(configItemTemplate), HANDLER(SelectGlass),
       HANDLER(SelectMarble), HANDLER(SelectCarpet));
FIELDS(LevelGoalCollectTypeSelectOptItem, REQUIRED(elementImage), REQUIRED(selectBtn));
FIELDS(LevelFreePropTypeSelectOpt, REQUIRED(backBtn), REQUIRED(configItemRoot), REQUIRED(configItemTemplate));
FIELDS(LevelFreePropTypeSelectOptItem, REQUIRED(elementImage), REQUIRED(noneObj), REQUIRED(selectBtn));

namespace {

constexpr std::string_view kCollectIconFolder = "ElementCollectTarget";
constexpr std::string_view kItemIconAtlas = "Common_Icon";

// The enum's name serves as the sprite name in kCollectIconFolder and as the node name on the
// sheet, so renaming an enum value also means renaming its icon.
std::string CollectTypeName(LevelCollectType type) {
    return std::string(EnumTable::Of<LevelCollectType>().Name(int(type)));
}

// Supplies node names for the booster sheet. An id outside the four boosters falls back to "None".
std::string_view FreePropName(int id) {
    switch (id) {
    case ItemId::Item_Hammer: return "Item_Hammer";
    case ItemId::Item_Row: return "Item_Row";
    case ItemId::Item_Col: return "Item_Col";
    case ItemId::Item_Exchange: return "Item_Exchange";
    default: return "None";
    }
}

// Shows an item's icon from the item table; an id the table does not hold shows none.
void ShowItemIcon(Ref<Image> image, int id) {
    const ItemVo* item = ItemCFG::getVo(std::to_string(id));
    // Returning early leaves the image as it was; it is not cleared here.
    if (!item) return;
    LEMgr::Instance()->AddUnloadRes(ResU::LoadSpriteFromAtlas(image, kItemIconAtlas, item->ItemIcon));
}

void ClearIcon(Ref<Image> image) {
    if (image) image->SetSprite(Sprite());
}

// Accepts a null button, and the callers test the result before they draw on it.
Ref<Image> ImageOf(Ref<ButtonEx> button) { return button ? button->node->GetComponent<Image>() : nullptr; }

} // namespace

// ---- The fixed choices ----

std::vector<LevelCollectType> LevelGoalConfigU::GetAllLevelCollectTypeList() {
    using enum LevelCollectType;
    // The collect sheet makes its items in this order, so moving an entry moves its button. Carpet
    // is absent because OnGoalTypeChosen gives it to the Spread goal.
    return {JewelRed,
            JewelGreen,
            JewelBlue,
            JewelYellow,
            JewelPink,
            JewelRescue1,
            JewelRescue2,
            Penguin,
            Donut,
            Bear,
            ColorBox,
            OwlStatue,
            Milk,
            Bread,
            Origami,
            Biscuit,
            TapeMeasure,
            WoodBox,
            Glass,
            BowTie,
            Balloon,
            CandyJar,
            Lamp,
            Locket,
            Key,
            MagicLamp,
            LuckyClover,
            LuckyCloverLeaf,
            SafeBox,
            Snowman,
            CottonCandy,
            SmallGummy,
            Incubator,
            NeonLight,
            StoneColumn,
            Candlestick,
            NutFruit,
            IceCube,
            RingBox,
            TNT,
            Train,
            ShootingTarget,
            CannedSoda,
            Coin,
            TopHatFlower,
            PaintCan,
            CottonCandyMaker,
            TV,
            Marble,
            Ladybug,
            Jigsaw,
            ConveyorToy,
            Pizza,
            ChocolateBomb,
            Mole,
            SlotMachine,
            RoofTile,
            Dog,
            Blinds,
            Duck,
            Lvy,
            Vine,
            Whale,
            Hive,
            Chick,
            Tesla,
            Gacha,
            Slabstone};
}

std::vector<int> LevelGoalConfigU::GetAllLevelFreePropIdList() {
    // The leading -1 is the choice of no booster; ids below 1 are treated that way throughout the
    // panel.
    return {-1, ItemId::Item_Hammer, ItemId::Item_Row, ItemId::Item_Col, ItemId::Item_Exchange};
}

// ---- The panel ----

void LevelGoalConfigPanel::Init(const Payload&) {
    LevelConfig& level = EditedLevel();
    Init(level.levelTargetConfig, level.stepLimit, level.useStartPropsRoundNumber, level.freePropId,
         level.colorWeightDic);
}

void LevelGoalConfigPanel::Init(LevelTargetConfig& levelTargetConfig, int steps, int useStartPropsRoundNum,
                                int freePropId, OrderedMap<int, int>& availableColorDic) {
    // The fields are filled without notifying, so that showing a level does not write the same
    // values back into it.
    StepNum->SetTextWithoutNotify(std::to_string(steps));
    UseStartPropsRoundNum->SetTextWithoutNotify(std::to_string(useStartPropsRoundNum));
    levelTypeDropdown->SetInteractable(true);
    // The difficulty enum counts from 1 and the dropdown from 0, so type 3 shows as option 2. The
    // handler in OnStart adds the 1 again.
    levelTypeDropdown->SetValueWithoutNotify(int(EditedLevel().levelDifficultyType) - 1);
    // A pointer and not a copy: the goal handlers change the list inside the given config
    // directly.
    levelGoalList = &levelTargetConfig.levelTargetList;
    initGoal();
    initBaseColor(availableColorDic);
    InitFreeProp(freePropId);
    if (bigChessBoardBtn) bigChessBoardBtn->node->SetActive(false);
    setGoalUIInteractable(true);
}

void LevelGoalConfigPanel::OnStart() {
    // Old handlers are removed before the new one is added, so the input is stored once per
    // change. Text that gives no number is stored as the fallback 0.
    StepNum->onValueChanged.Clear();
    StepNum->OnValueChanged({this, [](const std::string& text) { EditedLevel().stepLimit = StrU::GetInt(text, 0); }});
    UseStartPropsRoundNum->onValueChanged.Clear();
    UseStartPropsRoundNum->OnValueChanged(
        {this, [](const std::string& text) { EditedLevel().useStartPropsRoundNumber = StrU::GetInt(text, 0); }});
    levelTypeDropdown->onValueChanged.Clear();
    // Options 0 to 5 become types 1 to 6. Anything else, such as -1 for no selection, leaves the
    // level unchanged.
    levelTypeDropdown->OnValueChanged({this, [](int option) {
                                           if (option >= 0 && option <= 5)
                                               EditedLevel().levelDifficultyType = LevelDifficultyType(option + 1);
                                       }});
    addGoalEvent();
    addBaseColorEvent();
    AddFreePropTypeBtnEvent();
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [this] {
                          // Goals are copied back just when the panel was opened on a list other
                          // than the edited level's own. For the level's own list the edits are
                          // already in place.
                          if (levelGoalList && levelGoalList != &EditedLevel().levelTargetConfig.levelTargetList)
                              EditedLevel().levelTargetConfig.levelTargetList = *levelGoalList;
                          ObserverMgr::notifyObserver("关闭关卡目标配置面板", Payload());
                      }});
    resetLevelConfigBtn->onClick.Clear();
    resetLevelConfigBtn->OnClick({this, &LevelGoalConfigPanel::OnReset});
    if (bigChessBoardBtn) {
        bigChessBoardBtn->onClick.Clear();
        bigChessBoardBtn->OnClick({this, [] { ObserverMgr::notifyObserver("打开大棋盘关卡目标配置面板", Payload()); }});
    }
    autoCaculateToggle->onValueChanged.Clear();
    // Set without notifying, so that opening the panel does not start a new count by itself.
    autoCaculateToggle->SetIsOnWithoutNotify(EditedLevel().autoCaculateGoalCount);
    autoCaculateToggle->OnValueChanged({this, [this](bool isOn) {
                                            EditedLevel().autoCaculateGoalCount = isOn;
                                            if (!isOn) return;
                                            // The count changes the level's goals, so the rows are
                                            // drawn again afterwards. Switching the toggle off
                                            // returns before this and keeps the counts as they
                                            // are.
                                            EditedLevel().CaculateGoalCount_Auto();
                                            initGoal();
                                        }});
}

// Target types 1 to 4 have the same number as their dropdown option; any other value shows option
// 0. So 3 gives 3 and 7 gives 0.
int LevelGoalConfigPanel::getDropdownIndexByGoalType(LevelTargetType targetType) {
    const int number = int(targetType);
    return number >= 1 && number <= 4 ? number : 0;
}

// Hides the type button and the count field of a row while its goal dropdown stays visible. The
// two lists are bounded separately, as they may differ in length.
void LevelGoalConfigPanel::hideNoUseInputUI(int index) {
    if (index < int(collectTypeSelectBtnList.size())) collectTypeSelectBtnList[index]->node->SetActive(false);
    if (index < int(elementCollectNumInputFieldList.size()))
        elementCollectNumInputFieldList[index]->node->SetActive(false);
}

void LevelGoalConfigPanel::setGoalUIInteractable(bool enable) {
    for (int row = 0; row < Rows(); ++row) {
        goalTypeDropdownList[row]->SetInteractable(enable);
        collectTypeSelectBtnList[row]->SetInteractable(enable);
        elementCollectNumInputFieldList[row]->SetInteractable(enable);
    }
}

// The button is shown first, because hideNoUseInputUI may have hidden it, and it appears even if
// it has no image to draw on.
void LevelGoalConfigPanel::ShowCollectIcon(int index, LevelCollectType type) {
    const Ref<ButtonEx> button = collectTypeSelectBtnList[index];
    button->node->SetActive(true);
    if (const Ref<Image> image = ImageOf(button))
        LEMgr::Instance()->AddUnloadRes(ResU::LoadSpriteFromNotAtlas(image, kCollectIconFolder, CollectTypeName(type)));
}

void LevelGoalConfigPanel::initGoal() {
    for (int row = 0; row < Rows(); ++row) {
        // Each row is hidden first and then shows again just what its goal needs, so controls of
        // an earlier goal do not linger. Rows beyond the stored goals stay hidden.
        hideNoUseInputUI(row);
        if (!levelGoalList || row >= int(levelGoalList->size())) continue;
        const LevelTarget& goal = levelGoalList->at(row);
        goalTypeDropdownList[row]->SetValueWithoutNotify(getDropdownIndexByGoalType(goal.targetType));
        if (goal.collectType != LevelCollectType::None) ShowCollectIcon(row, goal.collectType);
        // The count can be typed for Collect and RescueCd goals alone. Clear and Spread goals take
        // theirs from the board in OnGoalTypeChosen.
        if (goal.targetType == LevelTargetType::Collect || goal.targetType == LevelTargetType::RescueCd) {
            elementCollectNumInputFieldList[row]->node->SetActive(true);
            elementCollectNumInputFieldList[row]->SetTextWithoutNotify(std::to_string(goal.collectCount));
        }
    }
}

void LevelGoalConfigPanel::addGoalEvent() {
    for (int row = 0; row < Rows(); ++row) {
        addGoalTypeDropdownEvent(row);
        addCollectTypeBtnEvent(row);
        addElementCollectNumFieldEvent(row);
    }
}

void LevelGoalConfigPanel::addGoalTypeDropdownEvent(int index) {
    // The row number is captured by value, as the handler runs long after the loop in addGoalEvent
    // has ended.
    goalTypeDropdownList[index]->OnValueChanged({this, [this, index](int option) { OnGoalTypeChosen(index, option); }});
}

void LevelGoalConfigPanel::OnGoalTypeChosen(int index, int option) {
    if (!levelGoalList) return;
    const LevelConfig& level = EditedLevel();
    // Starts as a default goal. Option 0 fills in nothing more, so choosing it stores this default
    // and leaves the row's extra controls hidden.
    LevelTarget goal;
    hideNoUseInputUI(index);
    const auto showCount = [this, index](int count) {
        elementCollectNumInputFieldList[index]->node->SetActive(true);
        elementCollectNumInputFieldList[index]->SetTextWithoutNotify(std::to_string(count));
    };
    switch (option) {
    case 1:
        goal = {LevelTargetType::Collect, LevelCollectType::JewelRed, 1};
        ShowCollectIcon(index, goal.collectType);
        showCount(goal.collectCount);
        break;
    case 2:
        // A Clear goal starts on Glass. Its count is 0 when a snow cannon is on the level, and
        // otherwise the number that getGoalCount_Glass finds.
        goal = {LevelTargetType::Clear, LevelCollectType::Glass,
                LevelGoalU::HasSnowCannonOnLevel(level) ? 0 : LevelGoalU::getGoalCount_Glass(level)};
        ShowCollectIcon(index, goal.collectType);
        break;
    case 3:
        goal = {LevelTargetType::Spread, LevelCollectType::Carpet, LevelGoalU::getGoalCount_Carpet(level)};
        ShowCollectIcon(index, goal.collectType);
        break;
    case 4:
        // A rescue goal has no collect type, so it shows the count field without an icon button.
        goal = {LevelTargetType::RescueCd, LevelCollectType::None, 0};
        showCount(0);
        break;
    default: break;
    }
    // A stored goal is replaced, while a row past the end is appended, so the list has no gaps.
    if (index < int(levelGoalList->size()))
        (*levelGoalList)[index] = goal;
    else
        levelGoalList->push_back(goal);
}

void LevelGoalConfigPanel::addCollectTypeBtnEvent(int index) {
    collectTypeSelectBtnList[index]->OnClick(
        {this, [this, index] {
             // Closes the booster sheet first, so that the two sheets are not open together; the
             // booster button does the reverse.
             freePropTypeSelectOpt->node->SetActive(false);
             const Ref<LevelGoalCollectTypeSelectOpt> sheet =
                 collectTypeSelectOpt->GetComponent<LevelGoalCollectTypeSelectOpt>();
             if (!sheet) return;
             // The dropdown is read when the button is clicked, so the sheet matches the goal type
             // chosen at that moment. Its option can be passed as a target type because the
             // numbers are equal.
             sheet->init(goalTypeDropdownList[index]->Value(),
                         {this, [this, index](LevelCollectType type) { OnCollectTypePicked(index, type); }});
         }});
}

void LevelGoalConfigPanel::OnCollectTypePicked(int index, LevelCollectType type) {
    // A choice for a row that has no stored goal yet is dropped, as there is no entry to put it
    // in.
    if (!levelGoalList || index >= int(levelGoalList->size())) return;
    ShowCollectIcon(index, type);
    LevelTarget& goal = (*levelGoalList)[index];
    goal.collectType = type;
    // The new type must be stored before this, since the automatic count works on the level's
    // goals. The rows are then redrawn to show the new numbers.
    if (EditedLevel().autoCaculateGoalCount && goal.targetType == LevelTargetType::Collect) {
        EditedLevel().CaculateGoalCount_Auto();
        initGoal();
    }
}

void LevelGoalConfigPanel::addElementCollectNumFieldEvent(int index) {
    // Typing in the first free row adds a default goal for it; rows further down are ignored. With
    // one goal stored, row 1 creates the second goal and row 2 does nothing.
    elementCollectNumInputFieldList[index]->OnValueChanged({this, [this, index](const std::string& text) {
                                                                if (!levelGoalList) return;
                                                                if (int(levelGoalList->size()) == index)
                                                                    levelGoalList->emplace_back();
                                                                if (index >= int(levelGoalList->size())) return;
                                                                (*levelGoalList)[index].collectCount =
                                                                    StrU::GetInt(text, 0);
                                                            }});
}

// ---- Base colours ----

Ref<TextInput> LevelGoalConfigPanel::ColorWeightField(int row) const {
    // Looks beside the toggle for a node named after it: a toggle "Red" is paired with
    // "RedInputField". If there is no such node, or it has no text input, the field at the same
    // row of baseColorInputFieldList is used, and null is given when that list is too short.
    if (row < int(baseColorToggleList.size())) {
        const Ref<Node> toggle = baseColorToggleList[row]->node;
        if (const Ref<Node> parent = toggle->Parent())
            if (const Ref<Node> field = parent->Find(toggle->Name() + "InputField"))
                if (const Ref<TextInput> input = field->GetComponent<TextInput>()) return input;
    }
    return row < int(baseColorInputFieldList.size()) ? baseColorInputFieldList[row] : nullptr;
}

void LevelGoalConfigPanel::initBaseColor(OrderedMap<int, int>& baseColorWeightDic) {
    using enum FlexElementType;
    const bool rescue = GameMgr::IsRescueLevel;
    // Colours are matched to toggles by row, so this order must be that of baseColorToggleList.
    // The two rescue colours come last, in rows 5 and 6.
    baseColorList = {Jewel_Red, Jewel_Green, Jewel_Blue, Jewel_Yellow, Jewel_Pink};
    if (rescue) baseColorList.insert(baseColorList.end(), {Jewel_Rescue1, Jewel_Rescue2});
    // Switches the parent of the toggle and not the toggle alone, so that what sits beside it,
    // such as its weight field, goes with it.
    for (int row = 5; row < 7 && row < int(baseColorToggleList.size()); ++row)
        if (const Ref<Node> parent = baseColorToggleList[row]->node->Parent()) parent->SetActive(rescue);
    // An empty table is filled in the level itself, giving each listed colour the shared weight.
    // Otherwise a fresh level would show with no colour switched on.
    if (baseColorWeightDic.empty())
        for (const FlexElementType colour : baseColorList) baseColorWeightDic[int(colour)] = LevelConfig::kSharedWeight;
    for (int row = 0; row < int(baseColorList.size()) && row < int(baseColorToggleList.size()); ++row) {
        const int* weight = baseColorWeightDic.Find(int(baseColorList[row]));
        // A colour is on when it has an entry with a weight other than 0; a missing entry means
        // off.
        baseColorToggleList[row]->SetIsOnWithoutNotify(weight && *weight != 0);
        // Just a weight of the colour's own is written as a number. The shared weight is not,
        // because the handler below reads an empty field as kSharedWeight.
        if (weight && *weight != LevelConfig::kSharedWeight && *weight != 0)
            if (const Ref<TextInput> field = ColorWeightField(row))
                field->SetTextWithoutNotify(std::to_string(*weight));
    }
}

void LevelGoalConfigPanel::addBaseColorEvent() {
    // Relies on baseColorList as initBaseColor filled it; with that list still empty, no handler
    // would be attached.
    for (int row = 0; row < int(baseColorList.size()) && row < int(baseColorToggleList.size()); ++row) {
        const int colour = int(baseColorList[row]);
        baseColorToggleList[row]->OnValueChanged({this, [this, row, colour](bool isOn) {
                                                      OrderedMap<int, int>& table = EditedLevel().colorWeightDic;
                                                      if (!isOn) {
                                                          // Switching a colour off removes its entry
                                                          // altogether, so its earlier weight is gone when it
                                                          // is switched on again.
                                                          table.erase(colour);
                                                          return;
                                                      }
                                                      table[colour] = LevelConfig::kSharedWeight;
                                                      // Emptied to match the shared weight just stored,
                                                      // and without notifying, so the field's handler does
                                                      // not write to the table again.
                                                      if (const Ref<TextInput> field = ColorWeightField(row))
                                                          field->SetTextWithoutNotify("");
                                                  }});
        if (const Ref<TextInput> field = ColorWeightField(row))
            field->OnValueChanged({this, [colour](const std::string& text) {
                                       // Find adds no entry, so typing a weight for a colour that
                                       // is off does not switch it on. Clearing the text puts the
                                       // colour back on the shared weight.
                                       int* weight = EditedLevel().colorWeightDic.Find(colour);
                                       if (!weight) return;
                                       *weight = text.empty() ? LevelConfig::kSharedWeight : StrU::GetInt(text, 0);
                                   }});
    }
}

// ---- Free booster ----

void LevelGoalConfigPanel::InitFreeProp(int freePropId) {
    // Ids below 1 mean no booster: the marker for none is shown and the icon is removed, so the
    // previous booster does not stay visible.
    freePropNone->SetActive(freePropId < 1);
    if (freePropId < 1) return ClearIcon(ImageOf(freePropBtn));
    if (const Ref<Image> image = ImageOf(freePropBtn)) ShowItemIcon(image, freePropId);
}

void LevelGoalConfigPanel::AddFreePropTypeBtnEvent() {
    // Hides the collect sheet and opens the booster sheet, which reports the chosen id to
    // OnFreePropPicked.
    freePropBtn->OnClick({this, [this] {
                              collectTypeSelectOpt->SetActive(false);
                              freePropTypeSelectOpt->Init({this, &LevelGoalConfigPanel::OnFreePropPicked});
                          }});
}

void LevelGoalConfigPanel::OnFreePropPicked(int id) {
    InitFreeProp(id);
    // Any id below 1 is stored as -1, so that the level has a single value for no booster.
    EditedLevel().freePropId = id < 1 ? -1 : id;
}

// ---- Reset ----

void LevelGoalConfigPanel::OnReset() {
    LEMgr& mgr = *LEMgr::Instance();
    // The board size goes back to the default screen size before the level is reset, so the reset
    // finds the new rows and columns.
    mgr.editMapRow = QVConst::kChesskScreenRow;
    mgr.editMapCol = QVConst::kChesskScreenCol;
    mgr.resetLevelConfig();
    // Fetched after the reset, so that the lines below work on the level as the reset left it.
    LevelConfig& level = EditedLevel();
    autoCaculateToggle->SetIsOnWithoutNotify(level.autoCaculateGoalCount);
    // Counting comes before Init, so the rows show the new numbers at once.
    if (level.autoCaculateGoalCount) level.CaculateGoalCount_Auto();
    // Besides refilling the controls, this points levelGoalList at the goals of the level after
    // the reset; the old pointer must not be kept.
    Init(level.levelTargetConfig, level.stepLimit, level.useStartPropsRoundNumber, level.freePropId,
         level.colorWeightDic);
}

// ---- The collect-type sheet ----

void LevelGoalCollectTypeSelectOpt::init(int goalType, Callback<LevelCollectType> receiver) {
    // All three pages are hidden first, then at most one is shown. A goal type with no page of its
    // own, such as RescueCd, opens the sheet with none.
    collectType->SetActive(false);
    clearType->SetActive(false);
    spreadType->SetActive(false);
    if (goalType == int(LevelTargetType::Spread))
        spreadType->SetActive(true);
    else if (goalType == int(LevelTargetType::Clear))
        clearType->SetActive(true);
    else if (goalType == int(LevelTargetType::Collect)) {
        collectType->SetActive(true);
        // A single child is the template, so the items have not been made yet. They are built at
        // the first Collect opening and reused later, which is why they must not hold on to a
        // particular row.
        if (configItemRoot->ChildCount() == 1)
            for (const LevelCollectType type : LevelGoalConfigU::GetAllLevelCollectTypeList()) {
                const Ref<Node> copy = Instantiate(configItemTemplate, configItemRoot);
                copy->SetActive(true);
                copy->SetName(CollectTypeName(type));
                const Ref<LevelGoalCollectTypeSelectOptItem> item =
                    copy->GetComponent<LevelGoalCollectTypeSelectOptItem>();
                item->Init(type);
                // The item calls SelectCollectType and not the receiver itself. That method reads
                // callBack at the click, so the same items serve whichever row opened the sheet
                // last.
                item->selectBtn->OnClick({this, [this, type] { SelectCollectType(type); }});
            }
    }
    node->SetActive(true);
    // Replaces the receiver of the previous opening, so the choice goes to the row that opened the
    // sheet this time.
    callBack = std::move(receiver);
    // The sheet is set up again at each opening, so without this the close handlers would pile up.
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [this] { node->SetActive(false); }});
}

void LevelGoalCollectTypeSelectOpt::SelectCollectType(LevelCollectType type) {
    // The receiver is told before the sheet hides; closing with the back button reports nothing.
    if (callBack) callBack(type);
    node->SetActive(false);
}

void LevelGoalCollectTypeSelectOptItem::Init(LevelCollectType type) {
    LEMgr::Instance()->AddUnloadRes(
        ResU::LoadSpriteFromNotAtlas(elementImage, kCollectIconFolder, CollectTypeName(type)));
}

// ---- The free-booster sheet ----

void LevelFreePropTypeSelectOpt::Init(Callback<int> receiver) {
    // Built once, as on the collect sheet: one child means that just the template is there. The
    // fixed list gives five items, the first for no booster.
    if (configItemRoot->ChildCount() == 1)
        for (const int id : LevelGoalConfigU::GetAllLevelFreePropIdList()) {
            const Ref<Node> copy = Instantiate(configItemTemplate, configItemRoot);
            copy->SetActive(true);
            copy->SetName(id < 1 ? "None" : FreePropName(id));
            const Ref<LevelFreePropTypeSelectOptItem> item = copy->GetComponent<LevelFreePropTypeSelectOptItem>();
            item->Init(id);
            item->selectBtn->OnClick({this, [this, id] { SelectFreePropId(id); }});
        }
    node->SetActive(true);
    // Set at each opening, while the items stay the same; their handlers reach it through
    // SelectFreePropId.
    callBack = std::move(receiver);
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [this] { node->SetActive(false); }});
}

void LevelFreePropTypeSelectOpt::SelectFreePropId(int id) {
    if (callBack) callBack(id);
    node->SetActive(false);
}

void LevelFreePropTypeSelectOptItem::Init(int id) {
    // The item for no booster shows its marker and loads no icon, since an id below 1 has no
    // booster to look up.
    noneObj->SetActive(id < 1);
    if (id < 1) return;
    ShowItemIcon(elementImage, id);
}
