// The panels of the settings a board element carries beyond its type and place: what a bear box or a dog house
// hides, how a big gummy splits, a bubble machine's bubbles, a clockwork box's specials, a conveyor's step, the level's
// bear count and a TV's strength and colours. Each edits its record in place.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/editor/EditorConfigItems.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"

class ButtonEx;
class Dropdown;
class TextInput;
struct BigGummyConfig;
struct ClockworkBoxConfig;
struct ConveyorConfig;
struct JigsawGroup;
struct TVConfig;

// What a bear box or a dog house holds: options Random, Yes and No.
class RandomGenConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<Dropdown> genTypeDropdown;

    // Element 0: the cell, whose entry the click editing made when it placed the barrier.
    void Init(const Payload& payload) override;

protected:
    OrderedMap<int, RandomGenType> LevelConfig::* gens = &LevelConfig::bearBoxGenTypeConfigDic;
    std::string_view closeKey = "关闭小熊盒子配置面板";

private:
    void OnStart() override;

    COMPONENT(RandomGenConfigPanel, EditorConfigPanel);
};

class BearBoxConfigPanel : public RandomGenConfigPanel {
    COMPONENT(BearBoxConfigPanel, RandomGenConfigPanel);
};

class DogHouseConfigPanel : public RandomGenConfigPanel {
public:
    DogHouseConfigPanel() {
        gens = &LevelConfig::dogHouseGenTypeConfigDic;
        closeKey = "关闭狗屋配置面板";
    }

    COMPONENT(DogHouseConfigPanel, RandomGenConfigPanel);
};

// The share of upright halves, which leaves the rest flat: the two always add up to 100.
class BigGummyConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<TextInput> rate_H;

    // Element 0: the shared_ptr<BigGummyConfig>.
    void Init(const Payload& payload) override;

private:
    void OnStart() override;

    COMPONENT(BigGummyConfigPanel, EditorConfigPanel);
};

class BubbleMachineConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<TextInput> genBubbleCountInputField;

    // Element 0: the machine's cell.
    void Init(const Payload& payload) override;

private:
    void OnStart() override;

    COMPONENT(BubbleMachineConfigPanel, EditorConfigPanel);
};

// A weight of 0 to 255 of one special a clockwork box may hold.
class ClockworkBoxConfigItem : public SlotMachineConfigItem {
    COMPONENT(ClockworkBoxConfigItem, SlotMachineConfigItem);
};

class ClockworkBoxConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<Node> configItemRoot;     // holds only the row template until the first opening
    Ref<Node> configItemTemplate; // carries a ClockworkBoxConfigItem

    // Element 0: the shared_ptr<ClockworkBoxConfig>. An empty list gets an even weight for each special.
    void Init(const Payload& payload) override;

private:
    void OnStart() override;

    COMPONENT(ClockworkBoxConfigPanel, EditorConfigPanel);
};

class ConveyorConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<TextInput> conveyorStepInputField;

    // Element 0: the shared_ptr<ConveyorConfig>.
    void Init(const Payload& payload) override;

private:
    void OnStart() override;

    COMPONENT(ConveyorConfigPanel, EditorConfigPanel);
};

// Which of the level's jigsaw pictures a group of frames is: the lowest number is filled first.
class JigsawConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<Dropdown> dropdown;
    JigsawGroup* config = nullptr;

    // Element 0: the group, one of the level's own. A number beyond the options is brought to the nearest.
    void Init(const Payload& payload) override;
    // Option v is group number v + 1.
    void OnDropdownValueChanged(int option);

private:
    void OnStart() override;

    COMPONENT(JigsawConfigPanel, EditorConfigPanel);
};

// The bears that every bear box of the level lets out.
class ModuleConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<TextInput> bearBoxInputField;

    void Init(const Payload& payload) override;

private:
    void OnStart() override;

    COMPONENT(ModuleConfigPanel, EditorConfigPanel);
};

// A TV's strength and, for one that changes colour, the colours it shows in turn: nine places, each none or a colour.
class TVConfigPanel : public EditorConfigPanel {
public:
    static constexpr int kPlaces = 9;

    Ref<TextInput> hpInputField;
    std::vector<Ref<Dropdown>> dropdownArr; // place j; options none, then red, green, blue, yellow and pink
    Ref<ButtonEx> backBtn;
    std::array<int, kPlaces> typeArr{};
    std::shared_ptr<TVConfig> config;

    // Element 0: the shared_ptr<TVConfig>.
    void Init(const Payload& payload) override;

    static std::array<int, kPlaces> Decode(int packed);
    static int Encode(const std::array<int, kPlaces>& places);

private:
    void OnStart() override;
    void OnPlaceChanged(int place, int colour);

    COMPONENT(TVConfigPanel, EditorConfigPanel);
};
