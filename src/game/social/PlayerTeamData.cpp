/*
 * Keeps the player's part in the team: the day's counters, the week's score and the raw points of
 * three team events. A counted action first rolls the day if CountedDays does not hold it yet,
 * then raises its counter, stamps ActivityTime, works out today's score and saves. An event's
 * points stay in the running score after its end; saving copies them to the matching Last field,
 * and the event's reset clears the running one. In the running battle and tournament scores −1
 * bars the player from the event, while the treasure also asks for a claimed reward.
 */
#include "game/social/PlayerTeamData.h"

#include "game/config/HomeTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamRecords.h"
#include "services/rules/WireNames.h"

FIELDS(PlayerTeamData, FIELD(TeamOldId), FIELD(TeamId), FIELD(TeamName), FIELD(TeamBadge), FIELD(ActivityTime),
       FIELD(PassLvCount), FIELD(ChatMsgCount), FIELD(SendLiveCount), FIELD(RequestLiveTimes), FIELD(SendCardCount),
       FIELD(RequestCardTimes), FIELD(TodayTeamActivityScore), FIELD(TeamActivityScore), FIELD(TreasureScore),
       FIELD(LastTreasureScore), FIELD(JoinTeamTreasureScore), FIELD(LastShowTeamTreasureScore),
       FIELD(TreasureRewardMask), FIELD(TreasureTierType), FIELD(BattleScore), FIELD(LastBattleScore),
       FIELD(JoinTreasureCount), FIELD(JoinBattleCount), FIELD(BattleState), FIELD(TournamentScore),
       FIELD(LastShowTeamTournamentScore), FIELD(LastRankShowTeamTournamentScore), FIELD(LastTournamentScore),
       FIELD(TournamentScoreIssue), FIELD(TournamentState), FIELD(JoinTournamentCount), FIELD(FreeLives),
       FIELD(CountedDays));

namespace {

ActivityInfo InfoOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

int64_t GameTimeOf(int64_t serverSeconds) { return ChatMessage::ToGameTime(serverSeconds); }

}

void PlayerTeamData::SaveData() { PlayerData::SetTeamData(*this); }

// The new list is in place and saved before the observers are told, so one that reads the team
// data finds it.
void PlayerTeamData::SetFreeLives(std::vector<std::string> list) {
    FreeLives = std::move(list);
    SaveData();
    ObserverMgr::notifyObserver("Team_FreeLives_Change");
}

int PlayerTeamData::GetTeamActivityScore(bool isNeedCheckTime) {
    // The roll itself calls this method with false, which keeps the two from calling each other.
    if (isNeedCheckTime && !CountedDays.IsPaid(TimeU::Now())) CheckTeamActivityTime();
    // One life sent, 12 levels won, 5 chat messages and one treasure joined give 2 + 4 + 2 * 10 +
    // 3 * 3 + 10 = 45. The join counts are cleared by the week, not the day, so their tens return
    // in each later day's score of that week.
    return 2 + 4 * SendLiveCount + 5 * SendCardCount + 2 * (RequestLiveTimes + std::min(PassLvCount, 10)) +
           3 * (RequestCardTimes + std::min(ChatMsgCount, 3)) + (JoinTreasureCount > 0 ? 10 : 0) +
           (JoinBattleCount > 0 ? 10 : 0) + (JoinTournamentCount > 0 ? 10 : 0);
}

// Clears the daily counters only. The join counts last the week, and today's score is left for the
// caller to work out again.
void PlayerTeamData::ResetTeamData(bool isDataSave) {
    PassLvCount = ChatMsgCount = SendLiveCount = RequestLiveTimes = SendCardCount = RequestCardTimes = 0;
    if (isDataSave) SaveData();
}

void PlayerTeamData::CheckTeamActivityTime() {
    // Without a team the day is not noted as counted, so joining one later the same day can still
    // begin it.
    if (TeamId <= 0) return ResetTeamData(false);
    const int64_t last = GameTimeOf(ActivityTime);
    const int64_t now = TimeU::Now();
    if (BeginsADay(now)) {
        // Seven days or more since the last activity make a new week on their own; a shorter gap
        // does so only by the Friday test. The score of the last active day is then dropped with
        // the old week.
        const bool newWeek = now >= last + 7 * TimeU::kMsPerDay || (now > last && TimeU::IsBeforeLastFriday(last));
        if (newWeek) {
            PlayerData::SetHelpsMadeWeeklyCount(0);
            TeamActivityScore = 0;
            JoinTreasureCount = JoinBattleCount = JoinTournamentCount = 0;
        } else if (now > last) {
            // Must come before today's score is worked out again below. With 30 for the week and
            // 12 for the last active day, the week becomes 42 and the new day starts at 2, plus
            // the tens for joined events. A clock behind the last activity adds nothing.
            TeamActivityScore += TodayTeamActivityScore;
        }
        ResetTeamData(false);
        TodayTeamActivityScore = GetTeamActivityScore(false);
    }
    // Written last, since the week test above needs the old time.
    ActivityTime = ChatMessage::GetTime(-1);
    SaveActivityData();
}

bool PlayerTeamData::BeginsADay(int64_t now) {
    // Days before the first login are closed to counting, so a clock set back beyond it begins no
    // day.
    if (const int64_t first = PlayerData::FirstLoginTime(); first > 0)
        CountedDays.StartAt(PeriodOf::LocalDay(first).first);
    const auto count = [this](int64_t moment) {
        const auto [start, end] = PeriodOf::LocalDay(moment);
        return CountedDays.Pay(moment, start, end);
    };
    // A save from before the days were noted has counted the day of its last activity.
    if (ActivityTime > 0 && CountedDays.IsEmpty()) count(GameTimeOf(ActivityTime));
    // If the last activity was today, the call above has already taken the day; this one then
    // answers false and the saved counts stand.
    return count(now);
}

void PlayerTeamData::SaveActivityData() {
    const int64_t now = TimeU::Now();
    const auto ended = [now](ActivityType type) {
        const ActivityInfo info = InfoOf(type);
        return info.State > 0 && info.EndTime < now;
    };
    // Only a score above 0 is copied, so a 0 or −1 does not wipe the last result. The running
    // score stays as it is: being equal to its Last field is how AddPassLvCount knows an ended
    // event that awaits its reset.
    if (ended(ActivityType::TeamTreasure) && TreasureScore > 0) LastTreasureScore = TreasureScore;
    if (ended(ActivityType::TeamBattle) && BattleScore > 0) LastBattleScore = BattleScore;
    if (ended(ActivityType::TeamTournament) && TournamentScore > 0) LastTournamentScore = TournamentScore;
    SaveData();
}

void PlayerTeamData::CountAction(int& counter, int count) {
    // The roll comes before the addition; the other way round it would clear the new action along
    // with the old day's counts.
    if (!CountedDays.IsPaid(TimeU::Now())) CheckTeamActivityTime();
    counter += count;
    ActivityTime = ChatMessage::GetTime(-1);
    TodayTeamActivityScore = GetTeamActivityScore(false);
    SaveActivityData();
}

void PlayerTeamData::AddChatMsgCount(int count) { CountAction(ChatMsgCount, count); }
void PlayerTeamData::AddSendLiveCount(int count) { CountAction(SendLiveCount, count); }
void PlayerTeamData::AddRequestLiveTimes(int count) { CountAction(RequestLiveTimes, count); }
void PlayerTeamData::AddSendCardCount(int count) { CountAction(SendCardCount, count); }
void PlayerTeamData::AddRequestCardTimes(int count) { CountAction(RequestCardTimes, count); }

void PlayerTeamData::AddPassLvCount(int count, int treasureScore, int battleScore, int tournamentScore) {
    if (!CountedDays.IsPaid(TimeU::Now())) CheckTeamActivityTime();
    PassLvCount += count;
    ActivityTime = ChatMessage::GetTime(-1);
    TodayTeamActivityScore = GetTeamActivityScore(false);
    // A score of an event that has ended but was not reset yet must not count again.
    if (treasureScore > 0) {
        // A score below 1 means these are the first points, so the join is counted once and later
        // wins only add to the score.
        if (TreasureScore < 1) ++JoinTreasureCount;
        TreasureScore += treasureScore;
        // If a battle ended at 40 and was saved, both fields hold 40, and the first treasure
        // points set the running one to 0. A battle at 45 with a last result of 40 is left alone.
        if (BattleScore > 0 && BattleScore == LastBattleScore) BattleScore = 0;
        if (TournamentScore > 0 && TournamentScore == LastTournamentScore) TournamentScore = 0;
    }
    if (battleScore > 0) {
        if (BattleScore < 1) ++JoinBattleCount;
        BattleScore += battleScore;
        if (TreasureScore > 0 && TreasureScore == LastTreasureScore) TreasureScore = 0;
    }
    if (tournamentScore > 0) {
        // Taken from the event's end at each win, so the count is published with the issue it was
        // earned in.
        TournamentScoreIssue = ActivityMgr::GetTeamTournamentScoreIssue(InfoOf(ActivityType::TeamTournament).EndTime);
        if (TournamentScore < 1) ++JoinTournamentCount;
        TournamentScore += tournamentScore;
        if (TreasureScore > 0 && TreasureScore == LastTreasureScore) TreasureScore = 0;
    }
    SaveActivityData();
}

void PlayerTeamData::ResetTeamTreasure(bool isLeaveTeam) {
    if (isLeaveTeam) {
        ActivityMgr::ResetTeamTreasure();
        // Points with a claimed reward bar the player from the treasure in the next team: 30
        // points and a mask of 2 give −1, 30 points and no mask give 0. The mask is kept here
        // because IsTeamTreasureNotAllowed needs it beside the negative score.
        TreasureScore = TreasureScore >= 1 && TreasureRewardMask != 0 ? -1 : 0;
        if (TeamId > 0 && FirebaseDbMgr::myTeamData()) {
            // The other members' points are taken as the starting mark only when the new team's
            // data is there to read.
            SetTeamTreasureByJoinTeam();
            ActivityMgr::CheckTeamTreasureActivity(false);
            ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::TeamTreasure));
        }
    } else {
        // The finished score must be moved before the next line clears it.
        LastTreasureScore = TreasureScore;
        TreasureScore = JoinTeamTreasureScore = TreasureRewardMask = 0;
    }
    LastShowTeamTreasureScore = -1;
    TreasureTierType = -1;
    SaveData();
}

void PlayerTeamData::ResetTeamBattle(bool isLeaveTeam) {
    if (isLeaveTeam) {
        ActivityMgr::ResetTeamBattle();
        // Here the team's entry decides, not the player's points or rewards. BattleState has to be
        // read before it is cleared at the end.
        BattleScore = BattleState > 0 ? -1 : 0;
        // An ended battle is checked even without a team; a running one only once the team's data
        // is present.
        if (InfoOf(ActivityType::TeamBattle).EndTime < TimeU::Now())
            ActivityMgr::CheckTeamBattleActivity(true);
        else if (TeamId > 0 && FirebaseDbMgr::myTeamData())
            ActivityMgr::CheckTeamBattleActivity(false);
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::TeamBattle));
    } else {
        LastBattleScore = BattleScore;
        BattleScore = 0;
    }
    BattleState = 0;
    SaveData();
}

void PlayerTeamData::ResetTeamTournament(bool isLeaveTeam) {
    if (isLeaveTeam) {
        ActivityMgr::ResetTeamTournament();
        TournamentScoreIssue = 0;
        TournamentScore = TournamentState > 0 ? -1 : 0;
        if (TeamId > 0 && FirebaseDbMgr::myTeamData()) ActivityMgr::CheckTeamTournamentActivity(false);
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::TeamTournament));
    } else {
        LastTournamentScore = TournamentScore;
        // The issue stays with a finished count of 1 or more, so that LastTournamentScore can
        // still be matched to its tournament.
        if (TournamentScore < 1) TournamentScoreIssue = 0;
        TournamentScore = 0;
    }
    TournamentState = 0;
    LastShowTeamTournamentScore = -1;
    LastRankShowTeamTournamentScore = -1;
    SaveData();
}

void PlayerTeamData::SetTeamTreasureByJoinTeam() {
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (TeamId <= 0 || !team) return;
    // Stays 0 if the event has no row in the table; a member's activity then passes the time test
    // with a time above 0.
    int64_t weekStart = 0;
    if (const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::TeamTreasure))) {
        int startDay = 0, endDay = 0;
        TeamWire::Read(row->StartTime, startDay);
        TeamWire::Read(row->EndTime, endDay);
        weekStart = TimeU::GetCertainTimesOfWeekStartTime(true, startDay, 8, endDay, 8, false, 0);
    }
    const std::string own = PlayerData::GetAccountId_DB();
    int sum = 0;
    for (const auto& [key, wire] : team->memberDatas) {
        if (PlayerData::GetAccountId_DB(key) == own) continue;
        const TeamMemberActivityData activity(key, wire);
        // Activity from before the event's opening belongs to an earlier round, and a −1 would
        // lower the sum.
        if (activity.ActivityTime > weekStart && activity.TreasureScore > 0) sum += activity.TreasureScore;
    }
    // Other members at 20, −1 and 15, with 7 from members who left, make 20 + 15 + 7 = 42. A
    // negative share of the leavers counts as 0.
    JoinTeamTreasureScore = sum + (team->leftMemberTreasureScore >= 1 ? team->leftMemberTreasureScore : 0);
    SaveData();
}

std::string PlayerTeamData::GetTeamActivityScoreStr() const {
    using namespace WireNames::Activity;
    // The week's figure leaves out today, so a reader who wants the whole week adds the two.
    return WireNames::Packed({{kTime, std::to_string(ActivityTime)},
                              {kWeek, std::to_string(TeamActivityScore)},
                              {kToday, std::to_string(TodayTeamActivityScore)},
                              {kTreasure, std::to_string(TreasureScore)},
                              {kLastTreasure, std::to_string(LastTreasureScore)},
                              {kBattle, std::to_string(BattleScore)},
                              {kLastBattle, std::to_string(LastBattleScore)},
                              {kTournament, std::to_string(TournamentScore)},
                              {kLastTournament, std::to_string(LastTournamentScore)},
                              {kTournamentIssue, std::to_string(TournamentScoreIssue)}});
}

// With both issues 5 and a last score of 12, a score of 9 gives 9, a score of 0 falls back to 12
// and −1 gives 0. Differing issues give 0. The max is needed because a reset can store −1 as the
// last score.
int PlayerTeamData::GetChefTitleScore(int displayIssue, int scoreIssue, int score, int lastScore) {
    if (displayIssue < 1 || displayIssue != scoreIssue || score < 0) return 0;
    return score != 0 ? score : std::max(0, lastScore);
}
