// What a level hands the live events: the snapshots taken when it starts, the gains of a won level (each event gets
// the difficulty's multiplier, doubled in double time), and the daily reset. Each gain is kept undoubled for the win
// window and the home screen's reward flights.
#include "game/config/ConfigMgr.h"
#include "game/config/LevelTables.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_cup/LevelCupHelper.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/launch/GameMgr.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"

namespace {

ActivityData& Record() { return PlayerData::GetActivityData(); }
ActivityInfo Info(ActivityType type) { return Record().GetActivityInfo(type); }
bool IsOpen(ActivityType type) { return Info(type).State == ActivityInfo::kOpen; }
bool IsNotClosed(ActivityType type) { return Info(type).State != ActivityInfo::kClosed; }
bool IsRunning(ActivityType type) {
    const ActivityInfo info = Info(type);
    return info.State == ActivityInfo::kOpen && info.EndTime > TimeU::Now();
}
bool IsDownloaded(ActivityType type) { return GameMgr::IsActivityDownloaded(type); }
int Doubling() { return ActivityMgr::isDoubleReward ? 2 : 1; }

// The difficulty's multiplier; 1 where the table gives none.
int Multiplier(LevelDifficultyType difficulty) {
    const LevelRewardVo* row = LevelRewardCFG::getVo(int(difficulty));
    if (!row) DebugEx::LogErrorFormat("LevelRewardCFG 缺少难度 {0}", int(difficulty));
    return row && row->Multiply > 0 ? row->Multiply : 1;
}

LevelDifficultyType RunningDifficulty() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && level->levelConfig ? level->levelConfig->levelDifficultyType : LevelDifficultyType::Normal;
}

void ClearGains() {
    ActivityMgr::levelCollectNum = 0;
    ActivityMgr::levelBpNum = 0;
    ActivityMgr::levelMergeNum = 0;
    ActivityMgr::levelMerge2Num = 0;
    ActivityMgr::levelMerge3Num = 0;
    ActivityMgr::superColorAddNum = 0;
    ActivityMgr::levelOneOnOneNum = 0;
    ActivityMgr::LevelPassCollectKeyNum = 0;
    ActivityMgr::LevelCupAddNum = 0;
    ActivityMgr::LevelHamburgerCupAddNum = 0;
    ActivityMgr::Rescue24CollectNum = 0;
    ActivityMgr::lastNewFriendTaskLv = PlayerData::MaxUnlockLevelId();
    ActivityMgr::isDoubleReward = false;
    ActivityMgr::lastCoinChallengeCount = Record().coinChallengeCount;
}

void ShiftHamburgerStreak() {
    ActivityData& data = Record();
    data.LevelHamburgerCupStreakPreCount = data.LevelHamburgerCupStreakCount;
    data.LevelHamburgerCupStreakCount = 1;
}

// The collect events, the pass, the merge boards, the super colour, the race, the palace, the level pass, the 24-hour
// rescue and the cups, in that order. Answers whether the level pass took keys.
bool FeedEvents(int m) {
    if (IsOpen(ActivityType::CollectRed) && GameMgr::clearRedJewelCountInOneLevel > 0) {
        ActivityMgr::AddCollectActivityItems(CollectActivityType::R, m * GameMgr::clearRedJewelCountInOneLevel);
        GameMgr::clearRedJewelCountInOneLevel = 0;
    } else if (IsOpen(ActivityType::CollectPlane) && GameMgr::generatePlaneCountInOneLevel > 0) {
        ActivityMgr::AddCollectActivityItems(CollectActivityType::P, m * GameMgr::generatePlaneCountInOneLevel);
        GameMgr::generatePlaneCountInOneLevel = 0;
    }
    if (IsOpen(ActivityType::BattlePass)) ActivityMgr::AddBattlePassActivityItems(m);
    if (IsNotClosed(ActivityType::Merge)) ActivityMgr::AddMergeActivityItems(m);
    if (IsNotClosed(ActivityType::Merge2)) ActivityMgr::AddMerge2ActivityItems(m);
    if (IsNotClosed(ActivityType::Merge3)) ActivityMgr::AddMerge3ActivityItems(m);
    if (IsNotClosed(ActivityType::Merge4)) ActivityMgr::AddMerge4ActivityItems(m);
    if (IsNotClosed(ActivityType::Merge5)) ActivityMgr::AddMerge5ActivityItems(m);
    if (IsNotClosed(ActivityType::Merge6)) ActivityMgr::AddMerge6ActivityItems(m);
    if (IsNotClosed(ActivityType::SuperColor)) ActivityMgr::AddSuperColorActivityItems();
    if (IsRunning(ActivityType::OneOnOne) && GameMgr::oneOnOneEnergyCountInOneLevel > 0) {
        ActivityMgr::AddOneOnOneItems(m * GameMgr::oneOnOneEnergyCountInOneLevel);
        GameMgr::oneOnOneEnergyCountInOneLevel = 0;
    }
    if (IsDownloaded(ActivityType::MysteriousPalace) && IsOpen(ActivityType::MysteriousPalace))
        ActivityMgr::NotifyMysteriousPalaceSuccess(m, ActivityMgr::isDoubleReward);
    const ActivityInfo pass = Info(ActivityType::LevelPass2);
    const bool tookKeys = pass.State > 2 && pass.EndTime > TimeU::Now() && ActivityMgr::AddLevelPass(m);
    const ActivityInfo rescue = Info(ActivityType::Rescue24);
    if ((rescue.State == 1 || rescue.State == 2) && rescue.EndTime > TimeU::Now()) ActivityMgr::AddRescue24Items(m);
    if (IsRunning(ActivityType::LevelCup)) ActivityMgr::AddLevelCupItems(m);
    if (IsRunning(ActivityType::LevelCup2)) ActivityMgr::AddLevelHamburgerCupItems(m);
    return tookKeys;
}

// Only the first team event that runs is considered; when its own conditions fail, none is fed.
void FeedTeam(int m, bool isRescue) {
    PlayerTeamData& team = PlayerData::GetTeamData();
    const bool inTeam = team.TeamId > 0;
    const int fm = Doubling() * m;
    if (IsRunning(ActivityType::TeamTreasure)) {
        if (inTeam && !ActivityMgr::IsTeamTreasureNotAllowed() && IsDownloaded(ActivityType::TeamTreasure)) {
            ActivityMgr::TeamTreasureAddNum = m;
            team.AddPassLvCount(1, fm, -1, -1);
            Record().SaveData();
            return;
        }
    } else if (IsRunning(ActivityType::TeamBattle)) {
        if (inTeam && (isRescue || team.BattleState > 0) && !ActivityMgr::IsTeamBattleNotAllowed() &&
            IsDownloaded(ActivityType::TeamBattle)) {
            ActivityMgr::TeamBattleAddNum = m;
            team.AddPassLvCount(1, -1, fm, -1);
            FirebaseDbMgr::SaveTeamBattleData();
            Record().SaveData();
            return;
        }
    } else if (!isRescue && IsRunning(ActivityType::TeamTournament) && !ActivityMgr::IsTeamTournamentForceClosed()) {
        if (inTeam && team.TournamentState > 0 && !ActivityMgr::IsTeamTournamentNotAllowed() &&
            IsDownloaded(ActivityType::TeamTournament)) {
            ActivityMgr::TeamTournamentAddNum = m;
            team.AddPassLvCount(1, -1, -1, fm);
            FirebaseDbMgr::SaveTeamTournamentData();
            Record().SaveData();
            return;
        }
    }
    team.AddPassLvCount(1, -1, -1, -1);
    Record().SaveData();
}

}

void ActivityMgr::CheckDoubleTime() { isDoubleTime = TimeU::Now() < Record().LevelDoubleRewardEndTime; }

void ActivityMgr::CheckDoubleTimeByCache() { isDoubleTime = GameMgr::CacheData && GameMgr::CacheData->isDoubleTime; }

void ActivityMgr::EntryInNewLevel() {
    ClearGains();
    Rescue24Data& rescue = PlayerData::GetRescue24Data();
    rescue.SetLastRescue24ItemCount(rescue.Rescue24ItemCount);

    ActivityData& data = Record();
    data.WinningStreakPreCount = data.WinningStreakCount;
    data.WinningStreakCount = 0;

    GameMgr::isSuperColor = data.SuperColorState == 2;
    superColorLobbyLossOfferPending = false;
    if (data.SuperColorState == 2) superColorLossOfferShown = false;
    if (data.SuperColorState < 1) {
        lastSuperColorState = 0;
        lastSuperColorNum = 0;
    } else {
        lastSuperColorState = data.SuperColorState;
        lastSuperColorNum = data.SuperColorWinStreakCount;
        data.SuperColorRecordWinStreakCount = data.SuperColorWinStreakCount;
        data.SuperColorWinStreakCount = 0;
    }

    if (IsDownloaded(ActivityType::DreamAdventure) && IsNotClosed(ActivityType::DreamAdventure) &&
        data.DreamAdventureState == 2 && data.DreamAdventureWinStreakCount <= 6)
        data.DreamAdventureInGame = true;
    if (IsOpen(ActivityType::LevelCup2)) ShiftHamburgerStreak();
    data.SaveData();
}

void ActivityMgr::EntryInNewLevelByCache() {
    ClearGains();
    ActivityData& data = Record();
    GameMgr::isSuperColor = data.SuperColorState == 2;
    if (IsOpen(ActivityType::LevelCup2) && data.LevelHamburgerCupStreakPreCount < 1 &&
        data.LevelHamburgerCupStreakCount > 0) {
        ShiftHamburgerStreak();
        data.SaveData();
    }
    if (const auto& cache = GameMgr::CacheData) {
        GameMgr::clearRedJewelCountInOneLevel = cache->clearRedJewelCount;
        GameMgr::generatePlaneCountInOneLevel = cache->clearPlaneCount;
        GameMgr::oneOnOneEnergyCountInOneLevel = cache->oneOnOneEnergyCount;
    }
}

void ActivityMgr::UnlockNewLevel() {
    ActivityData& data = Record();
    bool touched = false;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        const ActivityType type{kind};
        if (data.GetActivityInfo(type).State <= 0) continue;
        data.SetActivityStartFailedTimes(type, 0);
        if (type == ActivityType::CoinChallenge) ++data.coinChallengeCount;
        touched = true;
    }
    if (touched) data.SaveData();
}

bool ActivityMgr::CollectActivityItems() {
    const int m = Multiplier(RunningDifficulty());
    isDoubleReward = isDoubleTime;
    const bool tookKeys = FeedEvents(m);
    FeedTeam(m, false);
    return tookKeys;
}

bool ActivityMgr::CollectActivityItems_Rescue() {
    const int m = Multiplier(LevelDifficultyType::Rescue);
    isDoubleReward = isDoubleTime;
    const bool tookKeys = FeedEvents(m);
    FeedTeam(m, true);
    return tookKeys;
}

void ActivityMgr::SetNewDay() {
    PrefsU::SetInt("kOpen1v1Times", 0);
    isLevelFirstFailedToday = false;
    ActivityData& data = Record();
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        if (data.GetActivityInfo(ActivityType{kind}).State > 0) data.SetActivityDailyPopupTimes(ActivityType{kind}, 0);
    }
    data.SetActivityOpenTimes(ActivityType::OneOnOne, 0);
    data.SaveData();
}

// --- What each event takes of a won level. ---

namespace {

// A merge board counts its boxes only once its content is here.
bool MergeGain(ActivityType type, int m, int& gain) {
    if (!IsDownloaded(type)) return false;
    gain = m;
    return true;
}

}

void ActivityMgr::AddMergeActivityItems(int num) {
    if (MergeGain(ActivityType::Merge, num, levelMergeNum)) AddMergeItems(Doubling() * num);
}
void ActivityMgr::AddMerge2ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge2, num, levelMerge2Num)) AddMerge2Items(Doubling() * num);
}
void ActivityMgr::AddMerge3ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge3, num, levelMerge3Num)) AddMerge3Items(Doubling() * num);
}
void ActivityMgr::AddMerge4ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge4, num, levelMerge4Num)) AddMerge4Items(Doubling() * num);
}
void ActivityMgr::AddMerge5ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge5, num, levelMerge5Num)) AddMerge5Items(Doubling() * num);
}
void ActivityMgr::AddMerge6ActivityItems(int num) {
    if (MergeGain(ActivityType::Merge6, num, levelMerge6Num)) AddMerge6Items(Doubling() * num);
}

void ActivityMgr::AddSuperColorActivityItems() { superColorAddNum = 1; }

void ActivityMgr::AddOneOnOneItems(int num) {
    ActivityData& data = Record();
    if (!IsDownloaded(ActivityType::OneOnOne) || !IsOpen(ActivityType::OneOnOne) || data.OneOnOneState <= 0) return;
    levelOneOnOneNum = num;
    data.OneOnOneEnergyCount += Doubling() * num;
    data.SaveData();
}

void ActivityMgr::NotifyMysteriousPalaceSuccess(int count, bool isDouble) {
    MPGottenPickCount = count;
    IsMPGottenPickDouble = isDouble;
    ActivityData& data = Record();
    data.MPPickCount += count * Doubling();
    data.SaveData();
    ObserverMgr::notifyObserver("MysteriousPalace_PickCountUpdate");
}

bool ActivityMgr::AddLevelPass(int keyNum) {
    if (DeviceU::IsNoInternet()) return false;
    LevelPassCollectKeyNum = keyNum;
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.LevelCount += 1;
    pass.KeyCount += Doubling() * keyNum;
    pass.SaveData();
    if (pass.RankId.empty()) {
        const DateTime end = TimeU::Stamp2DataUtcTime(Info(ActivityType::LevelPass2).EndTime);
        FirebaseDbMgr::FirstAddPlayerLevelPassToServer(PlayerData::NameStr(), pass.KeyCount, end);
    } else {
        FirebaseDbMgr::SavePlayerLevelPassData({.accountId = PlayerData::AccountId(),
                                                .rankId = pass.RankId,
                                                .name = PlayerData::NameStr(),
                                                .keyCount = pass.KeyCount,
                                                .avatar = PlayerData::HeadIconId(),
                                                .headBorder = PlayerData::HeadBorderId(),
                                                .nameStyle = PlayerData::NameStyleId(),
                                                .badge = PlayerData::BadgeId(),
                                                .keyTime = TimeU::Now(),
                                                .region = PlayerData::GetLadderData().LadderLastRegionId});
    }
    return true;
}

void ActivityMgr::AddRescue24Items(int num) {
    const int state = Info(ActivityType::Rescue24).State;
    if (state != 1 && state != 2) return;
    Rescue24CollectNum = num;
    Rescue24Data& rescue = PlayerData::GetRescue24Data();
    rescue.SetRescue24ItemCount(rescue.Rescue24ItemCount + Doubling() * num);
}

namespace {

// A cup that the player has not joined needs the internet to join it; its content must be here and it must be open.
bool CupTakes(ActivityType type, int started) {
    if (started <= 0 && DeviceU::IsNoInternet()) return false;
    return IsDownloaded(type) && IsOpen(type);
}

}

void ActivityMgr::AddLevelCupItems(int num) {
    if (!CupTakes(ActivityType::LevelCup, Record().LevelCupStart)) return;
    LevelCupAddNum = num;
    LevelCupHelper::AddMyCup(Doubling() * num);
}

void ActivityMgr::AddLevelHamburgerCupItems(int num) {
    const ActivityData& data = Record();
    if (!CupTakes(ActivityType::LevelCup2, data.LevelHamburgerCupStart)) return;
    const int index = std::max(0, data.LevelHamburgerCupStreakPreCount - 1);
    const int n = num * LevelHamburgerMultipleArr.at(size_t(std::min(index, 4)));
    LevelHamburgerCupAddNum = n;
    LevelHamburgerCupHelper::AddMyCup(Doubling() * n);
}

bool ActivityMgr::IsTeamTournamentForceClosed() {
    const int* value = forceCloseActivitys.Find(ActivityType::TeamTournament);
    return value && *value == 1;
}
