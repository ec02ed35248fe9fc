/*
 * Draws the cells of the level editor's board from the open level and writes the level when a cell
 * is painted. A cell keeps its index but no copy of its record; Config and Tile look that up at
 * each use. The named type setters change this cell's record and leave redrawing to the update
 * methods, while the setType overloads take any index, write its record and redraw its view if it
 * has one. Flex, special and barrier pictures share one container, so setting one of these types
 * clears the other two. CreateGrid makes the cells anew from the map's size.
 */
#include "game/editor/Grid_Item.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "game/core/ElementU.h"
#include "game/core/QVAssetPath.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/ElementSprite.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(Grid_Item, REQUIRED(btn), REQUIRED(gridBg), REQUIRED(tileTrans), REQUIRED(groundTrans), REQUIRED(elementTrans),
       REQUIRED(appendTrans), REQUIRED(coverTrans), REQUIRED(surroundTrans), REQUIRED(skyTrans), REQUIRED(TopTrans),
       REQUIRED(commonTrans), REQUIRED(entrance), REQUIRED(exit), REQUIRED(movegirdBg), REQUIRED(random),
       REQUIRED(none), REQUIRED(direct), REQUIRED(entranceGroupTrans), REQUIRED(magicBoxTrans), REQUIRED(portalTrans),
       REQUIRED(tileSpriteTrans), REQUIRED(tileUITrans));
FIELDS(CreateGrid, REQUIRED(gridItemPrefab), REQUIRED(gridLayoutObj));

namespace {

// Null stands for an index without a view, for instance while no cell is registered under it.
Ref<Grid_Item> CellAt(int index) {
    const auto& cells = LEMgr::Instance()->mapGridItemDic;
    const auto found = cells.find(index);
    return found == cells.end() ? nullptr : found->second;
}

// Both levels of the tool choice must match; without a manager the answer is false.
bool ModeIs(EditFirstType first, EditSecondBarrierType second) {
    const Ref<LEMgr> mgr = LEMgr::Instance();
    return mgr && mgr->editFirstType == first && mgr->editSecondType_barrier == second;
}

// What a barrier of the cell leaves behind when something else takes its place.
void SyncReplaced(int index, BarrierElementType old, BarrierElementType replacement, bool slabs) {
    EditorU::SyncRemoveConfigWhenReplaced(index, old, replacement, slabs);
}

} // namespace

// The lookup is dereferenced unchecked, so Init or Reset must first have given the cell an index
// that the open level holds a record for.
ElementConfig& Grid_Item::Config() const { return *EditedLevel().GetElementConfig(elementIndex); }
TileConfig& Grid_Item::Tile() const { return *EditedLevel().GetTileConfig(elementIndex); }

void Grid_Item::OnStart() {
    EditorClipU::SetClip(gridBg);
    btn->OnClick({this, &Grid_Item::OnClick});
}

// ---- Drawing ----

void Grid_Item::Init(int tileIndex) {
    // This has to come first: every lookup below goes through elementIndex.
    elementIndex = tileIndex;
    gridBg->SetActive(true);
    // A bare tile has no background or random mark of its own, but it shows the moving-grid
    // background when some moving path begins on it.
    if (Tile().IsBareTile()) {
        gridBg->SetActive(false);
        random->node->SetActive(false);
        const int row = ElementU::GetRow(elementIndex);
        const int col = ElementU::GetCol(elementIndex);
        for (const MoveGridValue& moving : EditedLevel().moveGrids) {
            if (moving.path.empty()) continue;
            // A path point holds the column in x and the row in y, so the cell at row 3, column 5
            // matches a path that starts at (5, 3).
            if (int(moving.path.front().x) != col || int(moving.path.front().y) != row) continue;
            movegirdBg->SetActive(true);
            break;
        }
    }
    // These three draw into the same container. Each draws when its own type is set and otherwise
    // leaves the others' picture alone, and the setters keep at most one of the types set.
    updateFlexLayer();
    updateSpecialLayer();
    updateBarrierLayer();
    updateGroundLayer();
    updateSurroundLayer();
    updateCoverLayer();
    updateSkyLayer();
    updateAppendLayer();
    SetDirect();
}

// Returns the cell to a plain look with the random mark on, without reading the level. A later
// Init or update call is needed to show what the record holds.
void Grid_Item::Reset(int index) {
    elementIndex = index;
    entrance->SetActive(false);
    none->node->SetActive(false);
    exit->SetActive(false);
    direct->SetActive(false);
    random->node->SetActive(true);
    gridBg->SetActive(true);
    for (const Ref<Node>& container : {elementTrans, coverTrans, surroundTrans, groundTrans, skyTrans, appendTrans,
                                       entranceGroupTrans, magicBoxTrans, portalTrans})
        if (container->ChildCount() > 0) DestroyNow(container->Child(0));
}

void Grid_Item::ClearChild(Ref<Node> container) {
    for (const Ref<Node>& child : container->Children()) DestroyNow(child);
}

// Makes the prefab's view in the container through a callback. The callers empty the container
// first, as nothing is removed here. With initEdit set, a view that has an ElementSprite is also
// told its cell; that is asked for flex, special, barrier and sky views.
void Grid_Item::MakeView(const std::string& path, Ref<Node> container, bool initEdit) {
    ResU::Instantiate(path, container, {this, [this, initEdit](const std::string& made, Ref<Node> view) {
                                            // The path is registered before the view is tested, so
                                            // it is released with the rest even when no view was
                                            // made.
                                            LEMgr::Instance()->AddUnloadRes(made);
                                            if (!view) return;
                                            EditorClipU::SetClip(view);
                                            if (!initEdit) return;
                                            // elementIndex is read when the callback runs, not
                                            // when the view was asked for.
                                            if (const Ref<ElementSprite> element = view->GetComponent<ElementSprite>())
                                                element->Init_Edit(elementIndex, view);
                                        }});
}

void Grid_Item::updateFlexLayer() {
    const ElementConfig& config = Config();
    // A random jewel has no prefab here: the cell's own random mark stands for it.
    if (config.flexType == FlexElementType::Jewel_Random) {
        ClearChild(elementTrans);
        random->node->SetActive(true);
        none->node->SetActive(false);
        return;
    }
    if (config.flexType == FlexElementType::None) {
        // With a special or a barrier set, the container belongs to that layer, so nothing is
        // touched. Otherwise the cell is truly empty and is blanked.
        if (config.specialType == SpecialElementType::None && config.barrierType == BarrierElementType::None) {
            random->node->SetActive(false);
            // A large element's cells show its picture, which it draws over them.
            none->node->SetActive(config.largeType == LargeElementType::None);
            ClearChild(elementTrans);
        }
        return;
    }
    random->node->SetActive(false);
    none->node->SetActive(false);
    ClearChild(elementTrans);
    MakeView(QVAssetPath::GetPrefabFullPath(config.flexType), elementTrans, true);
}

// Does nothing when there is no special, because the container may then hold a flex or barrier
// picture. Clearing a special therefore shows through updateFlexLayer, not here.
void Grid_Item::updateSpecialLayer() {
    const ElementConfig& config = Config();
    if (config.specialType == SpecialElementType::None) return;
    random->node->SetActive(false);
    none->node->SetActive(false);
    ClearChild(elementTrans);
    MakeView(QVAssetPath::GetPrefabFullPath(config.specialType), elementTrans, true);
}

// Barrier values up to Random have no picture of their own, which relies on the order of the enum.
// In those cases, and for ivy, the shared container is left as it is.
void Grid_Item::updateBarrierLayer() {
    const ElementConfig& config = Config();
    // Ivy is drawn over its whole patch by its own code.
    if (config.barrierType <= BarrierElementType::Random || config.barrierType == BarrierElementType::Lvy) return;
    random->node->SetActive(false);
    none->node->SetActive(false);
    ClearChild(elementTrans);
    MakeView(QVAssetPath::GetPrefabFullPath(config.barrierType), elementTrans, true);
}

// The ground has a container to itself, so it can be emptied first in every case; None then just
// leaves it empty. The surround, cover, sky and append layers work the same way.
void Grid_Item::updateGroundLayer() {
    ClearChild(groundTrans);
    if (const GroundType type = Config().groundType; type != GroundType::None)
        MakeView(QVAssetPath::GetPrefabFullPath(type), groundTrans, false);
}

void Grid_Item::updateSurroundLayer() {
    ClearChild(surroundTrans);
    if (const SurroundType type = Config().surroundType; type != SurroundType::None)
        MakeView(QVAssetPath::GetPrefabFullPath(type), surroundTrans, false);
}

void Grid_Item::updateCoverLayer() {
    ClearChild(coverTrans);
    if (const CoverType type = Config().coverType; type != CoverType::None)
        MakeView(QVAssetPath::GetPrefabFullPath(type), coverTrans, false);
}

void Grid_Item::updateSkyLayer() {
    ClearChild(skyTrans);
    if (const SkyType type = Config().skyType; type != SkyType::None)
        MakeView(QVAssetPath::GetPrefabFullPath(type), skyTrans, true);
}

void Grid_Item::updateAppendLayer() {
    ClearChild(appendTrans);
    if (const AppendType type = Config().appendType; type != AppendType::None)
        MakeView(QVAssetPath::GetPrefabFullPath(type), appendTrans, false);
}

// Shows an arrow on a cell that pieces cross in a straight line. Bends and cells without a
// straight direction keep the arrow state they had, which Reset sets to hidden.
void Grid_Item::SetDirect() {
    const TileConfig& tile = Tile();
    const DirectionType to = tile.moveToDirection;
    const bool straight =
        to == DirectionType::Up || to == DirectionType::Down || to == DirectionType::Left || to == DirectionType::Right;
    // Entering and leaving must agree: from Left to Left counts as straight, from Down to Left is
    // a bend.
    if (straight && tile.moveFromDirection == to) {
        // At angle 0 the arrow stands for Right, and the others are turned from there: Up is 90
        // degrees, Left 180.
        const float angle = to == DirectionType::Up     ? 90.0f
                            : to == DirectionType::Down ? -90.0f
                            : to == DirectionType::Left ? 180.0f
                                                        : 0.0f;
        direct->SetLocalAngle(angle);
        // Straight down gets no arrow, so the cells that show one are those that differ from it.
        direct->SetActive(to != DirectionType::Down);
    }
    // This runs after the arrow is set, so a cell on one of the level's direction paths ends up
    // without one whatever its own directions say. Entries with a null path are skipped.
    for (const auto& [key, path] : EditedLevel().tileDirectionDic) {
        if (path && std::ranges::find(path->allPointIndexs, elementIndex) != path->allPointIndexs.end())
            direct->SetActive(false);
    }
}

// ---- Tile state ----

void Grid_Item::RemoveHat() {
    const Ref<LEMgr> mgr = LEMgr::Instance();
    // The manager's magic box list decides whether there is anything to remove, so it is asked
    // before RemoveMagicBox changes it.
    if (!mgr->IsMagicBox(elementIndex)) return;
    // The view may be absent; the box's records are still removed below.
    if (const auto found = mgr->magicBoxObjDic.find(elementIndex); found != mgr->magicBoxObjDic.end()) {
        if (found->second) Destroy(found->second);
        mgr->magicBoxObjDic.erase(elementIndex);
    }
    mgr->RemoveMagicBox(elementIndex);
    EditedLevel().magicBoxConfigDic.erase(elementIndex);
    // The custom entrance weights tied to this cell go with the box.
    EditedLevel().removeEntrance_CustomChanceConfig_ByElementIndex(elementIndex);
}

// Turns the cell into a hole: its markers, its entrance, exit and magic box entries, its walls and
// its element record all go. The record is replaced before the layers are redrawn, since they read
// it.
void Grid_Item::SetGridNone() {
    const Ref<LEMgr> mgr = LEMgr::Instance();
    RemoveHat();
    gridBg->SetActive(false);
    exit->SetActive(false);
    entrance->SetActive(false);
    random->node->SetActive(false);
    mgr->RemoveEntance(elementIndex);
    mgr->RemoveExit(elementIndex);
    // Target treats this tile type as no cell, so from here on the setType overloads pass this
    // index over.
    Tile().tileType = TileType::None;
    MovingFrameU::ClearWall_Edit(elementIndex);
    // A fresh record that carries just the index takes the old one's place, so every other field
    // returns to its default.
    EditedLevel().SetElementConfigByElementIndex(elementIndex, ElementConfig{.elementIndex = elementIndex});
    updateFlexLayer();
    updateGroundLayer();
    updateSurroundLayer();
    updateCoverLayer();
    // The hole keeps no sky or append layer either: their pictures go with them.
    updateSkyLayer();
    updateAppendLayer();
}

void Grid_Item::SetEnterType() {
    MovingFrameU::ClearWall_Edit(elementIndex);
    entrance->SetActive(true);
    LEMgr::Instance()->AddEntrance(elementIndex);
}

// Hides the entrance mark, which SetEnterType shows, and registers the cell as a magic box
// instead.
void Grid_Item::SetMagicBoxType() {
    MovingFrameU::ClearWall_Edit(elementIndex);
    entrance->SetActive(false);
    LEMgr::Instance()->AddMagicBox(elementIndex);
}

void Grid_Item::SetExitType() {
    MovingFrameU::ClearWall_Edit(elementIndex);
    exit->SetActive(true);
    LEMgr::Instance()->AddExit(elementIndex);
}

// ---- Core setters ----

void Grid_Item::setFlexType(FlexElementType type) {
    ElementConfig& config = Config();
    // The old barrier type has to be passed on before it is overwritten two lines below;
    // afterwards nothing would tell which barrier's leftovers to remove. The setters for barriers
    // and specials keep this order too.
    SyncReplaced(elementIndex, config.barrierType, BarrierElementType::None, false);
    config.specialType = SpecialElementType::None;
    config.barrierType = BarrierElementType::None;
    config.flexType = type;
}

void Grid_Item::setBarrierType(BarrierElementType type) {
    ElementConfig& config = Config();
    // The incoming barrier is passed as the replacement, where the flex and special setters pass
    // None.
    SyncReplaced(elementIndex, config.barrierType, type, true);
    config.specialType = SpecialElementType::None;
    config.barrierType = type;
    config.flexType = FlexElementType::None;
}

void Grid_Item::setSpecialType(SpecialElementType type) {
    ElementConfig& config = Config();
    SyncReplaced(elementIndex, config.barrierType, BarrierElementType::None, true);
    config.specialType = type;
    config.barrierType = BarrierElementType::None;
    config.flexType = FlexElementType::None;
}

// The sky is a layer of its own, so the flex, special and barrier types stay as they are.
void Grid_Item::setSkyType(SkyType type) { Config().skyType = type; }

// Tells whether the random and empty brushes may replace this barrier. Bow ties, key cabinets,
// conveyor toys and magic lamps give way only while their own barrier tool is chosen: with the bow
// tie tool active, a key cabinet stays. Other types, None included, can be replaced at any time.
bool Grid_Item::IsCanDeleteBarrier(BarrierElementType type) {
    using enum BarrierElementType;
    if (IsBetween(type, BowTie1, BowTie10)) return ModeIs(EditFirstType::Barrier, EditSecondBarrierType::BowTie);
    if (type == KeyCabinet) return ModeIs(EditFirstType::Barrier, EditSecondBarrierType::KeyCabinet);
    if (type == ConveyorToy) return ModeIs(EditFirstType::Barrier, EditSecondBarrierType::ConveyorToy);
    if (type == MagicLamp) return ModeIs(EditFirstType::Barrier, EditSecondBarrierType::MagicLamp);
    return true;
}

// ---- Type setters ----

namespace {

// Maps a tool option to a piece by adding the value of the group's first piece. With base 205,
// option 0 gives 205 and option 2 gives 207. The options must therefore run in the same order as
// the pieces, and there is no range check.
template <class T>
FlexElementType Flex(T t, int base) {
    return FlexElementType(int(t) + base);
}

// The same sum for barriers. The bases lie close together: wood boxes start at 301 and dog statues
// at 306, so a sixth wood box option would already give 306.
template <class T>
BarrierElementType Barrier(T t, int base) {
    return BarrierElementType(int(t) + base);
}

} // namespace

void Grid_Item::SetElementType_Jewel(EditThirdJewelType t) {
    // Random is picked out by name because it does not follow the offset rule; the others start at
    // 1, so option 2 gives 3.
    setFlexType(t == EditThirdJewelType::Jewel_Random ? FlexElementType::Jewel_Random : Flex(t, 1));
}

void Grid_Item::SetElementType_JewelRescue(EditThirdRescueType t) {
    setFlexType(t == EditThirdRescueType::Jewel_Random ? FlexElementType::Jewel_Random : Flex(t, 101));
}

void Grid_Item::SetElementType_bubbleMachine(EditThirdBubbleMachineType t) {
    // The bubble count is stored with the cell at the moment of painting, so a later change of the
    // default does not alter cells already painted.
    Config().BubbleMachineGenBubbleCount = LEMgr::Instance()->EditBubbleMachineGenBubbleDefaultCount();
    setFlexType(t == EditThirdBubbleMachineType::BubbleMachine_Random ? FlexElementType::BubbleMachine_Random
                                                                      : Flex(t, 211));
}

void Grid_Item::SetElementType_donut(EditThirdDonutType t) { setFlexType(Flex(t, 205)); }
void Grid_Item::SetElementType_RingBox(EditThirdRingBoxType t) { setFlexType(Flex(t, 276)); }
void Grid_Item::SetElementType_biscuit(EditThirdBiscuitType t) { setFlexType(Flex(t, 230)); }
void Grid_Item::SetElementType_LuckyClover(FlexElementType t) { setFlexType(t); }
void Grid_Item::SetElementType_CrossCarpet(EditThirdCrossCarpetyType t) { setFlexType(Flex(t, 240)); }
void Grid_Item::SetElementType_snow(EditThirdSnowType t) { setFlexType(Flex(t, 221)); }
// Adding 1 makes the first option special type 1, so no option from 0 up gives the value 0.
void Grid_Item::SetElementType_special(EditThirdSpecialType t) { setSpecialType(SpecialElementType(int(t) + 1)); }
void Grid_Item::SetElementType_Penguin() { setFlexType(FlexElementType::Penguin); }
void Grid_Item::SetElementType_Lamp() { setFlexType(FlexElementType::Lamp); }
void Grid_Item::SetElementType_Locket(EditThirdLocketType t) { setFlexType(Flex(t, 260)); }
void Grid_Item::SetElementType_Coin() { setFlexType(FlexElementType::Coin); }

// With isForce the barrier is replaced whatever tool is active; otherwise IsCanDeleteBarrier
// decides, and a refusal leaves the record unchanged.
void Grid_Item::SetElementType_Random(bool isForce) {
    if (isForce || IsCanDeleteBarrier(Config().barrierType)) setFlexType(FlexElementType::Jewel_Random);
}

void Grid_Item::SetElementType_None() {
    if (IsCanDeleteBarrier(Config().barrierType)) setFlexType(FlexElementType::None);
}

void Grid_Item::SetBarrierType_WoodBox(EditThirdWoodBoxType t) { setBarrierType(Barrier(t, 301)); }
void Grid_Item::SetBarrierType_DogStatue(EditThirdDogStatueType t) { setBarrierType(Barrier(t, 306)); }
void Grid_Item::SetBarrierType_bearBox(EditThirdBearBoxType t) { setBarrierType(Barrier(t, 311)); }
void Grid_Item::SetBarrierType_MailBox() { setBarrierType(BarrierElementType::BreadMachine); }

void Grid_Item::SetBarrierType_ColorBox(ColorBoxHpType t) {
    // Two choices are added up: with editThirdType_ColorBox at 4 and t at 1 the barrier is 4 + 320
    // + 1 = 325. The colour is read from the manager now, so it must be chosen before the cell is
    // painted.
    setBarrierType(Barrier(t, int(LEMgr::Instance()->editThirdType_ColorBox) + 320));
}

void Grid_Item::SetBarrierType_BedsideTable(EditThirdBedsideTableType t) { setBarrierType(Barrier(t, 340)); }
void Grid_Item::SetBarrierType_HamsterBox(EditThirdMovingHamsterType t) { setBarrierType(Barrier(t, 345)); }
void Grid_Item::SetBarrierType_BowTie(EditThirdBowTieType t) { setBarrierType(Barrier(t, 350)); }
void Grid_Item::SetBarrierType_SmallFishTank() { setBarrierType(BarrierElementType::SmallFishTank); }
void Grid_Item::SetBarrierType_CandyJar() { setBarrierType(BarrierElementType::CandyJar); }
void Grid_Item::SetBarrierType_KeyCabinet() { setBarrierType(BarrierElementType::KeyCabinet); }
void Grid_Item::SetBarrierType_VendingMachine() { setBarrierType(BarrierElementType::VendingMachine); }
void Grid_Item::SetBarrierType_TopHat() { setBarrierType(BarrierElementType::TopHat); }
void Grid_Item::SetBarrierType_DogHouse(EditThirdDogHouseType t) { setBarrierType(Barrier(t, 385)); }
void Grid_Item::SetBarrierType_Chicken() { setBarrierType(BarrierElementType::Chicken); }
void Grid_Item::SetBarrierType_SnowCannon() { setBarrierType(BarrierElementType::SnowCannon); }
void Grid_Item::SetBarrierType_MagicLamp() { setBarrierType(BarrierElementType::MagicLamp); }
void Grid_Item::SetFlexType_TeslaBattery() { setFlexType(FlexElementType::TeslaBattery); }

void Grid_Item::SetGroundType_Glass(EditThirdGlassType t) {
    // Options 0 and 1 give ground types 1 and 2; any higher option clears the ground.
    Config().groundType = int(t) <= 1 ? GroundType(int(t) + 1) : GroundType::None;
}

void Grid_Item::SetGroundType_Carpet() { Config().groundType = GroundType::Carpet; }

void Grid_Item::SetGroundType_Marble(EditThirdMarbleType t) {
    // As with glass, but from 11: options 0 and 1 give 11 and 12, and 2 or more clears the ground.
    Config().groundType = int(t) <= 1 ? GroundType(int(t) + 11) : GroundType::None;
}

void Grid_Item::setGroundType_None() { Config().groundType = GroundType::None; }
void Grid_Item::SetSurroundType_IceCube(EditThirdIceCubeType t) { Config().surroundType = SurroundType(int(t) + 1); }
void Grid_Item::setSurroundType_None() { Config().surroundType = SurroundType::None; }
void Grid_Item::SetCoverType_ChainLock(EditThirdChainLockType t) { Config().coverType = CoverType(int(t) + 1); }

void Grid_Item::SetCoverType_TinCan(EditThirdTinCanType t) {
    // Tin cans follow the chain locks in the enum: option 0 gives cover 3, while chain locks count
    // from 1.
    Config().coverType = CoverType(int(t) + 3);
    // The cell's own piece is emptied along with the cover; its special and barrier types are not
    // touched.
    Config().flexType = FlexElementType::None;
}

void Grid_Item::setCoverType_None() { Config().coverType = CoverType::None; }

// ---- Writing another cell ----

namespace {

// The target cell's record and view, or nothing when the cell has no tile.
std::pair<ElementConfig*, Ref<Grid_Item>> Target(int index) {
    // Both a missing tile and a hole give nothing, so callers test the record first. The view is a
    // separate matter: it may be null beside a valid record, and then the data is written without
    // a redraw.
    TileConfig* tile = EditedLevel().GetTileConfig(index);
    if (!tile || tile->tileType == TileType::None) return {nullptr, nullptr};
    return {EditedLevel().GetElementConfig(index), CellAt(index)};
}

} // namespace

void Grid_Item::setType(int index, FlexElementType type) {
    auto [config, cell] = Target(index);
    if (!config) return;
    // Called with the old barrier still in the record, before the lines below clear it.
    EditorU::SyncRemoveConfigWhenReplaced(index, config->barrierType, BarrierElementType::None, false);
    config->flexType = type;
    config->specialType = SpecialElementType::None;
    config->barrierType = BarrierElementType::None;
    // One call is enough: with special and barrier cleared, the flex layer handles every case of
    // the shared container.
    if (cell) cell->updateFlexLayer();
}

void Grid_Item::setType(int index, BarrierElementType type) {
    auto [config, cell] = Target(index);
    if (!config) return;
    EditorU::SyncRemoveConfigWhenReplaced(index, config->barrierType, type, false);
    config->barrierType = type;
    config->specialType = SpecialElementType::None;
    // Removing a barrier leaves a random jewel in the cell, not an empty one.
    config->flexType = type == BarrierElementType::None ? FlexElementType::Jewel_Random : FlexElementType::None;
    if (!cell) return;
    // For a real barrier the first two calls change nothing and the last one draws it. For None
    // the first call brings back the random mark and the other two return early.
    cell->updateFlexLayer();
    cell->updateSpecialLayer();
    cell->updateBarrierLayer();
}

void Grid_Item::setType(int index, SpecialElementType type) {
    auto [config, cell] = Target(index);
    if (!config) return;
    EditorU::SyncRemoveConfigWhenReplaced(index, config->barrierType, BarrierElementType::None, false);
    config->specialType = type;
    config->flexType = FlexElementType::None;
    config->barrierType = BarrierElementType::None;
    // The special layer empties the shared container itself before it draws, so the flex layer
    // need not run.
    if (cell) cell->updateSpecialLayer();
}

// Ground, surround, cover and sky each have their own field and container, so these overloads
// leave the cell's piece alone and redraw a single layer.
void Grid_Item::setType(int index, GroundType type) {
    auto [config, cell] = Target(index);
    if (!config) return;
    config->groundType = type;
    if (cell) cell->updateGroundLayer();
}

void Grid_Item::setType(int index, SurroundType type) {
    auto [config, cell] = Target(index);
    if (!config) return;
    config->surroundType = type;
    if (cell) cell->updateSurroundLayer();
}

void Grid_Item::setType(int index, CoverType type) {
    auto [config, cell] = Target(index);
    if (!config) return;
    // Just the cover changes here; the flex type is kept for tin cans too, unlike in
    // SetCoverType_TinCan.
    config->coverType = type;
    if (cell) cell->updateCoverLayer();
}

void Grid_Item::setType(int index, SkyType type) {
    auto [config, cell] = Target(index);
    if (!config) return;
    config->skyType = type;
    if (cell) cell->updateSkyLayer();
}

template <class T>
void Grid_Item::Add_Edit(int fromIndex, int toIndex, T type) {
    std::vector<int> area;
    ElementU::GetAreaBetweenTwoIndex(fromIndex, toIndex, area, false);
    // Each cell goes through setType, so holes inside the area are skipped and each changed cell
    // redraws itself.
    for (const int index : area) setType(index, type);
}

// The template's body is in this source file, so each type that other files paint with must be
// listed here, or their calls will not link.
template void Grid_Item::Add_Edit(int, int, FlexElementType);
template void Grid_Item::Add_Edit(int, int, BarrierElementType);
template void Grid_Item::Add_Edit(int, int, SpecialElementType);
template void Grid_Item::Add_Edit(int, int, GroundType);
template void Grid_Item::Add_Edit(int, int, SurroundType);
template void Grid_Item::Add_Edit(int, int, CoverType);

// ---- The grid ----

void CreateGrid::init() {
    const Ref<LEMgr> mgr = LEMgr::Instance();
    // Counting down keeps the remaining indices valid while children are removed.
    for (int child = gridLayoutObj->ChildCount() - 1; child >= 0; --child) DestroyNow(gridLayoutObj->Child(child));
    if (const Ref<GridLayout> layout = gridLayoutObj->GetComponent<GridLayout>()) {
        layout->SetColumns(0);
        layout->SetRows(mgr->editMapRow);
        // The scrolled content takes the board's size, so that a big board can be moved over its whole extent.
        const Vec2 size = layout->CellSize() * Vec2(float(mgr->editMapCol), float(mgr->editMapRow));
        // The size covers the whole map: cells of 100 by 100 on a map of 12 columns and 9 rows
        // give 1200 by 900.
        if (const Ref<Node> content = gridLayoutObj->Parent()) {
            content->SetSize(size);
            // One screen of the board fits the view on every screen shape; a bigger board is moved to see the rest.
            const Vec2 screen = layout->CellSize() * Vec2(float(std::min(mgr->editMapCol, QVConst::kChesskScreenCol)),
                                                          float(std::min(mgr->editMapRow, QVConst::kChesskScreenRow)));
            // Without a parent to measure, the view counts as exactly one screen, which gives a
            // scale of 1.
            const Vec2 view = content->Parent() ? content->Parent()->Size() : screen;
            // The tighter side decides, and the 1 keeps a small board from being enlarged. A
            // screen of 900 by 900 in a view of 720 by 1000 gives min(1, 0.8, 1.11) = 0.8, used on
            // both axes to keep cells in proportion.
            const float fit = std::min({1.0f, view.x / screen.x, view.y / screen.y});
            content->SetLocalScale(Vec3(fit, fit, 1));
        }
    }
    // The children's order and names follow the index: 3 rows of 4 columns give "0" to "11". The
    // loop does not set elementIndex; Init or Reset has to do that before a cell reads the level.
    for (int index = 0; index < mgr->editMapRow * mgr->editMapCol; ++index) {
        const Ref<Node> cell = Instantiate(gridItemPrefab, gridLayoutObj);
        cell->SetName(std::to_string(index));
        cell->SetActive(true);
    }
    // The layout is rebuilt once, after the last cell is in place.
    Layout::Rebuild(*gridLayoutObj);
}
