// The second and third levels of the editor's modes: rows of switches, switch i standing for member i of the mode's
// enumeration, each writing one field of the editor manager.
#pragma once

#include <array>

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/DirectionType.h"
#include "game/editor/EditModes.h"
#include "game/editor/ThirdAreaPanels.h"

class ButtonEx;
class Dropdown;
class Payload;
class TextInput;
class Toggle;

// A row of switches over one mode field. What the row does when it starts, and each time it is shown or hidden,
// is the kind's own.
class ModeTogglePanel : public Component {
public:
    std::vector<Ref<Toggle>> editToggleList;

    // Every switch off, telling the listeners.
    void CloseAllToggle();

protected:
    // Binds switch i to member i, for the first `count` switches (all when negative).
    void BindToggles(int count = -1);
    // Switches on the one of the current member, telling the listeners.
    void ShowCurrent();
    virtual void Store(int member) = 0;
    virtual int Current() const = 0;
    virtual void OnChanged(int member, bool isOn) {}

    COMPONENT(ModeTogglePanel, Component);
};

// ---- Second level: the board's structures ----

class SecondAreaObstructPanel : public ModeTogglePanel {
    void OnStart() override { BindToggles(6); }
    void Store(int member) override;
    int Current() const override;
    COMPONENT(SecondAreaObstructPanel, ModeTogglePanel);
};

class SecondAreaPortalPanel : public ModeTogglePanel {
    void OnStart() override;
    void OnEnable() override { ShowCurrent(); }
    void OnDisable() override { CloseAllToggle(); }
    void Store(int member) override;
    int Current() const override;
    COMPONENT(SecondAreaPortalPanel, ModeTogglePanel);
};

class SecondAreaConveyorPanel : public ModeTogglePanel {
    void OnStart() override;
    void OnEnable() override { ShowCurrent(); }
    void OnDisable() override { CloseAllToggle(); }
    void Store(int member) override;
    int Current() const override;
    COMPONENT(SecondAreaConveyorPanel, ModeTogglePanel);
};

class SecondAreaBigChessboardPanel : public ModeTogglePanel {
public:
    Ref<Node> thirdArea_bigChessboard_setPanel;

    void HideAllPanel();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Store(int member) override;
    int Current() const override;
    void OnChanged(int member, bool isOn) override;
    COMPONENT(SecondAreaBigChessboardPanel, ModeTogglePanel);
};

// Moving tiles: add, remove and open one by a tap on its start cell, add steps to the open one's path, and edit
// its timing in the form.
class SecondAreaMoveTile : public Component {
public:
    Ref<Toggle> Add, Remove, Confg, TimeMove, PingPong;
    Ref<Node> configPanel;
    Ref<ButtonEx> btn, addStepBtn;
    Ref<TextInput> interValTime, moveTime, stepCount;

    // [0] the record, [1] the object whose children mark its path after the start.
    void OpenEditorConfigMoveGird(const Payload& payload);
    void HideMoveBg();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Confirm();

    COMPONENT(SecondAreaMoveTile, Component);
};

class SecondAreaTerrainPanel : public Component {
public:
    std::vector<Ref<Toggle>> editToggleList; // an empty entry is a mode without a switch
    Ref<Dropdown> addGroupDropdown;          // option i is group i
    Ref<Node> thirdArea_terrain_entrancePanel, thirdArea_terrain_hatPanel, thirdArea_terrain_directPanel,
        thirdArea_terrain_framePanel;

    void OnTerrainToggle(int terrainType, bool selected);
    void OnGroupChanged(int group);
    void ShowTerrainPanel();
    void HideAllPanel();
    void AddListener();
    void RemoveListener();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    std::vector<Callback<bool>> _terrainActions;

    COMPONENT(SecondAreaTerrainPanel, Component);
};

// ---- Third level: the terrain's own rows ----

class thirdAreaTerrainDirectPanel : public ModeTogglePanel {
    void OnStart() override;
    void OnEnable() override { ShowCurrent(); }
    void OnDisable() override { CloseAllToggle(); }
    void Store(int member) override;
    int Current() const override;
    COMPONENT(thirdAreaTerrainDirectPanel, ModeTogglePanel);
};

class thirdAreaTerrainEntrancePanel : public Component {
public:
    Ref<Toggle> addEntranceToggle;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    COMPONENT(thirdAreaTerrainEntrancePanel, Component);
};

class thirdAreaTerrainMagicBoxPanel : public ModeTogglePanel {
    void OnStart() override;
    void OnEnable() override { ShowCurrent(); }
    void OnDisable() override { CloseAllToggle(); }
    void Store(int member) override;
    int Current() const override;
    COMPONENT(thirdAreaTerrainMagicBoxPanel, ModeTogglePanel);
};

// The moving frames' row: add, delete or wall, and the way new frames move, which is chosen only while adding. It
// listens only while shown, and always shows the editor's own choice.
class ThirdAreaTerrainMovingFrame : public Component {
public:
    Ref<Toggle> _addFrameToggle, _deleteFrameToggle, _wallToggle;
    Ref<Dropdown> _directionDropdown;
    // Option i of the dropdown.
    const std::array<DirectionType, 4> _directions{DirectionType::Up, DirectionType::Down, DirectionType::Left,
                                                   DirectionType::Right};

    void AddListener();
    void RemoveListener();
    void RefreshControls();
    void OnAddFrameToggle(bool on);
    void OnDeleteFrameToggle(bool on);
    void OnWallToggle(bool on);
    void OnDirectionChanged(int option);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Choose(EditThirdMovingFrameType mode, bool on);
    COMPONENT(ThirdAreaTerrainMovingFrame, Component);
};

// ---- Third level: the plain rows, one class a kind ----

// Binds its switches once, when first shown; showing and hiding it again leaves the mode alone.
class ThirdAreaTogglePanel : public ModeTogglePanel {
protected:
    void OnStart() override { BindToggles(ToggleCount()); }
    virtual int ToggleCount() const = 0;
    COMPONENT(ThirdAreaTogglePanel, ModeTogglePanel);
};

#define EDITOR_THIRD_AREA(Name, field, count)                                                                          \
    class Name : public ThirdAreaTogglePanel {                                                                         \
        void OnStart() override;                                                                                       \
        void OnEnable() override;                                                                                      \
        void OnDisable() override;                                                                                     \
        void Store(int member) override;                                                                               \
        int Current() const override;                                                                                  \
        int ToggleCount() const override { return count; }                                                             \
        COMPONENT(Name, ThirdAreaTogglePanel);                                                                         \
    };
EDITOR_THIRD_AREA_PANELS(EDITOR_THIRD_AREA)
#undef EDITOR_THIRD_AREA
