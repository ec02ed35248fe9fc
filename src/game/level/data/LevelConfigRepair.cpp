// The editor's last pass over a level before a test play.
#include <algorithm>

#include "engine/core/Format.h"
#include "game/core/DebugEx.h"
#include "game/level/data/LevelConfig.h"

namespace {

// Walks a level's data in a fixed order, deletes entries that no longer fit the board and corrects
// a few values in place. Tests end in Note, which records the change and returns true, so one
// expression both decides a removal and logs it. Small helpers hold the shared tests, the
// IsUseless overloads judge whole records, and the Repair steps apply both to the level's
// containers. The collected log doubles as the result: RepearAllData takes an empty one to mean
// that nothing was changed.
class LevelRepair {
public:
    explicit LevelRepair(LevelConfig& level) : level(level) {}

    // A line for each change made.
    std::string Run() {
        RepairSpawners();
        RepairTerrain();
        ClearRetiredFeatures();
        RepairEarlyObjects();
        RepairTargetAreas();
        RepairBoxesAndGroups();
        RepairLateObjects();
        RepairDucks();
        return log;
    }

private:
    // Always true, so that a test for removal can end in its note.
    template <class... Args>
    bool Note(std::string_view message, const Args&... args) {
        log += Format(message, args...) + "\n";
        return true;
    }

    // The test receives key and value, and it is not pure: it writes to the log and for some
    // records also trims their lists. Keep its parts in short-circuit order, since Note must run
    // only once the fault is established.
    template <class T, class Test>
    static void RemoveWhere(OrderedMap<int, T>& dic, Test isInvalid) {
        dic.erase_if([&](const auto& entry) { return isInvalid(entry.first, entry.second); });
    }

    bool NoteIfBare(int cell, std::string_view message) { return level.IsBare(cell) && Note(message, cell); }

    // any_of stops at the first hit, so a group leaves one line however many of its cells are
    // bare. With cells 3, 4, 5 where 4 and 5 are bare, only 4 is logged.
    bool NoteFirstBare(const std::vector<int>& cells, std::string_view message) {
        return std::ranges::any_of(cells, [&](int cell) { return NoteIfBare(cell, message); });
    }

    // The empty case needs its own branch, because any_of over no cells is false and an empty
    // group would otherwise be kept.
    bool NoteBrokenGroup(const std::vector<int>& cells, std::string_view ifEmpty, std::string_view ifBare) {
        return cells.empty() ? Note(ifEmpty) : NoteFirstBare(cells, ifBare);
    }

    // Judges an entry by its key alone, which must therefore be a cell index; the value is never
    // looked at.
    void RemoveBare(auto& dic, std::string_view message) {
        RemoveWhere(dic, [&](int cell, const auto&) { return NoteIfBare(cell, message); });
    }

    // The bare test comes first, so a bare cell gets only the ifBare line and its barrier is never
    // read. Callers that want one exact type pass it as both first and last, which relies on
    // IsBetween counting both ends.
    void RemoveMisplaced(auto& dic, BarrierElementType first, BarrierElementType last, std::string_view ifBare,
                         std::string_view ifOther) {
        RemoveWhere(dic, [&](int cell, const auto&) {
            return NoteIfBare(cell, ifBare) || (!IsBetween(BarrierAt(cell), first, last) && Note(ifOther, cell));
        });
    }

    // An empty container adds no line, so a level without the retired data does not count as
    // changed.
    void Retire(auto& records, std::string_view message) {
        if (!records.empty() && Note(message)) records.clear();
    }

    // A cell off the board reads as None instead of indexing past the array, so callers can pass
    // stale indices and have them fail their tile test.
    TileType TileAt(int cell) const {
        return level.IsOnBoard(cell) ? level.tileConfigArr[cell].tileType : TileType::None;
    }
    BarrierElementType BarrierAt(int cell) const { return level.elementConfigArr.at(cell).barrierType; }

    // Trims the list in place and logs each dropped cell. Both Enter and MagicBox tiles count as
    // entrances; an off-board cell is neither, so it goes too.
    void KeepEntrances(std::vector<int>& cells) {
        std::erase_if(cells, [&](int cell) {
            return TileAt(cell) != TileType::Enter && TileAt(cell) != TileType::MagicBox &&
                   Note("RepearMap 修复无效的入口位置:{0}", cell);
        });
    }

    // A piece is missing only when both types are None; one of the two being set is enough to keep
    // the entry.
    bool NoteIfNoPiece(const auto& entry, std::string_view message) {
        return entry.flexType == FlexElementType::None && entry.specialType == SpecialElementType::None &&
               Note(message, EnumName(entry.flexType), EnumName(entry.specialType));
    }

    // Edits the rule before judging it, hence the non-const reference: bad cells go first, then
    // bad entries, and the rule itself falls only if either list ends up empty. Entries weighing 5
    // and 0 leave the first alone and the rule stays. With no cells left it returns early and the
    // entries are not examined.
    bool IsUseless(EntranceCustomChanceConfig& rule) {
        KeepEntrances(rule.elementIndexList);
        if (rule.elementIndexList.empty()) return Note("RepearMap 修复无效入口权重配置 无入口使用");
        std::erase_if(rule.entranceConfigList, [&](const EntranceGenConfig& entry) {
            return (entry.weights < 1 && Note("RepearMap 修复无效的权重配置 weights:{0}", entry.weights)) ||
                   NoteIfNoPiece(entry, "RepearMap 修复无效的权重配置 flexType:{0} specialType:{1}");
        });
        return rule.entranceConfigList.empty() && Note("RepearMap 修复无效入口权重配置 无入口可用配置");
    }

    // Works like the chance rule above, but an entry is dropped only for a count of exactly 0,
    // whereas a weight is dropped for anything below 1.
    bool IsUseless(EntranceCustomPresetConfig& rule) {
        KeepEntrances(rule.elementIndexList);
        if (rule.elementIndexList.empty()) return Note("RepearMap 修复无效入口预设配置 无入口使用");
        std::erase_if(rule.presetElementConfigList, [&](const PresetElementConfig& entry) {
            return (entry.count == 0 && Note("RepearMap 修复无效的预设配置 count:{0}", entry.count)) ||
                   NoteIfNoPiece(entry, "RepearMap 修复无效的预设配置 flexType:{0} specialType:{1}");
        });
        return rule.presetElementConfigList.empty() && Note("RepearMap 修复无效入口预设配置 无入口可用预设");
    }

    // Reports only the first fault found, so a limit with no type and a zero maxGenCount yields
    // one line. Both maximums must be at least 1 for the limit to stay.
    bool IsUseless(const CountControlConfig& limit) {
        if (limit.startFlexType == FlexElementType::None) return Note("RepearMap 修复掉落数量控制配置 FlexTyp==None");
        if (limit.maxGenCount <= 0) return Note("RepearMap 修复掉落数量控制配置 maxGenCount<=0");
        return limit.maxExistCount <= 0 && Note("RepearMap 修复掉落数量控制配置 maxExistCount<=0");
    }

    // The bare test has to come first, as the next line indexes elementConfigArr without a check
    // of its own.
    bool IsUseless(int cell, const ClockworkBoxConfig& box) {
        if (NoteIfBare(cell, "RepearMap 修复无效惊喜发条盒配置 无效格:{0}")) return true;
        if (level.elementConfigArr[cell].flexType != FlexElementType::ClockworkBox)
            return Note("RepearMap 修复无效惊喜发条盒配置 无效元素:{0}", cell);
        // The numeric value of SpecialColor serves as the least number of genConfigs, so changing
        // that enum's values changes which boxes are removed.
        if (std::ssize(box.genConfigs) < int(SpecialElementType::SpecialColor))
            return Note("RepearMap 修复无效惊喜发条盒配置 无效权重:{0}", cell);
        return box.IsDefault() && Note("RepearMap 修复无效惊喜发条盒配置 默认权重不需要:{0}", cell);
    }

    bool IsUseless(const JigsawGroup& jigsaw) {
        if (jigsaw.list.empty()) return Note("RepearMap 修复无效拼图配置 空列表");
        // count_if visits the whole list where any_of would stop early, so each bare cell gets its
        // own line before the jigsaw is removed.
        return std::ranges::count_if(jigsaw.list, [&](int cell) {
                   return NoteIfBare(cell, "RepearMap 修复无效拼图配置 无效格:{0}");
               }) > 0;
    }

    // Copies the node data into a plain list so the shared group test can be used; the graph's
    // edges play no part.
    bool IsUseless(const UndirectedGraph<int>& bowTies) {
        std::vector<int> cells;
        for (const auto& node : bowTies.Nodes) cells.push_back(node.Data);
        return NoteBrokenGroup(cells,
                               "RepearMap 修复无效蝴蝶节配置 空列表:", "RepearMap 修复无效蝴蝶节配置 无效格:{0}");
    }

    bool IsBrokenDuckRoad(const std::vector<int>& corners) {
        std::vector<int> cells;
        // Each pair of neighbouring corners is one leg: corners 10, 14, 50 give 10 to 14, then 14
        // to 50. Writing leg + 1 < size() avoids size() - 1, which would wrap to a huge unsigned
        // number for an empty list.
        for (size_t leg = 0; leg + 1 < corners.size(); ++leg) {
            ElementU::GetAreaBetweenTwoIndex(corners[leg], corners[leg + 1], cells, false);
            for (const int cell : cells) {
                if (NoteIfBare(cell, "RepearMap 修复无效鸭子配置 无效格:{0}")) return true;
                // Accepts every barrier type whose enum value lies from Duck to DuckRoad, so the
                // order of that enum matters here.
                if (!IsBetween(BarrierAt(cell), BarrierElementType::Duck, BarrierElementType::DuckRoad))
                    return Note("RepearMap 修复无效鸭子配置 无效类型:{0}", cell);
            }
        }
        return false;
    }

    void RepairSpawners() {
        Retire(level.entranceCommonChanceConfigList, "RepearMap 修复废弃字段 清空公共入口配置");
        // The rules are held through pointers, which lets IsUseless trim a rule even though the
        // map entry arrives as const.
        RemoveWhere(level.entranceCustomChanceConfigDic, [&](int, const auto& rule) { return IsUseless(*rule); });
        RemoveWhere(level.entranceCustomPresetConfigDic, [&](int, const auto& rule) { return IsUseless(*rule); });
        std::erase_if(level.countControlConfigList, [&](const auto& limit) { return IsUseless(limit); });
    }

    void RepairTerrain() {
        RemoveWhere(level.magicBoxConfigDic, [&](int cell, DirectionType) {
            return TileAt(cell) != TileType::MagicBox && Note("RepearMap 修复无效魔法帽方向配置 无效格:{0}", cell);
        });
        // Completes the match begun above: directions without a MagicBox tile are gone, and now a
        // MagicBox tile without a direction becomes Normal. The lookup uses the tile's own
        // elementIndex, not its position in the array.
        for (TileConfig& tile : level.tileConfigArr) {
            if (tile.tileType != TileType::MagicBox || level.magicBoxConfigDic.contains(tile.elementIndex)) continue;
            tile.tileType = TileType::Normal;
            Note("RepearMap:{0} 无效魔法帽入口配置 无效格:{1}", level.levelId, tile.elementIndex);
        }
        // One bare end is enough to drop the portal, and the line names both ends.
        std::erase_if(level.portalConfigList, [&](const PortalConfig& portal) {
            const auto [enter, exit] = portal;
            return (level.IsBare(enter) || level.IsBare(exit)) &&
                   Note("RepearMap 修复无效传送门配置 无效格 enter:{0} exit:{1}", enter, exit);
        });
    }

    void ClearRetiredFeatures() {
        Retire(level.tileDirectionDic, "RepearMap 修复废弃字段 地形方向配置");
        Retire(level.conveyorDic, "RepearMap 修复废弃字段 旧地形传送带配置");
        Retire(level.photoConfigDic, "RepearMap 修复废弃字段 清空photoConfigDic");
        Retire(level.tinCanConfig.entranceConfigList, "RepearMap 修复废弃字段 清空锡罐配置");
        Retire(level.bigFishTankConfigDic, "RepearMap 修复废弃字段 大鱼缸配置");
        Retire(level.explodeUmbrellaConfigDic, "RepearMap 修复废弃字段 爆炸伞配置");
        Retire(level.tapeMeasure2Dic, "RepearMap 修复废弃字段 新卷尺配置");
        Retire(level.snowConfig.entranceConfigList, "RepearMap 修复废弃字段 雪配置");
        Retire(level.snowConfigDic, "RepearMap 修复废弃字段 雪配置");
        Retire(level.hamsterConfigList, "RepearMap 修复废弃字段 移动仓鼠配置");
        Retire(level.obstructConfigList, "RepearMap 修复废弃字段 隔板配置");
    }

    void RepairEarlyObjects() {
        constexpr std::string_view kBadBearBox = "RepearMap 修复无效小熊盒子配置 无效格:{0}";
        // Both faults share one message, so the log does not tell a bare cell from a wrong barrier
        // here.
        RemoveMisplaced(level.bearBoxGenTypeConfigDic, BarrierElementType::BearBox1, BarrierElementType::BearBox5,
                        kBadBearBox, kBadBearBox);
        RemoveBare(level.milkBasketConfigDic, "RepearMap 修复无效牛奶框配置 无效格:{0}");
        RemoveBare(level.tntConfigDic, "RepearMap 修复无效蛋糕配置 无效格:{0}");
        RemoveBare(level.blindsDic, "RepearMap 修复无效百叶窗配置 无效格:{0}");
        RemoveBare(level.picnicClothDic, "RepearMap 修复无效野餐布配置 无效格:{0}");
        RemoveBare(level.tapeMeasureDic, "RepearMap 修复无效糖柱配置 无效格:{0}");
        RemoveBare(level.stoneColumnDic, "RepearMap 修复无效石柱配置 无效格:{0}");
        RemoveBare(level.origamiDic, "RepearMap 修复无效折纸配置 无效格:{0}");
        RemoveBare(level.colorBoxGenTypeConfigDic, "RepearMap 修复无效五色木箱配置 无效格:{0}");
        RemoveBare(level.bedsideTableConfigDic, "RepearMap 修复无效床头柜配置 无效格:{0}");
        std::erase_if(level.bowTieGraphList, [&](const auto& graph) { return IsUseless(*graph); });
        // Any positive count is reset to 0, whatever entries remain in colorBoxGenTypeConfigDic.
        if (level.colorBoxGenCount > 0 && Note("RepearMap 修复无效五色木箱 数量控制配置 无效控制"))
            level.colorBoxGenCount = 0;
    }

    void RepairTargetAreas() {
        Retire(level.bubbleMachineTargetAreaDic, "RepearMap 修复废弃字段 泡泡机配置");
        RemoveBare(level.bedsideTableTargetAreaDic, "RepearMap 修复无效床头柜目标区域权重配置 无效格:{0}");
        RemoveBare(level.bigGummyExceptTargetAreaDic, "RepearMap 修复无效软糖目标区域权重配置 无效格:{0}");
        RemoveBare(level.incubatorTargetAreaDic, "RepearMap 修复无效企鹅房目标区域权重配置 无效格:{0}");
        RemoveBare(level.topHatTargetAreaDic, "RepearMap 修复无效魔法帽目标区域权重配置 无效格:{0}");
    }

    void RepairBoxesAndGroups() {
        RemoveBare(level.balloonBoxConfigDic, "RepearMap 修复无效气球框配置 无效格:{0}");
        RemoveBare(level.safeBoxConfigDic, "RepearMap 修复无效保险箱配置 无效格:{0}");
        RemoveBare(level.snowmanConfigDic, "RepearMap 修复无效雪人配置 无效格:{0}");
        RemoveBare(level.bigGummyConfigDic, "RepearMap 修复无效糖果盒配置 无效格:{0}");
        RemoveBare(level.incubatorConfigDic, "RepearMap 修复无效企鹅孵化箱配置 无效格:{0}");
        RemoveBare(level.neonLightConfigDic, "RepearMap 修复无效霓虹灯配置 无效格:{0}");
        std::erase_if(level.keyCabinetList, [&](const std::vector<int>& group) {
            return NoteBrokenGroup(group, "RepearMap 修复无效钥匙柜组合配置 空列表",
                                   "RepearMap 修复无效钥匙柜组合配置 无效格:{0}");
        });
        std::erase_if(level.magicLampList, [&](const auto& lamp) {
            return NoteBrokenGroup(lamp->areaIndexList, "RepearMap 修复无效魔法灯泡组合配置 空列表",
                                   "RepearMap 修复无效魔法灯泡组合配置 无效格:{0}");
        });
        RemoveBare(level.trainConfigDic, "RepearMap 修复无效小火车配置 无效格:{0}");
        RemoveBare(level.shootingTargetBoxConfigDic, "RepearMap 修复无效射击靶子配置 无效格:{0}");
        RemoveWhere(level.clockworkBoxConfigDic, [&](int cell, const auto& box) { return IsUseless(cell, *box); });
        RemoveBare(level.punchBoxConfigDic, "RepearMap 修复无效拳击盒子配置 无效格:{0}");
    }

    void RepairLateObjects() {
        using enum BarrierElementType;
        // An entry on a good cell is still dropped when IsDefault holds, as with the clockwork
        // boxes.
        RemoveWhere(level.tvConfigDic, [&](int cell, const auto& tv) {
            return NoteIfBare(cell, "RepearMap 修复无效电视机配置 无效格:{0}") ||
                   (tv->IsDefault() && Note("RepearMap 修复无效电视机配置 默认配置不需要:{0}", cell));
        });
        std::erase_if(level.jigsawGroupList, [&](const JigsawGroup& jigsaw) { return IsUseless(jigsaw); });
        std::erase_if(level.toyConveyorBeltList, [&](const std::vector<int>& belt) {
            return NoteBrokenGroup(belt, "RepearMap 修复无效玩具传送带配置 空列表",
                                   "RepearMap 修复无效玩具传送带配置 无效格:{0}");
        });
        RemoveBare(level.moleConfigDic, "RepearMap 修复无效地鼠配置 无效格:{0}");
        RemoveBare(level.slotMachineConfigDic, "RepearMap 修复无效老虎机配置 无效格:{0}");
        RemoveMisplaced(level.dogHouseGenTypeConfigDic, DogHouse1, DogHouse5, "RepearMap 修复无效狗屋配置 无效格:{0}",
                        "RepearMap 修复无效狗屋配置 无效元素:{0}");
        RemoveMisplaced(level.chickenConfigDic, Chicken, Chicken, "RepearMap 修复无效鸡窝配置 无效格:{0}",
                        "RepearMap 修复无效鸡窝配置 无效元素:{0}");
        RemoveMisplaced(level.snowCannonDirectionDic, SnowCannon, SnowCannon, "RepearMap 修复无效雪炮配置 无效格:{0}",
                        "RepearMap 修复无效雪炮配置 无效元素:{0}");
        RemoveBare(level.snowCannonTargetAreaDic, "RepearMap 修复无效雪炮目标区域配置 无效格:{0}");
        RemoveBare(level.lampGeneratorDic, "RepearMap 修复无效台灯生成器配置 无效格:{0}");
        RemoveBare(level.lampGeneratorTargetAreaDic, "RepearMap 修复无效台灯生成器落点配置 无效格:{0}");
        RemoveBare(level.hiveConfigDic, "RepearMap 修复无效蜂巢配置 无效格:{0}");
    }

    void RepairDucks() {
        std::erase_if(level.duckGroupList, [&](const std::vector<int>& road) { return IsBrokenDuckRoad(road); });
        // Each surviving road counts for two ducks, so this must follow the removal above: three
        // roads with one broken give 4, not 6.
        const int ducks = 2 * int(level.duckGroupList.size());
        for (LevelTarget& goal : level.levelTargetConfig.levelTargetList) {
            const bool countsDucks =
                goal.targetType == LevelTargetType::Collect && goal.collectType == LevelCollectType::Duck;
            // Goals that already match are skipped, which keeps a correct level out of the log.
            if (!countsDucks || goal.collectCount == ducks) continue;
            // Logged before the assignment because the line shows the old count as well as the new
            // one.
            Note("RepearMap 修复鸭子目标数配置 修复前:{0} 修复后:{1}", goal.collectCount, ducks);
            goal.collectCount = ducks;
        }
    }

    LevelConfig& level;
    // Grows only through Note and is shared by all steps, so its lines follow the order in which
    // the changes were made.
    std::string log;
};

} // namespace

// Repairs this level in place and returns true if anything was changed. Run hands back the log by
// value, so it outlives the temporary LevelRepair.
bool LevelConfig::RepearAllData() {
    const std::string log = LevelRepair(*this).Run();
    if (!log.empty()) DebugEx::LogErrorFormat("Total:{0}", log);
    return !log.empty();
}
