// A cell of the level editor's board: a button over one container per layer, drawn from the edited level. A click
// edits the cell by the editor's modes; a drag paints the rectangle between two cells.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/editor/EditModes.h"

class ButtonEx;
class Label;
class LineRenderer;
struct ElementConfig;
struct PointerEvent;
struct TileConfig;

class Grid_Item : public Component {
public:
    int elementIndex = 0;
    Ref<ButtonEx> btn;
    Ref<Node> gridBg;
    Ref<Node> tileTrans, groundTrans, elementTrans, appendTrans, coverTrans, surroundTrans, skyTrans, TopTrans,
        commonTrans;
    Ref<Node> entrance, exit, movegirdBg;
    Ref<Label> random, none;
    Ref<Node> direct;
    Ref<Node> entranceGroupTrans, magicBoxTrans, portalTrans, tileSpriteTrans, tileUITrans;
    Ref<Node> lineRendererObj; // the guide line of a drag in progress

    void Init(int tileIndex);
    void Reset(int index);

    void updateFlexLayer();
    void updateSpecialLayer();
    void updateBarrierLayer();
    void updateGroundLayer();
    void updateSurroundLayer();
    void updateCoverLayer();
    void updateSkyLayer();
    void updateAppendLayer();
    void SetDirect();

    void RemoveHat();
    void SetGridNone();
    void SetEnterType();
    void SetMagicBoxType();
    void SetExitType();

    // ---- Writing this cell, without drawing it ----
    void setFlexType(FlexElementType type);
    void setBarrierType(BarrierElementType type);
    void setSpecialType(SpecialElementType type);
    void setSkyType(SkyType type);
    // Grouped barriers go only while the editor is in their own mode.
    static bool IsCanDeleteBarrier(BarrierElementType type);

    void SetElementType_Jewel(EditThirdJewelType t);
    void SetElementType_JewelRescue(EditThirdRescueType t);
    void SetElementType_bubbleMachine(EditThirdBubbleMachineType t);
    void SetElementType_donut(EditThirdDonutType t);
    void SetElementType_RingBox(EditThirdRingBoxType t);
    void SetElementType_biscuit(EditThirdBiscuitType t);
    void SetElementType_LuckyClover(FlexElementType t);
    void SetElementType_CrossCarpet(EditThirdCrossCarpetyType t);
    void SetElementType_snow(EditThirdSnowType t);
    void SetElementType_special(EditThirdSpecialType t);
    void SetElementType_Penguin();
    void SetElementType_Lamp();
    void SetElementType_Locket(EditThirdLocketType t);
    void SetElementType_Coin();
    void SetElementType_Random(bool isForce);
    void SetElementType_None();
    void setBarrierType_Random(bool isForce) { SetElementType_Random(isForce); }
    void setBarrierType_None() { SetElementType_None(); }
    void SetBarrierType_WoodBox(EditThirdWoodBoxType t);
    void SetBarrierType_DogStatue(EditThirdDogStatueType t);
    void SetBarrierType_bearBox(EditThirdBearBoxType t);
    void SetBarrierType_MailBox();
    void SetBarrierType_ColorBox(ColorBoxHpType t);
    void SetBarrierType_BedsideTable(EditThirdBedsideTableType t);
    void SetBarrierType_HamsterBox(EditThirdMovingHamsterType t);
    void SetBarrierType_BowTie(EditThirdBowTieType t);
    void SetBarrierType_SmallFishTank();
    void SetBarrierType_CandyJar();
    void SetBarrierType_KeyCabinet();
    void SetBarrierType_VendingMachine();
    void SetBarrierType_TopHat();
    void SetBarrierType_DogHouse(EditThirdDogHouseType t);
    void SetBarrierType_Chicken();
    void SetBarrierType_SnowCannon();
    void SetBarrierType_MagicLamp();
    void SetFlexType_TeslaBattery();
    void SetGroundType_Glass(EditThirdGlassType t);
    void SetGroundType_Carpet();
    void SetGroundType_Slate() {}
    void SetGroundType_Marble(EditThirdMarbleType t);
    void setGroundType_None();
    void SetSurroundType_IceCube(EditThirdIceCubeType t);
    void setSurroundType_None();
    void SetCoverType_ChainLock(EditThirdChainLockType t);
    void SetCoverType_TinCan(EditThirdTinCanType t);
    void setCoverType_None();

    // ---- Writing another cell, and drawing it ----
    static void setType(int targetElementIndex, FlexElementType type);
    static void setType(int targetElementIndex, BarrierElementType type);
    static void setType(int targetElementIndex, SpecialElementType type);
    static void setType(int targetElementIndex, GroundType type);
    static void setType(int targetElementIndex, SurroundType type);
    static void setType(int targetElementIndex, CoverType type);
    static void setType(int targetElementIndex, SkyType type);
    // Every cell of the rectangle between the two, row by row from the top.
    template <class T>
    static void Add_Edit(int fromIndex, int toIndex, T type);

    // ---- Input ----
    void OnClick();
    void OnBeginDrag(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnEndDrag(const PointerEvent& event);

    ElementConfig& Config() const;
    TileConfig& Tile() const;

private:
    void OnStart() override;

    // ---- Click editing, by first-level mode (Grid_ItemClick.cpp) ----
    void ClickTerrain();
    void ClickNormal();
    void ClickMagicBox();
    void ClickDirection();
    void ClickMovingFrame();
    void ClickLarge();
    void ClickJigsaw();
    void PaintLarge(int e);
    void ClickConfigEntrance();
    void ClickConfigPreset();
    void ClickAddGroup();
    void ClickDeleteGroup();
    void ClickObstruct();
    void ClickPortal();
    void ClickConveyor();
    void ClickMoveTile();
    void ClickBigChessboard();
    void ClickElement();
    void ClickBarrier();
    void ClickClockworkBox();
    void ClickTV();
    // Whether the cell was in a group of bow ties, which is then gone.
    static bool DeleteBowTieGroup(int cell);
    void ClickLayers();

    // ---- Drag painting (Grid_ItemDrag.cpp) ----
    void PaintArea(int endIndex);

    void MakeView(const std::string& path, Ref<Node> container, bool initEdit);
    void ClearChild(Ref<Node> container);

    COMPONENT(Grid_Item, Component);
};

// Builds the grid of cells of the current board size.
class CreateGrid : public Component {
public:
    Ref<Node> gridItemPrefab;
    Ref<Node> gridLayoutObj;

    void init();

    COMPONENT(CreateGrid, Component);
};
