// A drag from one cell of the editor's board to another paints the rectangle between them.
#include "game/editor/Grid_Item.h"

#include "engine/core/Lists.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Pointer.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/core/camera/MainCamera.h"
#include "game/editor/EditorTargetArea.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/bedside_table/BedsideTable.h"
#include "game/level/elements/barrier/chicken/Chicken.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/barrier/duck/Duck.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/barrier/slabstone/Slabstone.h"
#include "game/level/elements/barrier/snow_cannon/SnowCannon.h"
#include "game/level/elements/barrier/top_hat/TopHat.h"
#include "game/level/elements/flex/tesla_battery/TeslaBattery.h"
#include "game/level/elements/large/lamp_generator/LampGenerator.h"
#include "game/level/elements/large/punch_box/PunchBox.h"
#include "game/level/elements/large/stone_column/StoneColumn.h"
#include "game/level/elements/large/tape_measure/TapeMeasure.h"
#include "game/level/elements/large/tape_measure/TapeMeasure2.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/layers/Blinds.h"
#include "game/level/elements/layers/CottonCandy.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/level/elements/layers/RoofTile.h"
#include "game/level/elements/layers/Vine.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/PortalU.h"

namespace {

// The pointer usually hits some child node drawn inside a cell, so the search climbs from the hit
// node through its parents to the first one carrying a Grid_Item. Nothing hit, or no cell among
// the ancestors, gives null, which callers must test.
Ref<Grid_Item> EndCellUnder(const PointerEvent& event) {
    for (Ref<Node> at = event.hit; at; at = at->Parent())
        if (const Ref<Grid_Item> cell = at->GetComponent<Grid_Item>()) return cell;
    return nullptr;
}

// Collects the cell indices between two corners. The list is complete before a caller's loop
// starts, so changes made to the cells inside the loop cannot alter which cells are visited. Bare
// cells are not filtered out here; callers that care use HasTile.
std::vector<int> Area(int from, int to) {
    std::vector<int> area;
    ElementU::GetAreaBetweenTwoIndex(from, to, area, false);
    return area;
}

// A missing tile record and a bare tile both count as no tile, so callers need a single test
// before they write to a cell.
bool HasTile(int index) {
    const TileConfig* tile = EditedLevel().GetTileConfig(index);
    return tile && !tile->IsBareTile();
}

// Despite its name this paints more than flex pieces: the type of the third argument decides the
// layer. Barrier, ground, surround, cover and special types all come through here, so a number has
// to be cast to the right enum before the call.
template <class T>
void PaintFlex(int from, int to, T type) {
    Grid_Item::Add_Edit(from, to, type);
}

} // namespace

// The guide line runs between the middles of cells, so that it lies on the board however the board is shown.
void Grid_Item::OnBeginDrag(const PointerEvent& event) {
    // When dragging is not allowed no line is made, and the lack of a line is what makes OnDrag
    // and OnEndDrag ignore the rest of the gesture.
    if (!LEMgr::Instance() || !EditorU::CheckGridCanDrag()) return;
    // A line can remain from a drag whose end did not arrive, so it is destroyed before its
    // reference is overwritten.
    if (lineRendererObj) Destroy(lineRendererObj);
    // Both ends start at this cell, giving a line of no length until OnDrag moves the second one.
    lineRendererObj = EditorDrawLineU::Draw(node->Position(), node->Position());
}

void Grid_Item::OnDrag(const PointerEvent& event) {
    if (!lineRendererObj || !EditorU::CheckGridCanDrag()) return;
    const Ref<Grid_Item> over = EndCellUnder(event);
    // While the pointer is off the cells the line keeps its last end point. That is only what is
    // shown; OnEndDrag looks up the final cell afresh.
    if (!over) return;
    if (const Ref<LineRenderer> line = lineRendererObj->GetComponent<LineRenderer>())
        line->points.at(1) = over->node->Position();
}

// Takes the guide line over from the member, decides whether the gesture counts, and then either
// gives the line to a portal or destroys it and paints. The line is dealt with on each path, so
// nothing of the drag is left when the method returns.
void Grid_Item::OnEndDrag(const PointerEvent& event) {
    if (!lineRendererObj) return;
    const Ref<Node> line = lineRendererObj;
    // Cleared before any of the returns below. Otherwise the next OnBeginDrag would find the old
    // reference and destroy a line that a portal has meanwhile taken.
    lineRendererObj = nullptr;
    const Ref<Grid_Item> end = EndCellUnder(event);
    // Normal terrain is accepted even where CheckEndDrag refuses the gesture, but it still needs
    // an end cell.
    const bool normalTerrain = EditorMgr().editFirstType == EditFirstType::Terrain &&
                               EditorMgr().editSecondType_terrain == EditSecondTerrainType::Normal;
    const bool counts = end && (EditorU::CheckEndDrag(event, node) || normalTerrain);
    // A portal keeps the drag's line as its own.
    if (counts && EditorMgr().editFirstType == EditFirstType::Portal &&
        EditorMgr().editSecondType_portal == EditSecondPortalType::Add)
        return PortalU::Add_Edit(this, end, line);
    // Reached by all drags that did not make a portal, including those that do not count, so the
    // guide line disappears even when nothing is painted.
    Destroy(line);
    if (counts) PaintArea(end->elementIndex);
}

// Applies the current brush to the rectangle between this cell, where the drag began, and cell e.
// Simple brushes hand both corners to PaintFlex. Brushes with side data such as settings, groups
// or target areas walk the cells themselves, to keep that data in step with the types they set.
void Grid_Item::PaintArea(int e) {
    LEMgr& mgr = EditorMgr();
    const int s = elementIndex;
    switch (mgr.editFirstType) {
    case EditFirstType::Terrain:
        for (const int index : Area(s, e)) {
            // The terrain brush works on the cell objects and not only on level data, so each
            // index in the rectangle must have an entry in mapGridItemDic.
            const Ref<Grid_Item> cell = mgr.mapGridItemDic.at(index);
            if (mgr.editSecondType_terrain == EditSecondTerrainType::Normal) {
                // ClickNormal lays the tile first, and the four redraws after it then show the
                // layers that rest on it.
                cell->ClickNormal();
                cell->updateFlexLayer();
                cell->updateGroundLayer();
                cell->updateSurroundLayer();
                cell->updateCoverLayer();
            } else if (mgr.editSecondType_terrain == EditSecondTerrainType::None) {
                cell->SetGridNone();
            }
        }
        // A moving frame is a single thing spanning both corners, so it is made once after the
        // loop, which does nothing for this brush.
        if (mgr.editSecondType_terrain == EditSecondTerrainType::MovingFrame) {
            if (mgr.editThirdType_movingFrame == EditThirdMovingFrameType::Wall)
                return MovingFrameU::AddWall_Edit(s, e);
            MovingFrameU::Add_Edit(s, e);
        }
        return;
    case EditFirstType::Element: {
        using enum EditSecondElementType;
        const int jewel = int(mgr.editThirdType_jewel);
        switch (mgr.editSecondType_element) {
        case Random: return PaintFlex(s, e, FlexElementType::Jewel_Random);
        case None: return PaintFlex(s, e, FlexElementType::None);
        // Jewel choices are one below their FlexElementType: choice 0 paints type 1 and choice 4
        // paints type 5. Choice 5 is the random jewel and has to be caught before the addition, or
        // it would paint type 6.
        case Jewel: return PaintFlex(s, e, jewel == 5 ? FlexElementType::Jewel_Random : FlexElementType(jewel + 1));
        case Jewel_Rescue: {
            const auto t = mgr.editThirdType_Rescue;
            // The random choice has no rescue type of its own and is picked out first. The others
            // are offset by 101, so choice 2 becomes type 103.
            return PaintFlex(s, e,
                             t == EditThirdRescueType::Jewel_Random ? FlexElementType::Jewel_Random
                                                                    : FlexElementType(int(t) + 101));
        }
        case Special: return PaintFlex(s, e, SpecialElementType(int(mgr.editThirdType_special) + 1));
        case Penguin: return PaintFlex(s, e, FlexElementType::Penguin);
        // This and the similar brushes below turn a choice into a type by adding the first type of
        // its family: donut choice 1 gives 206, biscuit choice 1 gives 231. The order of both
        // enums has to match for this to hold.
        case Donut: return PaintFlex(s, e, FlexElementType(int(mgr.editThirdType_donut) + 205));
        case Candlestick: return PaintFlex(s, e, FlexElementType::Candlestick3);
        case Biscuit: return PaintFlex(s, e, FlexElementType(int(mgr.editThirdType_biscuit) + 230));
        case CrossCarpet: return PaintFlex(s, e, FlexElementType(int(mgr.editThirdType_CrossCarpet) + 240));
        case Lamp: return PaintFlex(s, e, FlexElementType::Lamp);
        case Locket: return PaintFlex(s, e, FlexElementType(int(mgr.editThirdType_Locket) + 260));
        case LuckyClover: return PaintFlex(s, e, FlexElementType::LuckyClover);
        case NutFruit: return PaintFlex(s, e, FlexElementType::NutFruit);
        case RingBox: return PaintFlex(s, e, FlexElementType(int(mgr.editThirdType_RingBox) + 276));
        case Coin: return PaintFlex(s, e, FlexElementType::Coin);
        case CottonCandyMaker: return PaintFlex(s, e, FlexElementType::CottonCandyMaker);
        case Ladybug: return PaintFlex(s, e, FlexElementType::Ladybug);
        case JigsawPiece: return PaintFlex(s, e, FlexElementType::JigsawPiece);
        case Pizza: return PaintFlex(s, e, FlexElementType::Pizza);
        case ChocolateBomb: return PaintFlex(s, e, FlexElementType::ChocolateBomb);
        // These two brushes paint nothing on a drag. They log an error naming the brush, so the
        // editor's user can see why the board did not change.
        case BubbleMachine:
        case Snow:
            return DebugEx::LogErrorFormat(
                "批量刷元素：{0}未实现", EnumTable::Of<EditSecondElementType>().Name(int(mgr.editSecondType_element)));
        case TeslaBattery:
            for (const int index : Area(s, e)) {
                if (!HasTile(index)) continue;
                if (mgr.editThirdType_TeslaBattery == EditThirdTeslaBatteryType::Add)
                    TeslaBatteryU::Add_Edit(index);
                else
                    TeslaBatteryU::Remove_Edit(index);
            }
            return;
        case ClockworkBox: {
            const int t = int(mgr.editThirdType_ClockworkBox);
            if (mgr.editThirdType_ClockworkBox == EditThirdClockworkBoxType::Add)
                return PaintFlex(s, e, FlexElementType::ClockworkBox);
            // Choices 1 to 5 are the special boxes, counted from ClockworkBox_SpecialRow: choice 1
            // gives that type itself and choice 5 the one four places further on.
            if (t >= 1 && t <= 5)
                return PaintFlex(s, e, FlexElementType(int(FlexElementType::ClockworkBox_SpecialRow) + t - 1));
            if (mgr.editThirdType_ClockworkBox != EditThirdClockworkBoxType::Delete) return;
            for (const int index : Area(s, e)) {
                // Deleting affects only cells that hold a plain or special clockwork box, so other
                // pieces within the rectangle survive. The range test needs the special types to
                // stay consecutive.
                const FlexElementType flex = EditedLevel().GetElementConfig(index)->flexType;
                if (flex != FlexElementType::ClockworkBox && !IsBetween(flex, FlexElementType::ClockworkBox_SpecialRow,
                                                                        FlexElementType::ClockworkBox_SpecialColor))
                    continue;
                // The box's settings go with it; an entry left behind would apply to whatever box
                // is laid on this cell later.
                EditedLevel().clockworkBoxConfigDic.erase(index);
                setType(index, FlexElementType::Jewel_Random);
            }
            return;
        }
        case TV: {
            const EditThirdTVType t = mgr.editThirdType_TV;
            if (t == EditThirdTVType::Config) return;
            // The type is worked out once for the whole rectangle. Delete leaves random jewels,
            // TV_Random gives the plain TV, and the coloured choices count from TV_Red, so choice
            // 1 is TV_Red and choice 2 the type after it.
            const FlexElementType painted = t == EditThirdTVType::Delete ? FlexElementType::Jewel_Random
                                            : t == EditThirdTVType::TV_Random
                                                ? FlexElementType::TV
                                                : FlexElementType(int(FlexElementType::TV_Red) + int(t) - 1);
            for (const int index : Area(s, e)) {
                if (!HasTile(index)) continue;
                // Settings of an earlier TV are dropped whether the cell is being cleared or
                // painted anew, so a repainted TV starts without them.
                EditedLevel().tvConfigDic.erase(index);
                setType(index, painted);
            }
            return;
        }
        }
        return;
    }
    case EditFirstType::Barrier: {
        using enum EditSecondBarrierType;
        switch (mgr.editSecondType_barrier) {
        case Random:
        case None: return PaintFlex(s, e, BarrierElementType::None);
        case DogStatue: return PaintFlex(s, e, BarrierElementType(int(mgr.editThirdType_dogStatue) + 306));
        case MailBox: return PaintFlex(s, e, BarrierElementType::BreadMachine);
        case WoodBox: return PaintFlex(s, e, BarrierElementType(int(mgr.editThirdType_woodBox) + 301));
        case CandyJar: return PaintFlex(s, e, BarrierElementType::CandyJar);
        case VendingMachine: return PaintFlex(s, e, BarrierElementType::VendingMachine);
        case PaintCan: return PaintFlex(s, e, BarrierElementType::PaintCan);
        case ColorBox:
            // Three numbers add up to the type: the base 320, the chosen colour and the manager's
            // variant offset. Choice 2 with an offset of 0 gives 322.
            return PaintFlex(s, e, BarrierElementType(320 + int(mgr.editThirdType_ColorBox) + mgr.ColorBoxVariant()));
        case BearBox:
        case DogHouse: {
            // Bear boxes and dog houses follow the same steps, so one flag selects the settings
            // dictionary, the choice and the base type. Every later use must go through that flag,
            // or one kind would write into the other's data.
            const bool bears = mgr.editSecondType_barrier == BearBox;
            auto& gens = bears ? EditedLevel().bearBoxGenTypeConfigDic : EditedLevel().dogHouseGenTypeConfigDic;
            const int t = bears ? int(mgr.editThirdType_bearBox) : int(mgr.editThirdType_DogHouse);
            // Choices 0 to 4 lay a box: choice 2 becomes type 313 for bears and 387 for dog
            // houses. Of the rest only choice 6 acts, and it deletes.
            if (t <= 4) {
                // Cells with a tile that have no generation setting get Random before the boxes
                // are laid. A setting already there is kept, so repainting a box in another colour
                // does not reset it.
                for (const int index : Area(s, e))
                    if (HasTile(index) && !gens.contains(index)) gens[index] = RandomGenType::Random;
                return PaintFlex(s, e, BarrierElementType(t + (bears ? 311 : 385)));
            }
            if (t != 6) return;
            for (const int index : Area(s, e)) {
                if (!HasTile(index)) continue;
                gens.erase(index);
                const ElementConfig* config = EditedLevel().GetElementConfig(index);
                // The setting is erased on any tiled cell, but the barrier is cleared only if it
                // is of the brush's own kind, which leaves other barriers standing.
                if (bears ? config->IsBearBox() : config->IsDogHouse()) setType(index, BarrierElementType::None);
            }
            return;
        }
        case Chicken:
            for (const int index : Area(s, e)) {
                if (!HasTile(index)) continue;
                if (mgr.editThirdType_Chicken == EditThirdChickenType::Add)
                    ChickenU::Add_Edit(index, mgr.editChickenPairId);
                else
                    ChickenU::Remove_Edit(index);
            }
            return;
        case Duck:
            // Adding passes both corners on in one call, while removal goes cell by cell.
            if (mgr.editThirdType_Duck == EditThirdDuckType::Add) return DuckU::Add_Edit(s, e);
            for (const int index : Area(s, e)) DuckU::Remove_Edit(index);
            return;
        case SnowCannon: {
            const auto t = mgr.editThirdType_SnowCannon;
            // Left is passed as direction 0 and Right as 1. A cannon already on the cell is turned
            // instead of laid a second time, as the called method's name tells.
            if (t == EditThirdSnowCannonType::Left || t == EditThirdSnowCannonType::Right) {
                for (const int index : Area(s, e))
                    if (HasTile(index))
                        SnowCannonU::AddOrSetDirection_Edit(index, t == EditThirdSnowCannonType::Left ? 0 : 1);
                return;
            }
            if (t == EditThirdSnowCannonType::Delete) {
                for (const int index : Area(s, e)) SnowCannonU::Remove_Edit(index);
                return;
            }
            for (const int index : Area(s, e)) {
                // Target brushes pass over cells that hold a cannon, so those neither gain nor
                // lose a target mark here.
                if (EditedLevel().GetElementConfig(index)->barrierType == BarrierElementType::SnowCannon) continue;
                // Erasing a mark needs no tile, but setting one does. The area type is the brush's
                // distance from AddFirstTarget, so the first target brush marks type 0.
                if (t == EditThirdSnowCannonType::DeleteTarget)
                    EditedLevel().snowCannonTargetAreaDic.erase(index);
                else if (HasTile(index))
                    EditorTargetAreaU::Mark(EditedLevel().snowCannonTargetAreaDic, index,
                                            TargetAreaType(int(t) - int(EditThirdSnowCannonType::AddFirstTarget)));
            }
            return SnowCannonU::UpdateTargetArea_Edit();
        }
        case ConveyorToy:
            // The order of the two tests matters: Add_Edit has effects and must run only for the
            // laying brush. Cell types are set below only once it has accepted the belt, so a
            // refused belt leaves the cells as they were.
            if (mgr.editThirdType_ConveyorToy != EditThirdConveyorToyType::ConveyorToy || !ConveyorToyU::Add_Edit(s, e))
                return;
            for (const int index : Area(s, e))
                if (HasTile(index)) setType(index, BarrierElementType::ConveyorToy);
            return;
        case Lvy:
            if (mgr.editThirdType_Lvy == EditThirdLvyType::Add) return LvyU::Add_Edit(s, e);
            for (const int index : Area(s, e)) LvyU::Remove_Edit(index);
            return;
        case BowTie: {
            const EditThirdBowTieType t = mgr.editThirdType_bowTie;
            if (t == EditThirdBowTieType::AddLine) return;
            // Bow tie choices count from BowTie1: choice 0 is BowTie1 and choice 3 the type three
            // places on. AddLine and Delete are not kinds of tie, so both are kept out of this
            // sum.
            if (t != EditThirdBowTieType::Delete)
                return PaintFlex(s, e, BarrierElementType(int(BarrierElementType::BowTie1) + int(t)));
            for (const int index : Area(s, e)) {
                // DeleteBowTieGroup is tried first, and a true result means the cell has been
                // dealt with. Only a tie outside any group reaches the plain clearing below.
                if (!HasTile(index) || DeleteBowTieGroup(index)) continue;
                if (IsBetween(EditedLevel().GetElementConfig(index)->barrierType, BarrierElementType::BowTie1,
                              BarrierElementType::BowTie10))
                    setType(index, BarrierElementType::None);
            }
            return;
        }
        // The choice number falls into three bands around AddFirstTarget: below it tables are
        // laid, the next three mark target areas, and higher ones delete. If AddFirstTarget were
        // 5, choices 0 to 4 would lay tables, 5 to 7 would mark area types 0 to 2, and 8 would
        // delete.
        case BedsideTable: {
            const int t = int(mgr.editThirdType_bedsideTable);
            const int firstTarget = int(EditThirdBedsideTableType::AddFirstTarget);
            TargetAreaDic& areas = EditedLevel().bedsideTableTargetAreaDic;
            for (const int index : Area(s, e)) {
                if (!HasTile(index)) continue;
                const bool table = EditedLevel().GetElementConfig(index)->IsBedsideTable();
                if (t < firstTarget) {
                    // Laying a table replaces any settings the cell had with pink and the default
                    // jewel count, even when a table already stood there.
                    EditedLevel().bedsideTableConfigDic[index] = BedsideTableConfig{
                        .colorType = ColorType::Pink, .genJewelCount = mgr.EditBedsideTableGenJewelDefaultCount()};
                    // The table's own cell is marked ExceptArea, which keeps it out of the target
                    // types 0 to 2.
                    EditorTargetAreaU::Mark(areas, index, TargetAreaType::ExceptArea);
                    setType(index, BarrierElementType(int(BarrierElementType::BedsideTable1) + t));
                } else if (t < firstTarget + 3) {
                    // A cell with a table keeps its ExceptArea mark; target brushes affect only
                    // the cells around it.
                    if (!table) EditorTargetAreaU::Mark(areas, index, TargetAreaType(t - firstTarget));
                } else if (table) {
                    BedsideTableU::RemoveConfig_Edit(index);
                    setType(index, BarrierElementType::None);
                } else {
                    // On a cell without a table the delete brush wipes its target mark instead, so
                    // one brush clears both tables and areas.
                    areas.erase(index);
                }
            }
            return BedsideTableU::UpdateTargetArea_Edit();
        }
        case TopHat: {
            const int t = int(mgr.editThirdType_TopHat);
            const int firstTarget = int(EditThirdTopHatType::AddFirstTarget);
            TargetAreaDic& areas = EditedLevel().topHatTargetAreaDic;
            // Laying hats returns early, so the loop below deals only with target brushes and
            // deletion, and its subtraction of firstTarget does not meet this choice.
            if (mgr.editThirdType_TopHat == EditThirdTopHatType::TopHat) {
                PaintFlex(s, e, BarrierElementType::TopHat);
                return TopHatU::UpdateTargetArea_Edit();
            }
            for (const int index : Area(s, e)) {
                const bool hat = EditedLevel().GetElementConfig(index)->barrierType == BarrierElementType::TopHat;
                if (t < firstTarget + 3) {
                    if (HasTile(index) && !hat) EditorTargetAreaU::Mark(areas, index, TargetAreaType(t - firstTarget));
                } else if (hat) {
                    // Deleting a hat also erases the mark on its cell, but only an ExceptArea one;
                    // a mark of another type stays. Cells without a mark give null and are passed
                    // over.
                    if (const TargetArea* own = areas.Find(index); own && own->areaType == TargetAreaType::ExceptArea)
                        areas.erase(index);
                    setType(index, BarrierElementType::None);
                } else {
                    areas.erase(index);
                }
            }
            return TopHatU::UpdateTargetArea_Edit();
        }
        case Slabstone:
            if (mgr.editThirdType_slabstone == EditThirdSlabstoneType::Slabstone) {
                SlabstoneU::Add_Edit(s, e);
                return;
            }
            for (const int index : Area(s, e)) SlabstoneU::Remove_Edit(index);
            return;
        case KeyCabinet:
        case MagicLamp: {
            // Laid cell by cell into the group being laid, as by taps; deleting dissolves a confirmed group.
            const bool cabinets = mgr.editSecondType_barrier == KeyCabinet;
            // A reference and not a copy: the cells added or erased below must change the
            // manager's own list, which also takes the taps.
            std::vector<int>& pending = cabinets ? mgr.keyCabinetTmpIndexList : mgr.magicLampTmpIndexList;
            const BarrierElementType kind = cabinets ? BarrierElementType::KeyCabinet : BarrierElementType::MagicLamp;
            const bool deleting = cabinets ? mgr.editThirdType_keyCabinet == EditThirdKeyCabinetType::Delete
                                           : mgr.editThirdType_magicLamp == EditThirdMagicLampType::Delete;
            for (const int index : Area(s, e)) {
                if (!HasTile(index)) continue;
                if (!deleting) {
                    // Dragging across a cell already in the list must not enter it a second time,
                    // though its type is set again either way.
                    if (!Lists::Contains(pending, index)) pending.push_back(index);
                    setType(index, kind);
                    continue;
                }
                if (EditedLevel().GetElementConfig(index)->barrierType != kind) continue;
                // A cell still waiting to be confirmed is simply taken off the list. One that is
                // not in it belongs to a confirmed group, which the manager has to break up. The
                // barrier on the cell itself is cleared in both cases.
                if (const auto at = std::ranges::find(pending, index); at != pending.end())
                    pending.erase(at);
                else if (cabinets)
                    mgr.OnDeleteKeyCabinet(index);
                else
                    mgr.OnDeleteMagicLamp(index);
                setType(index, BarrierElementType::None);
            }
            return;
        }
        case MovingHamster:
        case SmallFishTank: return; // placed by tap only
        }
    }
    case EditFirstType::Ground: {
        using enum EditSecondGroundType;
        const int glass = int(mgr.editThirdType_glass);
        const int marble = int(mgr.editThirdType_marble);
        switch (mgr.editSecondType_ground) {
        case None: return PaintFlex(s, e, GroundType::None);
        case Glass:
            // Glass choices 0 and 1 become ground types 1 and 2, and higher choices paint nothing.
            // Marble below works alike with an offset of 11, giving types 11 and 12.
            if (glass <= 1) PaintFlex(s, e, GroundType(glass + 1));
            return;
        case Carpet: return PaintFlex(s, e, GroundType::Carpet);
        case Marble:
            if (marble <= 1) PaintFlex(s, e, GroundType(marble + 11));
            return;
        default: return;
        }
    }
    case EditFirstType::Surround:
        if (mgr.editSecondType_surround == EditSecondSurroundType::None) return PaintFlex(s, e, SurroundType::None);
        if (int(mgr.editThirdType_iceCube) <= 1) PaintFlex(s, e, SurroundType(int(mgr.editThirdType_iceCube) + 1));
        return;
    case EditFirstType::Cover:
        if (mgr.editSecondType_cover == EditSecondCoverType::None) return PaintFlex(s, e, CoverType::None);
        // Chain lock choices 0 and 1 become cover types 1 and 2. Tin cans have no branch here;
        // they are laid by clicks in ClickLayers.
        if (mgr.editSecondType_cover == EditSecondCoverType::ChainLock && int(mgr.editThirdType_chainLock) <= 1)
            PaintFlex(s, e, CoverType(int(mgr.editThirdType_chainLock) + 1));
        return;
    case EditFirstType::Sky:
        switch (mgr.editSecondType_sky) {
        case EditSecondSkyType::CottonCandy:
            switch (mgr.editThirdType_CottonCandy) {
            case EditThirdCottonCandyType::CottonCandy: return CottonCandyU::Add_Edit(SkyType::CottonCandy, s, e);
            case EditThirdCottonCandyType::CottonCandy2: return CottonCandyU::Add_Edit(SkyType::CottonCandy2, s, e);
            case EditThirdCottonCandyType::Delete: return CottonCandyU::Remove_Edit(s, e);
            }
            return;
        case EditSecondSkyType::RoofTile:
            return mgr.editThirdType_RoofTile == EditThirdRoofTile::Add ? RoofTileU::Add_EditRange(s, e)
                                                                        : RoofTileU::Remove_Edit(s, e);
        case EditSecondSkyType::Vine:
            return mgr.editThirdType_Vine == EditThirdVine::Add ? VineU::Add_EditRange(s, e) : VineU::Remove_Edit(s, e);
        // Follows the same rules as ClickJigsaw for each cell of the rectangle, except that a cell
        // of a finished group is skipped without a notice, so one such cell does not stop the rest
        // of the drag.
        case EditSecondSkyType::Jigsaw: {
            std::vector<int>& laying = mgr.jigsawTmpIndexList;
            const std::vector<JigsawGroup>& groups = EditedLevel().jigsawGroupList;
            for (const int cell : Area(s, e)) {
                if (!HasTile(cell)) continue;
                if (mgr.editThirdType_Jigsaw == EditThirdJigsawType::Jigsaw) {
                    // The cells of a confirmed group keep theirs.
                    if (std::ranges::any_of(groups,
                                            [cell](const auto& group) { return Lists::Contains(group.list, cell); }))
                        continue;
                    if (!Lists::Contains(laying, cell)) laying.push_back(cell);
                    setType(cell, SkyType::Jigsaw);
                } else if (mgr.editThirdType_Jigsaw == EditThirdJigsawType::Delete) {
                    if (EditedLevel().GetElementConfig(cell)->skyType != SkyType::Jigsaw) continue;
                    // Cells still being laid are only dropped from the list, and all others are
                    // reported to the manager as part of a finished jigsaw. The sky type is
                    // cleared afterwards in either case.
                    if (!Lists::Remove(laying, cell)) EditorMgr().OnDeleteJigsaw(cell);
                    setType(cell, SkyType::None);
                }
            }
            return;
        }
        case EditSecondSkyType::PicnicCloth:
            // Only adding is done by dragging. Deleting and configuring a cloth are clicks,
            // handled in ClickLayers.
            if (mgr.editThirdType_picnicCloth == EditThirdPicnicClothType::Add) PicnicClothU::Add_Edit(s, e);
            return;
        case EditSecondSkyType::Blinds:
            // The two directions have separate methods because the drag's corners are read
            // differently for each. Deleting blinds is left to a click.
            if (mgr.editThirdType_blinds == EditThirdBlindsType::AddVer) return BlindsU::Add_Edit_Ver(s, e);
            if (mgr.editThirdType_blinds == EditThirdBlindsType::AddHor) return BlindsU::Add_Edit_Hor(s, e);
            return;
        default: return;
        }
    case EditFirstType::Large: return PaintLarge(e);
    default: return; // portals keep the drag's line as they end it
    }
}

// Lays the large elements that need two cells: the one where the drag began and e, where it ended.
// Each kind answers only to its adding choice, apart from the lamp generator, and its Delete or
// Config choice is handled by ClickLarge.
void Grid_Item::PaintLarge(int e) {
    const LEMgr& mgr = EditorMgr();
    const int s = elementIndex;
    switch (mgr.editSecondType_large) {
    case EditSecondLargeType::TapeMeasure:
        if (mgr.editThirdType_tapeMeasure == EditThirdTapeMeasureType::Add) TapeMeasureU::Add_Edit(s, e);
        return;
    case EditSecondLargeType::StoneColumn:
        if (mgr.editThirdType_StoneColumn == EditThirdStoneColumnType::Add) StoneColumnU::Add_Edit(s, e);
        return;
    case EditSecondLargeType::PunchBox:
        // The colours must come first in the enum and end with PunchBox_Pink, since this
        // comparison is what separates them from the choices numbered after it. As with a click,
        // colour 0 becomes LevelCollectType 1.
        if (int(mgr.editThirdType_PunchBox) <= int(EditThirdPunchBoxType::PunchBox_Pink))
            PunchBoxU::Add_Edit(s, e, LevelCollectType(int(mgr.editThirdType_PunchBox) + 1));
        return;
    case EditSecondLargeType::LampGenerator:
        switch (const EditThirdLampGeneratorType brush = mgr.editThirdType_LampGenerator) {
        case EditThirdLampGeneratorType::Add: return LampGeneratorU::Add_Edit(s, e);
        case EditThirdLampGeneratorType::Delete: return LampGeneratorU::Remove_Edit(s, e);
        // Every remaining brush marks target cells over the whole drag, with the same distance
        // from AddFirstTarget that ClickLarge uses for a single cell. A new choice that is no
        // target brush would need its own case above this one.
        default:
            return LampGeneratorU::PaintTargetArea_Edit(
                s, e, TargetAreaType(int(brush) - int(EditThirdLampGeneratorType::AddFirstTarget)));
        }
    case EditSecondLargeType::TapeMeasure2:
        if (mgr.editThirdType_TapeMeasure2 == EditThirdTapeMeasure2Type::Add) TapeMeasure2U::Add_Edit(s, e);
        return;
    case EditSecondLargeType::Train:
        if (mgr.editThirdType_Train == EditThirdTrainType::Add) TrainU::Add_Edit(s, e);
        return;
    default: return; // the others are tapped on
    }
}
