/*
 * Builds the level editor's palettes and reacts when one of their entries is chosen. A palette
 * component runs Fill when it is created, which clones a template once for each listed type,
 * activates the clone and gives it that type, and this starts loading its picture. When an entry's
 * switch turns on, the entry hides the rows it knows, works out its mode and row, stores the mode
 * in the editor manager and shows the row. Entries of one family share that stored mode, and an
 * entry that is enabled again picks its row from it rather than from its own type.
 */
#include "game/editor/EditorPalettes.h"

#include "engine/scene/Node.h"
#include "engine/ui/Toggle.h"
#include "game/core/DebugMgr.h"
#include "game/core/QVAssetPath.h"
#include "game/editor/LEMgr.h"
#include "game/editor/PaletteEntries.h"
#include "game/level/board/BaseElement.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/elements/large/gacha/Gacha.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/resources/ResU.h"

FIELDS(PaletteItem);
// A row may stay empty: closeAllPanel skips empty references, and both the switch handler and
// OnEnable test a row before they show it.
FIELDS(Element_Ele, OPTIONAL(thirdAreaElementJewelPanel), OPTIONAL(thirdAreaElementJewelRescuePanel),
       OPTIONAL(thirdAreaElementSpecialPanel), OPTIONAL(thirdAreaElementDonutPanel),
       LEFT_OUT(thirdAreaElementBubbleMachinePanel,
                "a bubble machine comes in one kind only, so its entry opens no choices beneath it"),
       OPTIONAL(thirdAreaElementSnowPanel), OPTIONAL(thirdAreaElementBiscuitPanel),
       OPTIONAL(thirdAreaElementCrossCarpetPanel), OPTIONAL(thirdAreaElementRingBoxPanerl),
       OPTIONAL(thirdAreaElementClockworkBoxPanerl), OPTIONAL(thirdAreaElementTVPanerl),
       OPTIONAL(thirdAreaElementLocketPanel), OPTIONAL(thirdAreaElementTeslaBatteryPanel));
FIELDS(Element_Barrier,
       LEFT_OUT(ElementGeneratorType, "another option item of the barrier area, which this palette never uses"),
       LEFT_OUT(FindWayItem, "another option item of the barrier area, which this palette never uses"),
       LEFT_OUT(DyeBottleItem, "another option item of the barrier area, which this palette never uses"),
       LEFT_OUT(NumConfigItem, "another option item of the barrier area, which this palette never uses"),
       LEFT_OUT(TypeItem, "another option item of the barrier area, which this palette never uses"),
       LEFT_OUT(DirectItem, "another option item of the barrier area, which this palette never uses"),
       OPTIONAL(thirdAreaBarrierBearBoxPanel), OPTIONAL(thirdAreaBarrierDogStatuePanel),
       OPTIONAL(thirdAreaBarrierColorBoxPanel), OPTIONAL(thirdAreaBarrierBedsideTablePanel),
       OPTIONAL(thirdAreaBarrierMovingHamsterPanel), OPTIONAL(thirdAreaBarrierBowTiePanel),
       OPTIONAL(thirdAreaBarrierWoodBoxPanel), OPTIONAL(thirdAreaBarrierKeyCabinetPanel),
       OPTIONAL(thirdAreaBarrierMagicLampPanel), OPTIONAL(thirdAreaBarrierTopHatPanel),
       OPTIONAL(thirdAreaBarrierConveyorToyPanel), OPTIONAL(thirdAreaBarrierDogHousePanel),
       OPTIONAL(thirdAreaBarrierChickenPanel), OPTIONAL(thirdAreaBarrierDuckPanel),
       OPTIONAL(thirdAreaBarrierSnowCannonPanel), OPTIONAL(thirdAreaBarrierLvyPanel),
       OPTIONAL(thirdAreaBarrierSlabstonePanel));
FIELDS(Element_Large, LEFT_OUT(DyeBottleItem, "an option item of the barrier area, which this palette never uses"),
       OPTIONAL(thirdAreaLargeMilkBasketPanel), OPTIONAL(thirdAreaLargeExplodeUmbrellaPanel),
       OPTIONAL(thirdAreaLargeTapeMeasurePanel), OPTIONAL(thirdAreaLargeBigFishTankPanel),
       OPTIONAL(thirdAreaLargeBalloonBoxPanel), OPTIONAL(thirdAreaLargeSafeBoxPanel),
       OPTIONAL(thirdAreaLargeSnowmanPanel), OPTIONAL(thirdAreaLargeTntPanel), OPTIONAL(thirdAreaLargeBigGummyPanel),
       OPTIONAL(thirdAreaLargeIncubatorPanel), OPTIONAL(thirdAreaLargeNeonLightPanel),
       OPTIONAL(thirdAreaLargeStoneColumnPanel), OPTIONAL(thirdAreaLargeTrainPanel),
       OPTIONAL(thirdAreaLargeShootingTargetBoxPanel), OPTIONAL(thirdAreaLargePunchBoxPanel),
       OPTIONAL(thirdAreaLargeMolePanel), OPTIONAL(thirdAreaLargeSlotMachinePanel), OPTIONAL(thirdAreaLargeHivePanel),
       OPTIONAL(thirdAreaLargeWhaleBoxPanel), OPTIONAL(thirdAreaLargeHenhousePanel), OPTIONAL(thirdAreaLargeTeslaPanel),
       OPTIONAL(thirdAreaLargeGachaPanel), OPTIONAL(thirdAreaLargeLampGeneratorPanel));
FIELDS(Element_Ground, OPTIONAL(thirdAreaGroundGlassPanel), OPTIONAL(thirdAreaGroundPhotoPanel),
       OPTIONAL(thirdAreaGroundOrigamiPanel), OPTIONAL(thirdAreaGroundMarblePanel));
FIELDS(Element_Surround, OPTIONAL(thirdAreaSurroundIceCubePanel));
FIELDS(Element_Cover, OPTIONAL(thirdAreaCoverChainLockPanel), OPTIONAL(thirdAreaCoverTinCanPanel));
FIELDS(Element_Sky, OPTIONAL(thirdAreaSkyBlindsPanel), OPTIONAL(thirdAreaSkyPicnicClothPanel),
       OPTIONAL(thirdAreaSkyCottonCandyPanel), OPTIONAL(thirdAreaSkyJigsawPanel), OPTIONAL(thirdAreaSkyRoofTile),
       OPTIONAL(thirdAreaSkyVine));
FIELDS(Element_Append);
// Fill uses the template without testing it as soon as there is an entry to clone, so a palette
// cannot work with this reference empty.
FIELDS(secondAreaElementPanel, REQUIRED(elementCloneNode));
FIELDS(secondAreaBarrierPanel, REQUIRED(barrierCloneNode));
FIELDS(secondAreaLargePanel, REQUIRED(largeCloneNode));
FIELDS(secondAreaGroundPanel, REQUIRED(groundCloneNode));
FIELDS(secondAreaSurroundPanel, REQUIRED(surroundCloneNode));
FIELDS(secondAreaCoverPanel, REQUIRED(coverCloneNode));
FIELDS(secondAreaSkyPanel, REQUIRED(skyCloneNode));
// The field has the same name as in the cover palette, but the template set here must carry an
// Element_Append, because that is the component Fill looks up on the clones.
FIELDS(secondAreaAppendPanel, REQUIRED(coverCloneNode));

// ---- An entry ----

void PaletteItem::closeAllPanel() {
    // Panels() is virtual, so this one loop serves every family. It depends on the family listing
    // all its rows: a row missing from that list would stay visible after another entry is chosen.
    for (const Ref<Node>& panel : Panels())
        if (panel) panel->SetActive(false);
}

// Attaches the handler to the switch on the entry's own node; without a Toggle there the entry
// still shows its picture but cannot be chosen. The type is read when the switch changes, not
// here, so it does not matter whether it was set before or after this runs.
void PaletteItem::OnStart() {
    if (const Ref<Toggle> toggle = node->GetComponent<Toggle>())
        toggle->OnValueChanged({this, [this](bool isOn) {
                                    // Turning a switch off does nothing by itself. The old row
                                    // goes away when another entry turns on and hides the rows it
                                    // refers to, or when the entry is disabled.
                                    if (!isOn || !LEMgr::Instance()) return;
                                    // Hiding comes first because the row to show is normally one
                                    // of those just hidden; in the other order it would disappear
                                    // again at once.
                                    closeAllPanel();
                                    const Choice choice = Chosen();
                                    // The mode is stored even when the entry has no row, so a kind
                                    // without variants still replaces the mode of the entry chosen
                                    // before it.
                                    SetMode(choice.mode);
                                    if (choice.panel) choice.panel->SetActive(true);
                                }});
}

// Brings back the row that OnDisable hid. It asks for the family's stored mode and not for this
// entry's type, so it gives the right answer even if it runs before Fill has set the type. Several
// entries may show the same row this way, which has no further effect.
void PaletteItem::OnEnable() {
    if (!LEMgr::Instance()) return;
    if (const Ref<Node> panel = PanelOfCurrentMode()) panel->SetActive(true);
}

// Without a "Root" child nothing is loaded and OnPicture is not called. The overrides of OnPicture
// rely on this when they look up "Root" and use it without a test.
void PaletteItem::CreatePicture(const std::string& path, bool keepAtOnce) {
    const Ref<Node> root = node->Find("Root");
    if (!root) return;
    // Callers that pass false have to register the path themselves once the picture is there, as
    // the large and sky entries do in OnPicture.
    if (keepAtOnce && LEMgr::Instance()) EditorMgr().AddUnloadRes(path);
    // The loaded node is handed to the virtual OnPicture, where a family adjusts scale, position
    // or parts. The node may be empty, so an override has to test it first.
    ResU::Instantiate(path, root,
                      {this, [this](const std::string& made, Ref<Node> picture) { OnPicture(made, picture); }});
}

// ---- Pieces ----

void Element_Ele::SetTypeAndCreateSprite(FlexElementType flex, SpecialElementType special) {
    // Both values are kept because Chosen() looks at both, whichever of them supplied the picture.
    flexType = flex;
    specialType = special;
    // A special type wins over the piece type for the picture. An entry with SpecialBomb loads the
    // bomb's prefab whatever its piece type is, and only an entry with None loads the prefab of
    // the piece.
    if (special != SpecialElementType::None) return CreatePicture(QVAssetPath::GetPrefabFullPath(special), true);
    CreatePicture(QVAssetPath::GetPrefabFullPath(flex), true);
}

// Gives the row for a mode, or null for a mode without variants, such as Penguin or Coin. A row
// added here also has to be added to Panels(), or nothing will hide it.
Ref<Node> Element_Ele::PanelOf(EditSecondElementType mode) const {
    using enum EditSecondElementType;
    switch (mode) {
    case Jewel: return thirdAreaElementJewelPanel;
    case Jewel_Rescue: return thirdAreaElementJewelRescuePanel;
    case Special: return thirdAreaElementSpecialPanel;
    case Donut: return thirdAreaElementDonutPanel;
    case BubbleMachine: return thirdAreaElementBubbleMachinePanel;
    case Snow: return thirdAreaElementSnowPanel;
    case Biscuit: return thirdAreaElementBiscuitPanel;
    case CrossCarpet: return thirdAreaElementCrossCarpetPanel;
    case Locket: return thirdAreaElementLocketPanel;
    case RingBox: return thirdAreaElementRingBoxPanerl;
    case ClockworkBox: return thirdAreaElementClockworkBoxPanerl;
    case TV: return thirdAreaElementTVPanerl;
    case TeslaBattery: return thirdAreaElementTeslaBatteryPanel;
    default: return nullptr;
    }
}

// Each kind is recognised by the single type that stands for it in the palette, for example Donut1
// for donuts and Biscuit3 for biscuits. Another type of the same kind, if it were listed, would
// end in None and show no row, so changing the listed type means changing the case here too.
PaletteItem::Choice Element_Ele::Chosen() const {
    using enum EditSecondElementType;
    EditSecondElementType mode = None;
    // The three jewel types are tested before the special type, and the special type before the
    // remaining pieces. The special entry therefore reaches Special as long as its piece type is
    // not one of those jewels: for SpecialBomb the first three tests fail and the fourth sets the
    // mode.
    if (flexType == FlexElementType::Jewel_Red)
        mode = Jewel;
    else if (flexType == FlexElementType::Jewel_Rescue1)
        mode = Jewel_Rescue;
    else if (flexType == FlexElementType::Jewel_Random)
        mode = Random;
    else if (specialType == SpecialElementType::SpecialBomb)
        mode = Special;
    else {
        switch (flexType) {
        case FlexElementType::Penguin: mode = Penguin; break;
        case FlexElementType::Donut1: mode = Donut; break;
        case FlexElementType::Candlestick3: mode = Candlestick; break;
        case FlexElementType::Biscuit3: mode = Biscuit; break;
        case FlexElementType::CrossCarpet5: mode = CrossCarpet; break;
        case FlexElementType::Lamp: mode = Lamp; break;
        case FlexElementType::Locket1: mode = Locket; break;
        case FlexElementType::LuckyClover: mode = LuckyClover; break;
        case FlexElementType::NutFruit: mode = NutFruit; break;
        case FlexElementType::RingBox_Open: mode = RingBox; break;
        case FlexElementType::ClockworkBox: mode = ClockworkBox; break;
        case FlexElementType::Coin: mode = Coin; break;
        case FlexElementType::CottonCandyMaker: mode = CottonCandyMaker; break;
        case FlexElementType::TV: mode = TV; break;
        case FlexElementType::Ladybug: mode = Ladybug; break;
        case FlexElementType::JigsawPiece: mode = JigsawPiece; break;
        case FlexElementType::Pizza: mode = Pizza; break;
        case FlexElementType::ChocolateBomb: mode = ChocolateBomb; break;
        case FlexElementType::TeslaBattery: mode = TeslaBattery; break;
        // Any other type, the eraser's included, leaves the mode at None. Choosing such an entry
        // clears the family's mode and only hides rows.
        default: break;
        }
    }
    return {int(mode), mode == Random ? nullptr : PanelOf(mode)};
}

void Element_Ele::SetMode(int mode) { EditorMgr().editSecondType_element = EditSecondElementType(mode); }

Ref<Node> Element_Ele::PanelOfCurrentMode() const {
    // The locket's row is shown when chosen, but not again when the palette comes back.
    const EditSecondElementType mode = EditorMgr().editSecondType_element;
    return mode == EditSecondElementType::Locket ? nullptr : PanelOf(mode);
}

// Has to name the same rows as PanelOf. Empty ones may stay in the list, since closeAllPanel
// passes over them.
std::vector<Ref<Node>> Element_Ele::Panels() const {
    return {thirdAreaElementJewelPanel,         thirdAreaElementJewelRescuePanel,   thirdAreaElementSpecialPanel,
            thirdAreaElementDonutPanel,         thirdAreaElementBubbleMachinePanel, thirdAreaElementSnowPanel,
            thirdAreaElementBiscuitPanel,       thirdAreaElementCrossCarpetPanel,   thirdAreaElementRingBoxPanerl,
            thirdAreaElementClockworkBoxPanerl, thirdAreaElementTVPanerl,           thirdAreaElementLocketPanel,
            thirdAreaElementTeslaBatteryPanel};
}

// ---- Barriers ----

void Element_Barrier::SetTypeAndCreateSprite(BarrierElementType type) {
    barrierType = type;
    CreatePicture(QVAssetPath::GetPrefabFullPath(type), true);
}

// The path is not needed here: it was registered when loading began, so an empty picture needs no
// more work than leaving.
void Element_Barrier::OnPicture(const std::string&, Ref<Node> picture) {
    if (!picture || barrierType != BarrierElementType::Slabstone) return;
    // This sets an absolute scale, unlike the large entries, which multiply the one "Root" already
    // has. Running it twice therefore gives 0.45 again and not 0.45 times 0.45.
    node->Find("Root")->SetLocalScale(0.45f);
    picture->SetLocalPosition(Vec3(0));
}

// The modes Random, MailBox, CandyJar, VendingMachine and PaintCan have no case here and so give
// null: these barriers are placed without a choice of variant.
Ref<Node> Element_Barrier::PanelOf(EditSecondBarrierType mode) const {
    using enum EditSecondBarrierType;
    switch (mode) {
    case BearBox: return thirdAreaBarrierBearBoxPanel;
    case DogStatue: return thirdAreaBarrierDogStatuePanel;
    case ColorBox: return thirdAreaBarrierColorBoxPanel;
    case BedsideTable: return thirdAreaBarrierBedsideTablePanel;
    case MovingHamster: return thirdAreaBarrierMovingHamsterPanel;
    case BowTie: return thirdAreaBarrierBowTiePanel;
    case WoodBox: return thirdAreaBarrierWoodBoxPanel;
    case KeyCabinet: return thirdAreaBarrierKeyCabinetPanel;
    case MagicLamp: return thirdAreaBarrierMagicLampPanel;
    case TopHat: return thirdAreaBarrierTopHatPanel;
    case ConveyorToy: return thirdAreaBarrierConveyorToyPanel;
    case DogHouse: return thirdAreaBarrierDogHousePanel;
    case Chicken: return thirdAreaBarrierChickenPanel;
    case Duck: return thirdAreaBarrierDuckPanel;
    case SnowCannon: return thirdAreaBarrierSnowCannonPanel;
    case Lvy: return thirdAreaBarrierLvyPanel;
    case Slabstone: return thirdAreaBarrierSlabstonePanel;
    default: return nullptr;
    }
}

// The pairs are written out because the names in the two enums do not always agree: OwlStatue1
// belongs to DogStatue and BreadMachine to MailBox. Many types also carry a number that the mode
// lacks, as with BowTie5 and BowTie, so the matching by name used for large elements would not
// work here.
PaletteItem::Choice Element_Barrier::Chosen() const {
    using enum EditSecondBarrierType;
    EditSecondBarrierType mode = None;
    switch (barrierType) {
    case BarrierElementType::Random: mode = Random; break;
    case BarrierElementType::BearBox1: mode = BearBox; break;
    case BarrierElementType::OwlStatue1: mode = DogStatue; break;
    case BarrierElementType::BreadMachine: mode = MailBox; break;
    case BarrierElementType::ColorBoxBlue1: mode = ColorBox; break;
    case BarrierElementType::BedsideTable1: mode = BedsideTable; break;
    case BarrierElementType::BowTie5: mode = BowTie; break;
    case BarrierElementType::WoodBox1: mode = WoodBox; break;
    case BarrierElementType::CandyJar: mode = CandyJar; break;
    case BarrierElementType::KeyCabinet: mode = KeyCabinet; break;
    case BarrierElementType::MagicLamp: mode = MagicLamp; break;
    case BarrierElementType::VendingMachine: mode = VendingMachine; break;
    case BarrierElementType::TopHat: mode = TopHat; break;
    case BarrierElementType::PaintCan: mode = PaintCan; break;
    case BarrierElementType::ConveyorToy: mode = ConveyorToy; break;
    case BarrierElementType::DogHouse1: mode = DogHouse; break;
    case BarrierElementType::Chicken: mode = Chicken; break;
    case BarrierElementType::Duck: mode = Duck; break;
    case BarrierElementType::Lvy: mode = Lvy; break;
    case BarrierElementType::SnowCannon: mode = SnowCannon; break;
    case BarrierElementType::Slabstone: mode = Slabstone; break;
    default: break;
    }
    return {int(mode), PanelOf(mode)};
}

void Element_Barrier::SetMode(int mode) { EditorMgr().editSecondType_barrier = EditSecondBarrierType(mode); }
Ref<Node> Element_Barrier::PanelOfCurrentMode() const { return PanelOf(EditorMgr().editSecondType_barrier); }

// Written by hand beside PanelOf, so the two must be changed together: each row that PanelOf can
// return has to appear here to be hidden again.
std::vector<Ref<Node>> Element_Barrier::Panels() const {
    return {thirdAreaBarrierBearBoxPanel,      thirdAreaBarrierDogStatuePanel,     thirdAreaBarrierColorBoxPanel,
            thirdAreaBarrierBedsideTablePanel, thirdAreaBarrierMovingHamsterPanel, thirdAreaBarrierBowTiePanel,
            thirdAreaBarrierWoodBoxPanel,      thirdAreaBarrierKeyCabinetPanel,    thirdAreaBarrierMagicLampPanel,
            thirdAreaBarrierTopHatPanel,       thirdAreaBarrierConveyorToyPanel,   thirdAreaBarrierDogHousePanel,
            thirdAreaBarrierChickenPanel,      thirdAreaBarrierDuckPanel,          thirdAreaBarrierSnowCannonPanel,
            thirdAreaBarrierLvyPanel,          thirdAreaBarrierSlabstonePanel};
}

// ---- Large elements ----

void Element_Large::OnCreate() {
    // Every large entry clears the family's mode as it is created, so a mode left from earlier
    // does not bring a row back when the palette opens. The other families have no such step and
    // keep their stored mode.
    if (LEMgr::Instance()) EditorMgr().editSecondType_large = EditSecondLargeType::None;
    closeAllPanel();
}

// Passing false leaves the registration of the path to OnPicture, which does it only for a picture
// that has really arrived.
void Element_Large::SetTypeAndCreateSprite(LargeElementType type) {
    largeType = type;
    CreatePicture(QVAssetPath::GetPrefabFullPath(type), false);
}

void Element_Large::OnPicture(const std::string& path, Ref<Node> picture) {
    // A failed load was never registered with the editor manager, so its asset is given back right
    // here instead.
    if (!picture) return ResU::UnloadAsset(path);
    // The editor manager is tested again because the picture can arrive later than the request,
    // and the editor may be gone by then.
    if (LEMgr::Instance()) EditorMgr().AddUnloadRes(path);
    const Ref<Node> root = node->Find("Root");
    // "Root" already turns the element's units into the palette's; the kinds that need it are drawn larger or
    // smaller than that.
    const auto scaleRoot = [&root](float factor) { root->SetLocalScale(root->LocalScale() * factor); };
    using enum LargeElementType;
    // scaleRoot multiplies the present scale, so a "Root" at 0.5 ends at 1.0 with factor 2 and at
    // 0.4 with factor 0.8. The factors would add up if a second picture came for the same entry;
    // Fill asks for one picture per clone.
    switch (largeType) {
    case TapeMeasure:
    case StoneColumn:
        scaleRoot(2);
        // The offset that the prefab brings along is dropped, so the picture sits at the origin of
        // "Root"; its "main" part, if there is one, is hidden in the palette.
        picture->SetLocalPosition(Vec3(0));
        if (const Ref<Node> body = picture->FindDescendant("main")) body->SetActive(false);
        break;
    // Here the entry's own node gets the scale, so everything beneath it shrinks, not just the
    // picture, and the value replaces the node's scale instead of multiplying it.
    case NeonLight: node->SetLocalScale(0.66f); break;
    case Train:
        if (const Ref<Node> head = picture->FindDescendant("train_head_down")) head->SetActive(true);
        scaleRoot(2);
        break;
    // The shift is measured in the units of "Root", so its size on screen follows the scale of
    // "Root".
    case PunchBox: picture->SetLocalPosition(Vec3(0, -0.5f, 0)); break;
    case SlotMachine:
    case Tesla: scaleRoot(0.8f); break;
    // The component is written ::Gacha because the using enum above brings in an enumerator Gacha
    // that would otherwise hide the class of that name.
    case Gacha:
        scaleRoot(0.8f);
        // The template holds both machines; the palette shows the large one.
        if (const Ref<::Gacha> gacha = picture->GetComponent<::Gacha>()) gacha->RefreshSizeDisplay(true);
        break;
    case WhaleBox: scaleRoot(0.66f); break;
    // Moves "Root" and not the picture, so the 15 units are those of the entry's node and are not
    // affected by the scale of "Root".
    case LampGenerator: root->SetLocalPosition(Vec3(-15, 0, 0)); break;
    default: break;
    }
}

// Serves three callers: Chosen() for a click, PanelOfCurrentMode() for showing a row again, and
// Panels(), which walks through the modes and collects what this returns. A new row therefore
// needs just one new case here.
Ref<Node> Element_Large::PanelOf(EditSecondLargeType mode) const {
    using enum EditSecondLargeType;
    switch (mode) {
    case MilkBasket: return thirdAreaLargeMilkBasketPanel;
    case ExplodeUmbrella: return thirdAreaLargeExplodeUmbrellaPanel;
    case TapeMeasure: return thirdAreaLargeTapeMeasurePanel;
    case BigFishTank: return thirdAreaLargeBigFishTankPanel;
    case BalloonBox: return thirdAreaLargeBalloonBoxPanel;
    case SafeBox: return thirdAreaLargeSafeBoxPanel;
    case SnowMan: return thirdAreaLargeSnowmanPanel;
    case TNT: return thirdAreaLargeTntPanel;
    case BigGummy: return thirdAreaLargeBigGummyPanel;
    case Incubator: return thirdAreaLargeIncubatorPanel;
    case NeonLight: return thirdAreaLargeNeonLightPanel;
    case StoneColumn: return thirdAreaLargeStoneColumnPanel;
    case Train: return thirdAreaLargeTrainPanel;
    case ShootingTargetBox: return thirdAreaLargeShootingTargetBoxPanel;
    case PunchBox: return thirdAreaLargePunchBoxPanel;
    case Mole: return thirdAreaLargeMolePanel;
    case SlotMachine: return thirdAreaLargeSlotMachinePanel;
    case Hive: return thirdAreaLargeHivePanel;
    case WhaleBox: return thirdAreaLargeWhaleBoxPanel;
    case Henhouse: return thirdAreaLargeHenhousePanel;
    case Tesla: return thirdAreaLargeTeslaPanel;
    case Gacha: return thirdAreaLargeGachaPanel;
    case LampGenerator: return thirdAreaLargeLampGeneratorPanel;
    default: return nullptr;
    }
}

// Finds the mode by comparing enumerator names instead of by a switch: the type TapeMeasure is
// looked up as "TapeMeasure" among the modes and gives EditSecondLargeType::TapeMeasure. A kind
// must be spelled alike in both enums. If a member is renamed in only one of them, the code still
// compiles, but the entry falls back to None and shows no row.
PaletteItem::Choice Element_Large::Chosen() const {
    const std::string name = EnumTable::Of<LargeElementType>().Name(int(largeType));
    const EnumTable& modes = EnumTable::Of<EditSecondLargeType>();
    EditSecondLargeType mode = EditSecondLargeType::None;
    // Names within one enum are unique, so at most one member matches and the loop needs no early
    // exit.
    for (const EnumTable::Member& member : modes.Members())
        if (member.name == name && largeType != LargeElementType::None) mode = EditSecondLargeType(member.value);
    return {int(mode), PanelOf(mode)};
}

void Element_Large::SetMode(int mode) { EditorMgr().editSecondType_large = EditSecondLargeType(mode); }

Ref<Node> Element_Large::PanelOfCurrentMode() const {
    const int mode = int(EditorMgr().editSecondType_large);
    // Only modes from 1 up to StoneColumn get their row back when the palette is shown again. A
    // mode numbered above StoneColumn shows its row on a click but not on return, so the numbering
    // of the enum matters here.
    return mode >= 1 && mode <= int(EditSecondLargeType::StoneColumn) ? PanelOf(EditSecondLargeType(mode)) : nullptr;
}

std::vector<Ref<Node>> Element_Large::Panels() const {
    std::vector<Ref<Node>> panels;
    // Relies on the numbering of the modes: the real ones start at 1 and None comes after the
    // last. A mode numbered above None would not be visited, and its row would never be hidden.
    for (int mode = 1; mode < int(EditSecondLargeType::None); ++mode)
        if (const Ref<Node> panel = PanelOf(EditSecondLargeType(mode))) panels.push_back(panel);
    return panels;
}

// ---- Layers ----

void Element_Ground::SetTypeAndCreateSprite(GroundType type) {
    groundType = type;
    CreatePicture(QVAssetPath::GetPrefabFullPath(type), true);
}

void Element_Ground::OnPicture(const std::string& path, Ref<Node> picture) {
    if (!picture) return ResU::UnloadAsset(path);
    // The other ground kinds are shown just as their prefab comes.
    if (groundType != GroundType::Origami) return;
    // With the element component switched off, the origami serves in the palette as a plain
    // picture.
    if (const Ref<BaseElement> element = picture->GetComponent<BaseElement>()) element->SetEnabled(false);
    // The scale goes on the picture itself and leaves "Root" alone: four units of width become
    // one, while depth keeps its factor of 1.
    picture->SetLocalScale(Vec3(0.25f, 0.25f, 1));
}

// Mode and row are paired directly, without a PanelOf between them. Carpet and LuckyCloverLeaf
// have a mode of their own but no variants, hence null.
PaletteItem::Choice Element_Ground::Chosen() const {
    switch (groundType) {
    case GroundType::Glass1: return {int(EditSecondGroundType::Glass), thirdAreaGroundGlassPanel};
    case GroundType::Carpet: return {int(EditSecondGroundType::Carpet), nullptr};
    case GroundType::Marble1: return {int(EditSecondGroundType::Marble), thirdAreaGroundMarblePanel};
    case GroundType::LuckyCloverLeaf: return {int(EditSecondGroundType::LuckyCloverLeaf), nullptr};
    case GroundType::Origami: return {int(EditSecondGroundType::Origami), thirdAreaGroundOrigamiPanel};
    default: return {int(EditSecondGroundType::None), nullptr};
    }
}

void Element_Ground::SetMode(int mode) { EditorMgr().editSecondType_ground = EditSecondGroundType(mode); }

// Repeats the pairs of mode and row from Chosen(), so a change to a row there has to be made here
// as well.
Ref<Node> Element_Ground::PanelOfCurrentMode() const {
    switch (EditorMgr().editSecondType_ground) {
    case EditSecondGroundType::Glass: return thirdAreaGroundGlassPanel;
    case EditSecondGroundType::Photo: return thirdAreaGroundPhotoPanel;
    case EditSecondGroundType::Origami: return thirdAreaGroundOrigamiPanel;
    case EditSecondGroundType::Marble: return thirdAreaGroundMarblePanel;
    default: return nullptr;
    }
}

std::vector<Ref<Node>> Element_Ground::Panels() const {
    return {thirdAreaGroundGlassPanel, thirdAreaGroundPhotoPanel, thirdAreaGroundOrigamiPanel,
            thirdAreaGroundMarblePanel};
}

void Element_Surround::SetTypeAndCreateSprite(SurroundType type) {
    surroundType = type;
    CreatePicture(QVAssetPath::GetPrefabFullPath(type), true);
}

PaletteItem::Choice Element_Surround::Chosen() const {
    // Of the surround types only IceCube1 has variants. Any other type, including the eraser's,
    // sets None and so takes away an ice cube mode chosen before.
    if (surroundType == SurroundType::IceCube1)
        return {int(EditSecondSurroundType::IceCube), thirdAreaSurroundIceCubePanel};
    return {int(EditSecondSurroundType::None), nullptr};
}

void Element_Surround::SetMode(int mode) { EditorMgr().editSecondType_surround = EditSecondSurroundType(mode); }

Ref<Node> Element_Surround::PanelOfCurrentMode() const {
    return EditorMgr().editSecondType_surround == EditSecondSurroundType::IceCube ? thirdAreaSurroundIceCubePanel
                                                                                  : nullptr;
}

void Element_Cover::SetTypeAndCreateSprite(CoverType type) {
    coverType = type;
    CreatePicture(QVAssetPath::GetPrefabFullPath(type), true);
}

PaletteItem::Choice Element_Cover::Chosen() const {
    // The chain lock is represented by its first type, so the palette has to list ChainLock1 for
    // the row to open.
    if (coverType == CoverType::ChainLock1) return {int(EditSecondCoverType::ChainLock), thirdAreaCoverChainLockPanel};
    return {int(EditSecondCoverType::None), nullptr};
}

void Element_Cover::SetMode(int mode) { EditorMgr().editSecondType_cover = EditSecondCoverType(mode); }

Ref<Node> Element_Cover::PanelOfCurrentMode() const {
    switch (EditorMgr().editSecondType_cover) {
    case EditSecondCoverType::ChainLock: return thirdAreaCoverChainLockPanel;
    case EditSecondCoverType::TinCan: return thirdAreaCoverTinCanPanel;
    default: return nullptr;
    }
}

void Element_Sky::SetTypeAndCreateSprite(SkyType type) {
    skyType = type;
    CreatePicture(QVAssetPath::GetPrefabFullPath(type), false);
}

// Follows the same order as the large entries: give back a failed load, register a good one, then
// adjust it by kind.
void Element_Sky::OnPicture(const std::string& path, Ref<Node> picture) {
    if (!picture) return ResU::UnloadAsset(path);
    if (LEMgr::Instance()) EditorMgr().AddUnloadRes(path);
    // The vine's sprite is set up through its editor initialisation, with the loaded node passed
    // along; other sky kinds skip this.
    if (skyType == SkyType::Vine)
        if (const Ref<ElementSprite> vine = picture->GetComponent<ElementSprite>()) vine->Init_Edit(0, picture);
    if (skyType == SkyType::PicnicCloth) {
        if (const Ref<PicnicCloth> cloth = picture->GetComponent<PicnicCloth>()) cloth->HideLeaf_Edit();
        // The cloth spans two cells each way: drawn at half, as the large palette draws its entries, it fits its slot.
        const Ref<Node> root = node->Find("Root");
        // Halves whatever scale "Root" has, so 0.8 becomes 0.4. Like the large factors, this must
        // happen once per entry.
        root->SetLocalScale(root->LocalScale() * 0.5f);
    }
}

Ref<Node> Element_Sky::PanelOf(EditSecondSkyType mode) const {
    switch (mode) {
    case EditSecondSkyType::Blinds: return thirdAreaSkyBlindsPanel;
    case EditSecondSkyType::PicnicCloth: return thirdAreaSkyPicnicClothPanel;
    case EditSecondSkyType::CottonCandy: return thirdAreaSkyCottonCandyPanel;
    case EditSecondSkyType::Jigsaw: return thirdAreaSkyJigsawPanel;
    case EditSecondSkyType::RoofTile: return thirdAreaSkyRoofTile;
    case EditSecondSkyType::Vine: return thirdAreaSkyVine;
    default: return nullptr;
    }
}

// Type and mode have the same names here, and each listed kind has a row in PanelOf. Other types
// end in None with no row.
PaletteItem::Choice Element_Sky::Chosen() const {
    EditSecondSkyType mode = EditSecondSkyType::None;
    switch (skyType) {
    case SkyType::Blinds: mode = EditSecondSkyType::Blinds; break;
    case SkyType::PicnicCloth: mode = EditSecondSkyType::PicnicCloth; break;
    case SkyType::CottonCandy: mode = EditSecondSkyType::CottonCandy; break;
    case SkyType::Jigsaw: mode = EditSecondSkyType::Jigsaw; break;
    case SkyType::RoofTile: mode = EditSecondSkyType::RoofTile; break;
    case SkyType::Vine: mode = EditSecondSkyType::Vine; break;
    default: break;
    }
    return {int(mode), PanelOf(mode)};
}

void Element_Sky::SetMode(int mode) { EditorMgr().editSecondType_sky = EditSecondSkyType(mode); }
Ref<Node> Element_Sky::PanelOfCurrentMode() const { return PanelOf(EditorMgr().editSecondType_sky); }

std::vector<Ref<Node>> Element_Sky::Panels() const {
    return {thirdAreaSkyBlindsPanel, thirdAreaSkyPicnicClothPanel, thirdAreaSkyCottonCandyPanel,
            thirdAreaSkyJigsawPanel, thirdAreaSkyRoofTile,         thirdAreaSkyVine};
}

void Element_Append::SetTypeAndCreateSprite(AppendType type) {
    appendType = type;
    CreatePicture(QVAssetPath::GetPrefabFullPath(type), true);
}

// This family has no mode enum of its own: the int is the append type itself, so choosing the
// entry for None simply clears the selection.
void Element_Append::SetMode(int mode) { EditorMgr().currentSelect_appendType = AppendType(mode); }

// ---- The palettes ----

// The editor's own entries: the random piece and barrier, the special, and the eraser, which places nothing.
PALETTE_ENTRY({.palette = Palette::Element, .order = 10, .code = int(FlexElementType::Jewel_Random)});
// The special entry comes right after the plain piece.
PALETTE_ENTRY({.palette = Palette::Element, .order = 25, .special = int(SpecialElementType::SpecialBomb)});
// Neither code nor special is given, so the entry takes the defaults of PaletteEntry for both. The
// high order leaves room for other entries between it and those at 10 and 25.
PALETTE_ENTRY({.palette = Palette::Element, .order = 1000});
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 10, .code = int(BarrierElementType::Random)});
PALETTE_ENTRY({.palette = Palette::Barrier, .order = 1000});
PALETTE_ENTRY({.palette = Palette::Large, .order = 1000});
// In the ground, surround and cover palettes the eraser has order 0 instead of 1000, which puts it
// at the opposite end from the eraser of the three palettes above.
PALETTE_ENTRY({.palette = Palette::Ground, .order = 0});
PALETTE_ENTRY({.palette = Palette::Surround, .order = 0});
PALETTE_ENTRY({.palette = Palette::Cover, .order = 0});

namespace EditorPalettes {

namespace {

// The palette's codes, those of development mode only where it is on.
template <class Type>
std::vector<Type> Codes(Palette palette) {
    // Entries keep the order in which PaletteEntries gives them. Development mode is checked while
    // the list is built, and the palettes build it once when they are created, so switching the
    // mode later does not change a palette that is already filled.
    std::vector<Type> codes;
    for (const PaletteEntry& entry : PaletteEntries::Of(palette))
        if (!entry.developerOnly || DebugMgr::IsDevMode()) codes.push_back(Type(entry.code));
    return codes;
}

}

// Pieces do not use Codes because they need two values per entry. The special entry yields a pair
// whose second part is SpecialBomb and whose first is the default code.
std::vector<std::pair<FlexElementType, SpecialElementType>> ElementEntries() {
    std::vector<std::pair<FlexElementType, SpecialElementType>> entries;
    for (const PaletteEntry& entry : PaletteEntries::Of(Palette::Element))
        if (!entry.developerOnly || DebugMgr::IsDevMode())
            entries.emplace_back(FlexElementType(entry.code), SpecialElementType(entry.special));
    return entries;
}

std::vector<BarrierElementType> BarrierEntries() { return Codes<BarrierElementType>(Palette::Barrier); }
std::vector<LargeElementType> LargeEntries() { return Codes<LargeElementType>(Palette::Large); }
std::vector<GroundType> GroundEntries() { return Codes<GroundType>(Palette::Ground); }
std::vector<SurroundType> SurroundEntries() { return Codes<SurroundType>(Palette::Surround); }
std::vector<CoverType> CoverEntries() { return Codes<CoverType>(Palette::Cover); }
std::vector<SkyType> SkyEntries() { return Codes<SkyType>(Palette::Sky); }

} // namespace EditorPalettes

namespace {

// One clone of the template a type, activated one by one after the template's siblings.
template <class Item, class Type, class... More>
void Fill(Ref<Node> cloneNode, const std::vector<Type>& types) {
    // The list decides everything: an empty one makes no clones. Type is deduced from the list, so
    // the caller only names the component it expects on the template.
    for (const Type& type : types) {
        const Ref<Node> clone = InstantiateInactive(cloneNode, cloneNode->Parent());
        // The template must carry an Item, since the result is used below without a test.
        const Ref<Item> item = clone->GetComponent<Item>();
        // The clone is active before it gets its type, so whatever an entry does on activation
        // must not depend on that type.
        clone->SetActive(true);
        // Named after what it places, so that scripts and tests find it.
        if constexpr (requires { type.first; }) {
            // A piece entry is a pair and takes its name from the piece type unless that is 0;
            // then the special type names it, so an entry with piece type 0 and SpecialBomb is
            // called after the bomb.
            clone->SetName(int(type.first) != 0 ? EnumName(type.first) : EnumName(type.second));
            item->SetTypeAndCreateSprite(type.first, type.second);
        } else {
            clone->SetName(EnumName(type));
            item->SetTypeAndCreateSprite(type);
        }
    }
}

} // namespace

// Elements are the one family whose list holds pairs, so this call takes the first branch in Fill
// and the other palettes take the second.
void secondAreaElementPanel::OnCreate() { Fill<Element_Ele>(elementCloneNode, EditorPalettes::ElementEntries()); }
void secondAreaBarrierPanel::OnCreate() { Fill<Element_Barrier>(barrierCloneNode, EditorPalettes::BarrierEntries()); }
void secondAreaLargePanel::OnCreate() { Fill<Element_Large>(largeCloneNode, EditorPalettes::LargeEntries()); }
void secondAreaGroundPanel::OnCreate() { Fill<Element_Ground>(groundCloneNode, EditorPalettes::GroundEntries()); }

void secondAreaSurroundPanel::OnCreate() {
    Fill<Element_Surround>(surroundCloneNode, EditorPalettes::SurroundEntries());
}

void secondAreaCoverPanel::OnCreate() { Fill<Element_Cover>(coverCloneNode, EditorPalettes::CoverEntries()); }
void secondAreaSkyPanel::OnCreate() { Fill<Element_Sky>(skyCloneNode, EditorPalettes::SkyEntries()); }

void secondAreaAppendPanel::OnCreate() {
    // The append types are not registered like the others; the two entries stand here in the order
    // they appear. A new append type has to be added to this list by hand.
    Fill<Element_Append>(coverCloneNode, std::vector{AppendType::None, AppendType::Bubble});
}
