#include "game/editor/EditorConfigItems.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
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

namespace {

// The field edits the weight from now on; an earlier record of a reused row is let go.
void BindWeight(Component& row, Ref<TextInput> field, int& weights) {
    field->onValueChanged.Clear();
    field->OnValueChanged({&row, [&weights](const std::string& text) { weights = StrU::GetInt(text, 0); }});
    field->SetTextWithoutNotify(std::to_string(weights));
}

} // namespace

// ---- Weights of what an entrance drops ----

void EntranceConfigItem::OnEnable() { inputField->SetTextWithoutNotify("0"); }

void EntranceConfigItem::SetElementImage(const std::string&, Sprite sprite) {
    elementImage->SetSprite(std::move(sprite));
    elementImage->SetColor(Color(1, 1, 1, 1));
}

void EntranceConfigItem::Init(EntranceGenConfig& entranceConfig) {
    if (entranceConfig.flexType != FlexElementType::None)
        EntranceDefaultConfigU::GetFlexSpriteByType(
            entranceConfig.flexType,
            {this, [this](const std::string& path, Sprite sprite) { SetElementImage(path, std::move(sprite)); }});
    else if (entranceConfig.specialType != SpecialElementType::None)
        EntranceDefaultConfigU::ShowSpecialSprite(elementImage, entranceConfig.specialType);
    BindWeight(*this, inputField, entranceConfig.weights);
}

void EntranceChanceConfigItem::OnEnable() { inputField->SetTextWithoutNotify("0"); }

void EntranceChanceConfigItem::Init(EntranceGenConfig& entranceConfig) {
    BindWeight(*this, inputField, entranceConfig.weights);
}

// ---- Weights of what a slot machine gives ----

void SlotMachineConfigItem::OnEnable() { inputField->SetTextWithoutNotify("0"); }

void SlotMachineConfigItem::Init(SlotMachineGenConfig& genConfig) {
    if (genConfig.specialType != SpecialElementType::None)
        EntranceDefaultConfigU::ShowSpecialSprite(elementImage, genConfig.specialType);
    inputField->onValueChanged.Clear();
    inputField->OnValueChanged({this, [this, &genConfig](const std::string& text) {
                                    genConfig.weights = uint8_t(std::clamp(StrU::GetInt(text, 0), 0, 255));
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
    tog->OnValueChanged({this, [this](bool on) {
                             if (!on) config->SetActive(false);
                             EditorMgr().IsConfig = on;
                         }});
    inputField->OnValueChanged({this, [this](const std::string& text) {
                                    const std::optional<int> count = Strings::ParseInt(text);
                                    ElementConfig* cell = EditedLevel().GetElementConfig(index);
                                    if (count && cell) cell->collectCount = *count;
                                }});
}

void NumConfigItem::Init(int cell) {
    config->SetActive(true);
    index = cell;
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

void ProtalItem::OnEnable() { EditorMgr().common = ::Common::Add; }
