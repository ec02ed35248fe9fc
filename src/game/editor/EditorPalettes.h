// The palettes of the element families: a row of switches, each with the element's own picture. Choosing one sets
// the family's mode and shows the row of variants of that kind.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/editor/EditModes.h"

class Toggle;

// An entry of a palette: its switch is on its node, and the picture goes under its child "Root".
class PaletteItem : public Component {
public:
    // Hides every row of variants that the entry refers to.
    void closeAllPanel();
    // A second name for the same action, with no behaviour of its own.
    void hideAllPanel() { closeAllPanel(); }

protected:
    // What choosing an entry leads to. The mode is an int so that the base class can carry the
    // enum of any family; the family's SetMode turns it back. An empty panel means that the kind
    // has no variants.
    struct Choice {
        int mode;
        Ref<Node> panel;
    };
    // The family's mode for this entry, and the row it shows.
    virtual Choice Chosen() const = 0;
    // Gets the int that the same entry's Chosen() returned, so the cast back to the family's enum
    // gives a valid mode. The value goes to the editor manager and not into the entry, which is
    // how it outlives the choice of this entry.
    virtual void SetMode(int mode) = 0;
    // The row to show again for the family's current mode, when the palette is shown again.
    virtual Ref<Node> PanelOfCurrentMode() const = 0;
    // Must hold every row that Chosen() or PanelOfCurrentMode() can return; empty references are
    // allowed.
    virtual std::vector<Ref<Node>> Panels() const = 0;
    // Loads the picture under "Root"; `keepAtOnce` registers its path for release before it arrives.
    void CreatePicture(const std::string& path, bool keepAtOnce);
    // Called when loading has ended, with an empty picture if it failed. The default leaves the
    // picture as the prefab has it, which is enough for pieces, surrounds, covers and append
    // types.
    virtual void OnPicture(const std::string& path, Ref<Node> picture) {}

    void OnStart() override;
    void OnEnable() override;
    // Hides the rows but keeps the stored mode, so that OnEnable can show the right row again.
    void OnDisable() override { closeAllPanel(); }

    COMPONENT(PaletteItem, Component);
};

// The only entry with two types, a piece and a special. One of them decides the picture, and both
// take part in deciding the mode.
class Element_Ele : public PaletteItem {
public:
    Ref<Node> thirdAreaElementJewelPanel, thirdAreaElementJewelRescuePanel, thirdAreaElementSpecialPanel,
        thirdAreaElementDonutPanel, thirdAreaElementBubbleMachinePanel, thirdAreaElementSnowPanel,
        thirdAreaElementBiscuitPanel, thirdAreaElementCrossCarpetPanel, thirdAreaElementRingBoxPanerl,
        thirdAreaElementClockworkBoxPanerl, thirdAreaElementTVPanerl, thirdAreaElementLocketPanel,
        thirdAreaElementTeslaBatteryPanel;
    // Both start at value 0 and keep it until SetTypeAndCreateSprite is called; a switch turned on
    // before that would be judged by these values.
    FlexElementType flexType{};
    SpecialElementType specialType{};

    void SetTypeAndCreateSprite(FlexElementType flex, SpecialElementType special);

private:
    Choice Chosen() const override;
    void SetMode(int mode) override;
    Ref<Node> PanelOfCurrentMode() const override;
    std::vector<Ref<Node>> Panels() const override;
    // Shared by Chosen() and PanelOfCurrentMode(), so a click and a return to the palette take
    // their rows from one place.
    Ref<Node> PanelOf(EditSecondElementType mode) const;

    COMPONENT(Element_Ele, PaletteItem);
};

// Picks its mode through a written list of pairs, since barrier types and modes differ in name.
// Its picture needs adjusting for one kind only, the slabstone.
class Element_Barrier : public PaletteItem {
public:
    Ref<Node> ElementGeneratorType, FindWayItem, DyeBottleItem, NumConfigItem, TypeItem, DirectItem;
    Ref<Node> thirdAreaBarrierBearBoxPanel, thirdAreaBarrierDogStatuePanel, thirdAreaBarrierColorBoxPanel,
        thirdAreaBarrierBedsideTablePanel, thirdAreaBarrierMovingHamsterPanel, thirdAreaBarrierBowTiePanel,
        thirdAreaBarrierWoodBoxPanel, thirdAreaBarrierKeyCabinetPanel, thirdAreaBarrierMagicLampPanel,
        thirdAreaBarrierTopHatPanel, thirdAreaBarrierConveyorToyPanel, thirdAreaBarrierDogHousePanel,
        thirdAreaBarrierChickenPanel, thirdAreaBarrierDuckPanel, thirdAreaBarrierSnowCannonPanel,
        thirdAreaBarrierLvyPanel, thirdAreaBarrierSlabstonePanel;
    BarrierElementType barrierType{};

    void SetTypeAndCreateSprite(BarrierElementType type);

private:
    Choice Chosen() const override;
    void SetMode(int mode) override;
    Ref<Node> PanelOfCurrentMode() const override;
    std::vector<Ref<Node>> Panels() const override;
    Ref<Node> PanelOf(EditSecondBarrierType mode) const;
    void OnPicture(const std::string& path, Ref<Node> picture) override;

    COMPONENT(Element_Barrier, PaletteItem);
};

// Differs from the other entries in three ways: it resets its family's mode on creation, finds its
// mode by name, and adjusts many of its pictures to fit the palette.
class Element_Large : public PaletteItem {
public:
    Ref<Node> DyeBottleItem;
    Ref<Node> thirdAreaLargeMilkBasketPanel, thirdAreaLargeExplodeUmbrellaPanel, thirdAreaLargeTapeMeasurePanel,
        thirdAreaLargeBigFishTankPanel, thirdAreaLargeBalloonBoxPanel, thirdAreaLargeSafeBoxPanel,
        thirdAreaLargeSnowmanPanel, thirdAreaLargeTntPanel, thirdAreaLargeBigGummyPanel, thirdAreaLargeIncubatorPanel,
        thirdAreaLargeNeonLightPanel, thirdAreaLargeStoneColumnPanel, thirdAreaLargeTrainPanel,
        thirdAreaLargeShootingTargetBoxPanel, thirdAreaLargePunchBoxPanel, thirdAreaLargeMolePanel,
        thirdAreaLargeSlotMachinePanel, thirdAreaLargeHivePanel, thirdAreaLargeWhaleBoxPanel,
        thirdAreaLargeHenhousePanel, thirdAreaLargeTeslaPanel, thirdAreaLargeGachaPanel,
        thirdAreaLargeLampGeneratorPanel;
    LargeElementType largeType{};

    void SetTypeAndCreateSprite(LargeElementType type);

private:
    // Overrides the creation step to begin with no mode and no visible row.
    void OnCreate() override;
    Choice Chosen() const override;
    void SetMode(int mode) override;
    Ref<Node> PanelOfCurrentMode() const override;
    std::vector<Ref<Node>> Panels() const override;
    // The one place that ties modes to rows for this family; the list of rows to hide is derived
    // from it too.
    Ref<Node> PanelOf(EditSecondLargeType mode) const;
    void OnPicture(const std::string& path, Ref<Node> picture) override;

    COMPONENT(Element_Large, PaletteItem);
};

// Keeps its pairs of mode and row in two switches, one by type and one by mode, which have to
// agree.
class Element_Ground : public PaletteItem {
public:
    GroundType groundType{};
    Ref<Node> thirdAreaGroundGlassPanel, thirdAreaGroundPhotoPanel, thirdAreaGroundOrigamiPanel,
        thirdAreaGroundMarblePanel;

    void SetTypeAndCreateSprite(GroundType type);
    // Gives outside callers a way to the private OnPicture. The picture is treated just like one
    // that was loaded by the entry: an empty one releases the path, and an origami is scaled down.
    void AddGroundObj(const std::string& path, Ref<Node> picture) { OnPicture(path, picture); }

private:
    Choice Chosen() const override;
    void SetMode(int mode) override;
    Ref<Node> PanelOfCurrentMode() const override;
    std::vector<Ref<Node>> Panels() const override;
    void OnPicture(const std::string& path, Ref<Node> picture) override;

    COMPONENT(Element_Ground, PaletteItem);
};

// The simplest family with variants: a single row, shown for ice cubes.
class Element_Surround : public PaletteItem {
public:
    SurroundType surroundType{};
    Ref<Node> thirdAreaSurroundIceCubePanel;

    void SetTypeAndCreateSprite(SurroundType type);

private:
    Choice Chosen() const override;
    void SetMode(int mode) override;
    Ref<Node> PanelOfCurrentMode() const override;
    std::vector<Ref<Node>> Panels() const override { return {thirdAreaSurroundIceCubePanel}; }

    COMPONENT(Element_Surround, PaletteItem);
};

class Element_Cover : public PaletteItem {
public:
    CoverType coverType{};
    Ref<Node> thirdAreaCoverChainLockPanel, thirdAreaCoverTinCanPanel;

    void SetTypeAndCreateSprite(CoverType type);

private:
    Choice Chosen() const override;
    void SetMode(int mode) override;
    Ref<Node> PanelOfCurrentMode() const override;
    // Lists the tin can's row too, because PanelOfCurrentMode() can show it for the TinCan mode,
    // and it then has to be hidden like the other.
    std::vector<Ref<Node>> Panels() const override { return {thirdAreaCoverChainLockPanel, thirdAreaCoverTinCanPanel}; }

    COMPONENT(Element_Cover, PaletteItem);
};

// Registers its picture's path only after loading, as large entries do, and prepares vines and
// picnic cloths for display.
class Element_Sky : public PaletteItem {
public:
    Ref<Node> thirdAreaSkyBlindsPanel, thirdAreaSkyPicnicClothPanel, thirdAreaSkyCottonCandyPanel,
        thirdAreaSkyJigsawPanel, thirdAreaSkyRoofTile, thirdAreaSkyVine;
    SkyType skyType{};

    void SetTypeAndCreateSprite(SkyType type);

private:
    Choice Chosen() const override;
    void SetMode(int mode) override;
    Ref<Node> PanelOfCurrentMode() const override;
    std::vector<Ref<Node>> Panels() const override;
    Ref<Node> PanelOf(EditSecondSkyType mode) const;
    void OnPicture(const std::string& path, Ref<Node> picture) override;

    COMPONENT(Element_Sky, PaletteItem);
};

// An entry without variants: it has no rows to show or hide, and choosing it only stores the
// append type.
class Element_Append : public PaletteItem {
public:
    AppendType appendType{};

    void SetTypeAndCreateSprite(AppendType type);

private:
    // The type doubles as the mode, so SetMode can cast the int straight back to AppendType.
    Choice Chosen() const override { return {int(appendType), nullptr}; }
    void SetMode(int mode) override;
    Ref<Node> PanelOfCurrentMode() const override { return nullptr; }
    std::vector<Ref<Node>> Panels() const override { return {}; }

    COMPONENT(Element_Append, PaletteItem);
};

// ---- The palettes, filled once from a fixed list when they are made ----

#define EDITOR_PALETTE(Name, templateField)                                                                            \
    class Name : public Component {                                                                                    \
    public:                                                                                                            \
        Ref<Node> templateField;                                                                                       \
                                                                                                                       \
    private:                                                                                                           \
        void OnCreate() override;                                                                                      \
        COMPONENT(Name, Component);                                                                                    \
    };
// Each use declares a component with one public reference, the template to clone, and a private
// OnCreate that is defined in the source file and fills the palette. The palettes differ only in
// the template's field name and in what their OnCreate passes to Fill.
EDITOR_PALETTE(secondAreaElementPanel, elementCloneNode)
EDITOR_PALETTE(secondAreaBarrierPanel, barrierCloneNode)
EDITOR_PALETTE(secondAreaLargePanel, largeCloneNode)
EDITOR_PALETTE(secondAreaGroundPanel, groundCloneNode)
EDITOR_PALETTE(secondAreaSurroundPanel, surroundCloneNode)
EDITOR_PALETTE(secondAreaCoverPanel, coverCloneNode)
EDITOR_PALETTE(secondAreaSkyPanel, skyCloneNode)
EDITOR_PALETTE(secondAreaAppendPanel, coverCloneNode)
#undef EDITOR_PALETTE

namespace EditorPalettes {

// The entries of each palette, in their order, as the kinds register them (PaletteEntries.h).
std::vector<std::pair<FlexElementType, SpecialElementType>> ElementEntries();
// Each call builds a new list, leaving out entries meant for developers unless development mode is
// on at that moment. The same holds for the lists below.
std::vector<BarrierElementType> BarrierEntries();
std::vector<LargeElementType> LargeEntries();
std::vector<GroundType> GroundEntries();
std::vector<SurroundType> SurroundEntries();
std::vector<CoverType> CoverEntries();
std::vector<SkyType> SkyEntries();

} // namespace EditorPalettes
