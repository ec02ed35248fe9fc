// The rows of the editor's configuration panels: a weight of something an entrance or a slot machine may drop, and
// the collect count of one cell. A row writes each edit into the record it was given at once.
#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "game/level/data/CellConfig.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/level/data/AreaConfigs.h"

class ButtonEx;
class Dropdown;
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

// Tool options kept in the manager, one toggle a choice; a toggle switched off changes nothing.
class BackgroundItem : public Component {
public:
    Ref<Toggle> Add, Remove;

private:
    void OnStart() override;

    COMPONENT(BackgroundItem, Component);
};

// A block type from 1 to 5.
class BlockTypeItem : public Component {
public:
    Ref<Toggle> type1, type2, type3, type4, type5;

private:
    void OnStart() override;

    COMPONENT(BlockTypeItem, Component);
};

// Down, up, right and left, in the order of the toggles.
class DirectItem : public Component {
public:
    Ref<Toggle> direct1, direct2, direct3, direct4;

private:
    void OnStart() override;

    COMPONENT(DirectItem, Component);
};

class ElementGeneratorItem : public Component {
public:
    Ref<Toggle> Add, FirstGoal, SecondGoal, LastGoal, RemoveGoal;

private:
    void OnStart() override;

    COMPONENT(ElementGeneratorItem, Component);
};

// The colour and count of a dye bottle in one cell. The colour options are none, yellow, blue, green, pink and red.
class DyeBottleItem : public Component {
public:
    Ref<Node> config; // the settings area
    Ref<TextInput> inputField;
    Ref<Dropdown> color;
    Ref<ButtonEx> btn;
    Ref<Toggle> tog;
    int index = 0;                        // the cell
    OrderedMap<int, FlexElementType> dic; // option to colour
    OrderedMap<int, int> dics;            // colour to option

    DyeBottleItem();
    void Init(int index);

protected:
    int ElementConfig::* count;

private:
    void OnStart() override;

    COMPONENT(DyeBottleItem, Component);
};

// The same, keeping the count as the cell's collect count.
class DyeBottleSmallItem : public DyeBottleItem {
public:
    DyeBottleSmallItem() { count = &ElementConfig::collectCount; }

    COMPONENT(DyeBottleSmallItem, DyeBottleItem);
};
