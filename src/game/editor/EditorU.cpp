/*
 * Builds and changes the level being edited and keeps the board's cell views in step with it.
 * Level records and views share one row-major index, and mapGridItemDic in LEMgr leads from that
 * index to the view. CreateMapGrid has to fill that dictionary before the functions that look
 * cells up with at(). The drag checks read the current editing mode from the same manager, and the
 * area functions write records first and then refresh the views. The helpers at the end draw paths
 * and set clipping, order and labels on editor objects.
 */
#include "game/editor/EditorU.h"

#include "engine/animation/Skeleton.h"
#include "engine/os/Display.h"
#include "engine/particles/Particles.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/chicken/Chicken.h"
#include "game/level/elements/barrier/slabstone/Slabstone.h"
#include "game/level/elements/barrier/snow_cannon/SnowCannon.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/resources/ResU.h"
#include "game/ui/messages/TipMgr.h"

namespace EditorU {

// The new level is only returned, not made the edited one. The SetDefault functions write to
// EditedLevel(), so the caller has to put this level in place before using them.
std::shared_ptr<LevelConfig> CreateLevelConfig() {
    auto level = std::make_shared<LevelConfig>();
    level->levelId = GameMgr::IsRescueLevel ? GameMgr::lastSelectRescueLevelId : GameMgr::LastSelectLevelId();
    const int rows = EditorMgr().editMapRow;
    const int cols = EditorMgr().editMapCol;
    level->mapRow = rows;
    level->mapCol = cols;
    // One record per cell: 9 rows and 8 columns give 72 records, with indexes 0 to 71.
    level->tileConfigArr.assign(size_t(rows * cols), TileConfig{});
    level->elementConfigArr.assign(size_t(rows * cols), ElementConfig{});
    // These are globals, so merely creating a level changes the board size for whatever reads
    // them.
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
    // The list gets its full kSlots entries; those after the first stay at their defaults.
    std::vector<LevelTarget> goals(LevelTargetConfig::kSlots);
    goals.front() = {
        .targetType = LevelTargetType::Collect, .collectType = LevelCollectType::JewelRed, .collectCount = 99};
    EditedLevel().levelTargetConfig.levelTargetList = std::move(goals);
}

void SetDefaultBaseColor() {
    // Colour codes 1 to 5 get one equal weight. Other keys already in the dictionary are left
    // alone.
    for (int colour = 1; colour <= 5; ++colour) EditedLevel().colorWeightDic[colour] = LevelConfig::kSharedWeight;
}

void SetDefaultTileConfig() {
    LevelConfig& level = EditedLevel();
    for (int row = 0; row < level.mapRow; ++row)
        for (int col = 0; col < level.mapCol; ++col) {
            // Row-major index: with 9 columns, row 2 and column 3 give 3 + 2 * 9 = 21.
            // InitMapGridItemDic uses the same formula, which is what matches a record to its
            // view.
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
    // The numbers passed, 0 to mapCol - 1, are also the indexes of the cells in row 0.
    for (int col = 0; col < EditedLevel().mapCol; ++col) EditorMgr().AddEntrance(col);
}

// The order matters: the dictionary is read from the grid's children, and SetTileType then looks
// its cells up in the dictionary.
void CreateMapGrid() {
    EditorMgr().mapAreaGO->GetComponent<CreateGrid>()->init();
    InitMapGridItemDic();
    SetTileType();
    // The frames and their walls are drawn over the new cells.
    MovingFrameU::UpdateSprite_Edit();
}

void InitMapGridItemDic() {
    LEMgr& mgr = EditorMgr();
    // Clearing first drops the entries of a larger earlier board; going from 81 cells to 64 would
    // otherwise leave 64 to 80 behind.
    mgr.mapGridItemDic.clear();
    for (int row = 0; row < mgr.editMapRow; ++row)
        for (int col = 0; col < mgr.editMapCol; ++col) {
            const int index = col + row * mgr.editMapCol;
            // The children of mapGrid must stand in index order, since a child's position is taken
            // as its cell index.
            const Ref<Grid_Item> cell = mgr.mapGrid->Child(index)->GetComponent<Grid_Item>();
            cell->Reset(index);
            mgr.mapGridItemDic[index] = cell;
        }
}

void SetTileType() {
    LEMgr& mgr = EditorMgr();
    for (const TileConfig& tile : EditedLevel().tileConfigArr) {
        // at() throws for a tile whose index has no view, so the level and the dictionary must
        // cover the same cells.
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
    // Cells are found by position in the array here, not by the elementIndex stored in the tile as
    // in SetTileType.
    for (int index = 0; index < int(EditedLevel().tileConfigArr.size()); ++index)
        mgr.mapGridItemDic.at(index)->Init(index);
}

// Tells whether the current tool may be painted by dragging. Only the selected modes count, not
// the cell; CheckEndDrag judges the cell.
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
        // Barriers can be dragged unless a case above says otherwise, so a new barrier type is
        // draggable by default.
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
        // This relies on the enum's order: PunchBox_Pink and the values before it can be dragged,
        // and moving an enumerator across it changes that.
        case PunchBox: return int(mgr.editThirdType_PunchBox) <= int(EditThirdPunchBoxType::PunchBox_Pink);
        case LampGenerator: return true;
        // Large elements work the other way round from barriers: a new type cannot be dragged
        // until it gets a case here.
        default: return false;
        }
    }
    case EditFirstType::Ground: {
        using enum EditSecondGroundType;
        const EditSecondGroundType second = mgr.editSecondType_ground;
        return second == None || second == Glass || second == Carpet || second == Marble;
    }
    case EditFirstType::Surround:
        // The third-level type is compared as a number: 0 and 1 can be dragged, 2 and above
        // cannot. Cover does the same for its chain lock.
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

// The pointer may hit something drawn inside a cell, so the search climbs from the hit node to the
// nearest ancestor with a Grid_Item. It gives null when nothing was hit or no cell lies above.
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
    // Moving frames may end on a bare tile; every other tool needs a cell whose tile is not bare.
    if (mgr.editFirstType == EditFirstType::Terrain && mgr.editSecondType_terrain == EditSecondTerrainType::MovingFrame)
        return true;
    return !end->Tile().IsBareTile();
}

// Brings the side records kept per cell into line with a barrier change. It needs the old type, so
// it must be called before the cell's barrierType is overwritten.
void SyncRemoveConfigWhenReplaced(int index, BarrierElementType old, BarrierElementType replacement, bool slabs) {
    // A colour box's strength is its code's, one to three in each colour's run of three codes; the box reads it from
    // the level's hit-point types.
    constexpr int kFirstColorBox = int(BarrierElementType::ColorBoxBlue1);
    // The offset from the first code gives the strength: offset 0 gives 0 % 3 + 1 = 1, offset 4
    // gives 2 and offset 5 gives 3. An offset below zero or a code past ColorBoxYellow3 is no
    // colour box, and the cell's strength record is erased, also when the replacement is None.
    const int colorBox = int(replacement) - kFirstColorBox;
    if (colorBox >= 0 && replacement <= BarrierElementType::ColorBoxYellow3)
        EditedLevel().SetColorBoxHpByConfigByElementIndex(index, ColorBoxHpType(colorBox % 3 + 1));
    else
        EditedLevel().colorBoxGenTypeConfigDic.erase(index);
    ChickenU::SyncRemoveConfigWhenReplaced_Edit(index, old, replacement);
    SnowCannonU::SyncRemoveConfigWhenReplaced_Edit(index, old, replacement);
    // Slabstone records are brought into line only when the caller asks for it, as WriteArea does.
    if (slabs) SlabstoneU::SyncRemoveConfigWhenReplaced_Edit(index, old, replacement);
}

namespace {

// Returns null for an index without a view, so a record can be written even when there is nothing
// to refresh.
Ref<Grid_Item> AreaCell(int index) {
    const auto found = EditorMgr().mapGridItemDic.find(index);
    return found == EditorMgr().mapGridItemDic.end() ? nullptr : found->second;
}

// Writes the four element fields of each cell after its old barrier has been let go.
void WriteArea(const std::vector<int>& cells, FlexElementType flex, BarrierElementType barrier, LargeElementType large,
               bool skipMissing) {
    for (const int index : cells) {
        ElementConfig* config = EditedLevel().GetElementConfig(index);
        if (!config) {
            // Large elements skip cells the level does not have, while barriers and random jewels
            // treat one as an error. Cells earlier in the list have been written by then.
            if (skipMissing) continue;
            Fail("the editor's level has no cell {0}", index);
        }
        // This comes before the writes below, while config->barrierType still holds the old
        // barrier.
        SyncRemoveConfigWhenReplaced(index, config->barrierType, barrier, true);
        config->flexType = flex;
        config->specialType = SpecialElementType::None;
        config->barrierType = barrier;
        config->largeType = large;
        // A large element is written with barrier None, so its cells are refreshed through the
        // flex layer, just like random jewels.
        if (const Ref<Grid_Item> cell = AreaCell(index))
            barrier != BarrierElementType::None ? cell->updateBarrierLayer() : cell->updateFlexLayer();
    }
}

} // namespace

void SetAreaLargeType(const std::vector<int>& areaIndexList, LargeElementType largeType) {
    WriteArea(areaIndexList, FlexElementType::None, BarrierElementType::None, largeType, true);
}

void SetAreaBarrierType(const std::vector<int>& areaIndexList, BarrierElementType barrierElementType) {
    WriteArea(areaIndexList, FlexElementType::None, barrierElementType, LargeElementType::None, false);
}

void SetAreaRandomType(const std::vector<int>& areaIndexList) {
    WriteArea(areaIndexList, FlexElementType::Jewel_Random, BarrierElementType::None, LargeElementType::None, false);
}

// Only the records change; UpdateSkyLayer has to follow for the board to show it. Indexes without
// a record are skipped.
void SetSkyType(const std::vector<int>& areaIndexList, SkyType skyType) {
    for (const int index : areaIndexList)
        if (ElementConfig* config = EditedLevel().GetElementConfig(index)) config->skyType = skyType;
}

void UpdateSkyLayer() {
    const LEMgr& mgr = EditorMgr();
    for (int row = 0; row < mgr.editMapRow; ++row)
        for (int col = 0; col < mgr.editMapCol; ++col) {
            // The index is built from the manager's size, so cells lacking a record or a view are
            // passed over.
            const int index = col + row * mgr.editMapCol;
            if (EditedLevel().GetElementConfig(index))
                if (const Ref<Grid_Item> cell = AreaCell(index)) cell->updateSkyLayer();
        }
}

void LiftOverCells(Ref<Node> view, Ref<Grid_Item> cell) {
    if (!view || !cell || !cell->node->Parent()) return;
    view->SetParent(cell->node->Parent(), true);
    // The view is now a sibling of the cells, and a grid layout would give it a slot and shift
    // them unless it is ignored.
    view->GetOrAddComponent<LayoutElement>()->SetIgnored(true);
}

void Notice(std::string_view text) {
    if (const Ref<TipMgr> tips = TipMgr::Instance()) tips->ShowNotice(text);
}

void KeepBelowNotch(Ref<Node> panel) {
    // The difference is zero when the safe area is as high as the display and negative when it is
    // lower. With 2300 of 2400 it is -100; if the conversion left that as it is, the panel's top
    // edge would move down by 50.
    const float unsafe = float(ScreenU::GetDSValue(Display::SafeArea().height - float(Display::Height())));
    panel->SetOffsetMax(Vec2(0, unsafe * 0.5f));
}

} // namespace EditorU

// The line comes back without a parent, so the caller has to attach it and keep it for later
// removal, as DrawPath does.
Ref<Node> EditorDrawLineU::Draw(Vec3 from, Vec3 to) {
    constexpr float kWidth = 0.08f;
    const Ref<Node> line = Node::Create("LineObject");
    const Ref<LineRenderer> renderer = line->AddComponent<LineRenderer>();
    renderer->points = {from, to};
    renderer->startColor = renderer->endColor = Color(1, 0, 0, 1);
    renderer->SetWidth(kWidth);
    return line;
}

// Replaces the path drawn earlier with a point on each cell and a stroke to the next one. The list
// is passed as a pointer to member, so a point that arrives later can find it again through the
// current manager.
void EditorDrawLineU::DrawPath(const std::vector<int>& cells, std::vector<Ref<Node>> LEMgr::* drawn) {
    constexpr char kPointPath[] = "Assets/Res/Prefabs/LevelEditor/Point";
    LEMgr& mgr = EditorMgr();
    for (const Ref<Node>& object : mgr.*drawn)
        if (object) Destroy(object);
    (mgr.*drawn).clear();
    const auto viewOf = [&](int cell) {
        const auto view = mgr.mapGridItemDic.find(cell);
        return view == mgr.mapGridItemDic.end() ? nullptr : view->second;
    };
    // Cells 4, 5 and 6 give three points and two strokes. If 5 has no view, its point and both
    // strokes are left out, since 4 and 6 are not joined directly.
    for (size_t i = 0; i < cells.size(); ++i) {
        const Ref<Grid_Item> view = viewOf(cells[i]);
        if (!view) continue;
        // Points are added from a callback and strokes at once, so the order in the list need not
        // follow the path.
        ResU::Instantiate(kPointPath, view->TopTrans, Unowned([drawn](const std::string& path, Ref<Node> point) {
                              if (!point) return ResU::UnloadAsset(path);
                              // The editor may have closed while the point was loading; there is
                              // then no list to hold it, so it is destroyed.
                              if (!LEMgr::Instance()) return Destroy(point);
                              EditorMgr().AddUnloadRes(path);
                              EditorOrderU::SetOrder(point, OrderInLayer::Top);
                              (EditorMgr().*drawn).push_back(point);
                          }));
        // The last cell gets a point but has no next cell to draw a stroke to.
        if (i + 1 >= cells.size()) continue;
        if (const Ref<Grid_Item> next = viewOf(cells[i + 1])) {
            const Ref<Node> stroke = Draw(view->node->Position(), next->node->Position());
            stroke->SetParent(view->TopTrans, true);
            (mgr.*drawn).push_back(stroke);
        }
    }
}

void EditorClipU::SetClip(Ref<Node> gameObj) {
    if (!gameObj) return;
    // A skeleton's parts are drawn with it, as one, and stay as it draws them.
    std::vector<Ref<SpriteRenderer>> sprites = gameObj->GetComponentsInChildren<SpriteRenderer>(true);
    std::erase_if(sprites, [&](const Ref<SpriteRenderer>& sprite) {
        // The climb ends at the parent of gameObj, so a skeleton on gameObj itself counts but one
        // further up does not.
        for (Ref<Node> at = sprite->node; at && at != gameObj->Parent(); at = at->Parent())
            if (at->GetComponent<Skeleton>()) return true;
        return false;
    });
    ClipSpriteRenderer(sprites);
    ClipMeshRenderer(gameObj->GetComponentsInChildren<Skeleton>(true));
    ClipLineRenderer(gameObj->GetComponentsInChildren<LineRenderer>(true));
}

void EditorClipU::ClipSpriteRenderer(const std::vector<Ref<SpriteRenderer>>& renderers) {
    for (const Ref<SpriteRenderer>& renderer : renderers) renderer->SetMaskInteraction(MaskInteraction::Inside);
}

// A skeleton draws its parts as one group, which the board's sprite mask does not reach: the board's rectangle, which
// clips everything under it, keeps it in view instead.
void EditorClipU::ClipMeshRenderer(const std::vector<Ref<Skeleton>>&) {}

void EditorClipU::ClipLineRenderer(const std::vector<Ref<LineRenderer>>& renderers) {
    // Like the sprites, lines are drawn only inside the board's mask.
    for (const Ref<LineRenderer>& renderer : renderers) renderer->SetMaskInteraction(MaskInteraction::Inside);
}

void EditorClipU::ClipParticleSystem(const std::vector<Ref<Particles>>&) {}

void EditorOrderU::SetOrder(Ref<Node> gameObj, OrderInLayer order) {
    if (!gameObj) return;
    // All sprites under the node get the same order, which replaces any order they had among
    // themselves.
    for (const Ref<SpriteRenderer>& sprite : gameObj->GetComponentsInChildren<SpriteRenderer>(true))
        sprite->SetSortingOrder(int(order));
}

void EditorGenTypeMarkU::Show(Ref<Node> elementObj, std::string text, Color color) {
    // The text is moved into the callback, which owns it until the mark arrives, so the caller
    // need not keep its string.
    ResU::Instantiate(kMarkPath, elementObj,
                      Unowned([text = std::move(text), color](const std::string& path, Ref<Node> mark) {
                          if (!mark) return ResU::UnloadAsset(path);
                          if (LEMgr::Instance()) EditorMgr().AddUnloadRes(path);
                          const Ref<Node> label = mark->Find("Label");
                          // A mark without a Label child, or whose child has no Label component,
                          // stays as the prefab made it.
                          if (const Ref<Label> shown = label ? label->GetComponent<Label>() : nullptr) {
                              shown->SetText(text);
                              shown->SetColor(color);
                          }
                      }));
}
