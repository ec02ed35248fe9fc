#include "game/editor/ElementConfigPanels.h"

#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StrU.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/editor/Grid_Item.h"
#include "game/level/data/AreaConfigs.h"
#include "game/level/data/ObjectConfigs.h"
#include "game/level/elements/flex/tv/TV.h"
#include "game/level/elements/layers/Jigsaw.h"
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

namespace {

template <class Record>
std::shared_ptr<Record> RecordOf(const Payload& payload) {
    const auto record = payload.Get<std::optional<std::shared_ptr<Record>>>(0);
    return record ? *record : nullptr;
}

// The back button does this, then posts the panel's closing notice; what an earlier opening bound goes.
void OnBack(Component& panel, Ref<ButtonEx> back, std::string_view closeKey, std::function<void()> first = {}) {
    back->onClick.Clear();
    back->OnClick({&panel, [key = std::string(closeKey), first] {
                       if (first) first();
                       ObserverMgr::notifyObserver(key, Payload());
                   }});
}

// The field shows the number and edits it from now on: a text that is no number counts as 0.
void BindNumber(Component& panel, Ref<TextInput> field, int shown, std::function<void(int)> store) {
    field->onValueChanged.Clear();
    field->OnValueChanged(
        {&panel, [store = std::move(store)](const std::string& text) { store(StrU::GetInt(text, 0)); }});
    field->SetTextWithoutNotify(std::to_string(shown));
}

void RedrawCell(int index, void (Grid_Item::*layer)()) {
    const auto cell = EditorMgr().mapGridItemDic.find(index);
    if (cell != EditorMgr().mapGridItemDic.end() && cell->second) (cell->second.Get()->*layer)();
}

} // namespace

// ---- Bear boxes and dog houses ----

void RandomGenConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void RandomGenConfigPanel::Init(const Payload& payload) {
    const int cell = payload.Get<std::optional<int>>(0).value_or(-1);
    if (cell < 0) return;
    OnBack(*this, backBtn, closeKey, [cell] { RedrawCell(cell, &Grid_Item::updateBarrierLayer); });
    genTypeDropdown->onValueChanged.Clear();
    genTypeDropdown->OnValueChanged({this, [this, cell](int option) {
                                         OrderedMap<int, RandomGenType>& table = EditedLevel().*gens;
                                         table.erase(cell);
                                         if (option >= 0 && option <= int(RandomGenType::No))
                                             table[cell] = RandomGenType(option);
                                     }});
    const RandomGenType* now = (EditedLevel().*gens).Find(cell);
    genTypeDropdown->SetValueWithoutNotify(int(now ? *now : RandomGenType::Random));
}

// ---- Big gummies ----

void BigGummyConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void BigGummyConfigPanel::Init(const Payload& payload) {
    const std::shared_ptr<BigGummyConfig> gummy = RecordOf<BigGummyConfig>(payload);
    if (!gummy) return;
    OnBack(*this, backBtn, "关闭大软糖配置面板");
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
    BindNumber(*this, conveyorStepInputField, conveyor->Step, [conveyor](int step) { conveyor->Step = step; });
}

// ---- Jigsaw groups ----

void JigsawConfigPanel::OnStart() {
    dropdown->onValueChanged.Clear();
    dropdown->OnValueChanged({this, &JigsawConfigPanel::OnDropdownValueChanged});
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [] {
                          JigsawU::UpdateSprite_Edit();
                          ObserverMgr::notifyObserver("关闭拼图配置面板", Payload());
                      }});
}

void JigsawConfigPanel::OnDropdownValueChanged(int option) {
    if (config) config->groupIndex = option + 1;
}

void JigsawConfigPanel::Init(const Payload& payload) {
    config = payload.Get<std::optional<JigsawGroup*>>(0).value_or(nullptr);
    if (!config) return;
    dropdown->SetValueWithoutNotify(config->groupIndex - 1);
    config->groupIndex = dropdown->Value() + 1;
}

// ---- The level's bear count ----

void ModuleConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void ModuleConfigPanel::Init(const Payload&) {
    OnBack(*this, backBtn, "关闭模块配置面板");
    BindNumber(*this, bearBoxInputField, EditedLevel().bearBoxGenBearCount,
               [](int bears) { EditedLevel().bearBoxGenBearCount = bears; });
}

// ---- TVs ----

std::array<int, TVConfigPanel::kPlaces> TVConfigPanel::Decode(int packed) {
    std::array<int, kPlaces> places{};
    for (int& place : places) {
        place = packed % 6;
        packed /= 6;
    }
    return places;
}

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
    config = RecordOf<TVConfig>(payload);
    if (!config) return;
    hpInputField->SetTextWithoutNotify(std::to_string(config->HP));
    typeArr = Decode(config->controledColor);
    for (int place = 0; place < int(dropdownArr.size()); ++place)
        dropdownArr[place]->node->SetActive(config->colorType == 0 && place < kPlaces);
    for (int place = 0; place < int(dropdownArr.size()); ++place) {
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
    typeArr = Decode(config->controledColor);
    typeArr[place] = colour;
    config->controledColor = Encode(typeArr);
}
