// The rows of the editor's configuration panels: a weight of something an entrance or a slot machine may drop, and
// the collect count of one cell. A row writes each edit into the record it was given at once.
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/level/data/AreaConfigs.h"

class ButtonEx;
class Image;
class TextInput;
class Toggle;
struct EntranceGenConfig;

// The record must outlive the row's binding: panels hand over entries of lists that stay put while they are open.
class EntranceConfigItem : public Component {
public:
    Ref<TextInput> inputField;
    Ref<Image> elementImage;

    void Init(EntranceGenConfig& entranceConfig);
    void SetElementImage(const std::string& path, Sprite sprite);

private:
    void OnEnable() override;

    COMPONENT(EntranceConfigItem, Component);
};

class EntranceChanceConfigItem : public Component {
public:
    Ref<TextInput> inputField;

    void Init(EntranceGenConfig& entranceConfig);

private:
    void OnEnable() override;

    COMPONENT(EntranceChanceConfigItem, Component);
};

// A weight of 0 to 255; a larger one is stored and shown as 255.
class SlotMachineConfigItem : public Component {
public:
    Ref<TextInput> inputField;
    Ref<Image> elementImage;

    void Init(SlotMachineGenConfig& genConfig);

private:
    void OnEnable() override;

    COMPONENT(SlotMachineConfigItem, Component);
};

class NumConfigItem : public Component {
public:
    Ref<Node> config; // the row's edit area
    Ref<TextInput> inputField;
    Ref<ButtonEx> btn;
    Ref<Toggle> tog;
    int index = 0; // the cell whose collect count is edited

    void Init(int index);

private:
    void OnStart() override;

    COMPONENT(NumConfigItem, Component);
};

// The portal's sub-mode: adding or removing.
class ProtalItem : public Component {
public:
    Ref<Toggle> Add, Remove;

private:
    void OnStart() override;
    void OnEnable() override;

    COMPONENT(ProtalItem, Component);
};
