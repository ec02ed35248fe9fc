// The panels of the settings a board element carries beyond its type and place: what a bear box or a dog house
// hides, how a big gummy splits, a bubble machine's bubbles, a clockwork box's specials, a conveyor's step, the level's
// bear count, a TV's strength and colours, what a picnic cloth or a punch box collects, how much of a train is hidden
// and on which layer it runs, and a slot machine's specials and colours. Each edits its record in place.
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
class Image;
class TextInput;
class Toggle;
struct BigGummyConfig;
struct ClockworkBoxConfig;
struct ConveyorConfig;
struct CollectOrder;
struct JigsawGroup;
struct PicnicClothConfig;
struct PunchBoxConfig;
struct SlotMachineConfig;
struct TrainConfig;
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

// The sheet of every kind a goal may collect, one picture a kind, shared by the picnic cloth's and the punch box's
// panels. The pictures are made on the first opening; only the receiver changes between openings.
class PicnicClothCollectTypeSelectOpt : public Component {
public:
    Ref<ButtonEx> backBtn;
    Callback<LevelCollectType> callBack;
    Ref<Node> configItemRoot; // holds only the template until the first opening
    Ref<Node> configItemTemplate;

    // Opens the sheet; a tapped kind goes to `receiver`, the back button closes it with no choice.
    void init(Callback<LevelCollectType> receiver);
    void SelectCollectType(LevelCollectType collectType);

    COMPONENT(PicnicClothCollectTypeSelectOpt, Component);
};

class PicnicClothCollectTypeSelectOptItem : public Component {
public:
    Ref<Image> elementImage;
    Ref<ButtonEx> selectBtn;

    void Init(LevelCollectType collectType);

    COMPONENT(PicnicClothCollectTypeSelectOptItem, Component);
};

// What an element collects before the goals do, how many and in which turn among the others (option i is turn i + 1).
// The controls are bound when the panel first starts, after its first opening has filled them.
class CollectOrderConfigPanel : public EditorConfigPanel {
public:
    Ref<TextInput> collectCountInputField;
    Ref<ButtonEx> collectTypeSelectBtn; // shows the kind's picture
    Ref<ButtonEx> backBtn;
    Ref<Node> collectTypeSelectOpt; // carries the PicnicClothCollectTypeSelectOpt
    Ref<Dropdown> dropdown;
    std::shared_ptr<CollectOrder> config;

    // Element 0: the shared_ptr to the element's record. A turn beyond the options is stored as the nearest.
    void Init(const Payload& payload) override;
    void OnDropdownValueChanged(int index);

protected:
    std::string_view closeKey;
    void (*redraw)() = nullptr;
    std::shared_ptr<CollectOrder> (*orderOf)(const Payload&) = nullptr;

private:
    void OnStart() override;
    void ShowCollectType(LevelCollectType type);

    COMPONENT(CollectOrderConfigPanel, EditorConfigPanel);
};

class PicnicClothConfigPanel : public CollectOrderConfigPanel {
public:
    PicnicClothConfigPanel();

    COMPONENT(PicnicClothConfigPanel, CollectOrderConfigPanel);
};

class PunchBoxConfigPanel : public CollectOrderConfigPanel {
public:
    PunchBoxConfigPanel();

    COMPONENT(PunchBoxConfigPanel, CollectOrderConfigPanel);
};

// The cars of a train still inside its port, and which of two crossing trains is drawn on top (layers 0 to 2).
class TrainConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<TextInput> inputField;
    Ref<Dropdown> layerDropdown;

    // Element 0: the shared_ptr<TrainConfig>.
    void Init(const Payload& payload) override;

private:
    void OnStart() override;

    COMPONENT(TrainConfigPanel, EditorConfigPanel);
};

// A slot machine's weights of the five specials and the piece colours its specials take; a machine without weights
// gets an even weight for each special. The colour switches edit only the machine whose panel is open.
class SlotMachineConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    Ref<Node> configItemRoot;         // holds only the row template until the first opening
    Ref<Node> configItemTemplate;     // carries a SlotMachineConfigItem
    std::vector<Ref<Toggle>> toggles; // switch i is the colour FlexElementType i + 1

    // Element 0: the shared_ptr<SlotMachineConfig>.
    void Init(const Payload& payload) override;
    void InitToggles(const SlotMachineConfig& config);
    void AddListener(std::shared_ptr<SlotMachineConfig> config);

private:
    void OnStart() override;

    COMPONENT(SlotMachineConfigPanel, EditorConfigPanel);
};
