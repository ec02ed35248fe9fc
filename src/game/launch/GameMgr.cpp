/*
 * Answers game-wide questions: how fast time runs, whether the board is still busy, how far levels
 * and story scenes are open, and which test group the player is in. The answers are worked out at
 * each call from shared GameMgr variables, the player's data and the clock, so nothing has to be
 * refreshed when one of these changes. The time scale is the exception: it is pushed to the engine
 * by several setters, and the last call wins. Limits that depend on the player's data use local
 * values until isLoadUserData is set.
 */
#include "game/core/GameMgr.h"

#include "engine/assets/Assets.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/config/StoryTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/FeatureHooks.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/debug/AutoGameTest.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"

namespace GameMgr {
namespace {

// Combos and colour effects stop counting as busy this long after their start time, so a count
// that is never lowered cannot hold the board for good.
constexpr float kBusyTimeout = 15;
constexpr float kShuffleDuration = 1;

// The engine gets the product of these two scales. They are kept apart so that changing one does
// not lose the other: 2 and 0.5 give 1.
float _gameTimeScale = 1;
float _editTimeScale = 1;
bool _ignoreLvSpeedByDebug = false;

// While this holds, level speeds leave the time scale alone. The debug flag counts only in
// developer mode.
bool IsTimeScaleTaken() { return AutoGameTest::IsInstanced() || (DebugMgr::IsDevMode() && _ignoreLvSpeedByDebug); }

}

void SetGameTimeScale(float scale) {
    _gameTimeScale = scale;
    Time::SetScale(_editTimeScale * _gameTimeScale);
}

// Also ends the debug hold, so level speeds can apply again.
void SetEditTimeScale(float scale) {
    ClearDebugTimeScale();
    _editTimeScale = scale;
    Time::SetScale(_editTimeScale * _gameTimeScale);
}

void MarkDebugTimeScale() {
    if (DebugMgr::IsDevMode()) _ignoreLvSpeedByDebug = true;
}

void ClearDebugTimeScale() { _ignoreLvSpeedByDebug = false; }

// Replaces the product of the game and edit scales instead of multiplying with it. Any speed other
// than 2 or 3 runs at normal pace.
void SetLvSpeed(int lvSpeed) {
    if (IsTimeScaleTaken() || !isInLevelScene) return;
    Time::SetScale(lvSpeed == 2 ? 1.2f : lvSpeed == 3 ? 1.5f : 1.0f);
}

// Does not ask for the level scene, so it still works once that scene has been left.
void OutLvSpeed() {
    if (!IsTimeScaleTaken()) Time::SetScale(1);
}

int LastSelectLevelId() { return lastSelectLevelId >= 1 ? lastSelectLevelId : PlayerData::MaxUnlockLevelId(); }

int LifeMaxCount() {
    const bool hasExtraLives = TimeU::Now() < PlayerData::GetActivityData().ActivityMaxHp3_EndTime;
    return QVConst::kLifeMaxCount + (hasExtraLives ? kPassExtraLives : 0);
}

// Cakes carry their own end time, so the general timeout is not used here.
bool isCakeBombing() { return totalActivatingCakeCount >= 1 && cakeBrokenEndTime > Time::Now(); }
bool hasActivingCombo() { return totalActivatingComboCount >= 1 && Time::Now() < comboCountAddTime + kBusyTimeout; }
bool hasColorActive() { return ColorActiveCount > 0 && Time::Now() < ColorActiveTime + kBusyTimeout; }
bool isNoMatchExchanging() { return noMatchExchangTime > 0 && Time::Now() < noMatchExchangTime + kShuffleDuration; }

// The start times of combos and colours can stay, because their checks also need a count above
// zero.
void ResetBoardBusyCounts() {
    totalActivatingComboCount = 0;
    totalActivatingCakeCount = 0;
    cakeBrokenEndTime = 0;
    AnimCollectingCount = 0;
    ColorActiveCount = 0;
    LastOneGoalType = LevelCollectType::None;
}

int LevelFrameRate() {
    constexpr int kHighFrameRate = 120, kFrameRate = 60;
    if (DebugMgr::IsDevMode() && DebugMgr::DebugFps > 0) return DebugMgr::DebugFps;
    return DeviceU::IsHighDevice() ? kHighFrameRate : kFrameRate;
}

// The player's data can raise the limit built into the game but not lower it.
int maxLevelId() {
    return isLoadUserData ? std::max(local_maxLevelId, PlayerData::GetMaxLvData().MaxLevel) : local_maxLevelId;
}

// Uses the release set by UpdateRemoteUnlockLv, not the one in the player's data; until a release
// is open, only the local limit counts.
int maxLevelId_real() {
    return isLoadUserData && curMaxLvData ? std::max(local_maxLevelId_real, curMaxLvData->MaxLevel)
                                          : local_maxLevelId_real;
}

int helpGame_MaxCanPlaySceneId() {
    if (!isLoadUserData) return local_helpGame_MaxCanPlaySceneId;
    return std::max(local_helpGame_MaxCanPlaySceneId, PlayerData::GetMaxLvData().MaxStoryMap);
}

// Only the highest showable chapter sets the limit; gaps below it are not checked. With chapters
// 1, 2 and 5 showable, 9 becomes 5 but 4 stays 4. Starting at 1 keeps the clamp's range valid when
// none can be shown.
int ClampDebugHelpSceneId(int sceneId) {
    int lastShowable = 1;
    for (const DecorationChapterVo& chapter : DecorationChapterCFG::Rows()) {
        if (helpGame_MaxSceneId > 0 && chapter.Id > helpGame_MaxSceneId) continue;
        const std::string name = Format("HelpScene_{0}", chapter.SceneId);
        if (Assets::Exists("Assets/Res/Prefabs/UI/HelpScene/Scenes/" + name) && ResU::GetHelpSceneNeedRes(name)) {
            lastShowable = std::max(lastShowable, chapter.Id);
        }
    }
    return std::clamp(sceneId, 1, lastShowable);
}

// The group's bit must be set in both masks. Group 4 with join 6 and state 4 gives 4, so true;
// with state 2 it gives 0.
bool IsInABTest(ABTestGroup group) {
    return (static_cast<int>(group) & PlayerData::AbTestJoin() & PlayerData::AbTestState()) != 0;
}

bool IsInLevelABTest(int level) { return !GetLevelABTestFold(level).empty(); }

// The level is ignored, so a group's folder applies to all levels. A player in both groups gets B;
// an empty result means neither.
std::string GetLevelABTestFold(int) {
    if (IsInABTest(ABTestGroup::Test_ElementB)) return "Configs/Level_B/";
    return IsInABTest(ABTestGroup::Test_ElementC) ? "Configs/Level_C/" : "";
}

void RecordItemNumber() {
    lastDoubleEndlessTime = PlayerData::GetActivityData().LevelDoubleRewardEndTime;
    lastLifeCount = PlayerData::LifeCount();
    lastLifeEndlessTime = PlayerData::LifeEndlessEndTime();
    levelPassRecordIdx = PlayerData::GetActivityData().levelPassCurIdx;
}

namespace {

void AnnounceBindAccountRewards() {
    hasFirstLoginRewardsShow = true;
    EventMgr::RuvEvent("AccountLogin", "Level", Format("Level_{0}", PlayerData::MaxUnlockLevelId()));
}

}

void PickBindAccountRewards() {
    RewardU::PickReward(RewardConfigSet{{{.itemId = ItemId::GoldCoin, .rewardCount = kBindAccountCoins}}});
    AnnounceBindAccountRewards();
}

// The coins are already in the save, so picking the reward here would pay twice; only the hook and
// the observers are told.
void PickBindAccountRewardsPaidIntoTheSave() {
    SaveHooks::coinsGained(kBindAccountCoins);
    ObserverMgr::notifyObserver("Item_Change");
    AnnounceBindAccountRewards();
}

// Parts that are not numbers are left out, so "1.x.3" gives 1 and 3.
std::vector<int> GetVersionInt(std::string_view version) {
    std::vector<int> numbers;
    for (const std::string& part : Strings::Split(version, '.')) {
        if (const std::optional<int> number = Strings::ParseInt(part)) numbers.push_back(*number);
    }
    return numbers;
}

// True when version1 is the same or newer. Numbers are compared from the left, so 1.10 beats 1.9,
// but 1.2 is below 1.2.0 because the shorter list comes first.
bool CheckVersions(std::string_view version1, std::string_view version2) {
    return GetVersionInt(version1) >= GetVersionInt(version2);
}

}
