// Moving frames: checking that they split nothing, and moving the level's records with them.
#include <algorithm>

#include "game/level/data/LevelConfig.h"

namespace {

// Owner of a cell outside the frames. Frame indices start at 0, so -1 cannot be mistaken for one,
// and CheckFrameGroup can compare it like any other owner.
constexpr int kNoFrame = -1;

bool IsValidFrame(const LevelConfig& level, const MovingFrameConfig& frame) {
    // Both corners are checked before the rectangle is built. ClaimFrameCells also relies on this,
    // as it uses the cells between them as indices into `owners`.
    if (!level.IsOnBoard(frame.startIndex) || !level.IsOnBoard(frame.endIndex)) return false;
    const CellRect home = frame.GetRect(frame.startIndex, level.mapCol);
    return home.width > 0 && home.height > 0 && IsBetween(frame.direction, DirectionType::Up, DirectionType::Right);
}

// Enters every frame in `owners`; answers what is wrong, if anything.
std::string ClaimFrameCells(const LevelConfig& level, std::vector<int>& owners) {
    for (int index = 0; index < std::ssize(level.movingFrameList); ++index) {
        const MovingFrameConfig& frame = level.movingFrameList[index];
        if (!IsValidFrame(level, frame)) return "移动边框范围或方向无效。";
        const CellRect home = frame.GetRect(frame.startIndex, level.mapCol);
        // Runs through the cell numbers from corner to corner and skips those beside the
        // rectangle. On a board 5 wide, a frame from 6 to 13 covers columns 1 to 3 of rows 1 and
        // 2, so 9 and 10 are passed over.
        for (int cell = frame.startIndex; cell <= frame.endIndex; ++cell) {
            if (!home.Contains(cell % level.mapCol, cell / level.mapCol)) continue;
            if (std::ranges::count(level.movingFrameWalls, cell) > 0) return "移动边框不能包含墙壁空格。";
            // An owner already entered means that an earlier frame holds this cell. `owners` must
            // therefore come in filled with kNoFrame and as long as the board.
            if (owners[cell] != kNoFrame) return "移动边框区域不能重叠。";
            owners[cell] = index;
        }
    }
    return {};
}

// Gathers copies of the cell lists that a frame must take whole or leave whole. A new kind of
// object spanning several cells has to be added here, or a frame could split it unnoticed.
CellGroups GroupsThatMoveAsOne(const LevelConfig& level) {
    CellGroups groups;
    for (const AreaConfig* footprint : level.Footprints()) groups.push_back(footprint->areaIndexList);
    for (const CellGroups* lists : {&level.keyCabinetList, &level.toyConveyorBeltList, &level.duckGroupList})
        groups.insert(groups.end(), lists->begin(), lists->end());
    for (const JigsawGroup& jigsaw : level.jigsawGroupList) groups.push_back(jigsaw.list);
    for (const auto& [start, belt] : level.conveyorDic) groups.push_back(belt->editPointIndexList);
    for (const auto& graph : level.bowTieGraphList) {
        std::vector<int>& cells = groups.emplace_back();
        for (const auto& node : graph->Nodes) cells.push_back(node.Data);
    }
    return groups;
}

std::string FindFrameMistake(const LevelConfig& level) {
    // Walls are checked even on a level without frames. IsOnBoard stands first because it guards
    // the index into `tileConfigArr`.
    for (const int wall : level.movingFrameWalls)
        if (!level.IsOnBoard(wall) || level.tileConfigArr[wall].tileType != TileType::None)
            return "墙壁必须配置为空格。";
    if (level.movingFrameList.empty()) return {};
    std::vector<int> owners(level.mapGridCount(), kNoFrame);
    if (std::string mistake = ClaimFrameCells(level, owners); !mistake.empty()) return mistake;
    // The groups are compared after ClaimFrameCells has entered all the frames; with `owners` half
    // filled, a split group could pass as lying outside them.
    for (const std::vector<int>& group : GroupsThatMoveAsOne(level))
        if (!LevelConfig::CheckFrameGroup(group, owners))
            return "多格实体或组合必须完整配置在同一个移动区域内，不能跨边框拆分。";
    return {};
}

// All cells are lifted before any is put down, since a frame moves onto cells of its own.
template <class Record>
void MoveCellRecords(std::vector<Record>& records, const GridIndexMap& shift, const Record& vacant) {
    // With 3 moving to 4 and 4 to 5, both records are lifted, then 4 receives the old 3 and 5 the
    // old 4, while 3 stays vacant. A destination that does not move itself has its record
    // overwritten.
    std::vector<Record> lifted;
    for (int cell = 0; cell < std::ssize(records); ++cell) {
        if (shift.Get(cell) == cell) continue;
        lifted.push_back(std::exchange(records[cell], vacant));
        // The lifted record carries its destination in `elementIndex`, which the second loop uses
        // as the index. The vacated slot gets its own number back, since `vacant` knows nothing of
        // the cell.
        lifted.back().elementIndex = shift.Get(cell);
        records[cell].elementIndex = cell;
    }
    for (const Record& record : lifted) records.at(record.elementIndex) = record;
}

void ShiftKeyedRecords(LevelConfig& level, GridIndexMap& shift) {
    // The fold calls ShiftConfigs once for each dictionary, whatever its type. A dictionary
    // missing from this list would keep its records at the old cells after a frame moves.
    const auto shiftAll = [&](auto&... dics) { (LevelConfig::ShiftConfigs(dics, shift), ...); };
    shiftAll(level.magicBoxConfigDic, level.photoConfigDic, level.bearBoxGenTypeConfigDic,
             level.dogHouseGenTypeConfigDic, level.tinCanConfigDic, level.milkBasketConfigDic,
             level.bigFishTankConfigDic, level.explodeUmbrellaConfigDic, level.balloonBoxConfigDic,
             level.safeBoxConfigDic, level.snowmanConfigDic, level.bigGummyConfigDic, level.incubatorConfigDic,
             level.neonLightConfigDic, level.tntConfigDic, level.trainConfigDic, level.shootingTargetBoxConfigDic,
             level.clockworkBoxConfigDic, level.punchBoxConfigDic, level.tvConfigDic, level.moleConfigDic,
             level.slotMachineConfigDic, level.hiveConfigDic, level.lvyConfigDic, level.slabstoneDic,
             level.whaleBoxConfigDic, level.henhouseConfigDic, level.teslaConfigDic, level.gachaConfigDic,
             level.lampGeneratorDic, level.chickenConfigDic, level.snowCannonDirectionDic, level.tileDirectionDic,
             level.conveyorDic, level.blindsDic, level.picnicClothDic, level.tapeMeasureDic, level.stoneColumnDic,
             level.tapeMeasure2Dic, level.origamiDic, level.snowConfigDic, level.bedsideTableConfigDic,
             level.colorBoxGenTypeConfigDic);
}

// A node names its own cell in `Data` and its neighbors' cells in `Neighbors`. Both must shift
// together, or the links would lead to cells the nodes have left.
void ShiftGraph(UndirectedGraph<int>& graph, GridIndexMap& shift) {
    for (auto& node : graph.Nodes) {
        node.Data = shift.Get(node.Data);
        shift.Remap(node.Neighbors);
    }
}

void ShiftListedRecords(LevelConfig& level, GridIndexMap& shift) {
    // The keys of these two dictionaries stay as they are; the cells are in each rule's list.
    for (const auto& [key, rule] : level.entranceCustomChanceConfigDic) shift.Remap(rule->elementIndexList);
    for (const auto& [key, rule] : level.entranceCustomPresetConfigDic) shift.Remap(rule->elementIndexList);
    for (PortalConfig& portal : level.portalConfigList)
        portal = {shift.Get(portal.enterElementIndex), shift.Get(portal.exitElementIndex)};
    for (ObstructConfig& wall : level.obstructConfigList)
        wall = {shift.Get(wall.elementIndex1), shift.Get(wall.elementIndex2), wall.obstructType};
    for (CellGroups* groups : {&level.keyCabinetList, &level.toyConveyorBeltList, &level.duckGroupList})
        for (std::vector<int>& group : *groups) shift.Remap(group);
    for (const auto& lamp : level.magicLampList) lamp->RemapFrame(shift);
    for (JigsawGroup& jigsaw : level.jigsawGroupList) shift.Remap(jigsaw.list);
    for (const auto& graph : level.bowTieGraphList) ShiftGraph(*graph, shift);
    shift.Remap(level.hamsterConfigList);
}

} // namespace

bool LevelConfig::CheckMovingFrames(std::string& error) const {
    error = FindFrameMistake(*this);
    return error.empty();
}

bool LevelConfig::CheckFrameGroup(std::span<const int> indices, std::span<const int> owners) {
    return std::ranges::all_of(indices, [&](int cell) {
        // The range test guards `owners[cell]`, and also the front element, which is the first
        // cell tested. An empty group passes without reaching `front()`. With owners 0, 0, -1, -1,
        // cells 0 and 1 pass, 2 and 3 pass, but 1 and 2 fail.
        return cell >= 0 && cell < std::ssize(owners) && owners[cell] == owners[indices.front()];
    });
}

void LevelConfig::RemapFrameData(GridIndexMap& shift) {
    // Vacated cells become tiles of type None holding a default element. The steps below apply the
    // same shift to records kept outside the two arrays, and each record must pass through it
    // once, as a second pass would move it again.
    MoveCellRecords(tileConfigArr, shift, {.tileType = TileType::None});
    MoveCellRecords(elementConfigArr, shift, {});
    ShiftKeyedRecords(*this, shift);
    ShiftListedRecords(*this, shift);
    for (TargetAreaDic* areas :
         {&lampGeneratorTargetAreaDic, &snowCannonTargetAreaDic, &bubbleMachineTargetAreaDic,
          &bedsideTableTargetAreaDic, &bigGummyExceptTargetAreaDic, &incubatorTargetAreaDic, &topHatTargetAreaDic})
        ShiftTargetAreas(*areas, shift);
}

void LevelConfig::ShiftTargetAreas(TargetAreaDic& areas, GridIndexMap& shift) {
    // The cell is stored twice, as the key and inside the area, so both are shifted.
    for (auto& [cell, area] : areas) area.elementIndex = shift.Get(area.elementIndex);
    shift.Remap(areas);
}
