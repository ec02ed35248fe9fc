#include "game/social/TeamCopies.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "game/core/PaidPeriods.h"
#include "game/player/CloudCopies.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The team's counts of a day, which its activity score counts.
constexpr int PlayerTeamData::* kDayCounts[] = {&PlayerTeamData::PassLvCount,   &PlayerTeamData::ChatMsgCount,
                                                &PlayerTeamData::SendLiveCount, &PlayerTeamData::RequestLiveTimes,
                                                &PlayerTeamData::SendCardCount, &PlayerTeamData::RequestCardTimes};

std::optional<PlayerTeamData> TeamOf(const Value& record) {
    return record.IsMap() ? Json::FromValue<PlayerTeamData>(record) : std::nullopt;
}

// The local day of the team's last counted activity; 0 for none.
int64_t DayOf(const PlayerTeamData& team) {
    return team.ActivityTime > 0 ? PeriodOf::LocalDay(ChatMessage::ToGameTime(team.ActivityTime)).first : 0;
}

// The Friday whose week holds the day, as the team's week turns.
int64_t WeekOf(int64_t day) {
    const DateTime date = DateTime::FromStamp(day).Date();
    return date.AddDays((5 - date.WeekDay() + 7) % 7 - 7).Stamp();
}

// What one copy of the team counted beyond the copy shared: the counts of the
// day it stands on (all of them, for a day the shared copy had not begun), that
// day's score, and the score of the earlier days of its week that it closed.
struct TeamGains {
    int64_t day = 0;
    PlayerTeamData counts; // the day's counts gained, and its score
    int week = 0;
};
TeamGains GainsOf(const PlayerTeamData& copy, const PlayerTeamData& common) {
    TeamGains gains{DayOf(copy)};
    const bool sameDay = gains.day == DayOf(common);
    for (const auto count : kDayCounts) gains.counts.*count = std::max(0, copy.*count - (sameDay ? common.*count : 0));
    gains.counts.TodayTeamActivityScore =
        std::max(0, copy.TodayTeamActivityScore - (sameDay ? common.TodayTeamActivityScore : 0));
    if (DayOf(common) == 0 || WeekOf(gains.day) != WeekOf(DayOf(common)))
        gains.week = copy.TeamActivityScore; // a week the shared copy had not begun
    else
        gains.week = std::max(0, copy.TeamActivityScore - common.TeamActivityScore -
                                     (sameDay ? 0 : common.TodayTeamActivityScore));
    return gains;
}

} // namespace

std::optional<Value> TeamCopies::CountsTaken(const Value& kept, const Value& other, const Value& common) {
    std::optional<PlayerTeamData> ours = TeamOf(kept);
    const std::optional<PlayerTeamData> theirs = TeamOf(other);
    const std::optional<PlayerTeamData> shared = TeamOf(common);
    if (!ours || !theirs || !shared || ours->TeamId <= 0 || theirs->TeamId != ours->TeamId) return std::nullopt;
    const PlayerTeamData before = *ours;
    const TeamGains gained = GainsOf(*theirs, shared->TeamId == ours->TeamId ? *shared : PlayerTeamData{});
    const int64_t ourDay = DayOf(*ours);
    if (gained.day == ourDay) {
        for (const auto count : kDayCounts) (*ours).*count += gained.counts.*count;
        ours->TeamActivityScore += gained.week;
        ours->TodayTeamActivityScore = ours->GetTeamActivityScore(false);
    } else if (gained.day < ourDay) {
        if (WeekOf(gained.day) == WeekOf(ourDay))
            ours->TeamActivityScore += gained.week + gained.counts.TodayTeamActivityScore;
    } else {
        // The other copy went on to a later day: its day is the one the player
        // stands on, and this copy's own gains close into the week, where it is the
        // same week.
        const TeamGains own = GainsOf(*ours, shared->TeamId == ours->TeamId ? *shared : PlayerTeamData{});
        for (const auto count : kDayCounts) (*ours).*count = (*theirs).*count;
        ours->TodayTeamActivityScore = theirs->TodayTeamActivityScore;
        ours->TeamActivityScore = theirs->TeamActivityScore;
        if (ourDay > 0 && WeekOf(ourDay) == WeekOf(gained.day))
            ours->TeamActivityScore += own.week + own.counts.TodayTeamActivityScore;
        ours->ActivityTime = theirs->ActivityTime;
    }
    if (WeekOf(gained.day) == WeekOf(ourDay)) {
        ours->JoinTreasureCount = std::max(ours->JoinTreasureCount, theirs->JoinTreasureCount);
        ours->JoinBattleCount = std::max(ours->JoinBattleCount, theirs->JoinBattleCount);
        ours->JoinTournamentCount = std::max(ours->JoinTournamentCount, theirs->JoinTournamentCount);
    }
    // The tournament's count says which tournament it is of: what the other copy counted in the one the copy kept
    // stands in is the player's, beyond the copy shared where that counted in the same one.
    if (theirs->TournamentScoreIssue == ours->TournamentScoreIssue && theirs->TournamentScore > 0 &&
        ours->TournamentScore >= 0) {
        const bool sameTournament = shared->TeamId == ours->TeamId &&
                                    shared->TournamentScoreIssue == theirs->TournamentScoreIssue &&
                                    shared->TournamentScore >= 0;
        ours->TournamentScore += std::max(0, theirs->TournamentScore - (sameTournament ? shared->TournamentScore : 0));
    }
    // The battle's and the treasure's scores are of the run each copy stood in (its event record says which, by the
    // run's end): what the other copy scored in the run the copy kept stands in is the player's, beyond the copy
    // shared where that stood in the same run; and a chest or a place claimed there is claimed here. A copy shared
    // noted before its runs were says no run.
    const auto runOf = [](const Value& copy, const char* event) { return copy.Member("Runs").Member(event); };
    for (const auto& [event, score] :
         {std::pair{"battle", &PlayerTeamData::BattleScore}, std::pair{"treasure", &PlayerTeamData::TreasureScore}}) {
        const Value ourRun = runOf(kept, event);
        if (!ourRun.IsInteger() || ourRun.AsInteger() <= 0 || runOf(other, event) != ourRun) continue;
        if (score == &PlayerTeamData::BattleScore) ours->BattleState = std::max(ours->BattleState, theirs->BattleState);
        if (score == &PlayerTeamData::TreasureScore) ours->TreasureRewardMask |= theirs->TreasureRewardMask;
        if (!common.Member("Runs").IsMap() || (*theirs).*score <= 0 || (*ours).*score < 0) continue;
        const bool sameRun = shared->TeamId == ours->TeamId && runOf(common, event) == ourRun && (*shared).*score >= 0;
        (*ours).*score += std::max(0, (*theirs).*score - (sameRun ? (*shared).*score : 0));
    }
    std::vector<std::string> lives = shared->FreeLives;
    for (const std::string& life : theirs->FreeLives)
        if (const auto known = std::ranges::find(lives, life); known != lives.end())
            lives.erase(known);
        else
            ours->FreeLives.push_back(life);
    // What is left of the shared list the other copy collected: it is collected
    // here too.
    for (const std::string& collected : lives)
        if (const auto waiting = std::ranges::find(ours->FreeLives, collected); waiting != ours->FreeLives.end())
            ours->FreeLives.erase(waiting);
    if (Json::Write(*ours) == Json::Write(before)) return std::nullopt;
    // The days counted stay as the record holds them, the other copy's with them.
    Value record = CloudCopies::Parsed(Value(Json::Write(*ours)));
    record.AsMap()["CountedDays"] = kept.Member("CountedDays");
    return record;
}
