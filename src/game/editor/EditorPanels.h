// The frame of the editor's screen: the first-level mode switches with their panels, and the status bar below the
// board with its two switches for big boards.
#pragma once

#include "engine/scene/Component.h"

class ButtonEx;
class Toggle;
class TextLabelEx;

class LEMainPanel : public Component {
public:
    Ref<Toggle> firstArea_TerrainToggle, firstArea_ObstructToggle, firstArea_ProtalToggle, firstArea_ConveyorToggle,
        firstArea_BigChessboardConfigToggle, firstArea_ElementToggle, firstArea_BarrierToggle, firstArea_LargeToggle,
        firstArea_GroundToggle, firstArea_SurroundToggle, firstArea_CoverToggle, firstArea_SkyToggle,
        firstArea_AppendToggle, firstArea_MoveTileToggle;
    Ref<Node> secondArea_TerrainPanel, secondArea_ObstructPanel, secondArea_PortalPanel, secondArea_ConveyorPanel,
        secondArea_BigChessboardConfigPanel, secondArea_MoveTilePanel, secondArea_SpecialConfigPanel,
        secondArea_ElementPanel, secondArea_BarrierPanel, secondArea_LargePanel, secondArea_GroundPanel,
        secondArea_SurroundPanel, secondArea_CoverPanel, secondArea_SkyPanel, secondArea_AppendPanel;
    Ref<Node> thirdArea_ProtalPanel, mapArea, mapGrid, rightArea;

    // The panels that have a switch; the special panel is left as it is.
    void HideAllPanel();

private:
    void OnStart() override;

    COMPONENT(LEMainPanel, Component);
};

class EditorPanelLeftDownUI : public Component {
public:
    Ref<ButtonEx> chessScreenNumberBtn, chessBoardMoveBtn;
    Ref<TextLabelEx> chessBoardRowText, chessBoardColText, levelIdText;
    Ref<TextLabelEx> chessScreenNumberText, chessBoardMoveText; // the buttons' captions

    void Init(int levelId);
    void refreshRowCol();
    void SetChessScreenNumberEnable(bool enable);
    void SetMoveBigChessBoardEnable(bool enable);

private:
    void OnStart() override;
    void OnChessScreenNumberBtn();
    void OnChessBoardMoveBtn();

    COMPONENT(EditorPanelLeftDownUI, Component);
};
