// The team battle in the live-event manager: a period in which a team's members earn battle points in won levels,
// ranked against the other teams of the team's group. At the end the team's place pays a team reward and the
// member's place in the team (the first three) a member reward.
#include "game/config/HomeTables.h"
#include "game/config/RewardTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"

#include <algorithm>

namespace {

constexpr ActivityType kBattle = ActivityType::TeamBattle;
constexpr int kMemberPlaces = 3;

ActivityData& Events() { return PlayerData::GetActivityData(); }

// The battle's content is asked for once the player is five levels short of it.
bool IsDownloaded() {
    if (GameMgr::IsActivityDownloaded(kBattle)) return true;
    const ActivityListVo* row = ActivityListCFG::getVo(int(kBattle));
    if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
        if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(kBattle, {}, -1);
    return false;
}

bool ByRank(const TeamBattleRewardVo* a, const TeamBattleRewardVo* b) { return a->Rank < b->Rank; }

}

void ActivityMgr::CheckTeamBattleActivity(bool isFinished) {
    ActivityData& data = Events();
    const ActivityInfo info = data.GetActivityInfo(kBattle);
    int64_t end = -1;
    bool completed = false;
    if (info.State == ActivityInfo::kClosed && !IsActivityCanOpen(kBattle, true, end, completed, 5)) return;
    if (!IsDownloaded()) return;
    PlayerTeamData& team = PlayerData::GetTeamData();
    if (info.State != ActivityInfo::kClosed) {
        InitTeamBattleRewards();
        SetTeamBattleState(info.EndTime);
        if (info.EndTime >= TimeU::Now()) return;
        if (team.BattleState < 1 || team.IsTeamBattleNotAllowed() || team.TeamId <= 0 || isFinished) {
            TeamBattleCheckFlag = 0;
            ResetTeamBattle();
            data.SetActivityState(kBattle, ActivityInfo::kClosed);
            data.SetActivityEndTime(kBattle, -1);
        } else {
            CheckTeamBattleUnClaimRewards();
            data.SetActivityState(kBattle, ActivityInfo::kFinished);
        }
        data.SaveData();
        return;
    }
    if (isFinished || !ActivityListCFG::getVo(int(kBattle))) return;
    if (!CheckActivityOpen(kBattle, true, end)) return;
    team.ResetTeamBattle(false);
    // The battle of this period that a launch ended before its opening goes on with the player's points.
    TakeBackRunPutAside(kBattle, data.GetActivityInfo(kBattle).EndTime);
    InitTeamBattleRewards();
    TeamBattleTeamRank = TeamBattlePlayerRank = 0;
    TeamBattleCheckFlag = 1;
    SetTeamBattleState(data.GetActivityInfo(kBattle).EndTime);
    data.SaveData();
}

void ActivityMgr::InitTeamBattleRewards() {
    if (TeamBattleRewardCFG::items.empty() || (!TeamBattleTeamRewards.empty() && !TeamBattlePlayerRewards.empty()))
        return;
    TeamBattleTeamRewards.clear();
    TeamBattlePlayerRewards.clear();
    for (const TeamBattleRewardVo& row : TeamBattleRewardCFG::Rows()) {
        if (row.Type == 1) TeamBattleTeamRewards.push_back(&row);
        if (row.Type == 2) TeamBattlePlayerRewards.push_back(&row);
    }
    std::ranges::stable_sort(TeamBattleTeamRewards, ByRank);
    std::ranges::stable_sort(TeamBattlePlayerRewards, ByRank);
}

void ActivityMgr::SetTeamBattleState(int64_t endTime) {
    PlayerTeamData& own = PlayerData::GetTeamData();
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (own.TeamId <= 0 || own.BattleState >= 1 || !team) return;
    const bool placed =
        !team->battleId.empty() && team->battleId.starts_with(FirebaseDbMgr::GetTeamBattleIssue(endTime));
    if (!placed && team->memberNum <= 9) return;
    own.BattleState = 1;
    own.SaveData();
}

void ActivityMgr::ResetTeamBattle() {
    TeamBattleLoadDataTime = -1;
    FirebaseDbMgr::ResetTeamBattle();
    TeamBattleTeamRewards.clear();
    TeamBattlePlayerRewards.clear();
}

int ActivityMgr::CheckTeamBattleUnClaimRewards() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    const int mine = own.BattleScore;
    int above = 0, others = 0;
    if (const TeamData* team = FirebaseDbMgr::myTeamData()) {
        const int64_t periodStart = TeamEventU::BattlePeriodStart();
        for (const auto& [id, member] : team->members) {
            if (TeamEventU::IsOwnId(id)) continue;
            const std::string* wire = team->memberDatas.Find(id);
            if (!wire) continue;
            const TeamMemberActivityData activity(id, *wire);
            const int counted = periodStart < activity.ActivityTime ? activity.BattleScore : 0;
            if (counted > mine) ++above;
            if (counted > 0) others += counted;
        }
    }
    if (!own.IsTeamBattleNotAllowed() && !TeamBattlePlayerRewards.empty()) {
        TeamBattleTeamRank = TeamBattlePlayerRank = 0;
        // A place is drawn only against others: none for the one member of a team of one, nor for a team alone in
        // its group.
        if (above < kMemberPlaces && mine > 0 && TeamEventU::RanksAmongMates(FirebaseDbMgr::myTeamData()))
            TeamBattlePlayerRank = above + 1;
        const TeamBattleRankData* row = FirebaseDbMgr::GetMyTeamBattleRankData();
        if (!TeamBattleTeamRewards.empty() && row && FirebaseDbMgr::IsTeamBattlePlaceDrawn() &&
            row->rankIndex < int(TeamBattleTeamRewards.size()))
            TeamBattleTeamRank = row->rankIndex + 1;
    }
    return mine < 0 ? others : others + mine;
}

bool ActivityMgr::IsTeamBattleNotAllowed() { return PlayerData::GetTeamData().IsTeamBattleNotAllowed(); }
