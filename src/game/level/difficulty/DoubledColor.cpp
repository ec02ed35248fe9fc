// Scheme 3: a player who is far behind in the last moves gets more of the board's commonest colour.
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/difficulty/DifficultySchemes.h"
#include "game/level/elements/flex/jewel/Jewel.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/specials/SpecialSprite.h"
#include "game/player/PlayerData.h"

namespace DynamicDifficultyMgr {

namespace {

bool IsCloseDiffculty3Lv = false;

// The element that rests in the cell, or else the one that is falling to it.
Ref<ElementSprite> SettledElement(const MapGrid& grid) {
    return grid.elementSprite && !grid.elementSprite->isDropMoving() ? grid.elementSprite : grid.AimingByElement;
}

template <class Type>
int ScoreOfRow(const std::string& key, Type type) {
    if (const ElementVo* row = ElementCFG::getVo(key)) return row->DifficultyScore;
    DebugEx::LogErrorFormat("{0}配置不存在！", type);
    return 0;
}

int ScoreOfType(FlexElementType type) { return ScoreOfRow(FlexSprite::GetFlexElementTypeCfgKey(type), type); }

class BoardScore {
public:
    int total = 0;

    void AddCell(const MapGrid& grid) {
        AddView(grid.skySprite);
        AddView(grid.coverSprite);
        AddView(grid.surroundSprite);
        AddElement(SettledElement(grid));
        // Origami lies in no cell's ground slot: ask for the cell's ground, so a sheet counts once and its cells do
        // not pass for bare ones.
        const Ref<GroundSprite> ground = GroundSpriteU::GetGround(grid.elementIndex);
        AddView(ground);
        // A cell that still wants carpet is as much work as one of glass.
        if (!ground && needsCarpet) total += ScoreOfRow("Glass1", GroundType::Glass1);
    }

private:
    void AddView(Ref<ElementSprite> view) {
        if (view && Lists::AddUnique(countedViews, view)) total += view->DifficultyScore();
    }

    void AddElement(Ref<ElementSprite> element) {
        const auto group = element.As<IGroupElement>();
        const bool isProducer = element.Is<ICollectEnoughBrokenElement>();
        const bool breaksAsOne = group && group->destroyedType() == GroupDestroyedType::BreakOneDestroyed;
        if (!isProducer && !breaksAsOne) return AddView(element);
        if (!Lists::AddUnique(countedKinds, element->collectType)) return;
        const int times = isProducer ? std::max(0, CollectTargetU::GetNeedCollectCount(element->collectType)) : 1;
        total += times * element->DifficultyScore();
    }

    bool needsCarpet = CollectTargetU::isNeedCollect(LevelCollectType::Carpet);
    ElementList countedViews; // one may cover several cells
    std::vector<LevelCollectType> countedKinds;
};

// What the entrances have yet to drop. A count rule is scored by the first of its codes.
int ScoreOfComingPieces(ILevelLogic& level) {
    int total = 0;
    const auto& rules = level.levelConfig->countControlConfigList;
    const auto& counters = level.Board().countControlCounterList;
    for (size_t i = 0; i < std::min(rules.size(), counters.size()); ++i)
        if (const int left = rules[i].maxGenCount - counters[i].totalGenCount; left > 0)
            total += left * ScoreOfType(rules[i].startFlexType);

    for (const auto& [group, queue] : level.levelConfig->entranceCustomPresetConfigDic) {
        for (const FlexElementType type : queue->flexTypeDynamicList)
            if (type != FlexElementType::None) total += ScoreOfType(type);
        for (const SpecialElementType type : queue->sepcialTypeDynamicList)
            if (type != SpecialElementType::None)
                total += ScoreOfRow(SpecialSprite::GetSpecialElementTypeCfgKey(type), type);
        for (const SurroundType type : queue->surroundTypeDynamicList)
            if (type != SurroundType::None) total += ScoreOfRow(SurroundSpriteU::GetSurroundTypeCfgKey(type), type);
    }
    return total;
}

// Of those that drop; 0 on a board without any.
int CommonestColor(const BoardState& board) {
    OrderedMap<int, int> counts;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        const auto jewel = SettledElement(*grid).As<Jewel>();
        if (jewel && board.baseColorWeightsDynamicDic.ValueOr(int(jewel->flexType)) != 0)
            ++counts[int(jewel->flexType)];
    }
    const auto most = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
    return most == counts.end() ? 0 : most->first;
}

std::optional<float> FractionOfSetting(std::string_view name) {
    const ParameterVo* setting = ParameterCFG::getVo(name);
    return setting ? Strings::ParseFloat(setting->Value) : std::nullopt;
}

Routine MapReady_DynamicDifficulty3(Ref<ILevelLogic> level) {
    co_await Until([&] { return level->isMapReady && level->isMapPosReady && !level->IsRepairingMap(); });
    PlayerData::SetStartMapScore(CaculateMapElementsScore());
    PlayerData::SetMapScoreUsefulTimes(0);
    DebugEx::LogErrorFormat("动态难度3： 初始棋盘收集目标分{0}", PlayerData::StartMapScore());
}

}

void EnterLevel_DynamicDifficulty3() {
    const LevelConfig* level = RunningLevel();
    IsCloseDiffculty3Lv = !level;
    const auto closeIf = [](bool holds, std::string_view reason) {
        if (holds) DebugEx::LogError(reason);
        IsCloseDiffculty3Lv |= holds;
    };
    closeIf(level && level->levelDifficultyType >= LevelDifficultyType::Coin,
            "动态难度3： 金币关不需要动态难度3控制！");
    closeIf(IsSwitchedOff(3), "动态难度3： 远程配置关闭了动态难度3控制！");
    closeIf(IsPayingPlayer(), "动态难度3： 充值玩家不需要动态难度3控制！");
    if (!IsCloseDiffculty3Lv)
        ILevelLogic::Instance()->StartRoutine(MapReady_DynamicDifficulty3(ILevelLogic::Instance()));
}

bool IsOpen_DynamicDifficulty3(int movesLeft) {
    constexpr int kLastMoves = 5;
    if (movesLeft < 1 || movesLeft > kLastMoves) return false;
    if (IsCloseDiffculty3Lv) {
        DebugEx::LogError("动态难度3： 进关时已判断不满足大前提条件：金币关、远程开关、付费玩家等");
        return false;
    }
    if (PlayerData::StartMapScore() <= 0) {
        DebugEx::LogError("动态难度3： 发生错误 - 无初始总棋盘收集分");
        return false;
    }
    const auto perGrade = FractionOfSetting("DifficultyPositiveA"),
               perAttempt = FractionOfSetting("DifficultyPositiveB");
    const int totalMoves = LevelSceneMgr::getTotalStep();
    if (!perGrade || !perAttempt || totalMoves <= 0) return false;

    const float workLeft = float(CaculateMapElementsScore()) / float(PlayerData::StartMapScore());
    const float patience = 1 - *perAttempt * float(PlayerData::MaxUnlockLevelPlayCount() - 1);
    return workLeft >
           *perGrade * float(int(AbilityScoreMgr::GetAbiityLevel())) + float(movesLeft) / float(totalMoves) * patience;
}

void RefreshStepWeight_DynamicDifficulty3(int movesLeft) {
    if (!IsOpen_DynamicDifficulty3(movesLeft)) return;
    PlayerData::SetMapScoreUsefulTimes(PlayerData::MapScoreUsefulTimes() + 1);
    BoardState& board = ILevelLogic::Instance()->Board();
    board.doubleWeightColorFlex = CommonestColor(board);
    board.doubleWeightMulti = 3;
    DebugEx::LogErrorFormat("动态难度3： {0}颜色掉落概率翻倍!", FlexElementType(board.doubleWeightColorFlex));
    ElementTypeU::logDoubledColor = true;
}

int CaculateMapElementsScore() {
    BoardScore score;
    for (const MapGrid* grid : MapGridU::MapElementGridArr())
        if (!MapGridEx::IsNullOrOutMapOrNullGrid(grid)) score.AddCell(*grid);
    return score.total + ScoreOfComingPieces(*ILevelLogic::Instance());
}

void EndLevel_DynamicDifficulty3(bool won) {
    const int triggers = PlayerData::MapScoreUsefulTimes();
    if (!IsCloseDiffculty3Lv && triggers > 0 && !GameMgr::IsInLevelPass)
        EventMgr::RuvEvent2("Level_Info1", won ? "K6" : "K7", std::to_string(triggers));
}

}
