// The end of a rescue level. Unlike a normal level it pays nothing and saves no result: a won mini level is settled for
// the story, and the screen shows how it went.
#include "game/rescue/RescueLevelLogic.h"

#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/rescue/RescueLevelScreen.h"

namespace {

constexpr float kStuckReportInterval = 10;
constexpr int kFirstClickLvSpeed = 0x8000;

void SendSpeedEvent() {
    if ((PlayerData::FuncMask() & kFirstClickLvSpeed) == 0) return;
    const int speed = PrefsU::GetInt("LvSpeed");
    EventMgr::RuvEvent("LvSpeed", speed == 1 ? "Speed2" : speed == 2 ? "Speed3" : "Speed1", "");
}

}

// Every frame while the level is over, until the end has been handled once.
void RescueLevelLogic::Update_GameEnd() {
    if (isCheckingToEndGame) return;
    if (DebugMgr::IsDevMode()) DebugGameState();
    const bool isWon = overType == LevelGameOverType::Success;
    // A win waits for its last pieces to land, and every end for the board to come to rest.
    if (isWon && std::ranges::any_of(flights.flyingCountDic, [](const auto& entry) { return entry.second >= 1; }))
        return;
    if (IsRepairingMap()) return;

    isCheckingToEndGame = true;
    const Ref<RescueLevelScreen> screen = RescueLevelScreen::Instance();
    if (isWon) {
        if (screen) screen->ShowSuccess();
        ObserverMgr::notifyObserver("LevelDone_HideTapToCointiue");
        OnTempMiniLevelSettle_First();
    } else if (LevelSceneMgr::getRemainStep_IncludeExtra() > 0) {
        HideUIandChess_Close();
        ObserverMgr::notifyObserver("LevelFailed");
        OnFinishedLevel_HelpScene(false);
    } else if (screen) {
        // The screen offers to play the level again, which builds it anew.
        screen->ShowFail();
    }
}

// Says, every ten seconds, what keeps an ended level from being handled.
void RescueLevelLogic::DebugGameState() {
    const bool isSettled = !IsRepairingMap() && !AreGoalsInFlight() && Time::Now() > play.checkEndGameDelayTime;
    if (!isNormalAwardTimeEnd && isSettled) {
        debugGameEndTime = 0;
        return;
    }
    debugGameEndTime += Time::Delta();
    if (debugGameEndTime <= kStuckReportInterval) return;
    debugGameEndTime = 0;
    DebugEx::LogError("游戏状态结束又过了10s还没有结算");
    LogUnsettledEnd();
}

void RescueLevelLogic::PassEvent() {
    if (!GameMgr::IsInLevelPass) {
        const int levelId = levelConfig->levelId;
        EventMgr::RuvEvent("Level_Pass", "Level_Id", std::to_string(levelId));
        OrderedMap<std::string, std::string> params{{"Success", std::to_string(levelId)}};
        if (LevelSceneMgr::extraStep == 0 && !isHaveStartBooster && !GameMgr::isHadUsedBoosterInOneLevel)
            params["K4"] = Format("{0}_{1}", levelId, LevelSceneMgr::getRemainStep_IncludeExtra());
        AbilityScoreMgr::LevelPass(levelId, params);
        EventMgr::RuvEvent4("Level_Info1", std::move(params));
    }
    SendSpeedEvent();
}

void RescueLevelLogic::RealLoseEvent() { SendSpeedEvent(); }

void RescueLevelLogic::FinalAwardSpecialCandies() { isFinalAwardTimeEnd = true; }
