// When an idle player is shown the last goal pieces, or a move.
#include "game/level/logic/BoardLogic.h"

#include "game/core/DebugEx.h"
#include "game/level/board/EffectMgr.h"
#include "game/level/logic/CollectTargetU.h"

namespace {

// A type without a key and a key without a row are both logged and count as not markable.
bool CanMarkGoal(LevelCollectType type) {
    const std::string voId(CollectTargetU::GetCollectTypeCfgKey(type));
    if (voId.empty()) {
        DebugEx::LogErrorFormat("缺失收集类型:{0}获取配置voId的转化逻辑", type);
        return false;
    }
    const ElementVo* row = ElementCFG::getVo(voId);
    if (!row) DebugEx::LogErrorFormat("收集提示 缺少voId:{0}配置", voId);
    return row && row->isTip;
}

// Adds up what is still needed over the unfinished goals. One goal that cannot be marked, or a sum
// above mostPieces, fails them all: with 5 allowed, needs of 2 and 3 pass, but 2 and 4 do not.
bool AreLastGoalsWorthMarking(const LevelTargetConfig& goals, int mostPieces) {
    int missing = 0;
    for (const LevelTarget& goal : goals.levelTargetList) {
        const int needed = CollectTargetU::GetNeedCollectCount(goal.collectType);
        if (needed < 1) continue;
        missing += needed;
        if (missing > mostPieces || !CanMarkGoal(goal.collectType)) return false;
    }
    return missing > 0;
}

}

void BoardLogic::UpdateGoalChanged(bool goalsComplete) {
    // On a coin level the marker status stays as it was, and no tips are cleared from here.
    if (!levelConfig || levelConfig->levelDifficultyType == LevelDifficultyType::Coin) return;
    play.isNeedTipAimStatus =
        !goalsComplete && AreLastGoalsWorthMarking(levelConfig->levelTargetConfig, targetTipsCount);
    if (goalsComplete) ClearAllTips();
}

void BoardLogic::RefreshAimTipStatus() {
    constexpr float kMarkerTime = 3.3f;
    if (!play.isNeedTipAimStatus) {
        play.aimTiped = false; // or no move would ever be shown again
        return ClearAllAimTips();
    }
    // The first call after a clear only starts the clock.
    if (!play.tipAimTime) play.tipAimTime = Time::Now();
    if (Time::Now() <= *play.tipAimTime + targetTipsDuration) return;
    play.aimTiped = EffectMgr::Instance()->PlayAimTipEffect();
    // If markers were shown, the next wait starts after their 3.3 seconds; otherwise it starts
    // now.
    play.tipAimTime = Time::Now() + (play.aimTiped ? kMarkerTime : 0);
}

void BoardLogic::RefreshMatchTipStatus() {
    constexpr float kHintTime = 3.5f;
    if (!play.tipMatchTime) {
        play.tipMatchTime = Time::Now();
        play.needGetNewMatch = true;
    }
    const float idleTime = play.specialMatchType > 0 ? targetMatchTipsDuration : MatchTipsDuration;
    if (Time::Now() <= *play.tipMatchTime + idleTime) return;
    play.tipMatchTime = Time::Now() + kHintTime;
    const auto taught = TaughtMatch(play.specialMatchType);
    // The moves are searched once per idle spell; later hints in that spell reuse the list.
    if (std::exchange(play.needGetNewMatch, false)) play.hints.GetNewMatchTipsList(taught);
    play.hints.TipsNextMatch(taught);
}

void BoardLogic::ClearAllMatchTips() {
    // Taking the time out makes repeated calls cheap: the hint is cleared only if a clock was
    // running.
    if (std::exchange(play.tipMatchTime, {})) play.hints.ClearSuggestedMatch();
}

void BoardLogic::ClearAllAimTips() {
    if (std::exchange(play.tipAimTime, {})) EffectMgr::Instance()->StopAllAimTipEffect();
}
