// A click on a cell of the editor's board edits that cell by the current modes: the terrain, the moving tiles, the
// pieces and the barriers here; the large elements and the layers in Grid_ItemClickLarge.cpp.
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

// The search is linear and the list stays free of duplicates, so clicking the same cell twice
// leaves one entry. Order of first insertion is kept.
template <class List>
void AppendOnce(List& list, int value) {
    if (std::ranges::find(list, value) == list.end()) list.push_back(value);
}

// The three modes that mark a producer's target cells, one after another in each kind's row.
std::optional<TargetAreaType> AreaOf(int mode, int firstTarget) {
    // With a first target of 3, modes 3, 4 and 5 give area types 0, 1 and 2, while 2 and 6 give
    // nothing. This holds only while each kind's three target modes stay consecutive and in the
    // order of TargetAreaType. An empty result lets the table and hat cases go on to their delete
    // branches.
    if (mode < firstTarget || mode > firstTarget + 2) return std::nullopt;
    return TargetAreaType(mode - firstTarget);
}

} // namespace

// Only the first-level mode is decided here; each handler then reads its own second- and
// third-level modes from the editor manager. Nothing happens until the manager exists and a level
// is loaded, and the handlers rely on that instead of testing it again.
void Grid_Item::OnClick() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    switch (EditorMgr().editFirstType) {
    case EditFirstType::Terrain: return ClickTerrain();
    case EditFirstType::Obstruct: return ClickObstruct();
    case EditFirstType::Portal: return ClickPortal();
    case EditFirstType::Conveyor: return ClickConveyor();
    case EditFirstType::BigChessboard: return ClickBigChessboard();
    case EditFirstType::Element: return ClickElement();
    case EditFirstType::Barrier: return ClickBarrier();
    case EditFirstType::Large: return ClickLarge();
    case EditFirstType::Ground:
    case EditFirstType::Surround:
    case EditFirstType::Cover:
    case EditFirstType::Sky:
    case EditFirstType::Append: return ClickLayers();
    case EditFirstType::MoveTile: return ClickMoveTile();
    // These two modes have no click action on a cell; they are listed so that the switch names
    // them along with the modes that do.
    case EditFirstType::Special:
    case EditFirstType::Delete: return;
    }
}

// ---- Terrain ----

void Grid_Item::ClickNormal() {
    LEMgr& mgr = EditorMgr();
    RemoveHat();
    gridBg->SetActive(true);
    exit->SetActive(false);
    entrance->SetActive(false);
    // The cell may have been an entrance, a magic box or an exit, so all three roles are withdrawn
    // before it becomes a normal tile.
    mgr.RemoveEntance(elementIndex);
    mgr.RemoveMagicBox(elementIndex);
    mgr.RemoveExit(elementIndex);
    // This test must come before the tile type is overwritten below. Only a cell that had no tile
    // receives a random piece; a cell that already had one keeps its present contents.
    if (Tile().tileType == TileType::None) {
        random->node->SetActive(true);
        SetElementType_Random(false);
    }
    Tile().tileType = TileType::Normal;
    MovingFrameU::ClearWall_Edit(elementIndex);
}

// The second-level mode picks the edit. Modes that replace the cell's role call RemoveHat first,
// so that what the earlier role put there is gone before the new one is set.
void Grid_Item::ClickTerrain() {
    using enum EditSecondTerrainType;
    switch (EditorMgr().editSecondType_terrain) {
    case None: RemoveHat(); return SetGridNone();
    case Normal:
        ClickNormal();
        // ClickNormal may have written a random piece into a formerly empty cell, and the setters
        // do not draw, so the piece layer is refreshed here.
        updateFlexLayer();
        return;
    case Entrance:
        // Clicks place entrances only in the add mode; with another third-level choice the cell
        // must stay as it is, so this returns before RemoveHat.
        if (EditorMgr().editThirdType_entrance != EditThirdEntranceType::AddEntrance) return;
        RemoveHat();
        SetEnterType();
        gridBg->SetActive(true);
        return;
    case Exit:
        RemoveHat();
        SetExitType();
        gridBg->SetActive(true);
        return;
    case MagicBox: return ClickMagicBox();
    case Direction: return ClickDirection();
    case MovingFrame: return ClickMovingFrame();
    case AddGroup: return ClickAddGroup();
    case DeleteGroup: return ClickDeleteGroup();
    case ConfigEntrance: return ClickConfigEntrance();
    case ConfigPreset: return ClickConfigPreset();
    }
}

// An arrow key mode sets one cell, Delete takes a whole route, and Add extends the route being
// laid by one key point. Cells that count as bare tiles are left alone in all of them.
void Grid_Item::ClickDirection() {
    if (Tile().IsBareTile()) return;
    LEMgr& mgr = EditorMgr();
    TileConfig& tile = Tile();
    using enum EditThirdTerrainDirectionType;
    switch (const EditThirdTerrainDirectionType choice = mgr.editThirdType_terrainDirection) {
    case Up:
    case Down:
    case Left:
    case Right:
        // Both directions get the same value, so an arrow set by hand describes a straight pass
        // through the cell and not a turn.
        tile.moveFromDirection = tile.moveToDirection = TileConfigU::getTileDirection(choice);
        return SetDirect();
    case Delete: {
        // The clicked cell goes back to the usual downward fall in any case, even when it belongs
        // to no route. Only after that is a route looked for.
        tile.moveFromDirection = tile.moveToDirection = DirectionType::Down;
        SetDirect();
        auto& routes = EditedLevel().tileDirectionDic;
        const auto route = std::find_if(routes.begin(), routes.end(), [this](const auto& entry) {
            return entry.second && entry.second->index_MoveDirection1.contains(elementIndex);
        });
        if (route == routes.end()) return;
        // The route's record is needed to reset its cells, so this has to run before the entry is
        // erased.
        route->second->clearTileConfig(EditedLevel());
        routes.erase(route->first);
        TileDirectionU::UpdateSprite_Edit();
        // Removing a route can change the arrows of cells far from the clicked one, so every cell
        // that has a view is asked to redraw its arrow.
        for (const auto& [cell, view] : mgr.mapGridItemDic)
            if (view) view->SetDirect();
        return;
    }
    case Add: {
        // The point goes into the pending record that the manager holds, which must exist in this
        // mode. The first point is always taken; a later one must pass the check against the point
        // before it, or the click is dropped without a message.
        TileDirectionConfig& laying = *mgr.tileDirectionConfig;
        if (!laying.keyPointIndexs.empty() &&
            !TileDirectionU::CheckAddKeyPoint_Editor(laying.getLastKeyPointIndex(), elementIndex))
            return;
        laying.addKeyPoint(elementIndex);
        return TileDirectionU::DrawTileDirection_Editor();
    }
    }
}

// Add and Wall take a start and an end cell; a click passes the same cell twice, which makes it an
// area of a single cell.
void Grid_Item::ClickMovingFrame() {
    switch (EditorMgr().editThirdType_movingFrame) {
    case EditThirdMovingFrameType::Add: return MovingFrameU::Add_Edit(elementIndex, elementIndex);
    case EditThirdMovingFrameType::Delete: return MovingFrameU::Remove_Edit(elementIndex);
    case EditThirdMovingFrameType::Wall: return MovingFrameU::AddWall_Edit(elementIndex, elementIndex);
    }
}

// Finds the drop chances that apply to an entrance or a magic box, creating them when there are
// none yet, and then sends them to the panel. Other cells are ignored.
void Grid_Item::ClickConfigEntrance() {
    LEMgr& mgr = EditorMgr();
    if (!mgr.IsEntrance(elementIndex) && !mgr.IsMagicBox(elementIndex)) return;
    LevelConfig& level = EditedLevel();
    std::shared_ptr<EntranceCustomChanceConfig> chances;
    // A group id of 0 means that the cell is in no group, so the condition both fetches the id and
    // tests for membership.
    if (const int group = EditorEntranceGroupU::GetEntranceGroudId(elementIndex)) {
        // A grouped entrance drops from the group's list only: lists of its cells' own go.
        const std::shared_ptr<std::vector<int>> cells = EditorEntranceGroupU::GetEntranceGroud(group);
        for (const int cell : *cells) level.entranceCustomChanceConfigDic.erase(cell);
        chances = level.getEntrance_CustomChanceConfig_ByGroupId(group);
        // The group's record is made the first time it is opened, from the cells the group has at
        // that moment.
        if (!chances) chances = EditorEntranceGroupU::AddCustomEnterGroupConfig(group, *cells);
    } else if (const auto* own = level.entranceCustomChanceConfigDic.Find(elementIndex)) {
        chances = *own;
    } else {
        chances = EditorEntranceGroupU::AddCustomEnterConfig(elementIndex);
    }
    // The string is the name under which observers receive the message, not a caption, so it has
    // to stay identical on both sides.
    ObserverMgr::notifyObserver("打开自定义入口配置面板", Payload::Of(chances));
}

// Same path as for the chances: group record first, otherwise the cell's own, and a new one when
// neither exists. Here the new preset is filled in and registered on the spot, so the panel always
// receives a record that the level has been given.
void Grid_Item::ClickConfigPreset() {
    LEMgr& mgr = EditorMgr();
    if (!mgr.IsEntrance(elementIndex) && !mgr.IsMagicBox(elementIndex)) return;
    LevelConfig& level = EditedLevel();
    std::shared_ptr<EntranceCustomPresetConfig> preset;
    if (const int group = EditorEntranceGroupU::GetEntranceGroudId(elementIndex)) {
        preset = level.getEntrance_CustomPresetConfig_ByGroupId(group);
        if (!preset) {
            preset = std::make_shared<EntranceCustomPresetConfig>();
            // Assigning the dereferenced list copies the cells. A later change to the group's own
            // list does not reach this copy by itself, which is why ClickAddGroup and
            // ClickDeleteGroup also call the level config helpers.
            preset->elementIndexList = *EditorEntranceGroupU::GetEntranceGroud(group);
            level.addEntance_CustomPresetConfig_ByGroupId(group, preset);
        }
    } else {
        preset = level.getEntrance_CustomPresetConfig_ByElementIndex(elementIndex);
        if (!preset) {
            preset = std::make_shared<EntranceCustomPresetConfig>();
            preset->elementIndexList = {elementIndex};
            level.addEntrance_CustomPresetConfigByElementIndex(elementIndex, preset);
        }
    }
    ObserverMgr::notifyObserver("打开预设入口配置面板", Payload::Of(preset));
}

// Checks come first, then the level data and the manager are written, and the visible box follows
// through a callback. Keep that order: each refusal above the writes leaves the level without a
// new box.
void Grid_Item::ClickMagicBox() {
    LEMgr& mgr = EditorMgr();
    const EditThirdMagicBoxType choice = mgr.editThirdType_magicBox;
    if (choice == EditThirdMagicBoxType::Delete) return RemoveHat();
    // A cell that already shows a box, or that has no tile to feed, is skipped silently.
    if (mgr.magicBoxObjDic.contains(elementIndex) || Tile().tileType == TileType::None) return;
    // The box feeds the cell from where its pieces would come: above it, for the usual fall. Off the board is
    // wherever the board itself ends, so that a big board's lower screens take boxes too.
    const DirectionType from = DirectionU::getReverseDirection(Tile().moveToDirection);
    // For a tile moving down the reverse direction is up, so the source is the neighbour above. A
    // negative index means that there is no such cell, as on the first row with the usual fall.
    const int source = ElementU::GetIndexByDirection(elementIndex, from, true);
    if (source < 0) return Notice("魔法盒不能配置在首行！");
    // Two boxes in line along the fall are refused: the upper one would stand in the very cell
    // from which the lower one feeds.
    if (mgr.IsMagicBox(source)) return Notice("上方已有魔法盒！");
    // This step can fail, so it must precede the writes to the level config and the manager's list
    // below.
    if (!MagicBoxU::setGridNone_Editor(elementIndex, choice)) return Notice("魔法盒掉落的反方向无格子！");
    const DirectionType direction = MagicBoxU::getDirectionType_Editor(choice);
    EditedLevel().magicBoxConfigDic[elementIndex] = direction;
    mgr.AddMagicBox(elementIndex);
    // The callback copies the index and the direction. The editor's modes may have changed by the
    // time the box is ready, so it must not read them again.
    const int index = elementIndex;
    ResU::Instantiate(MagicBoxU::kMagicBoxPath, magicBoxTrans,
                      {this, [index, direction](const std::string& path, Ref<Node> box) {
                           EditorMgr().AddUnloadRes(path);
                           // Without an instance there is nothing to place. The level's entry was
                           // written before the load and stays; only the view is missing from the
                           // dictionary.
                           if (!box) return;
                           MagicBoxU::setMagicBoxTrans_Editor(box, direction);
                           EditorClipU::SetClip(box);
                           EditorMgr().magicBoxObjDic[index] = box;
                       }});
}

// Joins the cell to the group currently shown. A cell can be in one group at most, and only
// entrances and magic boxes qualify.
void Grid_Item::ClickAddGroup() {
    LEMgr& mgr = EditorMgr();
    if (mgr.entranceShowGroupId <= 0) return;
    if (EditorEntranceGroupU::GetEntranceGroudId(elementIndex) != 0) return Notice("格子已有分组！");
    if (!mgr.IsEntrance(elementIndex) && !mgr.IsMagicBox(elementIndex)) return;
    // Groups are keyed by their number plus a fixed base, so group 2 is stored under base + 2. The
    // lookups and the level config helpers below expect this key, not the bare number.
    const int key = EditorEntranceGroupU::kGroupKeyBase + mgr.entranceShowGroupId;
    EditorEntranceGroupU::ShowMark(key, elementIndex);
    if (const std::shared_ptr<std::vector<int>> cells = EditorEntranceGroupU::GetEntranceGroud(key)) {
        AppendOnce(*cells, elementIndex);
        EditorEntranceGroupU::AddToLevelConfig(key, elementIndex);
    } else {
        // A new group gets only its list of cells here. Its chance and preset records are made
        // when they are first opened, in ClickConfigEntrance or ClickConfigPreset.
        mgr.entranceGroupIdDic[key] = std::make_shared<std::vector<int>>(std::vector<int>{elementIndex});
    }
}

void Grid_Item::ClickDeleteGroup() {
    LEMgr& mgr = EditorMgr();
    // The mark on the cell is cleared before the search, so it disappears even if no group lists
    // the cell.
    ClearChild(entranceGroupTrans);
    for (const auto& [key, cells] : mgr.entranceGroupIdDic) {
        if (!cells || !Lists::Contains(*cells, elementIndex)) continue;
        // The loop's key is a reference into the map entry, which is destroyed when the group
        // becomes empty. The copy keeps the id usable for the call after the erase.
        const int group = key;
        std::erase(*cells, elementIndex);
        if (cells->empty()) mgr.entranceGroupIdDic.erase(group);
        EditorEntranceGroupU::RemoveFromLevelConfig(group, elementIndex);
        // Returning at once is required: the entry the loop stands on may just have been erased,
        // so the iteration cannot go on. One removal is enough, since a cell joins only one group.
        return;
    }
}

// A wall on one side, on all four in turn, or none on any side.
void Grid_Item::ClickObstruct() {
    const EditSecondObstructType side = EditorMgr().editSecondType_obstruct;
    if (side == EditSecondObstructType::None) {
        WoodObstructU::RemoveObstruct_Edit(elementIndex);
    } else if (side == EditSecondObstructType::All) {
        for (const auto each : {EditSecondObstructType::Up, EditSecondObstructType::Down, EditSecondObstructType::Left,
                                EditSecondObstructType::Right})
            WoodObstructU::AddObstruct_Edit(elementIndex, each, ObstructType::WoodObstruct);
    } else {
        WoodObstructU::AddObstruct_Edit(elementIndex, side, ObstructType::WoodObstruct);
    }
    // The walls are drawn once after the edit, not after each of up to four additions.
    WoodObstructU::UpdateSprite_Edit();
}
void Grid_Item::ClickPortal() {
    if (EditorMgr().editSecondType_portal != EditSecondPortalType::Delete) return; // portals are dragged
    // Either end of a portal selects it, and the first match is the only one removed. The function
    // returns with that removal, so the loop does not continue over a list that has just changed.
    for (const PortalConfig& portal : EditedLevel().portalConfigList)
        if (portal.enterElementIndex == elementIndex || portal.exitElementIndex == elementIndex)
            return PortalU::RemovePortal_Edit(portal);
}

// ---- Moving tiles ----

// A moving tile is kept by its start cell: a tap there adds, removes or opens it; with a tile open, a tap in the
// step mode adds the cell to its path.
void Grid_Item::ClickMoveTile() {
    LEMgr& mgr = EditorMgr();
    std::vector<MoveGridValue>& moving = EditedLevel().moveGrids;
    // Path points are stored as column in x and row in y. They are floats, so comparisons below
    // convert both sides to whole numbers.
    const Vec2 here{float(ElementU::GetCol(elementIndex)), float(ElementU::GetRow(elementIndex))};
    const auto startsHere = std::ranges::find_if(moving, [here](const MoveGridValue& value) {
        // The emptiness test must stay in front: taking the front of an empty path is undefined.
        return !value.path.empty() && int(value.path.front().x) == int(here.x) &&
               int(value.path.front().y) == int(here.y);
    });
    // The message carries a raw pointer to an element of the level's list. Such a pointer lasts
    // only until the list grows or shrinks, so Add and Remove have to work out the manager's open
    // pointer anew.
    const auto openRecord = [&mgr](MoveGridValue& value) {
        ObserverMgr::notifyObserver("EditorConfigMoveGird", Payload::Of(&value, mgr.moveGridMarkers));
    };
    switch (mgr.common) {
    case ::Common::Add: {
        if (startsHere != moving.end()) return Notice("这里已有移动格！");
        // The position of the open tile is noted before the insertion, because growing the vector
        // may move its elements. If element 2 was open, the pointer is taken again from index 2
        // afterwards; -1 stands for no open tile.
        const std::ptrdiff_t open = mgr.moveGridConfig ? mgr.moveGridConfig - moving.data() : -1;
        moving.push_back(MoveGridValue{.path = {here}});
        if (open >= 0) mgr.moveGridConfig = &moving[open]; // the list has moved
        break;
    }
    case ::Common::Remove: {
        if (startsHere == moving.end()) return;
        const std::ptrdiff_t removed = startsHere - moving.begin();
        std::ptrdiff_t open = mgr.moveGridConfig ? mgr.moveGridConfig - moving.data() : -1;
        // Deleting the tile that is open also closes it, so its markers are hidden first and no
        // pointer to the erased element remains.
        if (open == removed) {
            if (mgr.moveGridBg)
                for (int i = 0; i < mgr.moveGridBg->ChildCount(); ++i) mgr.moveGridBg->Child(i)->SetActive(false);
            open = -1;
        }
        moving.erase(startsHere);
        // Elements behind the erased one move down by one. With tile 3 open and tile 1 removed,
        // the pointer goes to index 2; with tile 0 open it stays at 0; with none open it becomes
        // null.
        mgr.moveGridConfig = open < 0 ? nullptr : &moving[open > removed ? open - 1 : open];
        break;
    }
    case ::Common::Config:
        if (startsHere != moving.end()) openRecord(*startsHere);
        return;
    case ::Common::AddStep:
        // The step belongs to the open tile, not to a tile starting at the clicked cell, so one
        // must have been opened before.
        if (!mgr.moveGridConfig) return Notice("请先选择一个移动格！");
        mgr.moveGridConfig->path.push_back(here);
        openRecord(*mgr.moveGridConfig); // shows the new step's marker
        return;
    case ::Common::None: return;
    }
    // The start marker is worked out from the list after an addition or a removal, not toggled.
    // The other modes return earlier because they change no start cell.
    movegirdBg->SetActive(std::ranges::any_of(moving, [here](const MoveGridValue& value) {
        return int(value.path.front().x) == int(here.x) && int(value.path.front().y) == int(here.y);
    }));
}

void Grid_Item::ClickConveyor() {
    if (Tile().IsBareTile()) return;
    LEMgr& mgr = EditorMgr();
    LevelConfig& level = EditedLevel();
    // A belt is found by its edit points: a click on a cell that is not in that list does not
    // select it.
    const auto holds = [this](const auto& entry) {
        return entry.second && Lists::Contains(entry.second->editPointIndexList, elementIndex);
    };
    switch (mgr.editSecondType_conveyor) {
    case EditSecondConveyorType::Add: {
        ConveyorConfig& laying = *mgr.currentEditConveyorConfig;
        // Only an immediate repeat is dropped. After points 5 and 6, a click on 5 is accepted
        // again, while a second click on 6 does nothing.
        if (!laying.editPointIndexList.empty() && laying.GetLastEditTilePoint() == elementIndex) return;
        laying.AddTileEditPoint(elementIndex);
        return ConveyorU::DrawTmpPoint_Editor();
    }
    case EditSecondConveyorType::Config:
        if (const auto belt = std::find_if(level.conveyorDic.begin(), level.conveyorDic.end(), holds);
            belt != level.conveyorDic.end())
            ObserverMgr::notifyObserver("打开传送带配置面板", Payload::Of(belt->second));
        return;
    case EditSecondConveyorType::Delete:
        if (const auto belt = std::find_if(level.conveyorDic.begin(), level.conveyorDic.end(), holds);
            belt != level.conveyorDic.end()) {
            // Any of its points removes the whole belt, after which the belts are drawn again.
            level.conveyorDic.erase(belt->first);
            ConveyorU::UpdateSprite_Edit();
        }
        return;
    }
}

void Grid_Item::ClickBigChessboard() {
    LEMgr& mgr = EditorMgr();
    std::vector<int>& screens = EditedLevel().mapScreenElementIndexList;
    const auto listed = std::ranges::find(screens, elementIndex);
    switch (mgr.editSecondType_bigChessboard) {
    case EditSecondBigChessboardType::Add: {
        const int row = ElementU::GetRow(elementIndex);
        const int col = ElementU::GetCol(elementIndex);
        // The clicked cell is the first corner of a screen, and the whole screen must fit. If a
        // screen had 9 rows and the map 18, row 9 would still pass because 9 + 9 is not above 18,
        // while row 10 would be refused.
        if (mgr.editMapRow < row + QVConst::kChesskScreenRow || mgr.editMapCol < col + QVConst::kChesskScreenCol)
            return Notice("棋屏超出棋盘边缘！");
        // A screen can start at a cell only once. New ones go to the end, so the list keeps the
        // order of the clicks.
        if (listed != screens.end()) return;
        screens.push_back(elementIndex);
        break;
    }
    case EditSecondBigChessboardType::Delete:
        if (listed == screens.end()) return;
        screens.erase(listed);
        break;
    case EditSecondBigChessboardType::Set: return;
    }
    // Reached only when the list has really changed; the screen numbers are then brought up to
    // date.
    EditorBigChessBoardU::UpdateChessScreenNumber();
}

// ---- Pieces ----

void Grid_Item::ClickElement() {
    // Pieces need a tile, and a cell taken by a large element must not be given a piece of its
    // own.
    if (Tile().tileType == TileType::None || Config().largeType != LargeElementType::None) return;
    const LEMgr& mgr = EditorMgr();
    using enum EditSecondElementType;
    switch (mgr.editSecondType_element) {
    case Random: SetElementType_Random(false); break;
    case Jewel: SetElementType_Jewel(mgr.editThirdType_jewel); break;
    case Jewel_Rescue: SetElementType_JewelRescue(mgr.editThirdType_Rescue); break;
    case Special: SetElementType_special(mgr.editThirdType_special); break;
    case Penguin: SetElementType_Penguin(); break;
    case Donut: SetElementType_donut(mgr.editThirdType_donut); break;
    case BubbleMachine: break;
    case Snow:
        if (mgr.editThirdType_snow == EditThirdSnowType::Config) {
            // The panel is told only the cell's index, so its snow record has to exist before the
            // message goes out. An existing record is kept.
            if (!EditedLevel().snowConfigDic.contains(elementIndex))
                EditedLevel().snowConfigDic[elementIndex] = SnowConfig{};
            ObserverMgr::notifyObserver("打开雪配置面板", Payload::Of(elementIndex));
        } else {
            SetElementType_snow(mgr.editThirdType_snow);
        }
        break;
    case Candlestick: setFlexType(FlexElementType::Candlestick3); break;
    case Biscuit: SetElementType_biscuit(mgr.editThirdType_biscuit); break;
    case CrossCarpet: SetElementType_CrossCarpet(mgr.editThirdType_CrossCarpet); break;
    case Lamp: SetElementType_Lamp(); break;
    case Locket: SetElementType_Locket(mgr.editThirdType_Locket); break;
    case LuckyClover: SetElementType_LuckyClover(FlexElementType::LuckyClover); break;
    case NutFruit: setFlexType(FlexElementType::NutFruit); break;
    case RingBox: SetElementType_RingBox(mgr.editThirdType_RingBox); break;
    case Coin: SetElementType_Coin(); break;
    case CottonCandyMaker: setFlexType(FlexElementType::CottonCandyMaker); break;
    case Ladybug: setFlexType(FlexElementType::Ladybug); break;
    case JigsawPiece: setFlexType(FlexElementType::JigsawPiece); break;
    case Pizza: setFlexType(FlexElementType::Pizza); break;
    case ChocolateBomb: setFlexType(FlexElementType::ChocolateBomb); break;
    case None: SetElementType_None(); break;
    case TeslaBattery:
        // Every choice other than Add is a removal, and it applies only if the cell holds a
        // battery. This case returns past the common redraw below.
        if (mgr.editThirdType_TeslaBattery == EditThirdTeslaBatteryType::Add)
            TeslaBatteryU::Add_Edit(elementIndex);
        else if (Config().flexType == FlexElementType::TeslaBattery)
            TeslaBatteryU::Remove_Edit(elementIndex);
        return;
    case ClockworkBox: ClickClockworkBox(); break;
    case TV: ClickTV(); break;
    }
    // The setters only write the cell's data. A new piece can take the place of one from another
    // of these layers, so all three are drawn again, also for cases that changed nothing.
    updateFlexLayer();
    updateSpecialLayer();
    updateBarrierLayer();
}

// A clockwork box releases a special now and then: a plain one by the weights of its record, the others always theirs.
void Grid_Item::ClickClockworkBox() {
    LevelConfig& level = EditedLevel();
    const EditThirdClockworkBoxType t = EditorMgr().editThirdType_ClockworkBox;
    const FlexElementType flex = Config().flexType;
    using enum EditThirdClockworkBoxType;
    switch (t) {
    case Add:
        setFlexType(FlexElementType::ClockworkBox);
        // Placing a plain box always installs a fresh record, so doing it again on the same cell
        // resets the weights.
        level.clockworkBoxConfigDic[elementIndex] = std::make_shared<ClockworkBoxConfig>();
        return;
    case Config: {
        if (IsBetween(flex, FlexElementType::ClockworkBox_SpecialRow, FlexElementType::ClockworkBox_SpecialColor)) {
            static const char* const kFixed[] = {"固定火箭1！", "固定火箭2！", "固定炸弹！", "固定飞机！",
                                                 "固定彩球！"};
            // The five texts are indexed by the distance from the first fixed type:
            // ClockworkBox_SpecialRow gives 0 and the last one gives 4. Their order must follow
            // the enum.
            Notice(kFixed[int(flex) - int(FlexElementType::ClockworkBox_SpecialRow)]);
        } else if (flex == FlexElementType::ClockworkBox) {
            // A plain box without a record gets a default one here, which makes the lookup in the
            // message below certain to succeed.
            if (!level.clockworkBoxConfigDic.contains(elementIndex))
                level.clockworkBoxConfigDic[elementIndex] = std::make_shared<ClockworkBoxConfig>();
            ObserverMgr::notifyObserver("打开惊喜发条盒配置面板",
                                        Payload::Of(level.clockworkBoxConfigDic.at(elementIndex)));
        }
        return;
    }
    case Delete:
        if (flex != FlexElementType::ClockworkBox) return;
        setFlexType(FlexElementType::Jewel_Random);
        level.clockworkBoxConfigDic.erase(elementIndex);
        return;
    // The remaining choices are the fixed boxes. They count from 1, hence the minus 1: choice 1
    // gives ClockworkBox_SpecialRow and choice 2 the type after it.
    default: setFlexType(FlexElementType(int(FlexElementType::ClockworkBox_SpecialRow) + int(t) - 1)); return;
    }
}

void Grid_Item::ClickTV() {
    LevelConfig& level = EditedLevel();
    const EditThirdTVType t = EditorMgr().editThirdType_TV;
    const FlexElementType flex = Config().flexType;
    const bool isTV = flex == FlexElementType::TV || IsBetween(flex, FlexElementType::TV_Red, FlexElementType::TV_Pink);
    switch (t) {
    case EditThirdTVType::Config: {
        if (!isTV) return;
        if (!level.tvConfigDic.contains(elementIndex)) {
            auto tv = std::make_shared<TVConfig>();
            // A random set is stored as colour 0 and the coloured ones from 1: TV_Red gives 0 + 1
            // = 1, the type after it 2.
            tv->colorType = flex == FlexElementType::TV ? 0 : int(flex) - int(FlexElementType::TV_Red) + 1;
            level.tvConfigDic[elementIndex] = tv;
        }
        ObserverMgr::notifyObserver("打开电视机配置面板", Payload::Of(level.tvConfigDic.at(elementIndex)));
        return;
    }
    case EditThirdTVType::Delete:
        if (!isTV) return;
        level.tvConfigDic.erase(elementIndex);
        setFlexType(FlexElementType::Jewel_Random);
        return;
    case EditThirdTVType::TV_Random:
        level.tvConfigDic.erase(elementIndex);
        setFlexType(FlexElementType::TV);
        return;
    default:
        // A record keeps the colour of the set it was made for, so it goes whenever the set is
        // replaced. The next Config click makes one that matches.
        level.tvConfigDic.erase(elementIndex);
        // This mirrors the colour number used in Config: choice 3 gives TV_Red + 2, which Config
        // later turns back into 2 + 1 = 3.
        setFlexType(FlexElementType(int(FlexElementType::TV_Red) + int(t) - 1));
        return;
    }
}

// ---- Barriers ----

void Grid_Item::ClickBarrier() {
    if (Tile().tileType == TileType::None || Config().largeType != LargeElementType::None) return;
    LEMgr& mgr = EditorMgr();
    LevelConfig& level = EditedLevel();
    // This is the barrier before the edit. The branches below test it to decide whether a deletion
    // or a target mark applies to the cell.
    const BarrierElementType barrier = Config().barrierType;
    using enum EditSecondBarrierType;
    switch (mgr.editSecondType_barrier) {
    case Random:
    case None: SetElementType_Random(false); break;
    case BearBox:
    case DogHouse: {
        // Bear boxes and dog houses share one layout of choices: 0 to 4 place a variant, 5 opens
        // the panel, and anything higher deletes. Both enums must keep this layout.
        const bool bears = mgr.editSecondType_barrier == BearBox;
        auto& gens = bears ? level.bearBoxGenTypeConfigDic : level.dogHouseGenTypeConfigDic;
        const int t = bears ? int(mgr.editThirdType_bearBox) : int(mgr.editThirdType_DogHouse);
        if (t <= 4) {
            // A generation type already chosen for the cell survives when one variant is replaced
            // by another; only a missing one is set to random.
            if (!gens.contains(elementIndex)) gens[elementIndex] = RandomGenType::Random;
            // The variant is computed by number: choice 2 becomes 313 for bears and 387 for dog
            // houses. Renumbering the barrier types means changing these offsets too.
            setBarrierType(BarrierElementType(t + (bears ? 311 : 385)));
        } else if (t == 5) {
            const bool holds = bears ? Config().IsBearBox() : Config().IsDogHouse();
            if (holds)
                ObserverMgr::notifyObserver(bears ? "打开小熊盒子配置面板" : "打开狗屋配置面板",
                                            Payload::Of(elementIndex));
        } else {
            gens.erase(elementIndex);
            SetElementType_Random(false);
        }
        break;
    }
    case DogStatue: SetBarrierType_DogStatue(mgr.editThirdType_dogStatue); break;
    case MailBox: SetBarrierType_MailBox(); break;
    case ColorBox: SetBarrierType_ColorBox(ColorBoxHpType(mgr.ColorBoxVariant())); break;
    case MovingHamster: break;
    case SmallFishTank: SetBarrierType_SmallFishTank(); break;
    case WoodBox: SetBarrierType_WoodBox(mgr.editThirdType_woodBox); break;
    case CandyJar: SetBarrierType_CandyJar(); break;
    case VendingMachine: SetBarrierType_VendingMachine(); break;
    case PaintCan: setBarrierType(BarrierElementType::PaintCan); break;
    case KeyCabinet:
    case MagicLamp: {
        const bool cabinets = mgr.editSecondType_barrier == KeyCabinet;
        // Cabinets and lamps follow the same steps. A placed one first goes into the manager's
        // temporary list for its kind, and the reference makes the code below work on the right
        // list.
        std::vector<int>& pending = cabinets ? mgr.keyCabinetTmpIndexList : mgr.magicLampTmpIndexList;
        const bool deleting = cabinets ? mgr.editThirdType_keyCabinet == EditThirdKeyCabinetType::Delete
                                       : mgr.editThirdType_magicLamp == EditThirdMagicLampType::Delete;
        const BarrierElementType kind = cabinets ? BarrierElementType::KeyCabinet : BarrierElementType::MagicLamp;
        if (!deleting) {
            setBarrierType(kind);
            AppendOnce(pending, elementIndex);
        } else if (barrier == kind) {
            // One still in the temporary list simply leaves it. One that is no longer there is
            // handed to the manager's own deletion. In both cases the cell is then refilled with a
            // random piece.
            if (const auto at = std::ranges::find(pending, elementIndex); at != pending.end())
                pending.erase(at);
            else if (cabinets)
                mgr.OnDeleteKeyCabinet(elementIndex);
            else
                mgr.OnDeleteMagicLamp(elementIndex);
            SetElementType_Random(true);
        }
        break;
    }
    case Chicken:
        if (mgr.editThirdType_Chicken == EditThirdChickenType::Add)
            ChickenU::Add_Edit(elementIndex, mgr.editChickenPairId);
        else if (barrier == BarrierElementType::Chicken)
            ChickenU::Remove_Edit(elementIndex);
        return;
    case Duck:
        // A click on the duck or on its road counts, so a duck can be removed from either kind of
        // cell.
        if (mgr.editThirdType_Duck == EditThirdDuckType::Delete &&
            (barrier == BarrierElementType::Duck || barrier == BarrierElementType::DuckRoad))
            DuckU::Remove_Edit(elementIndex);
        return; // ducks are laid by dragging
    case SnowCannon:
        switch (mgr.editThirdType_SnowCannon) {
        case EditThirdSnowCannonType::Left: SnowCannonU::AddOrSetDirection_Edit(elementIndex, 0); return;
        case EditThirdSnowCannonType::Right: SnowCannonU::AddOrSetDirection_Edit(elementIndex, 1); return;
        case EditThirdSnowCannonType::Delete:
            if (barrier == BarrierElementType::SnowCannon) SnowCannonU::Remove_Edit(elementIndex);
            return;
        case EditThirdSnowCannonType::DeleteTarget:
            // Target marks belong to cells around a cannon; a cell holding one is neither marked
            // nor unmarked.
            if (barrier == BarrierElementType::SnowCannon) return;
            level.snowCannonTargetAreaDic.erase(elementIndex);
            return SnowCannonU::UpdateTargetArea_Edit();
        default:
            if (barrier == BarrierElementType::SnowCannon) return;
            // The named cases above leave only the three target modes for this branch, and the
            // result of AreaOf is used on that assumption. A new kind of cannon mode needs its own
            // case.
            EditorTargetAreaU::Mark(
                level.snowCannonTargetAreaDic, elementIndex,
                *AreaOf(int(mgr.editThirdType_SnowCannon), int(EditThirdSnowCannonType::AddFirstTarget)));
            return SnowCannonU::UpdateTargetArea_Edit();
        }
    case Slabstone:
        if (mgr.editThirdType_slabstone == EditThirdSlabstoneType::Slabstone)
            Notice("石板至少为 1x2 / 2x1，请拖动放置");
        else
            SlabstoneU::Remove_Edit(elementIndex);
        return;
    case BedsideTable: {
        // Choices 0 to 2 place a table, the next group marks target cells, and the rest delete.
        // The tests below depend on that order.
        const int t = int(mgr.editThirdType_bedsideTable);
        const bool table = Config().IsBedsideTable();
        if (t <= 2) {
            // Placing always writes a new record, so replacing a table by another variant returns
            // its colour and jewel count to the defaults.
            level.bedsideTableConfigDic[elementIndex] = BedsideTableConfig{
                .colorType = ColorType::Pink, .genJewelCount = mgr.EditBedsideTableGenJewelDefaultCount()};
            setBarrierType(BarrierElementType(int(BarrierElementType::BedsideTable1) + t));
            // The table's own cell is entered in the target map with the excepted type. The branch
            // below refuses to mark a cell with a table, so a target click cannot overwrite this
            // entry.
            EditorTargetAreaU::Mark(level.bedsideTableTargetAreaDic, elementIndex, TargetAreaType::ExceptArea);
        } else if (const auto area = AreaOf(t, int(EditThirdBedsideTableType::AddFirstTarget))) {
            if (table) return;
            EditorTargetAreaU::Mark(level.bedsideTableTargetAreaDic, elementIndex, *area);
        } else if (table) {
            BedsideTableU::RemoveConfig_Edit(elementIndex);
            SetElementType_Random(false);
        } else {
            // Deleting on a cell without a table clears only its target mark and leaves its
            // contents alone.
            level.bedsideTableTargetAreaDic.erase(elementIndex);
        }
        BedsideTableU::UpdateTargetArea_Edit();
        break;
    }
    case TopHat: {
        const int t = int(mgr.editThirdType_TopHat);
        const bool hat = barrier == BarrierElementType::TopHat;
        if (mgr.editThirdType_TopHat == EditThirdTopHatType::TopHat) {
            setBarrierType(BarrierElementType::TopHat);
        } else if (const auto area = AreaOf(t, int(EditThirdTopHatType::AddFirstTarget))) {
            if (hat) return;
            EditorTargetAreaU::Mark(level.topHatTargetAreaDic, elementIndex, *area);
        } else if (hat) {
            // Delete has two meanings: on a hat it replaces the hat with a random piece, elsewhere
            // it clears the cell's target mark.
            SetElementType_Random(false);
        } else {
            level.topHatTargetAreaDic.erase(elementIndex);
        }
        TopHatU::UpdateTargetArea_Edit();
        break;
    }
    case BowTie: {
        const EditThirdBowTieType t = mgr.editThirdType_bowTie;
        if (t == EditThirdBowTieType::AddLine) {
            if (!IsBetween(barrier, BarrierElementType::BowTie1, BarrierElementType::BowTie10)) return;
            std::vector<int>& line = mgr.bowTieTmpIndexList;
            // The first point may be any bow. Each later one must be a different cell that touches
            // the last point on one of its four sides, so the line cannot jump or go diagonally;
            // other clicks are ignored.
            if (line.empty() || (line.back() != elementIndex && ElementU::IsNear4(line.back(), elementIndex))) {
                line.push_back(elementIndex);
                BowTieU::DrawTmpPoint_Editor();
            }
            return;
        }
        if (t != EditThirdBowTieType::Delete) {
            // The choice counts from 0 here, so 0 gives BowTie1 and 1 the type after it.
            setBarrierType(BarrierElementType(int(BarrierElementType::BowTie1) + int(t)));
            break;
        }
        // A bow tied into a group takes the whole group with it. Only a cell in no group is reset
        // alone.
        if (!DeleteBowTieGroup(elementIndex)) SetElementType_Random(false);
        break;
    }
    case ConveyorToy:
        if (mgr.editThirdType_ConveyorToy == EditThirdConveyorToyType::Delete) mgr.OnDeleteConveyorToy(elementIndex);
        return; // a belt is laid by dragging
    case Lvy:
        if (mgr.editThirdType_Lvy == EditThirdLvyType::Delete) LvyU::Remove_Edit(elementIndex);
        return; // a plant is laid by dragging
    }
    // Cases that end in break rely on this redraw, since the setters only write data. Cases that
    // return either changed nothing in the cell or leave the drawing to the helper they called.
    updateFlexLayer();
    updateSpecialLayer();
    updateBarrierLayer();
}

// The group of bow ties with a bow on the cell goes whole, its bows giving way to random pieces.
bool Grid_Item::DeleteBowTieGroup(int cell) {
    auto& groups = EditedLevel().bowTieGraphList;
    const auto group = std::ranges::find_if(
        groups, [cell](const auto& graph) { return graph && UndirectedGraphU::CheckGraphContainValue(*graph, cell); });
    if (group == groups.end()) return false;
    // The iterator is invalid once the group is erased, yet its nodes are still needed below. This
    // shared pointer keeps the graph alive until the function ends.
    const std::shared_ptr<BowTieGraph> gone = *group;
    groups.erase(group);
    for (const UndirectedGraphNode<int>& node : gone->Nodes) {
        const auto view = EditorMgr().mapGridItemDic.find(node.Data);
        // A node's cell may have no view on the current board; it is skipped and the remaining
        // bows are still processed.
        if (view == EditorMgr().mapGridItemDic.end() || !view->second) continue;
        view->second->SetElementType_Random(true);
        // The group's other cells are not the clicked one, so the redraw at the end of
        // ClickBarrier would not reach them. Each view is refreshed here.
        view->second->updateFlexLayer();
        view->second->updateSpecialLayer();
        view->second->updateBarrierLayer();
    }
    // The connecting lines are refreshed last, when the group is out of the level's list and its
    // bows have been replaced.
    BowTieU::UpdateLineSprite_Edit();
    return true;
}
