/*
 * Connects the small option rows of the editor to the data they edit. Weight rows hold a reference
 * to the record given to Init and lose it when they are enabled again, so a panel has to enable a
 * row first and call Init afterwards. The count and dye bottle rows keep a cell index instead and
 * look the record up at each edit. The tool option rows store the chosen value in the shared
 * manager.
 */
#include "game/editor/EditorConfigItems.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/StrU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/SpawnRules.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(EntranceConfigItem, REQUIRED(inputField), REQUIRED(elementImage));
FIELDS(EntranceChanceConfigItem, REQUIRED(inputField));
FIELDS(SlotMachineConfigItem, REQUIRED(inputField), REQUIRED(elementImage));
FIELDS(NumConfigItem, REQUIRED(config), REQUIRED(inputField), REQUIRED(btn), REQUIRED(tog), FIELD(index));
FIELDS(ProtalItem, REQUIRED(Add), REQUIRED(Remove));
FIELDS(BackgroundItem, REQUIRED(Add), REQUIRED(Remove));
FIELDS(BlockTypeItem, REQUIRED(type1), REQUIRED(type2), REQUIRED(type3), REQUIRED(type4), REQUIRED(type5));
FIELDS(DirectItem, REQUIRED(direct1), REQUIRED(direct2), REQUIRED(direct3), REQUIRED(direct4));
FIELDS(ElementGeneratorItem, REQUIRED(Add), REQUIRED(FirstGoal), REQUIRED(SecondGoal), REQUIRED(LastGoal),
       REQUIRED(RemoveGoal));
FIELDS(DyeBottleItem, REQUIRED(config), REQUIRED(inputField), REQUIRED(color), REQUIRED(btn), REQUIRED(tog),
       FIELD(index));
FIELDS(DyeBottleSmallItem);

namespace {

// The field edits the weight from now on; an earlier record of a reused row is let go.
void BindWeight(Component& row, Ref<TextInput> field, int& weights) {
    // Clearing first keeps a reused row from also writing to its former record. The new handler
    // holds a reference to the weight, and the text is set without notifying, so binding itself
    // changes no data.
    field->onValueChanged.Clear();
    field->OnValueChanged({&row, [&weights](const std::string& text) { weights = StrU::GetInt(text, 0); }});
    field->SetTextWithoutNotify(std::to_string(weights));
}

// A reused row shows 0 and writes nothing until its panel binds it again: what it edited at an earlier opening may be
// gone with the level it belonged to.
void ShowUnbound(Ref<TextInput> field) {
    field->onValueChanged.Clear();
    field->SetTextWithoutNotify("0");
}

// Switched on, the toggle stores its choice in the manager.
template <class Value>
void OnSwitchedOn(Component& item, Ref<Toggle> toggle, Value LEMgr::* field, Value value) {
    // The value is captured by copy, so callers may pass a running counter. Switching off is
    // ignored because the toggle switched on in its place stores the new choice.
    toggle->OnValueChanged({&item, [field, value](bool on) {
                                if (on) EditorMgr().*field = value;
                            }});
}

} // namespace

// ---- Weights of what an entrance drops ----

void EntranceConfigItem::OnEnable() { ShowUnbound(inputField); }

// White at full opacity shows the sprite in its own colours, whatever tint the image had before.
void EntranceConfigItem::SetElementImage(const std::string&, Sprite sprite) {
    elementImage->SetSprite(std::move(sprite));
    elementImage->SetColor(Color(1, 1, 1, 1));
}

// The flex type takes precedence: if both types are set, only its sprite is requested. With
// neither set the image is left alone, but the weight is bound in all cases.
void EntranceConfigItem::Init(EntranceGenConfig& entranceConfig) {
    if (entranceConfig.flexType != FlexElementType::None)
        EntranceDefaultConfigU::GetFlexSpriteByType(
            entranceConfig.flexType,
            {this, [this](const std::string& path, Sprite sprite) { SetElementImage(path, std::move(sprite)); }});
    else if (entranceConfig.specialType != SpecialElementType::None)
        EntranceDefaultConfigU::ShowSpecialSprite(elementImage, entranceConfig.specialType);
    BindWeight(*this, inputField, entranceConfig.weights);
}

void EntranceChanceConfigItem::OnEnable() { ShowUnbound(inputField); }

// Binds the weight only; this row has no picture to set.
void EntranceChanceConfigItem::Init(EntranceGenConfig& entranceConfig) {
    BindWeight(*this, inputField, entranceConfig.weights);
}

// ---- Weights of what a slot machine gives ----

void SlotMachineConfigItem::OnEnable() { ShowUnbound(inputField); }

// Does not use BindWeight, because the weight is a single byte and has to be limited before it is
// stored.
void SlotMachineConfigItem::Init(SlotMachineGenConfig& genConfig) {
    if (genConfig.specialType != SpecialElementType::None)
        EntranceDefaultConfigU::ShowSpecialSprite(elementImage, genConfig.specialType);
    inputField->onValueChanged.Clear();
    inputField->OnValueChanged({this, [this, &genConfig](const std::string& text) {
                                    // The clamp comes before the cast, which would otherwise wrap:
                                    // 300 becomes 255 here rather than 44, and -5 becomes 0 rather
                                    // than 251.
                                    genConfig.weights = uint8_t(std::clamp(StrU::GetInt(text, 0), 0, 255));
                                    // Writes the stored weight back so that the field shows what
                                    // was kept. Doing it without notifying keeps this handler from
                                    // calling itself.
                                    inputField->SetTextWithoutNotify(std::to_string(genConfig.weights));
                                }});
    inputField->SetTextWithoutNotify(std::to_string(genConfig.weights));
}

// ---- A cell's collect count ----

void NumConfigItem::OnStart() {
    btn->OnClick({this, [this] {
                      config->SetActive(true);
                      tog->SetIsOn(false);
                      EditorMgr().IsConfig = false;
                  }});
    // Switching off hides the edit area and clears IsConfig; switching on sets IsConfig and does
    // not touch the area.
    tog->OnValueChanged({this, [this](bool on) {
                             if (!on) config->SetActive(false);
                             EditorMgr().IsConfig = on;
                         }});
    // Text that does not parse as a number leaves the stored count as it was, and so does a cell
    // without a record. The record is looked up on each edit, so the handler follows index when
    // Init moves the row to another cell.
    inputField->OnValueChanged({this, [this](const std::string& text) {
                                    const std::optional<int> count = Strings::ParseInt(text);
                                    ElementConfig* cell = EditedLevel().GetElementConfig(index);
                                    if (count && cell) cell->collectCount = *count;
                                }});
}

void NumConfigItem::Init(int cell) {
    config->SetActive(true);
    // Set before the text, because SetText may run the input handler, which writes to the cell
    // named by index. The other way round, the new cell's count could land in the former cell.
    index = cell;
    // The inner name hides the parameter: from here on, cell is the record and no longer the
    // number.
    if (const ElementConfig* cell = EditedLevel().GetElementConfig(index))
        inputField->SetText(std::to_string(cell->collectCount));
}

// ---- The portal's sub-mode ----

void ProtalItem::OnStart() {
    Add->OnValueChanged({this, [](bool on) {
                             if (on) EditorMgr().common = ::Common::Add;
                         }});
    Remove->OnValueChanged({this, [](bool on) {
                                if (on) EditorMgr().common = ::Common::Remove;
                            }});
}

// Each time the row is enabled, the sub-mode goes back to adding, whatever was chosen before.
void ProtalItem::OnEnable() { EditorMgr().common = ::Common::Add; }

// ---- Tool options ----

void BackgroundItem::OnStart() {
    // Writes the same manager field as the portal's row, so the two share one sub-mode and the
    // last write counts.
    OnSwitchedOn(*this, Add, &LEMgr::common, ::Common::Add);
    OnSwitchedOn(*this, Remove, &LEMgr::common, ::Common::Remove);
}

void BlockTypeItem::OnStart() {
    int type = 1;
    // The counter rises after each binding, so type1 stores 1 and type5 stores 5. The order of
    // this list is what gives the toggles their numbers.
    for (const Ref<Toggle>& toggle : {type1, type2, type3, type4, type5})
        OnSwitchedOn(*this, toggle, &LEMgr::flag, type++);
}

void DirectItem::OnStart() {
    // The pairing is spelled out toggle by toggle and does not depend on the numeric values of the
    // directions.
    OnSwitchedOn(*this, direct1, &LEMgr::itemDirect, DirectionType::Down);
    OnSwitchedOn(*this, direct2, &LEMgr::itemDirect, DirectionType::Up);
    OnSwitchedOn(*this, direct3, &LEMgr::itemDirect, DirectionType::Right);
    OnSwitchedOn(*this, direct4, &LEMgr::itemDirect, DirectionType::Left);
}

void ElementGeneratorItem::OnStart() {
    // All five toggles write the same field, so the manager holds one generator choice at a time.
    OnSwitchedOn(*this, Add, &LEMgr::elementGeneratorType, ElementGeneratorType::Add);
    OnSwitchedOn(*this, FirstGoal, &LEMgr::elementGeneratorType, ElementGeneratorType::FirstGoal);
    OnSwitchedOn(*this, SecondGoal, &LEMgr::elementGeneratorType, ElementGeneratorType::SecondGoal);
    OnSwitchedOn(*this, LastGoal, &LEMgr::elementGeneratorType, ElementGeneratorType::LastGoal);
    OnSwitchedOn(*this, RemoveGoal, &LEMgr::elementGeneratorType, ElementGeneratorType::RemoveGoal);
}

// ---- A cell's dye bottle ----

DyeBottleItem::DyeBottleItem() : count(&ElementConfig::dyeBottleCount) {
    using enum FlexElementType;
    int option = 0;
    // The position in this list is the dropdown option, so it has to match the order of the
    // options in the dropdown.
    for (const FlexElementType colour : {None, Jewel_Yellow, Jewel_Blue, Jewel_Green, Jewel_Pink, Jewel_Red}) {
        dic[option] = colour;
        // Fills the reverse table with the same number and then moves on: blue is stored as
        // dic[2], and its enum value leads back to 2.
        dics[int(colour)] = option++;
    }
}

void DyeBottleItem::OnStart() {
    btn->OnClick({this, [this] {
                      config->SetActive(true);
                      tog->SetIsOn(false);
                      EditorMgr().IsConfig = false;
                  }});
    tog->OnValueChanged({this, [this](bool on) {
                             if (!on) config->SetActive(false);
                             EditorMgr().IsConfig = on;
                         }});
    // An option missing from the table, or a cell without a record, changes nothing.
    color->OnValueChanged({this, [this](int option) {
                               ElementConfig* cell = EditedLevel().GetElementConfig(index);
                               if (const FlexElementType* colour = dic.Find(option); colour && cell)
                                   cell->dyeBottleType = *colour;
                           }});
    inputField->OnValueChanged({this, [this](const std::string& text) {
                                    const std::optional<int> typed = Strings::ParseInt(text);
                                    ElementConfig* cell = EditedLevel().GetElementConfig(index);
                                    // Writes through the member pointer, so this one handler
                                    // serves both bottle rows: dyeBottleCount by default,
                                    // collectCount once DyeBottleSmallItem has redirected it.
                                    if (typed && cell) cell->*count = *typed;
                                }});
}

void DyeBottleItem::Init(int cell) {
    // Comes before any widget is set, since their handlers write to the cell that index names.
    index = cell;
    config->SetActive(true);
    const ElementConfig* bottle = EditedLevel().GetElementConfig(index);
    if (!bottle) return;
    // Both values are read before the widgets are touched, because setting a widget can run a
    // handler that writes to this same record.
    const int shownCount = bottle->*count;
    const FlexElementType shownColour = bottle->dyeBottleType;
    inputField->SetText(std::to_string(shownCount));
    // A colour outside the six in the table leaves the dropdown at its current option.
    if (const int* option = dics.Find(int(shownColour))) color->SetValue(*option);
}
