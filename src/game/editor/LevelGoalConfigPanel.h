// The level-wide settings page of the editor: moves, start-item rounds, the level's kind, its goals, the automatic
// goal counts, the base colours with their weights and the free booster, and a reset to a new one-screen level.
// Everything is written into the edited level at once, so leaving needs no saving step.
#pragma once

#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelTarget.h"

class ButtonEx;
class Dropdown;
class Image;
class TextInput;
class Toggle;
class LevelFreePropTypeSelectOpt;
class LevelGoalCollectTypeSelectOpt;

// The editor's fixed choices for goals and free boosters.
namespace LevelGoalConfigU {
std::vector<LevelCollectType> GetAllLevelCollectTypeList();
std::vector<int> GetAllLevelFreePropIdList(); // -1 is no booster
} // namespace LevelGoalConfigU

class LevelGoalConfigPanel : public EditorConfigPanel {
public:
    Ref<TextInput> StepNum, UseStartPropsRoundNum;
    Ref<Dropdown> levelTypeDropdown;                     // option i is difficulty i + 1
    std::vector<Ref<Dropdown>> goalTypeDropdownList;     // one a goal row; option i is goal type i
    std::vector<Ref<ButtonEx>> collectTypeSelectBtnList; // the row's collect-type picture
    std::vector<Ref<TextInput>> elementCollectNumInputFieldList;
    std::vector<Ref<Toggle>> baseColorToggleList; // seven rows, the last two for rescue levels
    std::vector<Ref<TextInput>> baseColorInputFieldList;
    Ref<ButtonEx> backBtn, resetLevelConfigBtn, bigChessBoardBtn, freePropBtn;
    Ref<Node> freePropNone;
    Ref<LevelFreePropTypeSelectOpt> freePropTypeSelectOpt;
    Ref<Node> collectTypeSelectOpt; // carries the collect-type sheet
    Ref<Toggle> autoCaculateToggle;

    // The level's own goal list, so that every edit lands in the level at once.
    std::vector<LevelTarget>* levelGoalList = nullptr;
    std::vector<FlexElementType> baseColorList; // in row order, made again by every Init

    // Opens on the edited level.
    void Init(const Payload& payload) override;
    void Init(LevelTargetConfig& levelTargetConfig, int steps, int useStartPropsRoundNum, int freePropId,
              OrderedMap<int, int>& availableColorDic);
    void initGoal();
    void initBaseColor(OrderedMap<int, int>& baseColorWeightDic);
    void InitFreeProp(int freePropId);
    void setGoalUIInteractable(bool enable);
    void hideNoUseInputUI(int index);
    static int getDropdownIndexByGoalType(LevelTargetType targetType);

private:
    void OnStart() override;
    void addGoalEvent();
    void addGoalTypeDropdownEvent(int index);
    void addCollectTypeBtnEvent(int index);
    void addElementCollectNumFieldEvent(int index);
    void addBaseColorEvent();
    void AddFreePropTypeBtnEvent();
    void OnGoalTypeChosen(int index, int option);
    void OnCollectTypePicked(int index, LevelCollectType type);
    void OnFreePropPicked(int id);
    void OnReset();
    void ShowCollectIcon(int index, LevelCollectType type);
    Ref<TextInput> ColorWeightField(int row) const;
    int Rows() const { return int(goalTypeDropdownList.size()); }

    COMPONENT(LevelGoalConfigPanel, EditorConfigPanel);
};

// The sheet of what a goal row collects: every collect type for a collect goal, glass or marble for a clear goal,
// carpet for a spread goal.
class LevelGoalCollectTypeSelectOpt : public Component {
public:
    Ref<Node> collectType, clearType, spreadType;
    Ref<ButtonEx> backBtn;
    Callback<LevelCollectType> callBack;
    Ref<Node> configItemRoot, configItemTemplate;

    void init(int goalType, Callback<LevelCollectType> receiver);
    void SelectCollectType(LevelCollectType type);
    void SelectGlass() { SelectCollectType(LevelCollectType::Glass); }
    void SelectMarble() { SelectCollectType(LevelCollectType::Marble); }
    void SelectCarpet() { SelectCollectType(LevelCollectType::Carpet); }

    COMPONENT(LevelGoalCollectTypeSelectOpt, Component);
};

class LevelGoalCollectTypeSelectOptItem : public Component {
public:
    Ref<Image> elementImage;
    Ref<ButtonEx> selectBtn;

    void Init(LevelCollectType type);

    COMPONENT(LevelGoalCollectTypeSelectOptItem, Component);
};

class LevelFreePropTypeSelectOpt : public Component {
public:
    Ref<ButtonEx> backBtn;
    Callback<int> callBack;
    Ref<Node> configItemRoot, configItemTemplate;

    void Init(Callback<int> receiver);
    void SelectFreePropId(int id);

    COMPONENT(LevelFreePropTypeSelectOpt, Component);
};

class LevelFreePropTypeSelectOptItem : public Component {
public:
    Ref<Image> elementImage;
    Ref<Node> noneObj;
    Ref<ButtonEx> selectBtn;

    void Init(int id);

    COMPONENT(LevelFreePropTypeSelectOptItem, Component);
};
