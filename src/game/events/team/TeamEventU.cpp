/*
 * Works out when an event's period began and which score of a member belongs to it. The times come
 * from the activity's table row, and CountedScore compares them with the time stamped on a
 * member's record, both in milliseconds. The remaining helpers tell the player from the teammates,
 * choose the words for a missing reward and note what was paid.
 */
#include "game/events/team/TeamEventU.h"

#include "engine/core/DateTime.h"
#include "engine/scene/Node.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/TimeU.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>

namespace TeamEventU {
namespace {

// 7 × 24 × 3,600 × 1,000 milliseconds.
constexpr int64_t kWeekMs = 604'800'000;
constexpr int kTurnHour = 8;

int CurrentOf(const TeamMemberActivityData& a, ActivityType type) {
    return type == ActivityType::TeamBattle     ? a.BattleScore
           : type == ActivityType::TeamTreasure ? a.TreasureScore
                                                : a.TournamentScore;
}

int LastOf(const TeamMemberActivityData& a, ActivityType type) {
    return type == ActivityType::TeamBattle     ? a.LastBattleScore
           : type == ActivityType::TeamTreasure ? a.LastTreasureScore
                                                : a.LastTournamentScore;
}

}

int64_t PeriodStart(ActivityType type) {
    const ActivityListVo* row = ActivityListCFG::getVo(int(type));
    if (!row) return 0;
    const std::optional<DateTime> start = DateTime::TryParse(row->StartTime);
    // A row without a readable date or a positive interval has no period to count, and yields 0
    // like a missing row.
    if (!start || row->StartInterval < 1) return 0;
    return TimeU::GetPeriodicOpenStartTime(start->Ticks(), row->StartInterval, false);
}

int64_t TreasureWeekStart() {
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::TeamTreasure));
    if (!row) return 0;
    // In this row both columns begin with a day number, not a date; atoi turns unreadable text
    // into 0.
    const int startDay = std::atoi(row->StartTime.c_str()), endDay = std::atoi(row->EndTime.c_str());
    return TimeU::GetCertainTimesOfWeekStartTime(true, startDay, kTurnHour, endDay, kTurnHour, false);
}

int64_t OwnActivityTime() {
    const int64_t seconds = PlayerData::GetTeamData().ActivityTime;
    // Zero and below pass through unconverted, so an unset time cannot turn into a real moment.
    return seconds <= 0 ? seconds : ChatMessage::ToGameTime(seconds);
}

bool IsOwnId(const std::string& memberId) {
    // Both ids go through GetAccountId_DB, so they are compared in the same form.
    return PlayerData::GetAccountId_DB(memberId) == PlayerData::GetAccountId_DB();
}

void SayWhyNoTeamReward(const Ref<Node>& noRewardMark, bool aloneInItsGroup) {
    if (!noRewardMark) return;
    if (const Ref<TextLabelEx> words = noRewardMark->GetComponentInChildren<TextLabelEx>(true))
        words->SetTextId(aloneInItsGroup ? "2005230" : "2005209");
}

bool RanksAmongMates(const TeamData* team) {
    if (!team) return false;
    if (FirebaseMgr::ServerDrawsGroups()) return true;
    for (const auto& [id, member] : team->members)
        if (!IsOwnId(id)) return true;
    return false;
}

int CountedScore(const TeamMemberActivityData& activity, ActivityType type, int64_t periodStart, int64_t endTime,
                 bool hasEnded) {
    // Strictly later: a record stamped exactly at periodStart counts 0.
    if (!hasEnded) return periodStart < activity.ActivityTime ? CurrentOf(activity, type) : 0;
    if (endTime < activity.ActivityTime) return LastOf(activity, type);
    // With endTime 1,000,000,000, a record at 1,200,000,000 has already given its last score
    // above; one at 900,000,000 is 100,000,000 old and gives its current score; one at 300,000,000
    // is 700,000,000 old, over a week, and gives 0.
    return endTime - activity.ActivityTime <= kWeekMs ? CurrentOf(activity, type) : 0;
}

}

void TeamEventU::NotePlacesPaid(ActivityType type, const std::optional<RewardConfigSet>& team,
                                const std::optional<RewardConfigSet>& member) {
    RewardConfigSet paid;
    for (const std::optional<RewardConfigSet>* place : {&team, &member})
        if (*place) paid.MeregeRewardConfigSet(**place);
    // Both places are merged into one set, and a run that paid neither leaves no note.
    if (!paid.rewardConfigList.empty()) PlayerData::NoteRunPaid(type, paid.ToStr());
}
