// A click on a cell of the editor's board in the modes of the large elements and of the layers.
#include "game/editor/Grid_Item.h"

#include "engine/core/Lists.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/ElementU.h"
#include "game/core/ObserverMgr.h"
#include "game/editor/EditorBigChessBoardU.h"
#include "game/editor/EditorEntranceGroupU.h"
#include "game/editor/EditorTargetArea.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/SpawnRules.h"
#include "game/level/elements/barrier/bedside_table/BedsideTable.h"
#include "game/level/elements/barrier/bow_tie/BowTie.h"
#include "game/level/elements/barrier/chicken/Chicken.h"
#include "game/level/elements/barrier/duck/Duck.h"
#include "game/level/elements/barrier/potted_plant/Lvy.h"
#include "game/level/elements/barrier/slabstone/Slabstone.h"
#include "game/level/elements/barrier/snow_cannon/SnowCannon.h"
#include "game/level/elements/barrier/top_hat/TopHat.h"
#include "game/level/elements/flex/tesla_battery/TeslaBattery.h"
#include "game/level/elements/large/balloon_box/BalloonBox.h"
#include "game/level/elements/large/gacha/Gacha.h"
#include "game/level/elements/large/gummy/Gummies.h"
#include "game/level/elements/large/henhouse/Henhouse.h"
#include "game/level/elements/large/hive/Hive.h"
#include "game/level/elements/large/incubator/Incubator.h"
#include "game/level/elements/large/lamp_generator/LampGenerator.h"
#include "game/level/elements/large/milk_basket/MilkBasket.h"
#include "game/level/elements/large/mole/Mole.h"
#include "game/level/elements/large/neon_light/NeonLight.h"
#include "game/level/elements/large/punch_box/PunchBox.h"
#include "game/level/elements/large/safe_box/SafeBox.h"
#include "game/level/elements/large/shooting_target_box/ShootingTargetBox.h"
#include "game/level/elements/large/slot_machine/SlotMachine.h"
#include "game/level/elements/large/snowman/Snowman.h"
#include "game/level/elements/large/stone_column/StoneColumn.h"
#include "game/level/elements/large/tape_measure/TapeMeasure.h"
#include "game/level/elements/large/tape_measure/TapeMeasure2.h"
#include "game/level/elements/large/tesla/Tesla.h"
#include "game/level/elements/large/tnt/TNT.h"
#include "game/level/elements/large/train/Train.h"
#include "game/level/elements/large/whale_box/WhaleBox.h"
#include "game/level/elements/layers/Blinds.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/layers/Origami.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/MagicBox.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/elements/terrain/PortalU.h"
#include "game/level/elements/terrain/TileDirectionU.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/resources/ResU.h"

namespace {

using EditorU::Notice;

}

// ---- Large elements and layers ----

namespace {

// The large element's own hooks place it or take it away, and decide what fits.
template <class Choice>
void AddOrRemove(Choice choice, const std::function<void()>& add, const std::function<void()>& remove) {
    // The choice is read by its number: 0 runs add, 1 runs remove, and a higher number runs
    // neither. A choice enum passed here must therefore keep placing at 0 and taking away at 1. A
    // kind with a further choice, such as the slot machine's Config, handles it with a test of its
    // own after this call.
    if (int(choice) == 0) add();
    if (int(choice) == 1) remove();
}

} // namespace

// Picks the kind of large element from the second-level choice, then applies that kind's own
// third-level choice to the clicked cell. The cases leave the switch with break rather than
// return, so control always reaches the three layer refreshes at the end. A new case should do the
// same, or the cell keeps showing its old layers.
void Grid_Item::ClickLarge() {
    const LEMgr& mgr = EditorMgr();
    // The index is copied to a local so that the lambdas below capture a plain int and not the
    // cell itself.
    const int i = elementIndex;
    switch (mgr.editSecondType_large) {
        using enum EditSecondLargeType;
    case MilkBasket:
        AddOrRemove(mgr.editThirdType_milkBasket, [i] { MilkBasketU::Add(i); }, [i] { MilkBasketU::Remove(i); });
        break;
    case BalloonBox: {
        // The colour is a setting apart from the add or remove choice, so it is copied here and
        // captured by the add lambda only. Removing needs nothing but the cell index.
        const BallonBoxColorType colours = mgr.editThirdType_ballonBoxColorType;
        AddOrRemove(
            mgr.editThirdType_BalloonBoxType, [i, colours] { BalloonBoxU::Add(i, colours); },
            [i] { BalloonBoxU::Remove(i); });
        break;
    }
    case SafeBox:
        AddOrRemove(mgr.editThirdType_SafeBox, [i] { SafeBoxU::Add(i); }, [i] { SafeBoxU::Remove(i); });
        break;
    case SnowMan:
        AddOrRemove(mgr.editThirdType_SnowMan, [i] { SnowmanU::Add(i); }, [i] { SnowmanU::Remove(i); });
        break;
    case ShootingTargetBox:
        AddOrRemove(
            mgr.editThirdType_ShootingTargetBox, [i] { ShootingTargetBoxU::Add(i); },
            [i] { ShootingTargetBoxU::Remove(i); });
        break;
    case WhaleBox:
        AddOrRemove(mgr.editThirdType_WhaleBox, [i] { WhaleBoxU::Add(i); }, [i] { WhaleBoxU::Remove(i); });
        break;
    case TNT: AddOrRemove(mgr.editThirdType_TNT, [i] { TntU::Add(i); }, [i] { TntU::Remove(i); }); break;
    case Mole: AddOrRemove(mgr.editThirdType_Mole, [i] { MoleU::Add(i); }, [i] { MoleU::Remove(i); }); break;
    case Hive: AddOrRemove(mgr.editThirdType_Hive, [i] { HiveU::Add(i); }, [i] { HiveU::Remove(i); }); break;
    case NeonLight: {
        // Both light settings are copied into locals because the [=] lambda copies locals only.
        // Naming the manager's fields inside the lambda would capture the reference's target
        // instead.
        const auto cycle = mgr.editNeonLightCircleType_145;
        const auto start = mgr.editNeonLightOriginColor;
        AddOrRemove(
            mgr.editThirdType_NeonLight, [=] { NeonLightU::Add(i, cycle, start); }, [i] { NeonLightU::Remove(i); });
        break;
    }
    case Henhouse: {
        const uint8_t pair = mgr.editHenhousePairId;
        AddOrRemove(mgr.editThirdType_Henhouse, [=] { HenhouseU::Add(i, pair); }, [i] { HenhouseU::Remove(i); });
        break;
    }
    case Tesla: {
        const int count = mgr.editTeslaCollectCount, priority = mgr.editTeslaCollectPriority;
        AddOrRemove(mgr.editThirdType_Tesla, [=] { TeslaU::Add(i, count, priority); }, [i] { TeslaU::Remove(i); });
        break;
    }
    case Gacha: {
        const bool large = mgr.editGachaIsLarge, opening = mgr.editGachaIsOpening;
        AddOrRemove(mgr.editThirdType_Gacha, [=] { GachaU::Add(i, large, opening); }, [i] { GachaU::Remove(i); });
        break;
    }
    case SlotMachine:
        AddOrRemove(mgr.editThirdType_SlotMachine, [i] { SlotMachineU::Add(i); }, [i] { SlotMachineU::Remove(i); });
        // AddOrRemove knows only placing and taking away, so opening the configuration is tested
        // for separately and runs after it.
        if (mgr.editThirdType_SlotMachine == EditThirdSlotMachineType::Config) SlotMachineU::Config(i);
        break;
    case BigGummy: {
        // This is a reference into the edited level, so the marks and erasures below change the
        // level data directly.
        TargetAreaDic& except = EditedLevel().bigGummyExceptTargetAreaDic;
        switch (mgr.editThirdType_BigGummy) {
        case EditThirdBigGummyType::Add: BigGummyU::Add(i); break;
        case EditThirdBigGummyType::Delete:
            BigGummyU::Remove(i);
            // The area entry keyed by the clicked cell goes together with the gummy. Entries keyed
            // by other cells are not touched here.
            except.erase(i);
            break;
        case EditThirdBigGummyType::AddExceptTarget:
            EditorTargetAreaU::Mark(except, i, TargetAreaType::ExceptArea);
            break;
        case EditThirdBigGummyType::Config:
            // The dictionary is keyed by one cell per gummy, while the click may land on another
            // cell it covers, so each entry is asked whether it contains the cell. Null entries
            // are skipped, and the break ends the search at the first match, so one click opens
            // one panel at most.
            for (const auto& [anchor, gummy] : EditedLevel().bigGummyConfigDic)
                if (gummy && gummy->Contain(i)) {
                    ObserverMgr::notifyObserver("打开大软糖配置面板", Payload::Of(gummy));
                    break;
                }
            break;
        }
        // Runs after every choice, Config included, so that the shown area follows whatever was
        // just added, removed or marked.
        BigGummyU::UpdateTargetArea_Edit();
        break;
    }
    case Incubator: {
        TargetAreaDic& areas = EditedLevel().incubatorTargetAreaDic;
        // Choices other than Add and Delete are target brushes, and their number less one is the
        // area type: a brush numbered 3 marks TargetAreaType 2. Renumbering either enum shifts
        // this mapping.
        switch (const auto t = mgr.editThirdType_Incubator) {
        case EditThirdIncubatorType::Add: IncubatorU::Add(i); break;
        case EditThirdIncubatorType::Delete:
            IncubatorU::Remove(i);
            areas.erase(i);
            break;
        default: EditorTargetAreaU::Mark(areas, i, TargetAreaType(int(t) - 1)); break;
        }
        IncubatorU::UpdateTargetArea_Edit();
        break;
    }
    // These kinds change nothing on a click, yet they still pass through the layer refreshes
    // below.
    case Random:
    case ExplodeUmbrella:
    case BigFishTank:
    case None: break;
    // A click can only delete here. Adding needs a start and an end cell, which PaintLarge
    // supplies when a drag ends.
    case TapeMeasure: // dragged on
        if (mgr.editThirdType_tapeMeasure == EditThirdTapeMeasureType::Delete) TapeMeasureU::Remove_Edit(i);
        break;
    case StoneColumn:
        if (mgr.editThirdType_StoneColumn == EditThirdStoneColumnType::Delete) StoneColumnU::Remove_Edit(i);
        break;
    case PunchBox: {
        const EditThirdPunchBoxType t = mgr.editThirdType_PunchBox;
        if (t == EditThirdPunchBoxType::Delete) {
            PunchBoxU::Remove(i);
        } else if (t == EditThirdPunchBoxType::Config) {
            // The box is looked up by the cells it covers and not by its key, so a click on either
            // part of it finds it.
            for (const auto& [start, box] : EditedLevel().punchBoxConfigDic)
                if (box && box->Contain(i)) {
                    ObserverMgr::notifyObserver("打开拳击盒子配置面板", Payload::Of(box));
                    break;
                }
        } else if (ElementU::GetRow(i) > 0) { // punching upwards from the tapped cell
            // Subtracting the column count gives the cell one row up: on a board nine columns
            // wide, cell 20 pairs with cell 11. The row test above keeps the top row out, where
            // the result would be negative. The colour choice is one lower than its collect type,
            // so choice 0 becomes LevelCollectType 1.
            PunchBoxU::Add_Edit(i, i - EditedLevel().mapCol, LevelCollectType(int(t) + 1));
        }
        break;
    }
    case LampGenerator: {
        // Delete removes and the target brushes paint, while Add does nothing on a click because
        // PaintLarge lays generators from a drag. A brush's area type is its distance from
        // AddFirstTarget, so AddFirstTarget itself gives 0 and the next brush 1. The area display
        // is refreshed in all three cases.
        const EditThirdLampGeneratorType brush = mgr.editThirdType_LampGenerator;
        if (brush == EditThirdLampGeneratorType::Delete)
            LampGeneratorU::Remove_Edit(i);
        else if (brush != EditThirdLampGeneratorType::Add)
            LampGeneratorU::PaintTargetArea_Edit(
                i, TargetAreaType(int(brush) - int(EditThirdLampGeneratorType::AddFirstTarget)));
        LampGeneratorU::UpdateTargetArea_Edit();
        break;
    }
    case TapeMeasure2: // dragged on
        if (mgr.editThirdType_TapeMeasure2 == EditThirdTapeMeasure2Type::Delete) TapeMeasure2U::Remove_Edit(i);
        break;
    case Train: // dragged on
        if (mgr.editThirdType_Train == EditThirdTrainType::Delete) {
            TrainU::Remove_Edit(i);
        } else if (mgr.editThirdType_Train == EditThirdTrainType::Config) {
            // A train matches when its key is the clicked cell or when it reports containing it,
            // and the search stops at the first one found.
            for (const auto& [start, train] : EditedLevel().trainConfigDic)
                if (train && (start == i || train->Contain(i))) {
                    ObserverMgr::notifyObserver("打开小火车配置面板", Payload::Of(train));
                    break;
                }
        }
        break;
    }
    // One click may have changed pieces, specials or barriers depending on the kind, so all three
    // layers of this cell are redrawn whichever case ran.
    updateFlexLayer();
    updateSpecialLayer();
    updateBarrierLayer();
}

// Cells of a jigsaw still being laid wait in the manager's jigsawTmpIndexList, while finished ones
// are held in the level's jigsawGroupList. Laying adds to the first list, configuring looks only
// in the second, and deleting tries the first before turning to the manager for the second.
void Grid_Item::ClickJigsaw() {
    LEMgr& mgr = EditorMgr();
    std::vector<JigsawGroup>& groups = EditedLevel().jigsawGroupList;
    const auto holds = [this](const JigsawGroup& group) { return Lists::Contains(group.list, elementIndex); };
    switch (mgr.editThirdType_Jigsaw) {
    case EditThirdJigsawType::Jigsaw:
        // The test comes before any change, so a cell that belongs to a finished group keeps its
        // type and does not enter the list being laid as well.
        if (std::ranges::any_of(groups, holds)) return Notice("位置已经有拼图！");
        setSkyType(SkyType::Jigsaw);
        // Clicking the same cell twice must not list it twice: after two clicks on cell 12 the
        // list still holds a single 12.
        if (!Lists::Contains(mgr.jigsawTmpIndexList, elementIndex)) mgr.jigsawTmpIndexList.push_back(elementIndex);
        return updateSkyLayer();
    case EditThirdJigsawType::Config:
        // The panel receives the address of the group inside the level's vector, so that address
        // holds only as long as the vector is not resized or reordered.
        for (JigsawGroup& group : groups)
            if (holds(group)) ObserverMgr::notifyObserver("打开拼图配置面板", Payload::Of(&group));
        return;
    case EditThirdJigsawType::Delete:
        if (Config().skyType == SkyType::Jigsaw) {
            // Lists::Remove reports whether the cell was still waiting in the list. If it was,
            // dropping it there is enough; if not, the cell belongs to a finished group and the
            // manager is told.
            if (!Lists::Remove(mgr.jigsawTmpIndexList, elementIndex)) mgr.OnDeleteJigsaw(elementIndex);
            setSkyType(SkyType::None);
        }
        return updateSkyLayer();
    }
}

// Handles the layer modes, which the first-level choice selects. Except for Append, each mode
// gives up at once on a cell without a tile, then changes the level data and redraws the one layer
// concerned. Branches that draw through another route return early, past the shared redraw.
void Grid_Item::ClickLayers() {
    const LEMgr& mgr = EditorMgr();
    const bool tiled = Tile().tileType != TileType::None;
    switch (mgr.editFirstType) {
    case EditFirstType::Ground: {
        if (!tiled) return;
        using enum EditSecondGroundType;
        switch (mgr.editSecondType_ground) {
        case None: setGroundType_None(); break;
        case Glass:
            // Only glass choices 0 and 1 can be painted. A higher one leaves before the redraw,
            // since nothing has changed.
            if (int(mgr.editThirdType_glass) > 1) return;
            SetGroundType_Glass(mgr.editThirdType_glass);
            break;
        case Carpet: SetGroundType_Carpet(); break;
        case Photo: return;
        case LuckyCloverLeaf: Config().groundType = GroundType::LuckyCloverLeaf; break;
        case Marble:
            if (int(mgr.editThirdType_marble) > 1) return;
            SetGroundType_Marble(mgr.editThirdType_marble);
            break;
        case Origami: {
            auto& sheets = EditedLevel().origamiDic;
            if (mgr.editThirdType_origami == EditThirdOrigamiType::Add) {
                // An existing sheet with this key is kept along with its direction, so turning one
                // means deleting it first and adding it again.
                if (!sheets.contains(elementIndex))
                    sheets[elementIndex] =
                        std::make_shared<OrigamiConfig>(elementIndex, mgr.editThirdType_origamiDirection);
            } else {
                for (const auto& [leftUp, sheet] : sheets)
                    if (sheet && sheet->Contain(elementIndex)) {
                        // The loop must stop right after the erase, because the entry it is
                        // standing on no longer exists.
                        sheets.erase(leftUp);
                        break;
                    }
            }
            return OrigamiU::UpdateSprite_Edit(); // the sheets, not the cell's ground
        }
        }
        return updateGroundLayer();
    }
    case EditFirstType::Surround:
        if (!tiled) return;
        // None clears the layer and ice choices 0 and 1 set it. A higher ice choice changes
        // nothing, though the layer is still redrawn.
        if (mgr.editSecondType_surround == EditSecondSurroundType::None)
            setSurroundType_None();
        else if (int(mgr.editThirdType_iceCube) <= 1)
            SetSurroundType_IceCube(mgr.editThirdType_iceCube);
        return updateSurroundLayer();
    case EditFirstType::Cover:
        if (!tiled) return;
        switch (mgr.editSecondType_cover) {
        case EditSecondCoverType::None: setCoverType_None(); break;
        case EditSecondCoverType::ChainLock:
            if (int(mgr.editThirdType_chainLock) <= 1) SetCoverType_ChainLock(mgr.editThirdType_chainLock);
            break;
        case EditSecondCoverType::TinCan:
            switch (mgr.editThirdType_tinCan) {
            case EditThirdTinCanType::Config:
                // The panel opens only on a cell whose cover lies in the range TinCan1 to TinCan5,
                // so the five can types must stay consecutive in CoverType.
                if (!IsBetween(Config().coverType, CoverType::TinCan1, CoverType::TinCan5)) return;
                // A can without settings gets a default entry before the panel is told of the
                // cell, while settings already made are kept.
                if (!EditedLevel().tinCanConfigDic.contains(elementIndex))
                    EditedLevel().tinCanConfigDic[elementIndex] = TinCanConfig{};
                return ObserverMgr::notifyObserver("打开锡罐配置面板", Payload::Of(elementIndex));
            case EditThirdTinCanType::Delete:
                setCoverType_None();
                SetElementType_Random(false);
                break;
            default: SetCoverType_TinCan(mgr.editThirdType_tinCan); break;
            }
            updateFlexLayer(); // a can takes the place of the cell's piece, and leaves a random one
            break;
        }
        return updateCoverLayer();
    case EditFirstType::Sky: {
        if (!tiled) return;
        using enum EditSecondSkyType;
        switch (mgr.editSecondType_sky) {
        case CottonCandy: {
            const auto t = mgr.editThirdType_CottonCandy;
            // Anything other than the two candy choices clears the sky layer, so this expression
            // serves as the delete branch too.
            setSkyType(t == EditThirdCottonCandyType::CottonCandy    ? SkyType::CottonCandy
                       : t == EditThirdCottonCandyType::CottonCandy2 ? SkyType::CottonCandy2
                                                                     : SkyType::None);
            break;
        }
        case RoofTile:
            setSkyType(mgr.editThirdType_RoofTile == EditThirdRoofTile::Add ? SkyType::RoofTile : SkyType::None);
            break;
        case Vine: setSkyType(mgr.editThirdType_Vine == EditThirdVine::Add ? SkyType::Vine : SkyType::None); break;
        case None: return;
        // ClickJigsaw redraws the sky layer itself where needed, hence the return past the shared
        // redraw below.
        case Jigsaw: return ClickJigsaw();
        case PicnicCloth:
            if (mgr.editThirdType_picnicCloth == EditThirdPicnicClothType::Delete) {
                PicnicClothU::Remove_Edit(elementIndex);
            } else if (mgr.editThirdType_picnicCloth == EditThirdPicnicClothType::Config) {
                for (const auto& [start, cloth] : EditedLevel().picnicClothDic)
                    if (cloth && cloth->Contain(elementIndex))
                        return ObserverMgr::notifyObserver("打开野餐布配置面板", Payload::Of(cloth));
            }
            return; // cloths are dragged on
        case Blinds: {
            auto& blinds = EditedLevel().blindsDic;
            if (mgr.editThirdType_blinds == EditThirdBlindsType::Delete) {
                // Entries are keyed by their start cell, so the whole dictionary is searched for
                // one that covers the clicked cell. The break is needed because the erase removes
                // the entry being visited.
                for (const auto& [start, record] : blinds)
                    if (record && record->Contain(elementIndex)) {
                        blinds.erase(start);
                        break;
                    }
            } else if (!blinds.contains(elementIndex)) { // one cell's blinds
                // Start and end are the same cell, which gives blinds one cell long. The last
                // argument is true for horizontal blinds and false for the other adding choice.
                blinds[elementIndex] = std::make_shared<BlindsConfig>(
                    elementIndex, elementIndex, mgr.editThirdType_blinds == EditThirdBlindsType::AddHor);
            }
            return BlindsU::UpdateSprite_Edit();
        }
        }
        return updateSkyLayer();
    }
    case EditFirstType::Append:
        // Append has no data to change here; a click merely redraws that layer on a cell with a
        // tile.
        if (tiled) updateAppendLayer();
        return;
    default: return;
    }
}
