// The team tournament in the live-event manager. It runs in the team battle's periods, with a collecting game on top:
// each won level brings a member tournament items, and the member's count climbs a ladder of collect steps that pay a
// reward and points. The points rank the team in its tournament group and the member within the team.
#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardTables.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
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

constexpr ActivityType kRulesKind = ActivityType::TeamTournament;
constexpr int kMemberPlaces = 3;
// Rank of the collect row that repeats without end. Its Count is the length of one repetition, not
// a total to reach.
constexpr int kLastStep = 9;

using Rows = std::vector<const TeamTournamentRewardVo*>;

ActivityData& Events() { return PlayerData::GetActivityData(); }

// The tournament's content is asked for once the player is five levels short of it.
bool IsDownloaded() {
    if (GameMgr::IsActivityDownloaded(kRulesKind)) return true;
    const ActivityListVo* row = ActivityListCFG::getVo(int(kRulesKind));
    if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
        if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(kRulesKind, {}, -1);
    // The answer stays false after the download is asked for, so CheckTeamTournamentActivity gives
    // up for now and goes on in a later call, once the content is there.
    return false;
}

bool ByRank(const TeamTournamentRewardVo* a, const TeamTournamentRewardVo* b) { return a->Rank < b->Rank; }

int PointsOf(const TeamTournamentRewardVo& row) {
    std::string ignored;
    return ActivityMgr::ParseTeamTournamentRewardScore(row.Reward, ignored);
}

// A force-close value of the remote setting, 0 without one.
int ForceCloseValue() {
    const int* value = ActivityMgr::forceCloseActivitys.Find(kRulesKind);
    return value ? *value : 0;
}

// A threshold of 0 means that the table gave no row for that step, and then no count reaches it.
bool Reached(int count, int threshold) { return threshold >= 1 && count >= threshold; }

}

// Carries the tournament through its life by repeated calls, each making at most one move: closed
// to open, or open to finished or closed. Passing isFinished closes a tournament that has ended
// without waiting for a claim, and keeps a closed one from opening.
void ActivityMgr::CheckTeamTournamentActivity(bool isFinished) {
    InitTeamTournamentRewards();
    ActivityData& data = Events();
    const ActivityInfo info = data.GetActivityInfo(kRulesKind);
    // A force-close value keeps a closed tournament from opening but does not stop a running one.
    // That one goes on to its end, where the value 1 closes it without the claim, while a value of
    // 2 does not.
    if (ForceCloseValue() >= 1 && info.State == ActivityInfo::kClosed) return;
    int64_t end = -1;
    bool completed = false;
    if (info.State == ActivityInfo::kClosed && !IsActivityCanOpen(kRulesKind, true, end, completed, 5)) return;
    // This stands before the handling of the end as well, so an open tournament whose content is
    // absent keeps its state until the download is done.
    if (!IsDownloaded()) return;
    PlayerTeamData& team = PlayerData::GetTeamData();
    if (info.State != ActivityInfo::kClosed) {
        SetTeamTournamentState(info.EndTime);
        // The developer's switchboard shuts a running tournament at once; the player's rules wait for its end.
        const bool switchedOff = ActivitySwitchboard::SwitchOf(kRulesKind) >= ActivitySwitchboard::kForcedClosed;
        if (info.EndTime >= TimeU::Now() && !switchedOff) return;
        FirebaseDbMgr::ClearTeamTournamentMainRank();
        // Taking part is not needed to wait for the claim: a member who scored without the team being placed still
        // sees the result.
        if (ForceCloseValue() == 1 || team.IsTeamTournamentNotAllowed() || team.TeamId <= 0 || isFinished ||
            switchedOff) {
            TeamTournamentCheckFlag = 0;
            ResetTeamTournament();
            data.SetActivityState(kRulesKind, ActivityInfo::kClosed);
            data.SetActivityEndTime(kRulesKind, -1);
        } else {
            // The end time is left as it is, so later checks come back here and count the places
            // again until one of the conditions above closes the tournament.
            CheckTeamTournamentUnClaimRewards();
            data.SetActivityState(kRulesKind, ActivityInfo::kFinished);
        }
        data.SaveData();
        // A new period is not opened in the call that ends the old one; that takes a later check,
        // which finds the state closed.
        return;
    }
    if (isFinished || !ActivityListCFG::getVo(int(kRulesKind))) return;
    if (!CheckActivityOpen(kRulesKind, true, end)) return;
    team.ResetTeamTournament(false);
    InitTeamTournamentRewards();
    TeamTournamentTeamRank = TeamTournamentPlayerRank = 0;
    TeamTournamentCheckFlag = 1;
    // The end time is read again because info was copied before CheckActivityOpen ran.
    // SetTeamTournamentState leaves a state of 1 or more alone, so it comes after the reset of the
    // member's data.
    SetTeamTournamentState(data.GetActivityInfo(kRulesKind).EndTime);
    data.SaveData();
}

// Splits the reward table by Type into three lists and takes the step thresholds from the collect
// rows. The lists hold pointers into the table, so its rows must stay in place while the lists are
// in use. With all three filled it returns at once, which lets the score methods call it freely;
// if one is empty, all are built again.
void ActivityMgr::InitTeamTournamentRewards() {
    if (TeamTournamentRewardCFG::items.empty() ||
        (!TeamTournamentCollectRewards.empty() && !TeamTournamentTeamRewards.empty() &&
         !TeamTournamentPlayerRewards.empty()))
        return;
    TeamTournamentCollectRewards.clear();
    TeamTournamentTeamRewards.clear();
    TeamTournamentPlayerRewards.clear();
    TeamTournamentCollectStage1Step1Count = TeamTournamentCollectStage1Step2Count =
        TeamTournamentCollectStage1Step3Count = TeamTournamentCollectStage1Count = 0;
    TeamTournamentCollectStage2Step1Count = TeamTournamentCollectStage2Step2Count =
        TeamTournamentCollectStage2Step3Count = TeamTournamentCollectStage2Count = 0;
    TeamTournamentCollectStage2Score = TeamTournamentLastStepCount = TeamTournamentLastStepScore = 0;
    // Rank r goes to entry r - 1: rank 4 completes stage 1, rank 5 opens stage 2 and rank 8
    // completes it.
    int* const thresholds[] = {&TeamTournamentCollectStage1Step1Count, &TeamTournamentCollectStage1Step2Count,
                               &TeamTournamentCollectStage1Step3Count, &TeamTournamentCollectStage1Count,
                               &TeamTournamentCollectStage2Step1Count, &TeamTournamentCollectStage2Step2Count,
                               &TeamTournamentCollectStage2Step3Count, &TeamTournamentCollectStage2Count};
    for (const TeamTournamentRewardVo& row : TeamTournamentRewardCFG::Rows()) {
        if (row.Type == 0) {
            TeamTournamentCollectRewards.push_back(&row);
            const int points = PointsOf(row);
            if (row.Rank == kLastStep) {
                TeamTournamentLastStepCount = row.Count;
                TeamTournamentLastStepScore = points;
            } else {
                // The total for all steps before the repeating one, whose points are paid per
                // repetition and so must stay out of this sum.
                TeamTournamentCollectStage2Score += points;
                if (row.Rank >= 1 && row.Rank <= 8) *thresholds[row.Rank - 1] = row.Count;
            }
        } else if (row.Type == 1) {
            TeamTournamentTeamRewards.push_back(&row);
        } else if (row.Type == 2) {
            TeamTournamentPlayerRewards.push_back(&row);
        }
    }
    // Other methods use the position in the list as the step index and take the last element for
    // the repeating step, so the lists must be in rank order whatever the order of the table.
    std::ranges::stable_sort(TeamTournamentCollectRewards, ByRank);
    std::ranges::stable_sort(TeamTournamentTeamRewards, ByRank);
    std::ranges::stable_sort(TeamTournamentPlayerRewards, ByRank);
}

// Marks the player's team as taking part, once: either its tournament id starts with the issue of
// this end time, or it has at least 10 members. A state already set is not lowered here.
void ActivityMgr::SetTeamTournamentState(int64_t endTime) {
    PlayerTeamData& own = PlayerData::GetTeamData();
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (own.TeamId <= 0 || own.TournamentState >= 1 || !team) return;
    const bool placed =
        !team->tournamentId.empty() && team->tournamentId.starts_with(FirebaseDbMgr::GetTeamTournamentIssue(endTime));
    if (!placed && team->memberNum <= 9) return;
    own.TournamentState = 1;
    own.SaveData();
}

// Emptying the lists is what makes the next InitTeamTournamentRewards read the table again; the
// thresholds keep their old values until then.
void ActivityMgr::ResetTeamTournament() {
    TeamTournamentLoadDataTime = -1;
    FirebaseDbMgr::ResetTeamTournament();
    TeamTournamentCollectRewards.clear();
    TeamTournamentTeamRewards.clear();
    TeamTournamentPlayerRewards.clear();
}

// Works out the member's place in the team and the team's place in its group, and returns the sum
// of the team's raw item counts. The places are touched only if the member is allowed to take part
// and member rewards exist; otherwise they keep their earlier values.
int ActivityMgr::CheckTeamTournamentUnClaimRewards() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    const int mine = own.TournamentScore;
    const int myListScore = GetTeamTournamentListScore(mine);
    int above = 0, others = 0;
    if (const TeamData* team = FirebaseDbMgr::myTeamData()) {
        const int64_t periodStart = TeamEventU::PeriodStart(kRulesKind);
        for (const auto& [id, member] : team->members) {
            if (TeamEventU::IsOwnId(id)) continue;
            const std::string* wire = team->memberDatas.Find(id);
            if (!wire) continue;
            const TeamMemberActivityData activity(id, *wire);
            // A mate's count from before this period began is stale and counts as 0.
            const int counted = periodStart < activity.ActivityTime ? activity.TournamentScore : 0;
            // Only a strictly higher score pushes the member down, so equal scores share a place:
            // with 30 against mates at 30 and 20, above stays 0 and the place is 1.
            if (GetTeamTournamentListScore(counted) > myListScore) ++above;
            if (counted > 0) others += counted;
        }
    }
    if (!own.IsTeamTournamentNotAllowed() && !TeamTournamentPlayerRewards.empty()) {
        TeamTournamentTeamRank = TeamTournamentPlayerRank = 0;
        // As in the battle: no place against nobody, in the team or in the group.
        if (above < kMemberPlaces && GetTeamTournamentScore(mine) >= 1 &&
            TeamEventU::RanksAmongMates(FirebaseDbMgr::myTeamData()))
            TeamTournamentPlayerRank = above + 1;
        // rankIndex starts at 0 and the place at 1. With 10 team reward rows, index 9 gives place
        // 10, while index 10 leaves the place at 0.
        const TeamTournamentRankData* row = FirebaseDbMgr::GetMyTeamTournamentRankData();
        if (!TeamTournamentTeamRewards.empty() && row && FirebaseDbMgr::IsTeamTournamentPlaceDrawn() &&
            row->rankIndex < int(TeamTournamentTeamRewards.size()))
            TeamTournamentTeamRank = row->rankIndex + 1;
    }
    return mine < 0 ? others : others + mine;
}

int ActivityMgr::GetTeamTournamentScoreIssue(int64_t endTime) {
    if (endTime < 1) return 0;
    const DateTime end = DateTime::FromStamp(endTime);
    // Packs the date into one number that sorts by time: 7 March 2024 becomes 20240307.
    return end.Year() * 10000 + end.Month() * 100 + end.Day();
}

// Takes the issue from the period computed out of the activity table, not from the player's saved
// end time. It gives 0 if the row or a usable start, interval or duration is absent.
int ActivityMgr::GetTeamTournamentChefDisplayIssue() {
    const ActivityListVo* row = ActivityListCFG::getVo(int(kRulesKind));
    if (!row || row->StartInterval <= 0 || row->Duration <= 0) return 0;
    const std::optional<DateTime> start = DateTime::TryParse(row->StartTime);
    if (!start) return 0;
    return GetTeamTournamentScoreIssue(
        TimeU::GetPeriodicOpenEndTime(start->Ticks(), row->StartInterval, row->Duration, false));
}

// The text is points, a bar, then the reward: "50|abc" returns 50 and sets rewardStr to "abc".
// Without a bar the whole text is read as points and rewardStr is empty; points that are not a
// number count as 0. The two arguments must be different strings, since rewardStr is cleared
// first.
int ActivityMgr::ParseTeamTournamentRewardScore(const std::string& reward, std::string& rewardStr) {
    rewardStr.clear();
    if (reward.empty()) return 0;
    std::string points = reward;
    if (const size_t bar = reward.find('|'); bar != std::string::npos) {
        points = reward.substr(0, bar);
        rewardStr = reward.substr(bar + 1);
    }
    return Strings::ParseInt(points).value_or(0);
}

// Turns an item count into points. Up to the end of stage 2 it adds the steps reached; past it,
// the full sum plus whole repetitions. With stage 2 ending at 100 for 60 points and a last step of
// 20 items for 5 points, 145 gives 45 / 20 = 2 repetitions and 60 + 10 = 70.
int ActivityMgr::GetTeamTournamentScore(int count) {
    InitTeamTournamentRewards();
    if (count <= 0 || TeamTournamentCollectRewards.empty()) return 0;
    if (count > TeamTournamentCollectStage2Count) {
        int score = TeamTournamentCollectStage2Score;
        if (TeamTournamentLastStepCount > 0 && TeamTournamentLastStepScore > 0)
            score +=
                (count - TeamTournamentCollectStage2Count) / TeamTournamentLastStepCount * TeamTournamentLastStepScore;
        return score;
    }
    int score = 0;
    // Leaves out the last row, the repeating step, whose Count is a length and would otherwise
    // pass for a low threshold.
    for (size_t i = 0; i + 1 < TeamTournamentCollectRewards.size(); ++i)
        if (const TeamTournamentRewardVo& row = *TeamTournamentCollectRewards.at(i); row.Count <= count)
            score += PointsOf(row);
    return score;
}

// Items that have not earned a point yet are listed as 0: with a first step at 5 items worth
// points, 3 becomes 0 and 5 stays 5.
int ActivityMgr::GetTeamTournamentListScore(int rawScore) {
    return rawScore < 1 || GetTeamTournamentScore(rawScore) >= 1 ? rawScore : 0;
}

// Gives the index of the step being worked on, which equals the number of steps reached. With the
// first thresholds at 5, 10 and 15, a count of 12 gives 2. A negative count stands for the
// player's own, and 8 is the repeating step.
int ActivityMgr::GetTeamTournamentRewardIdx(int count) {
    if (count < 0) count = PlayerData::GetTeamData().TournamentScore;
    if (count >= TeamTournamentCollectStage2Count) return 8;
    if (count < TeamTournamentCollectStage1Count) {
        if (count >= TeamTournamentCollectStage1Step3Count) return 3;
        if (count >= TeamTournamentCollectStage1Step2Count) return 2;
        if (count >= TeamTournamentCollectStage1Step1Count) return 1;
        return 0;
    }
    if (count >= TeamTournamentCollectStage2Step3Count) return 7;
    if (count >= TeamTournamentCollectStage2Step2Count) return 6;
    if (count >= TeamTournamentCollectStage2Step1Count) return 5;
    return 4;
}

// Does not fill the lists itself, so before InitTeamTournamentRewards has run it returns an empty
// reward and 0 points, as for an index out of range.
std::string ActivityMgr::GetTeamTournamentRewards(int index, int& score) {
    score = 0;
    if (index < 0 || index >= int(TeamTournamentCollectRewards.size())) return {};
    std::string reward;
    score = ParseTeamTournamentRewardScore(TeamTournamentCollectRewards.at(size_t(index))->Reward, reward);
    return reward;
}

// Finds the span around a count: prev is the threshold behind it, next the first one above it. A
// count equal to a threshold already belongs to the following span. False means there is no usable
// span, also when the thresholds do not rise.
bool ActivityMgr::TryGetTeamTournamentNextStage(int shown, int& prev, int& next) {
    prev = next = 0;
    const Rows& steps = TeamTournamentCollectRewards;
    if (steps.size() <= 1) return false;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps.at(i)->Count <= shown) continue;
        next = steps.at(i)->Count;
        prev = i == 0 ? 0 : steps.at(i - 1)->Count;
        return prev < next;
    }
    const int loop = TeamTournamentLastStepCount;
    if (loop <= 0) return false;
    const int k = std::max(0, shown - TeamTournamentCollectStage2Count);
    // Whole repetitions are rounded down: with stage 2 ending at 100, a loop of 20 and a count of
    // 145, prev is 100 + 20 * 2 = 140 and next is 160.
    prev = TeamTournamentCollectStage2Count + loop * (k / loop);
    next = prev + loop;
    return true;
}

// Measures against the span of the score last shown, not the current one, so the bar fills up
// before it moves to the next step. With 3 last shown, steps at 5 and 10 and a score of 7, the
// result is 5 of 5. The default of 0 of 1 keeps total above zero.
void ActivityMgr::GetTeamTournamentEntryProgress(int score, int& current, int& total) {
    current = 0;
    total = 1;
    if (score < 0) return;
    InitTeamTournamentRewards();
    int prev = 0, next = 0;
    if (!TryGetTeamTournamentNextStage(std::max(0, PlayerData::GetTeamData().LastShowTeamTournamentScore), prev,
                                       next) ||
        prev >= next)
        return;
    total = next - prev;
    current = score >= next ? total : std::clamp(score - prev, 0, total - 1);
}

std::string ActivityMgr::GetTeamTournamentEntryAnim(int rawScore, bool isFinished) {
    InitTeamTournamentRewards();
    if (rawScore < 0 || TeamTournamentCollectStage1Step1Count < 1) return "idle5";
    int current = 0, total = 1;
    GetTeamTournamentEntryProgress(rawScore, current, total);
    // False when the score has passed the end of the span last shown, so a newly reached step is
    // still to be presented.
    const bool upToDate = current < total;
    const std::string top = isFinished ? "max" : "idle1";
    const int loopEnd = TeamTournamentCollectStage2Count + TeamTournamentLastStepCount;
    // How far the count has come: 0 no step, 1 to 3 the steps of stage 1, 4 stage 1 complete, 5 within stage 2,
    // 6 stage 2 complete, 7 a whole repetition past it.
    int reached = 0;
    if (Reached(rawScore, loopEnd))
        reached = 7;
    else if (Reached(rawScore, TeamTournamentCollectStage2Count))
        reached = 6;
    else if (Reached(rawScore, TeamTournamentCollectStage2Step1Count))
        reached = 5;
    else if (Reached(rawScore, TeamTournamentCollectStage1Count))
        reached = 4;
    else if (Reached(rawScore, TeamTournamentCollectStage1Step3Count))
        reached = 3;
    else if (Reached(rawScore, TeamTournamentCollectStage1Step2Count))
        reached = 2;
    else if (Reached(rawScore, TeamTournamentCollectStage1Step1Count))
        reached = 1;
    static constexpr std::array<const char*, 4> kClimb{"idle5", "idle4", "idle3", "idle2"};
    if (upToDate) return reached <= 3 ? kClimb.at(size_t(reached)) : top;
    if (reached == 0) return "idle5";
    // While the new step is unshown, the picture stays one behind. With steps at 5 and 10, 3 last
    // shown and a score of 6, reached is 1 and the result is "idle5"; once 6 has been shown it is
    // "idle4".
    if (reached <= 4) return kClimb.at(size_t(reached - 1));
    return reached == 6 ? "max" : top;
}

bool ActivityMgr::IsTeamTournamentNotAllowed() { return PlayerData::GetTeamData().IsTeamTournamentNotAllowed(); }
