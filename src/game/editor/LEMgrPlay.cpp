// The play button: the checks that make the drawn level playable, the save, and the switch into play.
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/Node.h"
#include "game/config/ConfigMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/data/LevelText.h"
#include "game/level/elements/barrier/bear_box/BearBox.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/rescue/RescueLevelLogic.h"
#include "game/resources/FileU.h"
#include "game/ui/windows/SceneMgr.h"

namespace {

constexpr int kGroupedEntrances = 2; // two entrances in one run of a column feed it twice

using EditorU::Notice;

// The same barriers as in IsEntranceExempt, less SnowCannon: a snow cannon may head a run without
// an entrance, yet the exit check treats its cell like an ordinary one.
bool IsDrainBlocker(BarrierElementType barrier) {
    using enum BarrierElementType;
    return barrier == BreadMachine || barrier == BedsideTable1 || barrier == BedsideTable2 ||
           barrier == BedsideTable3 || barrier == TopHat;
}

} // namespace

// ---- The checks ----

bool LEMgr::UsesFrameEntrances(const LevelConfig& level) {
    // Decides both which entrance check runs and when OnPlay checks the frames. A Rescue level
    // counts as having no frame entrances even when its list of moving frames is filled.
    return !level.movingFrameList.empty() && level.levelDifficultyType != LevelDifficultyType::Rescue;
}

bool LEMgr::IsEntranceTile(TileType type) { return type == TileType::Enter || type == TileType::MagicBox; }

bool LEMgr::IsEntranceExempt(BarrierElementType type) {
    using enum BarrierElementType;
    return type == BreadMachine || type == BedsideTable1 || type == BedsideTable2 || type == BedsideTable3 ||
           type == TopHat || type == SnowCannon;
}

// Weighs the pieces the jigsaw groups need against those placed on the board or counted in
// presets. Groups of 9 and 6 cells need 15; 4 pieces on the board and 3 in presets make 7. Without
// random pieces 7 is too few and the test is refused. With random pieces the limit must be exactly
// 15, the whole need and not the missing 8. A level without groups or pieces passes with 0 against
// 0.
bool LEMgr::CheckAimCount() const {
    const LevelConfig& level = *levelConfig;
    int need = 0;
    for (const JigsawGroup& group : level.jigsawGroupList) need += int(group.list.size());
    int have = 0;
    for (const ElementConfig& cell : level.elementConfigArr) have += cell.flexType == FlexElementType::JigsawPiece;
    for (const auto& [key, preset] : level.entranceCustomPresetConfigDic)
        if (preset)
            for (const PresetElementConfig& entry : preset->presetElementConfigList)
                if (entry.flexType == FlexElementType::JigsawPiece) have += entry.count;
    if (need < have) return Notice(Format("拼图存在数量+预设数量:{0} 超过需要的总数:{1}", have, need)), false;
    // Only an entry with a positive weight makes the pieces random; one listed at weight 0 leaves
    // the level under the fixed count.
    bool random = false;
    for (const auto& [key, chances] : level.entranceCustomChanceConfigDic)
        if (chances)
            for (const EntranceGenConfig& entry : chances->entranceConfigList)
                random |= entry.flexType == FlexElementType::JigsawPiece && entry.weights > 0;
    // With several rules for the piece the last one in the list decides. 0 stands for no limit and
    // is refused below, before the comparison with the need.
    int limit = 0;
    for (const CountControlConfig& rule : level.countControlConfigList)
        if (rule.startFlexType == FlexElementType::JigsawPiece) limit = rule.maxGenCount;
    if (!random) {
        if (have >= need) return true;
        return Notice(Format("拼图存在数量+预设数量:{0} < 需要的总数:{1}", have, need)), false;
    }
    if (limit == 0) return Notice("拼图碎片未配置限制数量"), false;
    if (limit == need) return true;
    return Notice(Format("随机拼图数量限制:{0} != 需要的总数:{1}", limit, need)), false;
}

bool LEMgr::CheckFramesForPlay() const {
    std::string error;
    // CheckMovingFrames hands back a text key, which is looked up in the language table before it
    // is shown.
    if (levelConfig->CheckMovingFrames(error)) return true;
    Notice(LanguageMgr::GetText(error));
    return false;
}

bool LEMgr::CheckEntrencesOk(LevelConfig& level) {
    if (!UsesFrameEntrances(level)) return CheckStaticEntrances(level, nullptr);
    std::vector<bool> affectedCells;
    // The frame check comes first because it fills affectedCells, which the column check reads.
    // Both results are taken before they are joined, so the columns still log their errors when
    // the frames have already failed.
    const bool frames = MovingFrameU::CheckFrameEntrances(level, affectedCells);
    const bool columns = CheckStaticEntrances(level, &affectedCells);
    return frames && columns;
}

// Closes one run. A null list means that entrances are not counted, which is the case when frames
// feed the board. The list is emptied on failure too, so the next run starts from nothing.
bool LEMgr::CheckColumnEntrances(std::vector<int>* entrances, int col) {
    if (!entrances) return true;
    bool ok = true;
    if (int(entrances->size()) >= kGroupedEntrances) {
        for (int i = 0; i < int(entrances->size()); ++i)
            DebugEx::LogErrorFormat("col:{0} entrence error i:{1} elementIndex:{2}", col, i, entrances->at(i));
        ok = false;
    }
    entrances->clear();
    return ok;
}

// Walks each column from the top down; a None tile ends a run. With 9 columns, take column 0 with
// an entrance in row 0, a tile in row 1, None in row 2 and a tile in row 3. Cell 27 (0 + 3 * 9)
// then heads a second run and, unless it is fed or exempt, must be the exit of a portal.
bool LEMgr::CheckStaticEntrances(const LevelConfig& level, const std::vector<bool>* affectedCells) {
    std::vector<int> kept;
    std::vector<int>* entrances = affectedCells ? nullptr : &kept;
    bool ok = true;
    for (int col = 0; col < level.mapCol; ++col) {
        // True while the next tile would head a run. Once a head has been judged, the cells under
        // it are not asked again until a gap.
        bool open = true;
        bool lacksEntrance = false;
        // The topmost tile of the whole column, not reset at a gap. Its failure is reported once
        // as a missing entrance, while heads further down are reported as missing a portal.
        int first = -1;
        bool runs = true;
        for (int row = 0; row < level.mapRow; ++row) {
            const int cell = col + row * level.mapCol;
            const TileConfig& tile = level.tileConfigArr.at(cell);
            if (tile.tileType == TileType::None) {
                open = true;
                // The &= matters: the call happens even after an earlier run has failed, and so
                // the list is emptied at every gap.
                runs &= CheckColumnEntrances(entrances, col);
                continue;
            }
            if (first < 0) first = cell;
            if (IsEntranceTile(tile.tileType)) {
                if (entrances) entrances->push_back(cell);
                open = false;
                continue;
            }
            // A cell beyond the end of the list counts as not fed.
            const bool fed = affectedCells && cell < int(affectedCells->size()) && affectedCells->at(cell);
            if (open && !fed && !IsEntranceExempt(level.elementConfigArr.at(cell).barrierType)) {
                if (cell == first) {
                    lacksEntrance = true;
                } else if (std::ranges::none_of(level.portalConfigList, [cell](const PortalConfig& portal) {
                               return portal.exitElementIndex == cell;
                           })) {
                    DebugEx::LogErrorFormat("col:{0} elementIndex:{1} entrence error 缺少传送门", col, cell);
                    ok = false;
                }
            }
            open = false;
        }
        // The bottom run has no gap after it, so it is closed here. This also empties the list,
        // which all columns share.
        const bool lastRun = CheckColumnEntrances(entrances, col);
        if (lacksEntrance) {
            DebugEx::LogErrorFormat("col:{0} entrence error 缺少入口", col);
            ok = false;
        } else {
            ok &= runs && lastRun;
        }
    }
    return ok;
}

bool LEMgr::HasExitElement(const LevelConfig& level) {
    return std::ranges::any_of(level.levelTargetConfig.levelTargetList, [](const LevelTarget& goal) {
        return (goal.collectType == LevelCollectType::Ladybug || goal.collectType == LevelCollectType::Penguin) &&
               goal.collectCount >= 1;
    });
}

// Each cell looks only one step down, but as the cells under it are checked too, a column must
// lead on to an Exit tile or a portal's entry. On a 9 by 9 board cell 75 lies in the bottom row:
// 75 + 9 = 84 is past the last cell, so it fails unless it is one of those two or holds a drain
// blocker.
bool LEMgr::CheckAllExitable(const LevelConfig& level) {
    std::vector<int> portalEntries;
    for (const PortalConfig& portal : level.portalConfigList) portalEntries.push_back(portal.enterElementIndex);
    const int cells = level.mapCol * level.mapRow;
    for (int cell = 0; cell < cells; ++cell) {
        const TileConfig& tile = level.tileConfigArr.at(cell);
        if (tile.IsBareTile() || tile.tileType == TileType::Exit) continue;
        if (std::ranges::find(portalEntries, cell) != portalEntries.end()) continue;
        if (IsDrainBlocker(level.elementConfigArr.at(cell).barrierType)) continue;
        const int below = cell + level.mapCol;
        if (below >= cells || level.tileConfigArr.at(below).IsBareTile() ||
            IsDrainBlocker(level.elementConfigArr.at(below).barrierType))
            return false;
    }
    return true;
}

// The tiles are walked only when a goal asks for at least one Ladybug or Penguin; other levels
// pass without exits.
bool LEMgr::CheckExitOk(const LevelConfig& level) { return !HasExitElement(level) || CheckAllExitable(level); }

// ---- The play button ----

void LEMgr::OnPlay() {
    if (!levelConfig) return;
    LevelConfig& level = *levelConfig;
    const bool rescueKind = level.levelDifficultyType == LevelDifficultyType::Rescue;
    if (GameMgr::IsRescueLevel != rescueKind) return Notice("关卡类型不符 - 请检查关卡难度是否设置正确");
    // The repair comes before the automatic goal count and all the checks after it, so that they
    // see the mended board.
    RepairMap();
    if (level.autoCaculateGoalCount) level.CaculateGoalCount_Auto();
    if (!CheckAimCount()) return;
    const bool frames = UsesFrameEntrances(level);
    if (frames && !CheckFramesForPlay()) return;
    // Missing entrances and exits only raise a notice and the test goes on, unlike the other
    // checks here, which return.
    if (!CheckEntrencesOk(level)) Notice("当前关卡缺入口或传送门！");
    if (!CheckExitOk(level)) Notice("当前关卡缺出口！");
    if (!level.CheckEditLevelConfig()) return Notice("元素配置错误！");
    // The frames are checked once on either path: before the entrances when these depend on them,
    // otherwise only after the element check.
    if (!frames && !CheckFramesForPlay()) return;
    if (!BearBoxU::checkBearCountIsEnough_Editor()) return Notice("小熊数量不足！");
    const bool bigBoard = editMapRow > QVConst::kChesskScreenRow || editMapCol > QVConst::kChesskScreenCol;
    if (bigBoard && level.mapScreenElementIndexList.size() < 2) return Notice("大棋盘至少要配置两个棋屏！");
    // A file that held no level is written over only when the designer presses again.
    if (unreadableFileKept) {
        unreadableFileKept = false;
        return Notice("关卡文件无法读取，再按一次试玩将覆盖它");
    }
    // Further presses do nothing once a test is under way; StartPlay clears the flag again only
    // when the save fails.
    if (isPlay) return;
    isPlay = true;
    StartPlay();
}

void LEMgr::StartPlay() {
    LevelConfig& level = *levelConfig;
    for (ElementConfig& cell : level.elementConfigArr)
        if (cell.IsLargeElementType()) cell.editIsBiCreate = false;
    level.levelTargetConfig.dynamicRefresh_glassOrCarpet_collectCount(level);
    level.mapRow = editMapRow;
    level.mapCol = editMapCol;
    if (mask) mask->SetActive(true);
    // A level that did not reach its file is not played: the designer keeps the edits and presses again.
    if (!SaveLevel(level)) {
        if (mask) mask->SetActive(false);
        isPlay = false;
        return Notice("关卡文件保存失败！");
    }
    GameMgr::FromCacheLevel = false;
    // The scene changes only when the level's configuration has been delivered. The configuration
    // itself is ignored here, and the scene is chosen at that moment.
    const Callback<std::shared_ptr<LevelConfig>> play = Unowned([](std::shared_ptr<LevelConfig>) {
        SceneMgr::Instance()->LoadScene(GameMgr::IsRescueLevel ? SceneName::kRescue : SceneName::kLevel);
    });
    if (GameMgr::IsRescueLevel) {
        // Set before the request, so that it already holds if the callback runs at once.
        RescueLevelLogic::EditorTempMiniPending = true;
        return ConfigMgr::Instance()->GetRescueLevelConfig(level.levelId, play, true);
    }
    ConfigMgr::Instance()->GetLevelConfig(level.levelId, play, true);
}

// Only the second block decides the result: a failed text form is logged and the playable file is
// still written.
bool LEMgr::SaveLevel(LevelConfig& level) {
    // Beside the file the game plays, the level as it is drawn in the campaign's sources.
    try {
        FileU::SaveText_To_File(LevelText::Write(level), GetLevelConfigPath(level.levelId));
    } catch (const LevelFormatError& error) {
        Log::Error("Level {0} has no text form: {1}", level.levelId, error.what());
    } catch (const std::runtime_error& error) {
        Log::Error("Level {0}: its text form was not written: {1}", level.levelId, error.what());
    }
    try {
        if (LevelConfig::saveUseJson) {
            FileU::SaveJson_To_File(level.SaveLevelConfig(), GetLevelConfigPath(level.levelId));
            return true;
        }
        std::string path = GetLevelConfigPath(level.levelId);
        // Only the binary form goes to the test folder. The id is joined straight onto the
        // folder's string, with no separator added.
        if (!GameMgr::IsRescueLevel && GameMgr::IsInLevelABTest(level.levelId))
            path = GameMgr::GetLevelABTestFold(level.levelId) + std::to_string(level.levelId);
        FileU::SaveBytes_To_File(level.SaveToBytes(), path);
        return true;
    } catch (const std::runtime_error& error) {
        Log::Error("Level {0} was not saved: {1}", level.levelId, error.what());
        return false;
    }
}
