// The repair before each play test, and the groups that the designer lays cell by cell and then confirms.
#include <functional>
#include <span>

#include "engine/core/Enum.h"
#include "engine/core/Lists.h"
#include "engine/scene/Node.h"
#include "game/core/DebugEx.h"
#include "game/core/ElementU.h"
#include "game/editor/EditorEntranceGroupU.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/bow_tie/BowTie.h"
#include "game/level/elements/barrier/chicken/Chicken.h"
#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"
#include "game/level/elements/barrier/key_cabinet/KeyCabinet.h"
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/level/elements/barrier/slabstone/Slabstone.h"
#include "game/level/elements/layers/Jigsaw.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/level/elements/terrain/TileDirectionU.h"
#include "game/level/elements/terrain/WoodObstructU.h"

#include <deque>
#include <set>

namespace {

// Upper bound on the cells that IsConnected takes from its queue. A cell enters the queue once at
// most, so a group of up to 1000 distinct cells is walked to its end; if cells still wait after
// 1000 were taken, the group counts as not connected.
constexpr int kConnectedWalkLimit = 1000;

using EditorU::Notice;

// The enum table is asked by number, hence the cast; used for the names in the repair's log lines.
template <class E>
std::string NameOf(E value) {
    return EnumTable::Of<E>().Name(int(value));
}

// Gives null both for an index that the map lacks and for one stored with a null view, so a caller
// needs a single test. The lookup uses find and adds no entry, which matters because ResetToRandom
// is called while mapGridItemDic is being walked.
Ref<Grid_Item> ViewOf(int index) {
    const auto found = EditorMgr().mapGridItemDic.find(index);
    return found == EditorMgr().mapGridItemDic.end() ? nullptr : found->second;
}

// A random piece whatever the cell held, drawn again.
void ResetToRandom(int index) {
    // The type has to be set before the three layers are updated, since they are redrawn from what
    // the cell then holds. ResetGroupCell does the same but passes false, which is the gentler
    // choice.
    const Ref<Grid_Item> view = ViewOf(index);
    if (!view) return;
    view->setBarrierType_Random(true);
    view->updateFlexLayer();
    view->updateSpecialLayer();
    view->updateBarrierLayer();
}

// A walk from the first cell over edge neighbours in the group reaches all of them.
bool IsConnected(const std::vector<int>& cells) {
    // Groups of no cells or one cell count as connected. The test also keeps front() below from
    // being called on an empty list.
    if (cells.size() < 2) return true;
    // The first cell is marked as reached before the walk starts, so a neighbour that looks back
    // at it does not queue it again.
    std::set<int> reached{cells.front()};
    std::deque<int> queue{cells.front()};
    for (int taken = 0; !queue.empty(); ++taken) {
        if (taken >= kConnectedWalkLimit) return false;
        const int at = queue.front();
        queue.pop_front();
        // Negative neighbours are skipped, and so are cells outside the group. The insert reports
        // true just for a cell not reached before, which is what makes the walk end even where
        // cells form a ring.
        for (const int next : ElementU::GetNear4(at))
            if (next >= 0 && Lists::Contains(cells, next) && reached.insert(next).second) queue.push_back(next);
    }
    // The sizes are compared as sets, so a cell listed twice does no harm: {3, 4, 4} has two
    // distinct cells and needs two reached. For {3, 4, 20} where 20 touches neither of the others,
    // the walk reaches {3, 4}, and 2 against 3 gives false.
    return reached.size() == std::set<int>(cells.begin(), cells.end()).size();
}

// Removes the groups at the noted places, the last first.
template <class List>
void DropNoted(List& groups, const std::vector<size_t>& noted) {
    // The places must be in ascending order and without repeats, as the checks below note them.
    // With {1, 3}, place 3 goes first and place 1 still points at the right group; erasing 1 first
    // would move the group at 3 down to 2.
    for (auto place = noted.rbegin(); place != noted.rend(); ++place) groups.erase(groups.begin() + long(*place));
}

// Runs the footprint check for one kind of large element. The key of an entry is taken as its
// anchor cell. An entry with a null footprint is passed over and so claims no cells; errors and
// claims are carried on from one dictionary to the next.
template <class Config>
void CheckDictionary(const ConfigDic<Config>& dic, int& errors, OrderedMap<int, LargeElementType>& claims) {
    for (const auto& [anchor, footprint] : dic)
        if (footprint) LEMgr::CheckRepairLargeType(anchor, *footprint, errors, claims);
}

// A cell without a config reads as None, so the callers can compare types with no null test of
// their own. The cast is there to call GetElementConfig through a const level; the config it gives
// is merely read here.
BarrierElementType BarrierAt(const LevelConfig& level, int cell) {
    const ElementConfig* config = const_cast<LevelConfig&>(level).GetElementConfig(cell);
    return config ? config->barrierType : BarrierElementType::None;
}

} // namespace

// ---- Confirming a path or a group ----

void LEMgr::AddTileDirectionDone() {
    // With fewer than two key points there is nothing to confirm yet. The working route is left as
    // it is, so the designer can go on laying it; the same holds when the start cell is already
    // taken.
    if (tileDirectionConfig->keyPointIndexs.size() < 2) return;
    const int first = tileDirectionConfig->getFirstKeyPointIndex();
    // One route starts at a cell.
    if (levelConfig->tileDirectionDic.contains(first)) return;
    // The level gets a copy of its own, because the working config is reset below and used again
    // for the next route.
    levelConfig->tileDirectionDic[first] = std::make_shared<TileDirectionConfig>(tileDirectionConfig->Dcpy());
    // Has to run before Reset, while the working config still describes the route just confirmed.
    tileDirectionConfig->updateTileConfig(*levelConfig);
    tileDirectionConfig->Reset();
    TileDirectionU::UpdateSprite_Edit();
    for (const Ref<Node>& drawn : tileDirectionDrawObjList)
        if (drawn) Destroy(drawn);
    // The list is emptied along with the nodes, so that the next confirmation does not destroy the
    // same nodes again.
    tileDirectionDrawObjList.clear();
    // The cells of the route show its arrows instead of their own.
    for (const auto& [cell, view] : mapGridItemDic)
        if (view) view->SetDirect();
}

void LEMgr::AddConveyorDone() {
    // This is a reference into the working config, not a copy. The new belt must therefore take
    // the path before Reset is called on that config.
    const std::vector<int>& path = currentEditConveyorConfig->editPointIndexList;
    if (path.size() < 2) return;
    const int first = currentEditConveyorConfig->GetFirstEditTilePoint();
    // One belt starts at a cell.
    if (levelConfig->conveyorDic.contains(first)) return;
    // The belt is built completely before it goes into the dictionary under its first cell, and
    // the redraw follows once the level holds it.
    auto belt = std::make_shared<ConveyorConfig>();
    belt->Init(path);
    levelConfig->conveyorDic[first] = belt;
    ConveyorU::UpdateSprite_Edit();
    currentEditConveyorConfig->Reset();
    for (const Ref<Node>& drawn : conveyorDrawObjList)
        if (drawn) Destroy(drawn);
    conveyorDrawObjList.clear();
}

void LEMgr::AddKeyCabinetDone() {
    // A group of no cabinets is no group.
    if (keyCabinetTmpIndexList.empty()) return;
    // Returning here keeps the cells picked so far, so the designer can add the missing ones and
    // confirm again.
    if (keyCabinetTmpIndexList.size() >= 2 && !IsConnected(keyCabinetTmpIndexList)) return Notice("钥匙柜未相连！");
    // A group that is already in the level is not stored a second time; the picked cells are still
    // cleared and the board redrawn.
    if (!Lists::Contains(levelConfig->keyCabinetList, keyCabinetTmpIndexList))
        levelConfig->keyCabinetList.push_back(keyCabinetTmpIndexList);
    keyCabinetTmpIndexList = {};
    KeyCabinetU::UpdateSprite_Edit();
}

void LEMgr::AddMagicLampDone() {
    // Checked before anything is stored or cleared, so after the notice the designer can change
    // the colour or the lamp type and confirm the same cells.
    if (editThirdType_magicLamp == EditThirdMagicLampType::MagicPink &&
        editThirdType_magicLampType == MagicLampType::FourColor)
        return Notice("四色顺序不支持粉色");
    if (magicLampTmpIndexList.size() >= 2 && !IsConnected(magicLampTmpIndexList)) return Notice("魔法灯泡未相连！");
    // An empty selection stores nothing but still goes on to the redraw. The chosen colour is
    // carried over by its number, so EditThirdMagicLampType and MagicLampColor must agree in their
    // values.
    if (!magicLampTmpIndexList.empty())
        levelConfig->magicLampList.push_back(std::make_shared<MagicLampConfig>(
            editThirdType_magicLampType, MagicLampColor(int(editThirdType_magicLamp)), magicLampTmpIndexList));
    magicLampTmpIndexList = {};
    MagicLampU::UpdateSprite_Edit();
}

void LEMgr::AddBowTieLineDone() { BowTieU::AddBowTieLineDone(); }

void LEMgr::AddJigsawDone() {
    // Unlike the cabinets and lamps, an empty jigsaw is reported to the designer instead of being
    // passed over.
    if (jigsawTmpIndexList.empty()) return Notice("拼图未铺设！");
    // A jigsaw of a single cell passes, because IsConnected accepts anything below two cells.
    if (!IsConnected(jigsawTmpIndexList)) return Notice("拼图未相连！");
    // Lists are compared item by item in order, so {3, 4} matches a stored {3, 4} but not a stored
    // {4, 3}. Groups stored here carry groupIndex 1.
    if (std::ranges::none_of(levelConfig->jigsawGroupList,
                             [this](const JigsawGroup& group) { return group.list == jigsawTmpIndexList; }))
        levelConfig->jigsawGroupList.push_back({.groupIndex = 1, .list = jigsawTmpIndexList});
    jigsawTmpIndexList = {};
    JigsawU::UpdateSprite_Edit();
}

void LEMgr::OnDeleteKeyCabinet(int tileIndex) {
    // The cell must still hold its cabinet when this is called, since the group is looked up only
    // then. Called after the cell was overwritten, it would leave the group in the level.
    if (BarrierAt(*levelConfig, tileIndex) != BarrierElementType::KeyCabinet) return;
    CellGroups& groups = levelConfig->keyCabinetList;
    const auto group =
        std::ranges::find_if(groups, [tileIndex](const auto& cells) { return Lists::Contains(cells, tileIndex); });
    if (group == groups.end()) return;
    // Copied because the erase on the next line ends the life of the list that the iterator points
    // to, while its cells are still needed for the reset.
    const std::vector<int> cells = *group;
    groups.erase(group);
    for (const int cell : cells) ResetGroupCell(cell);
}

// ---- Ground over the whole board ----

namespace {

// Runs the painter on the cells that have a view and a tile of a type other than None, so holes in
// the board stay bare. The ground layer is updated after the painter has set the new type.
void CoverAll(const std::function<void(Grid_Item&)>& paint) {
    for (const auto& [index, cell] : EditorMgr().mapGridItemDic) {
        const TileConfig* tile = EditedLevel().GetTileConfig(index);
        if (!cell || !tile || tile->tileType == TileType::None) continue;
        paint(*cell);
        cell->updateGroundLayer();
    }
}

} // namespace

// The four cover commands share the walk and the redraw in CoverAll and differ just in the ground
// type that their painter sets.
void LEMgr::AllCoveredGlass1() {
    CoverAll([](Grid_Item& cell) { cell.SetGroundType_Glass(EditThirdGlassType::Glass1); });
}
void LEMgr::AllCoveredGlass2() {
    CoverAll([](Grid_Item& cell) { cell.SetGroundType_Glass(EditThirdGlassType::Glass2); });
}
void LEMgr::AllCoveredMarble1() {
    CoverAll([](Grid_Item& cell) { cell.SetGroundType_Marble(EditThirdMarbleType::Marble1); });
}
void LEMgr::AllCoveredMarble2() {
    CoverAll([](Grid_Item& cell) { cell.SetGroundType_Marble(EditThirdMarbleType::Marble2); });
}

void LEMgr::OnDeleteJigsaw(int tileIndex) {
    const ElementConfig* config = levelConfig->GetElementConfig(tileIndex);
    // A jigsaw lies in the sky layer, so skyType is tested here and not the barrier. The cell must
    // still carry it when this is called.
    if (!config || config->skyType != SkyType::Jigsaw) return;
    auto& groups = levelConfig->jigsawGroupList;
    const auto group = std::ranges::find_if(
        groups, [tileIndex](const JigsawGroup& each) { return Lists::Contains(each.list, tileIndex); });
    if (group != groups.end()) {
        // Copied before the erase, which destroys the group that owns the list. The copy lets the
        // whole group lose its sky pieces and not just the cell that was deleted.
        const std::vector<int> cells = group->list;
        groups.erase(group);
        for (const int cell : cells)
            if (const auto view = mapGridItemDic.find(cell); view != mapGridItemDic.end() && view->second) {
                view->second->setSkyType(SkyType::None);
                view->second->updateSkyLayer();
            }
    }
    // Runs even if the cell was in no stored group, as with a jigsaw that is laid but not yet
    // confirmed.
    JigsawU::UpdateSprite_Edit();
}

void LEMgr::OnDeleteMagicLamp(int tileIndex) {
    if (BarrierAt(*levelConfig, tileIndex) != BarrierElementType::MagicLamp) return;
    auto& lamps = levelConfig->magicLampList;
    // The list may hold null lamps, which are passed over here; CheckAllMagicLamp drops them.
    const auto lamp =
        std::ranges::find_if(lamps, [tileIndex](const auto& config) { return config && config->Contains(tileIndex); });
    if (lamp == lamps.end()) return;
    // The cells are copied out first because erasing the entry may release the last hold on the
    // config that owns them.
    const std::vector<int> cells = (*lamp)->areaIndexList;
    lamps.erase(lamp);
    for (const int cell : cells) ResetGroupCell(cell);
}

// The belt with a run through the cell goes whole, and every cell of its runs.
void LEMgr::OnDeleteConveyorToy(int tileIndex) {
    if (BarrierAt(*levelConfig, tileIndex) == BarrierElementType::ConveyorToy) {
        CellGroups& belts = levelConfig->toyConveyorBeltList;
        // FindBelt answers with a place in the list, or a negative number when no belt runs
        // through the cell; then nothing is reset.
        if (const int belt = ConveyorToyU::FindBelt(belts, tileIndex); belt >= 0) {
            // Copied before the erase, because the belt's own list goes with it.
            const std::vector<int> corners = belts[belt];
            belts.erase(belts.begin() + belt);
            // A belt is stored as its corners, so the cells between must be worked out pair by
            // pair. Corners {a, b, c} give the runs a to b and b to c. Writing k + 1 < size keeps
            // a belt with no corners from wrapping the unsigned count below zero.
            for (size_t k = 0; k + 1 < corners.size(); ++k) {
                std::vector<int> run;
                ElementU::GetLineBetweenTwoIndex(corners[k], corners[k + 1], run);
                for (const int cell : run) ResetGroupCell(cell);
            }
        }
    }
    ConveyorToyU::UpdateSprite_Edit();
}

// A cabinet or lamp of a dissolved group: a random piece, unless the cell holds what may not go in this mode.
void LEMgr::ResetGroupCell(int cell) {
    const Ref<Grid_Item> view = ViewOf(cell);
    if (!view) return;
    // The false here is the difference from ResetToRandom, which passes true and replaces whatever
    // the cell held.
    view->setBarrierType_Random(false);
    view->updateFlexLayer();
    view->updateSpecialLayer();
    view->updateBarrierLayer();
}

// ---- The repair ----

void LEMgr::RepairMap() {
    // Mends the level in a fixed order: large elements and their marks, then the keys of the
    // entrance chances, then the groups, and last the level's own pass. The steps change the level
    // in place and redraw the cells they touch.
    if (!levelConfig) return;
    LevelConfig& level = *levelConfig;
    // Records which large type holds a cell, filled by the calls below in their order. Where two
    // footprints overlap, the first claim stands, so moving a dictionary up or down changes which
    // element keeps the cell.
    OrderedMap<int, LargeElementType> claims;
    int errors = 0, warnings = 0;
    CheckDictionary(level.milkBasketConfigDic, errors, claims);
    CheckDictionary(level.tapeMeasureDic, errors, claims);
    CheckDictionary(level.tapeMeasure2Dic, errors, claims);
    CheckDictionary(level.tntConfigDic, errors, claims);
    CheckDictionary(level.safeBoxConfigDic, errors, claims);
    CheckDictionary(level.balloonBoxConfigDic, errors, claims);
    CheckDictionary(level.snowmanConfigDic, errors, claims);
    CheckDictionary(level.bigGummyConfigDic, errors, claims);
    CheckDictionary(level.incubatorConfigDic, errors, claims);
    CheckDictionary(level.neonLightConfigDic, errors, claims);
    CheckDictionary(level.stoneColumnDic, errors, claims);
    CheckDictionary(level.trainConfigDic, errors, claims);
    CheckDictionary(level.shootingTargetBoxConfigDic, errors, claims);
    CheckDictionary(level.punchBoxConfigDic, errors, claims);
    CheckDictionary(level.moleConfigDic, errors, claims);
    CheckDictionary(level.slotMachineConfigDic, errors, claims);
    CheckDictionary(level.hiveConfigDic, errors, claims);
    CheckDictionary(level.whaleBoxConfigDic, errors, claims);
    CheckDictionary(level.henhouseConfigDic, errors, claims);
    CheckDictionary(level.teslaConfigDic, errors, claims);
    CheckDictionary(level.gachaConfigDic, errors, claims);
    CheckDictionary(level.lampGeneratorDic, errors, claims);
    // Clears large marks on cells that no footprint claimed. This must wait until the last
    // dictionary has been checked, or marks of elements still to come would be wiped. Cells are
    // numbered row by row: with editMapCol 9, row 2 and column 3 give 3 + 2 * 9 = 21.
    for (int row = 0; row < editMapRow; ++row)
        for (int col = 0; col < editMapCol; ++col) {
            ElementConfig* config = level.GetElementConfig(col + row * editMapCol);
            if (!config || config->largeType == LargeElementType::None || claims.contains(col + row * editMapCol))
                continue;
            config->largeType = LargeElementType::None;
            ++warnings;
        }
    // Cleared marks alone write no log line: 0 errors with 4 warnings stay silent, while 1 error
    // prints both counts.
    if (errors != 0) DebugEx::LogErrorFormat("大型元素检查 错误：{0} 警告：{1}", errors, warnings);

    // Entries filed under the wrong cell are collected first and moved afterwards, so the
    // dictionary is not changed while it is being walked.
    std::vector<std::pair<int, std::shared_ptr<EntranceCustomChanceConfig>>> misfiled;
    for (const auto& [key, chances] : level.entranceCustomChanceConfigDic) {
        // Keys from kGroupKeyBase upward stand for groups and not for cells, so they are not
        // compared with a cell index.
        if (key >= EditorEntranceGroupU::kGroupKeyBase || !chances) continue;
        // Below the group keys an entry must name exactly one cell, otherwise there is no single
        // right key for it. Such an entry is logged and left where it is; the test also covers an
        // empty list before front() is read.
        if (chances->elementIndexList.size() != 1) {
            DebugEx::LogError("存在不分组的入口概率配置且多个elementIndex共用一个配置的错误！");
            continue;
        }
        const int cell = chances->elementIndexList.front();
        if (cell == key) continue;
        DebugEx::LogErrorFormat("修复入口概率配置错误索引 {0}=>{1}", key, cell);
        misfiled.emplace_back(key, chances);
    }
    // The wrong keys are all erased before the right ones are written. If entries 5 and 7 had been
    // swapped, moving them one at a time would write 5's entry to 7 and then erase 7, losing it.
    for (const auto& [key, chances] : misfiled) level.entranceCustomChanceConfigDic.erase(key);
    for (const auto& [key, chances] : misfiled)
        level.entranceCustomChanceConfigDic[chances->elementIndexList.front()] = chances;

    // The group checks come after the large elements, because CheckRepairLargeType can strip a
    // barrier from a covered cell and so break a group that contains it.
    CheckAllKeyCabinet();
    CheckAllMagicLamp();
    CheckAllJigsaw();
    CheckAllConveyorToy();
    CheckAllDuckGroup();
    CheckAllSlabstone();
    level.RepearAllData();
    // The mended level retires its walls, which the board then shows no more.
    WoodObstructU::UpdateSprite_Edit();
}

// Claims the cells of one large element and empties them of other pieces. The anchor cell's
// largeType decides what the covered cells must be marked as; without a config there, the type is
// None. Both errors and claims add up over the calls.
void LEMgr::CheckRepairLargeType(int tileIndex, const LargeConfig& config, int& errors,
                                 OrderedMap<int, LargeElementType>& claims) {
    // Reached through EditedLevel because this is called without an LEMgr object and has no member
    // levelConfig to use.
    LevelConfig& level = EditedLevel();
    const ElementConfig* anchor = level.GetElementConfig(tileIndex);
    const LargeElementType t = anchor ? anchor->largeType : LargeElementType::None;
    for (const int cell : config.areaIndexList) {
        ElementConfig* covered = level.GetElementConfig(cell);
        // A cell without a config counts as an error but is not claimed, and the rest of the
        // footprint is still checked.
        if (!covered) {
            ++errors;
            DebugEx::LogErrorFormat("大型元素{0}：覆盖区域出现不存在的元素 - {1}!", NameOf(t), cell);
            continue;
        }
        // The cell stays with the element that claimed it first. The later one gets an error, and
        // neither the mark nor the contents are touched for it.
        if (const LargeElementType* first = claims.Find(cell)) {
            ++errors;
            DebugEx::LogErrorFormat("有大型元素冲突格 {0} {1}：{2}", NameOf(*first), NameOf(t), cell);
            continue;
        }
        claims[cell] = t;
        const Ref<Grid_Item> view = ViewOf(cell);
        // Noted before the mark is corrected, as it decides how leftovers are counted. A cell with
        // a wrong mark counts one error whatever it still holds; a cell with the right mark counts
        // one for each leftover, so a flex and a barrier piece make two. The leftovers are removed
        // in both cases.
        const bool rightMark = covered->largeType == t;
        if (!rightMark) {
            ++errors;
            DebugEx::LogErrorFormat("大型元素{0}：覆盖区域元素的区域标记错误{1} - {2}!", NameOf(t),
                                    NameOf(covered->largeType), cell);
            covered->largeType = t;
        }
        if (covered->flexType != FlexElementType::None) {
            if (rightMark) {
                ++errors;
                DebugEx::LogErrorFormat(
                    "大型元素{0}：覆盖区域元素的区域标记正确但是有意外元素 FlexElementType:{1} - {2}!", NameOf(t),
                    NameOf(covered->flexType), cell);
            }
            covered->flexType = FlexElementType::None;
            if (view) view->updateFlexLayer();
        }
        if (covered->specialType != SpecialElementType::None) {
            if (rightMark) {
                ++errors;
                DebugEx::LogErrorFormat(
                    "大型元素{0}：覆盖区域元素的区域标记正确但是有意外元素 SpecialElementType:{1} - {2}!", NameOf(t),
                    NameOf(covered->specialType), cell);
            }
            covered->specialType = SpecialElementType::None;
            if (view) view->updateSpecialLayer();
        }
        if (covered->barrierType != BarrierElementType::None) {
            if (rightMark) {
                ++errors;
                DebugEx::LogErrorFormat(
                    "大型元素{0}：覆盖区域元素的区域标记正确但是有意外元素 BarrierElementType:{1} - {2}!", NameOf(t),
                    NameOf(covered->barrierType), cell);
            }
            // Must come before barrierType is overwritten, since it is told the old type as well
            // as the new one.
            ChickenU::SyncRemoveConfigWhenReplaced_Edit(cell, covered->barrierType, BarrierElementType::None);
            covered->barrierType = BarrierElementType::None;
            if (view) view->updateBarrierLayer();
        }
    }
}

// ---- The groups against the board ----

void LEMgr::CheckAllKeyCabinet() {
    LevelConfig& level = *levelConfig;
    // The check goes both ways: first groups with a cell that is no cabinet any more, then
    // cabinets that are in no group. Places are only noted here, so the list does not shift during
    // the loop.
    std::vector<size_t> broken;
    for (size_t g = 0; g < level.keyCabinetList.size(); ++g)
        if (std::ranges::any_of(level.keyCabinetList[g],
                                [&](int cell) { return BarrierAt(level, cell) != BarrierElementType::KeyCabinet; }))
            broken.push_back(g);
    DropNoted(level.keyCabinetList, broken);
    // Runs after the broken groups are gone, so that their remaining cabinets count as strays too.
    // If cell 4 of {3, 4, 5} lost its cabinet, the group is dropped here and cells 3 and 5 become
    // random pieces.
    for (const auto& [index, view] : mapGridItemDic) {
        if (BarrierAt(level, index) != BarrierElementType::KeyCabinet) continue;
        if (std::ranges::none_of(level.keyCabinetList,
                                 [index](const auto& cells) { return Lists::Contains(cells, index); }))
            ResetToRandom(index);
    }
}

void LEMgr::CheckAllMagicLamp() {
    LevelConfig& level = *levelConfig;
    std::vector<size_t> broken;
    for (size_t g = 0; g < level.magicLampList.size(); ++g) {
        const auto& lamp = level.magicLampList[g];
        // Null lamps are noted as broken along with the others. The search further down relies on
        // this, as it reads through the remaining lamps without a null test.
        if (!lamp || std::ranges::any_of(lamp->areaIndexList, [&](int cell) {
                return BarrierAt(level, cell) != BarrierElementType::MagicLamp;
            }))
            broken.push_back(g);
    }
    DropNoted(level.magicLampList, broken);
    for (const auto& [index, view] : mapGridItemDic) {
        if (BarrierAt(level, index) != BarrierElementType::MagicLamp) continue;
        if (std::ranges::none_of(level.magicLampList, [index](const auto& lamp) { return lamp->Contains(index); }))
            ResetToRandom(index);
    }
}

void LEMgr::CheckAllJigsaw() {
    LevelConfig& level = *levelConfig;
    // Cells laid but not yet confirmed belong to no group. They lose their sky piece and the
    // selection is emptied before the stored groups are judged.
    for (const int cell : jigsawTmpIndexList)
        if (const Ref<Grid_Item> view = ViewOf(cell)) {
            view->setSkyType(SkyType::None);
            view->updateSkyLayer();
        }
    jigsawTmpIndexList = {};
    // A cell without a config reads as no sky piece, so a group that reaches such a cell counts as
    // broken.
    const auto sky = [&](int cell) {
        const ElementConfig* config = level.GetElementConfig(cell);
        return config ? config->skyType : SkyType::None;
    };
    std::vector<size_t> broken;
    for (size_t g = 0; g < level.jigsawGroupList.size(); ++g) {
        const std::vector<int>& cells = level.jigsawGroupList[g].list;
        // The test for an empty group is needed on its own, because any_of finds nothing wrong in
        // an empty list.
        if (cells.empty() || std::ranges::any_of(cells, [&](int cell) { return sky(cell) != SkyType::Jigsaw; }))
            broken.push_back(g);
    }
    DropNoted(level.jigsawGroupList, broken);
    for (const auto& [index, view] : mapGridItemDic) {
        if (sky(index) != SkyType::Jigsaw) continue;
        if (std::ranges::any_of(level.jigsawGroupList,
                                [index](const JigsawGroup& g) { return Lists::Contains(g.list, index); }))
            continue;
        // A stray jigsaw just has its sky type cleared; the cell is not refilled with a random
        // piece as stray cabinets and lamps are.
        view->setSkyType(SkyType::None);
        view->updateSkyLayer();
    }
}

void LEMgr::CheckAllConveyorToy() {
    LevelConfig& level = *levelConfig;
    // Tells whether a cell lies on one of the runs between neighbouring keys, since a belt stores
    // its keys and not the cells between.
    const auto onBelt = [](const std::vector<int>& keys, int cell) {
        for (size_t k = 0; k + 1 < keys.size(); ++k) {
            std::vector<int> line;
            ElementU::GetLineBetweenTwoIndex(keys[k], keys[k + 1], line);
            if (Lists::Contains(line, cell)) return true;
        }
        return false;
    };
    std::vector<size_t> broken;
    for (size_t g = 0; g < level.toyConveyorBeltList.size(); ++g) {
        const std::vector<int>& keys = level.toyConveyorBeltList[g];
        // A belt of fewer than two keys has no run to check and stays in the list, but the pass
        // below does not let it own a cell.
        if (keys.size() < 2) continue;
        bool bad = false;
        for (size_t k = 0; k + 1 < keys.size() && !bad; ++k) {
            std::vector<int> line;
            ElementU::GetLineBetweenTwoIndex(keys[k], keys[k + 1], line);
            // One cell that is no belt any more breaks the whole belt, and the loop condition then
            // skips the remaining runs.
            bad = std::ranges::any_of(
                line, [&](int cell) { return BarrierAt(level, cell) != BarrierElementType::ConveyorToy; });
        }
        if (bad) broken.push_back(g);
    }
    DropNoted(level.toyConveyorBeltList, broken);
    for (const auto& [index, view] : mapGridItemDic) {
        if (BarrierAt(level, index) != BarrierElementType::ConveyorToy) continue;
        const bool belongs = std::ranges::any_of(level.toyConveyorBeltList, [&](const std::vector<int>& keys) {
            return keys.size() >= 2 && onBelt(keys, index);
        });
        // A stray belt cell becomes a random piece. A cell on a kept belt has its flex type
        // cleared instead, so that the belt does not share the cell with a piece.
        if (!belongs)
            ResetToRandom(index);
        else if (ElementConfig* config = level.GetElementConfig(index))
            config->flexType = FlexElementType::None;
    }
}

void LEMgr::CheckAllDuckGroup() {
    LevelConfig& level = *levelConfig;
    // IsOnBoard is asked first, so an index outside the board fails without its config being
    // looked up.
    const auto holds = [&](int cell, BarrierElementType type) {
        return level.IsOnBoard(cell) && BarrierAt(level, cell) == type;
    };
    const auto roadMessage = [](int cell) {
        DebugEx::LogError("修复错误鸭子组:" + std::to_string(cell) +
                          " elementConfig.barrierType != BarrierElementType.DuckRoad");
    };
    std::vector<size_t> broken;
    for (size_t g = 0; g < level.duckGroupList.size(); ++g) {
        const std::vector<int>& keys = level.duckGroupList[g];
        // Must come first, since front() and back() below need at least one key.
        if (keys.empty()) {
            DebugEx::LogError("修复错误鸭子组 list.Count == 0");
            broken.push_back(g);
            continue;
        }
        // A group must begin and end on a Duck. With a single key both entries are the same cell,
        // so one duck alone passes.
        const int ends[] = {keys.front(), keys.back()};
        const auto notDuck =
            std::ranges::find_if(ends, [&](int cell) { return !holds(cell, BarrierElementType::Duck); });
        if (notDuck != std::end(ends)) {
            DebugEx::LogError("修复错误鸭子组:" + std::to_string(*notDuck) +
                              " elementConfig.barrierType != BarrierElementType.Duck");
            broken.push_back(g);
            continue;
        }
        // The key cells between the two ducks; a group of one has none.
        const auto inner = keys.size() > 2 ? std::span(keys).subspan(1, keys.size() - 2) : std::span<const int>();
        const auto turn =
            std::ranges::find_if(inner, [&](int cell) { return !holds(cell, BarrierElementType::DuckRoad); });
        // The first bad key is enough to drop the group, so its message names that cell and the
        // runs are not examined.
        if (turn != inner.end()) {
            roadMessage(*turn);
            broken.push_back(g);
            continue;
        }
        // Each broken run is reported, but the group may be noted just once: a second note would
        // make DropNoted erase the group that moved into its place. With gaps in both runs of a
        // three-key group there are two messages and one note.
        bool noted = false;
        for (size_t k = 0; k + 1 < keys.size(); ++k) {
            std::vector<int> between;
            // The keys themselves are left out of the line because they were checked above, and
            // the two ends hold a Duck and not a DuckRoad.
            ElementU::GetLineBetweenTwoIndex_WithoutFromTo(keys[k], keys[k + 1], between);
            const auto gap =
                std::ranges::find_if(between, [&](int cell) { return !holds(cell, BarrierElementType::DuckRoad); });
            if (gap == between.end()) continue;
            roadMessage(*gap);
            if (!noted) broken.push_back(g);
            noted = true;
        }
    }
    // Only the list of groups changes in this check; the Duck and DuckRoad cells of a dropped
    // group are not reset here.
    DropNoted(level.duckGroupList, broken);
}

void LEMgr::CheckAllSlabstone() {
    LevelConfig& level = *levelConfig;
    if (!level.slabstoneDic.empty()) {
        // Cells of the slabs accepted so far. Where two slabs overlap, the one that comes first in
        // the dictionary is kept.
        std::set<int> claimed;
        std::vector<int> dropped;
        for (const auto& [key, slab] : level.slabstoneDic) {
            // Logs the reason and notes the key. The erasing waits until the walk over the
            // dictionary is over.
            const auto drop = [&](const std::string& line) {
                DebugEx::LogError(line);
                dropped.push_back(key);
            };
            // The tests run from the cheapest to those that visit the cells. This one comes first
            // because the others read through the slab.
            if (!slab || slab->areaIndexList.empty()) {
                drop(Format("修复错误石板:配置为空 startIndex={0}", key));
                continue;
            }
            if (key != slab->StartElementIndex) {
                drop(Format("修复错误石板:Dic key 与 StartElementIndex 不一致 {0}!={1}", key, slab->StartElementIndex));
                continue;
            }
            if (!SlabstoneU::IsValidSize(slab->RowLen, slab->ColLen)) {
                drop(Format("修复错误石板:非法尺寸 {0} {1}x{2}", key, slab->RowLen, slab->ColLen));
                continue;
            }
            const auto notStone = std::ranges::find_if(
                slab->areaIndexList, [&](int cell) { return BarrierAt(level, cell) != BarrierElementType::Slabstone; });
            if (notStone != slab->areaIndexList.end()) {
                drop(Format("修复错误石板:{0} 区域格{1} 不是石板", key, *notStone));
                continue;
            }
            const auto taken =
                std::ranges::find_if(slab->areaIndexList, [&](int cell) { return claimed.contains(cell); });
            if (taken != slab->areaIndexList.end()) {
                drop(Format("修复错误石板:{0} 区域格{1} 与其它石板冲突", key, *taken));
                continue;
            }
            // Cells are claimed after the slab has passed the tests, so a rejected slab does not
            // cost its neighbour the cells they share.
            claimed.insert(slab->areaIndexList.begin(), slab->areaIndexList.end());
        }
        for (const int key : dropped) level.slabstoneDic.erase(key);
    }
    for (const auto& [index, view] : mapGridItemDic) {
        // The lookup runs after the bad slabs were erased, so the cells of a dropped slab are
        // found without a config and become random pieces.
        if (BarrierAt(level, index) != BarrierElementType::Slabstone || SlabstoneU::TryGetConfig(index)) continue;
        DebugEx::LogErrorFormat("修复错误石板:格子{0} 不在任何石板配置内", index);
        ResetToRandom(index);
    }
    SlabstoneU::UpdateSprite_Edit();
}
