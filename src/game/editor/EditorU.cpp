#include "game/editor/EditorU.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Pointer.h"
#include "game/core/ElementU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/launch/GameMgr.h"
#include "game/level/data/LevelConfig.h"

namespace EditorU {

std::shared_ptr<LevelConfig> CreateLevelConfig() {
    auto level = std::make_shared<LevelConfig>();
    level->levelId = GameMgr::IsRescueLevel ? GameMgr::lastSelectRescueLevelId : GameMgr::LastSelectLevelId();
    const int rows = EditorMgr().editMapRow;
    const int cols = EditorMgr().editMapCol;
    level->mapRow = rows;
    level->mapCol = cols;
    level->tileConfigArr.assign(size_t(rows * cols), TileConfig{});
    level->elementConfigArr.assign(size_t(rows * cols), ElementConfig{});
    ElementU::MapRow = rows;
    ElementU::MapCol = cols;
    ElementU::MapGridCount = rows * cols;
    return level;
}

void SetDefaultLevelConfig() {
    SetDefaultLevelGoal();
    SetDefaultBaseColor();
    SetDefaultTileConfig();
    SetDefaultElementConfig();
    SetDefaultEntranceConfig();
}

void SetDefaultLevelGoal() {
    std::vector<LevelTarget> goals(LevelTargetConfig::kSlots);
    goals.front() = {
        .targetType = LevelTargetType::Collect, .collectType = LevelCollectType::JewelRed, .collectCount = 99};
    EditedLevel().levelTargetConfig.levelTargetList = std::move(goals);
}

void SetDefaultBaseColor() {
    for (int colour = 1; colour <= 5; ++colour) EditedLevel().colorWeightDic[colour] = LevelConfig::kSharedWeight;
}

void SetDefaultTileConfig() {
    LevelConfig& level = EditedLevel();
    for (int row = 0; row < level.mapRow; ++row)
        for (int col = 0; col < level.mapCol; ++col) {
            const int index = col + row * level.mapCol;
            level.tileConfigArr.at(index) = TileConfig{.elementIndex = index, .tileType = TileType::Normal};
        }
}

void SetDefaultElementConfig() {
    LevelConfig& level = EditedLevel();
    for (int index = 0; index < level.mapGridCount(); ++index)
        level.elementConfigArr.at(index) = ElementConfig::createRandomFlex(index);
}

void SetDefaultEntranceConfig() {
    for (int col = 0; col < EditedLevel().mapCol; ++col) EditorMgr().AddEntrance(col);
}

void CreateMapGrid() {
    EditorMgr().mapAreaGO->GetComponent<CreateGrid>()->init();
    InitMapGridItemDic();
    SetTileType();
    // Moving frames draw themselves over the new cells.
    ClearMovingFrames();
}

void InitMapGridItemDic() {
    LEMgr& mgr = EditorMgr();
    mgr.mapGridItemDic.clear();
    for (int row = 0; row < mgr.editMapRow; ++row)
        for (int col = 0; col < mgr.editMapCol; ++col) {
            const int index = col + row * mgr.editMapCol;
            const Ref<Grid_Item> cell = mgr.mapGrid->Child(index)->GetComponent<Grid_Item>();
            cell->Reset(index);
            mgr.mapGridItemDic[index] = cell;
        }
}

void SetTileType() {
    LEMgr& mgr = EditorMgr();
    for (const TileConfig& tile : EditedLevel().tileConfigArr) {
        const Ref<Grid_Item> cell = mgr.mapGridItemDic.at(tile.elementIndex);
        switch (tile.tileType) {
        case TileType::Enter: cell->SetEnterType(); break;
        case TileType::Exit: cell->SetExitType(); break;
        case TileType::MagicBox: cell->SetMagicBoxType(); break;
        case TileType::None: cell->random->node->SetActive(false); break;
        case TileType::Normal: break;
        }
    }
}

void InitGridItem() {
    LEMgr& mgr = EditorMgr();
    for (int index = 0; index < int(EditedLevel().tileConfigArr.size()); ++index)
        mgr.mapGridItemDic.at(index)->Init(index);
}

bool CheckGridCanDrag() {
    const LEMgr& mgr = EditorMgr();
    switch (mgr.editFirstType) {
    case EditFirstType::Terrain: {
        using enum EditSecondTerrainType;
        const EditSecondTerrainType second = mgr.editSecondType_terrain;
        return second == None || second == Normal ||
               (second == MovingFrame && mgr.editThirdType_movingFrame != EditThirdMovingFrameType::Delete);
    }
    case EditFirstType::Portal: return mgr.editSecondType_portal == EditSecondPortalType::Add;
    case EditFirstType::Element: return true;
    case EditFirstType::Barrier: {
        using enum EditSecondBarrierType;
        switch (mgr.editSecondType_barrier) {
        case BearBox: return mgr.editThirdType_bearBox != EditThirdBearBoxType::Config;
        case BowTie: return mgr.editThirdType_bowTie != EditThirdBowTieType::AddLine;
        case MovingHamster:
        case SmallFishTank: return false;
        default: return true;
        }
    }
    case EditFirstType::Large: {
        using enum EditSecondLargeType;
        switch (mgr.editSecondType_large) {
        case TapeMeasure: return mgr.editThirdType_tapeMeasure == EditThirdTapeMeasureType::Add;
        case StoneColumn: return mgr.editThirdType_StoneColumn == EditThirdStoneColumnType::Add;
        case TapeMeasure2: return mgr.editThirdType_TapeMeasure2 == EditThirdTapeMeasure2Type::Add;
        case Train: return mgr.editThirdType_Train == EditThirdTrainType::Add;
        case PunchBox: return int(mgr.editThirdType_PunchBox) <= int(EditThirdPunchBoxType::PunchBox_Pink);
        case LampGenerator: return true;
        default: return false;
        }
    }
    case EditFirstType::Ground: {
        using enum EditSecondGroundType;
        const EditSecondGroundType second = mgr.editSecondType_ground;
        return second == None || second == Glass || second == Carpet || second == Marble;
    }
    case EditFirstType::Surround:
        return mgr.editSecondType_surround == EditSecondSurroundType::None ||
               (mgr.editSecondType_surround == EditSecondSurroundType::IceCube && int(mgr.editThirdType_iceCube) <= 1);
    case EditFirstType::Cover:
        return mgr.editSecondType_cover == EditSecondCoverType::None ||
               (mgr.editSecondType_cover == EditSecondCoverType::ChainLock && int(mgr.editThirdType_chainLock) <= 1);
    case EditFirstType::Sky: {
        using enum EditSecondSkyType;
        switch (mgr.editSecondType_sky) {
        case Blinds: return mgr.editThirdType_blinds != EditThirdBlindsType::Delete;
        case PicnicCloth: return mgr.editThirdType_picnicCloth == EditThirdPicnicClothType::Add;
        case CottonCandy:
        case RoofTile:
        case Vine: return true;
        case Jigsaw: return mgr.editThirdType_Jigsaw != EditThirdJigsawType::Config;
        default: return false;
        }
    }
    default: return false;
    }
}

namespace {

Ref<Grid_Item> CellUnder(const PointerEvent& eventData) {
    for (Ref<Node> at = eventData.hit; at; at = at->Parent())
        if (const Ref<Grid_Item> cell = at->GetComponent<Grid_Item>()) return cell;
    return nullptr;
}

} // namespace

bool CheckEndDrag(const PointerEvent& eventData, Ref<Node>) {
    const Ref<Grid_Item> end = CellUnder(eventData);
    if (!end) return false;
    const LEMgr& mgr = EditorMgr();
    if (mgr.editFirstType == EditFirstType::Terrain && mgr.editSecondType_terrain == EditSecondTerrainType::MovingFrame)
        return true;
    return !end->Tile().IsBareTile();
}

void SyncRemoveConfigWhenReplaced(int index, BarrierElementType old, BarrierElementType replacement, bool slabs) {
    LevelConfig& level = EditedLevel();
    if (old == BarrierElementType::Chicken && replacement != BarrierElementType::Chicken)
        level.chickenConfigDic.erase(index);
    if (old == BarrierElementType::SnowCannon && replacement != BarrierElementType::SnowCannon)
        level.snowCannonDirectionDic.erase(index);
    if (!slabs || old != BarrierElementType::Slabstone || replacement == BarrierElementType::Slabstone) return;
    for (auto entry = level.slabstoneDic.begin(); entry != level.slabstoneDic.end(); ++entry) {
        const std::shared_ptr<SlabstoneConfig> slab = entry->second;
        if (!slab || std::ranges::find(slab->areaIndexList, index) == slab->areaIndexList.end()) continue;
        level.slabstoneDic.erase(entry->first);
        for (const int cell : slab->areaIndexList) {
            if (cell == index) continue;
            if (ElementConfig* config = level.GetElementConfig(cell)) {
                config->flexType = FlexElementType::Jewel_Random;
                config->specialType = SpecialElementType::None;
                config->barrierType = BarrierElementType::None;
                config->largeType = LargeElementType::None;
            }
            if (const auto view = EditorMgr().mapGridItemDic.find(cell); view != EditorMgr().mapGridItemDic.end())
                view->second->updateFlexLayer();
        }
        return;
    }
}

void SetClip(Ref<Node>) {}

} // namespace EditorU
