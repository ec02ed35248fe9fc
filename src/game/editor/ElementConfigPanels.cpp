/*
 * Connects the controls of the editor's setting panels to the records of the level being edited.
 * Opening a panel calls Init, which takes a cell or record out of the payload, shows its values
 * without raising change events, and leaves handlers that write each edit straight into the level.
 * The back button therefore saves nothing: it redraws the board where the setting shows there,
 * then posts the closing notice through ObserverMgr. Most panels bind their controls anew in Init,
 * with the record or cell captured in the handler. The jigsaw, TV and collect-order panels bind
 * once in OnStart and reach the record through their config member, so there Init has only to
 * change config.
 */
#include "game/editor/ElementConfigPanels.h"

#include <algorithm>

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StrU.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LevelGoalConfigPanel.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/ObjectConfigs.h"
#include "game/level/elements/flex/tv/TV.h"
#include "game/level/elements/large/punch_box/PunchBox.h"
#include "game/level/elements/large/slot_machine/SlotMachine.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(RandomGenConfigPanel, REQUIRED(backBtn), REQUIRED(genTypeDropdown));
FIELDS(BearBoxConfigPanel);
FIELDS(DogHouseConfigPanel);
FIELDS(BigGummyConfigPanel, REQUIRED(backBtn), REQUIRED(rate_H));
FIELDS(BubbleMachineConfigPanel, REQUIRED(backBtn), REQUIRED(genBubbleCountInputField));
FIELDS(ClockworkBoxConfigItem);
FIELDS(ClockworkBoxConfigPanel, REQUIRED(backBtn), REQUIRED(configItemRoot), REQUIRED(configItemTemplate));
FIELDS(ConveyorConfigPanel, REQUIRED(backBtn), REQUIRED(conveyorStepInputField));
FIELDS(JigsawConfigPanel, REQUIRED(backBtn), REQUIRED(dropdown));
FIELDS(ModuleConfigPanel, REQUIRED(backBtn), REQUIRED(bearBoxInputField));
FIELDS(TVConfigPanel, REQUIRED(hpInputField), REQUIRED(dropdownArr), REQUIRED(backBtn));
FIELDS(PicnicClothCollectTypeSelectOpt, REQUIRED(backBtn), REQUIRED(configItemRoot), REQUIRED(configItemTemplate));
FIELDS(PicnicClothCollectTypeSelectOptItem, REQUIRED(elementImage), REQUIRED(selectBtn));
FIELDS(CollectOrderConfigPanel, REQUIRED(collectCountInputField), REQUIRED(collectTypeSelectBtn), REQUIRED(backBtn),
       REQUIRED(collectTypeSelectOpt), REQUIRED(dropdown));
FIELDS(PicnicClothConfigPanel);
FIELDS(PunchBoxConfigPanel);
FIELDS(TrainConfigPanel, REQUIRED(backBtn), REQUIRED(inputField), REQUIRED(layerDropdown));
FIELDS(SlotMachineConfigPanel, REQUIRED(backBtn), REQUIRED(configItemRoot), REQUIRED(configItemTemplate),
       REQUIRED(toggles));

namespace {

// An empty optional and a stored null pointer both come out as nullptr, so callers need a single
// check. Record must be the exact type that the sender put into the payload.
template <class Record>
std::shared_ptr<Record> RecordOf(const Payload& payload) {
    const auto record = payload.Get<std::optional<std::shared_ptr<Record>>>(0);
    return record ? *record : nullptr;
}

// The back button does this, then posts the panel's closing notice; what an earlier opening bound goes.
void OnBack(Component& panel, Ref<ButtonEx> back, std::string_view closeKey, std::function<void()> first = {}) {
    // Init runs again at each opening, so without the Clear one tap would run the handlers of all
    // earlier openings too.
    back->onClick.Clear();
    // The key is copied into a string because the handler outlives this call, while a string_view
    // owns nothing. The closing step runs before the notice, so listeners find the board already
    // redrawn.
    back->OnClick({&panel, [key = std::string(closeKey), first] {
                       if (first) first();
                       ObserverMgr::notifyObserver(key, Payload());
                   }});
}

// The field shows the number and edits it from now on: a text that is no number counts as 0.
void BindNumber(Component& panel, Ref<TextInput> field, int shown, std::function<void(int)> store) {
    // The old handler still holds the record of the previous opening; left in place, typing would
    // change that record as well.
    field->onValueChanged.Clear();
    field->OnValueChanged(
        {&panel, [store = std::move(store)](const std::string& text) { store(StrU::GetInt(text, 0)); }});
    // Set without notifying, so that merely showing the number does not count as an edit and call
    // store.
    field->SetTextWithoutNotify(std::to_string(shown));
}

constexpr std::string_view kCollectIconFolder = "ElementCollectTarget";

// The picture is looked up by the enumerator's name, so renaming a LevelCollectType value also
// changes which picture is asked for. What was loaded is registered with the editor manager for
// unloading.
void ShowCollectIcon(Ref<Image> image, LevelCollectType type) {
    if (image) EditorMgr().AddUnloadRes(ResU::LoadSpriteFromNotAtlas(image, kCollectIconFolder, EnumName(type)));
}

// The caller picks the layer by passing a Grid_Item method. A cell that is not in the map, or
// whose view is empty, is skipped.
void RedrawCell(int index, void (Grid_Item::*layer)()) {
    const auto cell = EditorMgr().mapGridItemDic.find(index);
    if (cell != EditorMgr().mapGridItemDic.end() && cell->second) (cell->second.Get()->*layer)();
}

} // namespace

// ---- Bear boxes and dog houses ----

void RandomGenConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

// Serves both bear boxes and dog houses: the derived class picks the level's table through gens
// and the notice through closeKey. A payload without a cell counts as -1 and returns before
// anything is bound.
void RandomGenConfigPanel::Init(const Payload& payload) {
    const int cell = payload.Get<std::optional<int>>(0).value_or(-1);
    if (cell < 0) return;
    OnBack(*this, backBtn, closeKey, [cell] { RedrawCell(cell, &Grid_Item::updateBarrierLayer); });
    genTypeDropdown->onValueChanged.Clear();
    genTypeDropdown->OnValueChanged({this, [this, cell](int option) {
                                         OrderedMap<int, RandomGenType>& table = EditedLevel().*gens;
                                         // The table is looked up at the time of the edit, so the
                                         // change goes to the level being edited then.
                                         table.erase(cell);
                                         // The old entry is already gone here, so an option
                                         // outside 0 to No leaves the cell without one, which the
                                         // next opening shows as Random.
                                         if (option >= 0 && option <= int(RandomGenType::No))
                                             table[cell] = RandomGenType(option);
                                     }});
    // A cell without an entry is shown as Random, but nothing is written to the table until an
    // option is chosen.
    const RandomGenType* now = (EditedLevel().*gens).Find(cell);
    genTypeDropdown->SetValueWithoutNotify(int(now ? *now : RandomGenType::Random));
}

// ---- Big gummies ----

void BigGummyConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void BigGummyConfigPanel::Init(const Payload& payload) {
    const std::shared_ptr<BigGummyConfig> gummy = RecordOf<BigGummyConfig>(payload);
    if (!gummy) return;
    OnBack(*this, backBtn, "关闭大软糖配置面板");
    // The field called rate_H shows and edits weight_V; weight_H is derived from it. Typing 70
    // stores 70 and 30, and typing 130 is cut to 100 and stores 100 and 0.
    BindNumber(*this, rate_H, gummy->weight_V, [gummy](int upright) {
        upright = std::min(upright, 100);
        gummy->weight_V = upright;
        gummy->weight_H = 100 - upright;
    });
}

// ---- Bubble machines ----

void BubbleMachineConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void BubbleMachineConfigPanel::Init(const Payload& payload) {
    const int cell = payload.Get<std::optional<int>>(0).value_or(-1);
    ElementConfig* machine = cell < 0 ? nullptr : EditedLevel().GetElementConfig(cell);
    if (!machine) return;
    OnBack(*this, backBtn, "关闭泡泡机配置面板", [cell] { RedrawCell(cell, &Grid_Item::updateFlexLayer); });
    // The handler keeps the cell number instead of the machine pointer and looks the record up at
    // each edit, so it does not depend on the record staying at the same address. If the cell has
    // no record by then, the edit is dropped.
    BindNumber(*this, genBubbleCountInputField, machine->BubbleMachineGenBubbleCount, [cell](int count) {
        if (ElementConfig* now = EditedLevel().GetElementConfig(cell)) now->BubbleMachineGenBubbleCount = count;
    });
}

// ---- Clockwork boxes ----

void ClockworkBoxConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void ClockworkBoxConfigPanel::Init(const Payload& payload) {
    const std::shared_ptr<ClockworkBoxConfig> box = RecordOf<ClockworkBoxConfig>(payload);
    if (!box) return;
    std::vector<ClockworkBoxGenConfig>& entries = box->genConfigs;
    // Opening the panel is enough to write these even weights into the box. A list that already
    // has entries is left as it is, even if it lacks some specials.
    if (entries.empty())
        for (const SpecialElementType type : EntranceDefaultConfigU::GetSpecialTypeList())
            entries.push_back({.specialType = type, .weights = SpecialWeight::kEven});
    // Rows are named after their specials, so the ones made for the first box fit every other.
    if (configItemRoot->ChildCount() == 1)
        for (const ClockworkBoxGenConfig& entry : entries) {
            const Ref<Node> row = Instantiate(configItemTemplate, configItemRoot);
            row->SetActive(true);
            row->SetName(EnumName(entry.specialType));
        }
    // Rows are matched by name, not by position, so the order of the entries does not matter. An
    // entry with no matching row, or whose row lacks the item component, keeps its weights but
    // cannot be edited here.
    for (ClockworkBoxGenConfig& entry : entries) {
        if (entry.specialType == SpecialElementType::None) continue;
        const Ref<Node> row = configItemRoot->Find(EnumName(entry.specialType));
        if (const Ref<ClockworkBoxConfigItem> item = row ? row->GetComponent<ClockworkBoxConfigItem>() : nullptr)
            item->Init(entry);
    }
    OnBack(*this, backBtn, "关闭惊喜发条盒配置面板");
}

// ---- Conveyors ----

void ConveyorConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void ConveyorConfigPanel::Init(const Payload& payload) {
    const std::shared_ptr<ConveyorConfig> conveyor = RecordOf<ConveyorConfig>(payload);
    if (!conveyor) return;
    OnBack(*this, backBtn, "关闭传送带配置面板");
    // The handler shares ownership of the record, which keeps it alive until the field is bound to
    // another one.
    BindNumber(*this, conveyorStepInputField, conveyor->Step, [conveyor](int step) { conveyor->Step = step; });
}

// ---- Jigsaw groups ----

void JigsawConfigPanel::OnStart() {
    // Bound once for the panel's life. Both edits and openings go through config, so a new group
    // needs no new handler.
    dropdown->onValueChanged.Clear();
    dropdown->OnValueChanged({this, &JigsawConfigPanel::OnDropdownValueChanged});
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [] {
                          JigsawU::UpdateSprite_Edit();
                          ObserverMgr::notifyObserver("关闭拼图配置面板", Payload());
                      }});
}

void JigsawConfigPanel::OnDropdownValueChanged(int option) {
    // Groups count from 1 and options from 0, so the first option stores group 1.
    if (config) config->groupIndex = option + 1;
}

void JigsawConfigPanel::Init(const Payload& payload) {
    // Assigned before the check, so a payload without a group also detaches the previous one and
    // later edits do nothing. This is a plain pointer into the level's data, so the group must
    // stay where it is while the panel can edit it.
    config = payload.Get<std::optional<JigsawGroup*>>(0).value_or(nullptr);
    if (!config) return;
    dropdown->SetValueWithoutNotify(config->groupIndex - 1);
    // Reads back what the dropdown accepted, so the record agrees with what is shown. With five
    // options, group 8 asks for option 7, gets option 4 and is stored as 5; opening the panel can
    // thus change the record.
    config->groupIndex = dropdown->Value() + 1;
}

// ---- The level's bear count ----

void ModuleConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

// The count belongs to the level and not to an element, so the payload is ignored and the handler
// asks for the edited level at each change.
void ModuleConfigPanel::Init(const Payload&) {
    OnBack(*this, backBtn, "关闭模块配置面板");
    BindNumber(*this, bearBoxInputField, EditedLevel().bearBoxGenBearCount,
               [](int bears) { EditedLevel().bearBoxGenBearCount = bears; });
}

// ---- TVs ----

std::array<int, TVConfigPanel::kPlaces> TVConfigPanel::Decode(int packed) {
    // The nine places are the base-6 digits of one number, place 0 being the lowest; digit 0 is
    // none and 1 to 5 are colours. For example, 45 = 3 + 1*6 + 1*36 gives 3, 1, 1 and then six
    // zeros. Digits beyond the ninth are dropped.
    std::array<int, kPlaces> places{};
    for (int& place : places) {
        place = packed % 6;
        packed /= 6;
    }
    return places;
}

// The inverse of Decode, working from the last place down so that place 0 ends as the lowest
// digit: 3, 1, 1 goes 1, then 1*6+1 = 7, then 7*6+3 = 45. Each place must be 0 to 5, or it would
// spill into the next one. The largest result, 6^9 - 1 = 10077695, fits an int.
int TVConfigPanel::Encode(const std::array<int, kPlaces>& places) {
    int packed = 0;
    for (int place = kPlaces - 1; place >= 0; --place) packed = packed * 6 + places[place];
    return packed;
}

void TVConfigPanel::OnStart() {
    for (int place = 0; place < int(dropdownArr.size()); ++place)
        dropdownArr[place]->OnValueChanged({this, [this, place](int colour) { OnPlaceChanged(place, colour); }});
    hpInputField->OnValueChanged({this, [this](const std::string& text) {
                                      if (config) config->HP = StrU::GetInt(text, 0);
                                  }});
    backBtn->OnClick({this, [] {
                          TVU::UpdateSprite_Edit();
                          ObserverMgr::notifyObserver("关闭电视机配置面板", Payload());
                      }});
}

void TVConfigPanel::Init(const Payload& payload) {
    // A payload without a record sets config to null, which turns the handlers bound in OnStart
    // into no-ops.
    config = RecordOf<TVConfig>(payload);
    if (!config) return;
    hpInputField->SetTextWithoutNotify(std::to_string(config->HP));
    typeArr = Decode(config->controledColor);
    // The colour places are offered only for colorType 0, the TV that changes colour; for other
    // types the dropdowns are hidden, though still filled below.
    for (int place = 0; place < int(dropdownArr.size()); ++place)
        dropdownArr[place]->node->SetActive(config->colorType == 0 && place < kPlaces);
    for (int place = 0; place < int(dropdownArr.size()); ++place) {
        // typeArr has just kPlaces entries, so the loop must stop here if the prefab carries more
        // dropdowns than that.
        if (place >= kPlaces) {
            EditorU::Notice("最多只可设置9项！");
            break;
        }
        dropdownArr[place]->SetValueWithoutNotify(typeArr[place]);
    }
}

void TVConfigPanel::OnPlaceChanged(int place, int colour) {
    if (!config) return;
    if (config->colorType >= 1) return EditorU::Notice("固定色不可配置！");
    if (place >= kPlaces) return EditorU::Notice("最多只可设置9项！");
    // Decodes the record again so that the other places keep their stored colours. With 45 stored,
    // setting place 1 to 4 turns 3, 1, 1 into 3, 4, 1 and stores 3 + 24 + 36 = 63.
    typeArr = Decode(config->controledColor);
    typeArr[place] = colour;
    config->controledColor = Encode(typeArr);
}

// ---- The collect-type sheet ----

void PicnicClothCollectTypeSelectOpt::init(Callback<LevelCollectType> receiver) {
    // A single child means that only the template is there, so the pictures are made once and
    // reused by later openings.
    if (configItemRoot->ChildCount() == 1)
        for (const LevelCollectType type : LevelGoalConfigU::GetAllLevelCollectTypeList()) {
            const Ref<Node> copy = Instantiate(configItemTemplate, configItemRoot);
            copy->SetActive(true);
            copy->SetName(EnumName(type));
            const Ref<PicnicClothCollectTypeSelectOptItem> item =
                copy->GetComponent<PicnicClothCollectTypeSelectOptItem>();
            // The item is used unchecked, so the template must carry a
            // PicnicClothCollectTypeSelectOptItem.
            item->Init(type);
            item->selectBtn->onClick.Clear();
            // The tap goes through SelectCollectType, which reads callBack at that moment; that is
            // why buttons made for the first receiver also serve later ones.
            item->selectBtn->OnClick({this, [this, type] { SelectCollectType(type); }});
        }
    node->SetActive(true);
    callBack = std::move(receiver);
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [this] { node->SetActive(false); }});
}

void PicnicClothCollectTypeSelectOpt::SelectCollectType(LevelCollectType collectType) {
    if (callBack) callBack(collectType);
    node->SetActive(false);
}

void PicnicClothCollectTypeSelectOptItem::Init(LevelCollectType collectType) {
    ShowCollectIcon(elementImage, collectType);
}

// ---- Picnic cloths and punch boxes ----

PicnicClothConfigPanel::PicnicClothConfigPanel() {
    closeKey = "关闭野餐布配置面板";
    redraw = &PicnicClothU::UpdateSprite_Edit;
    // The payload is read as the cloth's own record type and only then converted to the
    // CollectOrder base, because the payload holds a pointer to the derived type.
    orderOf = [](const Payload& payload) -> std::shared_ptr<CollectOrder> {
        return RecordOf<PicnicClothConfig>(payload);
    };
}

PunchBoxConfigPanel::PunchBoxConfigPanel() {
    closeKey = "关闭拳击盒子配置面板";
    redraw = &PunchBoxU::UpdateSprite_Edit;
    orderOf = [](const Payload& payload) -> std::shared_ptr<CollectOrder> { return RecordOf<PunchBoxConfig>(payload); };
}

// The picture sits in the Image on the select button's own node; without that component nothing is
// drawn.
void CollectOrderConfigPanel::ShowCollectType(LevelCollectType type) {
    ShowCollectIcon(collectTypeSelectBtn->node->GetComponent<Image>(), type);
}

void CollectOrderConfigPanel::OnStart() {
    // These handlers look at config when they run, so they follow whichever record the latest Init
    // stored and need no rebinding.
    dropdown->OnValueChanged({this, &CollectOrderConfigPanel::OnDropdownValueChanged});
    collectCountInputField->OnValueChanged({this, [this](const std::string& text) {
                                                if (config) config->collectCount = StrU::GetInt(text, 0);
                                            }});
    collectTypeSelectBtn->OnClick({this, [this] {
                                       const Ref<PicnicClothCollectTypeSelectOpt> sheet =
                                           collectTypeSelectOpt->GetComponent<PicnicClothCollectTypeSelectOpt>();
                                       if (!sheet) return;
                                       // The sheet may be shared with another panel, so the
                                       // receiver is handed over at each opening. A choice changes
                                       // the button's picture and the record together.
                                       sheet->init({this, [this](LevelCollectType type) {
                                                        ShowCollectType(type);
                                                        if (config) config->collectType = type;
                                                    }});
                                   }});
    backBtn->OnClick({this, [this] {
                          if (redraw) redraw();
                          ObserverMgr::notifyObserver(closeKey, Payload());
                      }});
}

void CollectOrderConfigPanel::OnDropdownValueChanged(int index) {
    if (config) config->collectPriority = index + 1;
}

void CollectOrderConfigPanel::Init(const Payload& payload) {
    // Without a record the method returns before touching config, so the panel stays on the record
    // it had.
    const std::shared_ptr<CollectOrder> record = orderOf ? orderOf(payload) : nullptr;
    if (!record) return;
    collectCountInputField->SetTextWithoutNotify(std::to_string(record->collectCount));
    ShowCollectType(record->collectType);
    config = record;
    dropdown->SetValueWithoutNotify(config->collectPriority - 1);
    // As with the jigsaw groups, the accepted option is stored back: with four options, turn 9
    // asks for option 8, gets option 3 and becomes turn 4.
    config->collectPriority = dropdown->Value() + 1;
}

// ---- Trains ----

void TrainConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void TrainConfigPanel::Init(const Payload& payload) {
    const std::shared_ptr<TrainConfig> train = RecordOf<TrainConfig>(payload);
    if (!train) return;
    OnBack(*this, backBtn, "关闭小火车配置面板", [] { TrainU::UpdateSprite_Edit(); });
    BindNumber(*this, inputField, train->hideLen, [train](int hidden) { train->hideLen = hidden; });
    layerDropdown->onValueChanged.Clear();
    layerDropdown->OnValueChanged({this, [train](int layer) {
                                       // Only layers 0 to 2 are stored; any other option leaves
                                       // the train's layer unchanged.
                                       if (layer >= 0 && layer <= 2) train->layer = layer;
                                   }});
    layerDropdown->SetValueWithoutNotify(train->layer);
}

// ---- Slot machines ----

void SlotMachineConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void SlotMachineConfigPanel::Init(const Payload& payload) {
    const std::shared_ptr<SlotMachineConfig> machine = RecordOf<SlotMachineConfig>(payload);
    if (!machine) return;
    std::vector<SlotMachineGenConfig>& entries = machine->genConfigs;
    if (entries.empty())
        for (const SpecialElementType type : EntranceDefaultConfigU::GetSpecialTypeList())
            entries.push_back({.specialType = type, .weights = SpecialWeight::kEven});
    // Rows are made once, from the first machine's entries, and found again by the special's name
    // for later machines.
    if (configItemRoot->ChildCount() == 1)
        for (const SlotMachineGenConfig& entry : entries) {
            const Ref<Node> row = Instantiate(configItemTemplate, configItemRoot);
            row->SetActive(true);
            row->SetName(EnumName(entry.specialType));
        }
    for (SlotMachineGenConfig& entry : entries) {
        if (entry.specialType == SpecialElementType::None) continue;
        const Ref<Node> row = configItemRoot->Find(EnumName(entry.specialType));
        if (const Ref<SlotMachineConfigItem> item = row ? row->GetComponent<SlotMachineConfigItem>() : nullptr)
            item->Init(entry);
    }
    // The switches are set before the listeners are replaced. This relies on InitToggles not
    // notifying, since the listeners of the previous machine are still attached at this point.
    InitToggles(*machine);
    AddListener(machine);
    OnBack(*this, backBtn, "关闭老虎机配置面板");
}

void SlotMachineConfigPanel::InitToggles(const SlotMachineConfig& config) {
    // Switches keep their state between openings, so all are turned off before the colours of this
    // machine are turned on.
    for (const Ref<Toggle>& toggle : toggles) toggle->SetIsOnWithoutNotify(false);
    for (const FlexElementType colour : config.replaceTypeList) {
        // Colour values start at 1 and switches at 0, so colour 3 is switch 2. A colour without a
        // switch, such as value 0, which gives -1, is passed over and stays in the list.
        const int switchIndex = int(colour) - 1;
        if (switchIndex >= 0 && switchIndex < int(toggles.size())) toggles[switchIndex]->SetIsOnWithoutNotify(true);
    }
}

void SlotMachineConfigPanel::AddListener(std::shared_ptr<SlotMachineConfig> config) {
    for (int i = 0; i < int(toggles.size()); ++i) {
        // Drops the listener that holds the previously opened machine, which would otherwise
        // change along with this one.
        toggles[i]->onValueChanged.Clear();
        toggles[i]->OnValueChanged({this, [config, colour = FlexElementType(i + 1)](bool on) {
                                        std::vector<FlexElementType>& colours = config->replaceTypeList;
                                        const auto at = std::find(colours.begin(), colours.end(), colour);
                                        // A colour is added only if absent, at the end, so the
                                        // list follows the order of switching on: colour 3 and
                                        // then 1 gives 3, 1. Switching off removes all copies,
                                        // including duplicates that were already in the data.
                                        if (on && at == colours.end()) colours.push_back(colour);
                                        if (!on) std::erase(colours, colour);
                                    }});
    }
}
