// The team treasure in the live-event manager: a weekly team total that opens three boxes at their scores, with a
// rank reward for the team's first three. The boxes come in tiers chosen per team and week from the team's activity
// and its last week's result: a team that emptied every box moves up a tier, one that opened at most one moves down.
#include "game/config/HomeTables.h"
#include "game/config/RewardTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"

#include <algorithm>

namespace {

constexpr ActivityType kTreasure = ActivityType::TeamTreasure;
constexpr int kBoxes = 3;
// Also the limit on members ahead: with 0, 1 or 2 others above, the player stands among the first
// three.
constexpr int kRankPlaces = 3;
// State 3: running with every box opened; 4: and the player has seen it.
constexpr int kAllOpened = 3, kAllOpenedSeen = 4;

ActivityData& Events() { return PlayerData::GetActivityData(); }

// Besides answering, this can start the download. It does so from five levels before the event's
// start level: with a StartLevel of 30, from an unlocked level of 25 on. The answer is still false
// after such a start, so the event waits for a later check.
bool IsDownloaded() {
    if (GameMgr::IsActivityDownloaded(kTreasure)) return true;
    const ActivityListVo* row = ActivityListCFG::getVo(int(kTreasure));
    if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
        if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(kTreasure, {}, -1);
    return false;
}

bool ByRank(const TeamTreasureRewardVo* a, const TeamTreasureRewardVo* b) { return a->Rank < b->Rank; }

struct TeamCount {
    int total = 0;
    int above = 0; // other members whose counted points exceed the player's
};

// The week's team total: the other members' points of this week, the player's own, and what members who left this
// week had earned.
TeamCount CountTeam() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    TeamCount count;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team) {
        // Without a team record only the player's own points are known, and nobody counts as
        // ahead.
        count.total = std::max(own.TreasureScore, 0);
        return count;
    }
    const int64_t weekStart = TeamEventU::TreasureWeekStart();
    for (const auto& [id, member] : team->members) {
        if (TeamEventU::IsOwnId(id)) continue;
        const std::string* wire = team->memberDatas.Find(id);
        if (!wire) continue;
        const TeamMemberActivityData activity(id, *wire);
        // A record whose activity time is not after the week's start holds points of an earlier
        // week, so it counts as 0.
        const int counted = weekStart < activity.ActivityTime ? activity.TreasureScore : 0;
        // Strictly more, so a tie does not push the player down. With 50 own points and others at
        // 80, 50 and 20, above becomes 1.
        if (counted > own.TreasureScore) ++count.above;
        if (counted > 0) count.total += counted;
    }
    // The own points come from the player's data, which is why the loop skipped the own id; adding
    // both would count them twice.
    if (own.TreasureScore >= 0) count.total += own.TreasureScore;
    if (team->leftMemberTreasureScore >= 0) count.total += team->leftMemberTreasureScore;
    return count;
}

// Rows of type -1 go to the rank rewards whatever tier is asked for; the others match by Index
// when byIndex is set and by Type otherwise. The lists hold pointers into the reward table, so
// they last only as long as its rows. They are in table order until SortLists runs.
void FillLists(int tierType, bool byIndex, int index) {
    ActivityMgr::TeamTreasureRewards.clear();
    ActivityMgr::TeamTreasureRankRewards.clear();
    for (const TeamTreasureRewardVo& row : TeamTreasureRewardCFG::Rows()) {
        if (row.Type == -1)
            ActivityMgr::TeamTreasureRankRewards.push_back(&row);
        else if (byIndex ? row.Index == index : row.Type == tierType)
            ActivityMgr::TeamTreasureRewards.push_back(&row);
    }
}

void BuildForTier(int tierType) {
    ActivityMgr::TeamTreasureTierType = tierType;
    FillLists(tierType, false, 0);
}

// This week's tier of a team that has none: from its activity score, moved by last week's result.
void ChooseTier(TeamData& team, bool stale) {
    ActivityMgr::ResetTeamTreasure();
    int score = team.lastTeamActivityScore;
    // Decided on lastTeamActivityScore, before a stale record switches score to teamActivityScore.
    // Below 3 the team drops three positions whatever its last treasure result was.
    const int offset = score < 3 ? -3 : team.treasureTierOffset;
    if (stale) score = team.teamActivityScore;
    if (DebugMgr::IsDevMode()) score += QVConst::DebugTeamActivityScore;

    // One pass finds the range of tier indexes, last week's index and the highest tier whose Type
    // the score reaches. If the types were 0, 10 and 20, a score of 14 would earn the tier of type
    // 10.
    int lowest = INT32_MAX, highest = INT32_MIN, last = -1, earned = -1, earnedType = INT32_MIN;
    for (const TeamTreasureRewardVo& row : TeamTreasureRewardCFG::Rows()) {
        if (row.Index < 0) continue;
        lowest = std::min(lowest, row.Index);
        highest = std::max(highest, row.Index);
        if (row.Type == team.lastTreasureTierType) last = row.Index;
        if (row.Type <= score && row.Type > earnedType) {
            earnedType = row.Type;
            earned = row.Index;
        }
    }
    int position = earned;
    // The moved tier is held between the lowest one and the one the score earns, so a good week
    // does not lift a team past its activity. With lowest 0, earned 3 and last 2, an offset of 1
    // gives 3 and an offset of -3 gives 0. A team without a last tier starts from the earned one;
    // a last tier missing from the table counts as the lowest.
    if (earned >= lowest && earned <= highest) {
        const int base = team.lastTreasureTierType < 0 ? earned : (last < 0 ? lowest : last);
        position = std::min(std::max(base + offset, lowest), earned);
    }
    FillLists(0, true, position);
    ActivityMgr::TeamTreasureTierType =
        ActivityMgr::TeamTreasureRewards.empty() ? 0 : ActivityMgr::TeamTreasureRewards.front()->Type;
    // The offset is used up here so that it is not applied again. Once the chosen type stands in
    // the team record, InitTeamTreasureRewards takes it from there and does not choose anew.
    team.treasureTierOffset = 0;
    team.treasureTierType = ActivityMgr::TeamTreasureTierType;
    FirebaseDbMgr::UpdateTeamData(PlayerData::GetAccountId_DB(), {}, &team, true);
}

// Boxes are addressed by position: element 2 is read as the third box, and position i belongs to
// mask bit i + 1. That holds only while the list is in rank order.
void SortLists() {
    std::ranges::stable_sort(ActivityMgr::TeamTreasureRewards, ByRank);
    std::ranges::stable_sort(ActivityMgr::TeamTreasureRankRewards, ByRank);
}

// With fewer than three boxes the answer is -1. The caller tests for a positive score before
// comparing, so an unfilled list does not count as all opened.
int ThirdBoxScore() {
    return ActivityMgr::TeamTreasureRewards.size() >= size_t(kBoxes)
               ? ActivityMgr::TeamTreasureRewards.at(kBoxes - 1)->Score
               : -1;
}

// The team's tier for next week moves by what it opened this week; its tier of this week is over.
void MoveTierForNextWeek() {
    TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team) return;
    int offset = 0;
    // Boxes are judged by the team total, claimed or not. With three boxes, 3 reached gives +1, 2
    // gives 0, and 1 or 0 gives -1. A result of -1 means it cannot be told, and the offset stays
    // 0.
    const int completed = ActivityMgr::CheckTeamTreasureCompletedRewards();
    if (completed >= 0 && !ActivityMgr::TeamTreasureRewards.empty()) {
        if (completed >= int(ActivityMgr::TeamTreasureRewards.size()))
            offset = 1;
        else if (completed <= 1)
            offset = -1;
    }
    team->treasureTierOffset = offset;
    // Copied before the field is cleared. A negative treasureTierType reads as not chosen yet, and
    // that leads to ChooseTier in the next run.
    team->lastTreasureTierType = team->treasureTierType;
    team->treasureTierType = -1;
    FirebaseDbMgr::UpdateTeamData(PlayerData::GetAccountId_DB(), {}, team, false);
}

}

// Moves the event along by clock, saved state and team total. A closed event opens if a run can
// start, a running one switches between open and all opened, and one past its end is either closed
// or kept as finished for claims. The isFinished argument says that the player is done with the
// run.
void ActivityMgr::CheckTeamTreasureActivity(bool isFinished) {
    TeamTreasureCheckFlag = 0;
    ActivityData& data = Events();
    const ActivityInfo info = data.GetActivityInfo(kTreasure);
    int64_t end = -1;
    bool completed = false;
    if (info.State == ActivityInfo::kClosed && !IsActivityCanOpen(kTreasure, true, end, completed, 5)) return;
    if (!IsDownloaded()) return;
    PlayerTeamData& own = PlayerData::GetTeamData();
    if (info.State != ActivityInfo::kClosed) {
        // The box lists have to be filled before the total is compared, as ThirdBoxScore reads its
        // target from them.
        InitTeamTreasureRewards();
        if (info.EndTime >= TimeU::Now()) {
            // Both stay -1 without a team, and then no comparison below changes the state on
            // account of the score.
            int total = -1, third = -1;
            if (own.TeamId > 0 && FirebaseDbMgr::myTeamData()) {
                total = CheckTeamTreasureUnClaimRewards();
                third = ThirdBoxScore();
            }
            if (info.State == ActivityInfo::kOpen || info.State == ActivityInfo::kFinished) {
                if (third > 0 && total >= third) {
                    data.SetActivityState(kTreasure, kAllOpened);
                    data.SaveData();
                }
            } else if (info.State == kAllOpened && isFinished) {
                data.SetActivityState(kTreasure, kAllOpenedSeen);
                data.SaveData();
            } else if (third >= 1 && total < third) {
                // The total fell below the third box, as when a member left.
                data.SetActivityState(kTreasure, ActivityInfo::kOpen);
                data.SaveData();
                // Runs once more from the reopened state. The nested call goes no deeper, since
                // its open branch acts only on a total that reaches the third box.
                CheckTeamTreasureActivity(false);
            }
            return;
        }
        if (info.State == kAllOpenedSeen || own.IsTeamTreasureNotAllowed() || own.TeamId <= 0 || isFinished) {
            // Has to come before ResetTeamTreasure, because it counts reached boxes in the lists
            // that the reset empties.
            if (isFinished) MoveTierForNextWeek();
            TeamTreasureCheckFlag = 0;
            ResetTeamTreasure();
            data.SetActivityState(kTreasure, ActivityInfo::kClosed);
            data.SetActivityEndTime(kTreasure, -1);
        } else {
            // The time is up but the player may still have rewards waiting, so the counts are
            // renewed and the run is kept as finished. A later call with isFinished set closes it.
            CheckTeamTreasureUnClaimRewards();
            data.SetActivityState(kTreasure, ActivityInfo::kFinished);
        }
        data.SaveData();
        return;
    }
    if (isFinished || !ActivityListCFG::getVo(int(kTreasure))) return;
    if (!CheckActivityOpen(kTreasure, true, end)) return;
    // The player's record is reset before the tier is looked up, because InitTeamTreasureRewards
    // takes a tier still held there as this run's.
    own.ResetTeamTreasure(false);
    InitTeamTreasureRewards();
    TeamTreasureUnClaimBoxRewards = TeamTreasureUnClaimRankRewards = 0;
    // Marks a run that has just begun; the next check or the opening of the treasure window sets
    // it back to 0.
    TeamTreasureCheckFlag = 1;
    data.SaveData();
}

// Brings the shared lists to the tier that applies. A tier stored with the player comes first;
// without one it is the team's current tier, then its last tier if the run has ended, and
// otherwise a new choice. With an empty table, or with neither a stored tier nor a team record,
// the lists stay as they are.
void ActivityMgr::InitTeamTreasureRewards() {
    if (TeamTreasureRewardCFG::items.empty()) return;
    const ActivityInfo info = Events().GetActivityInfo(kTreasure);
    TeamData* team = FirebaseDbMgr::myTeamData();
    PlayerTeamData& own = PlayerData::GetTeamData();
    const bool running = info.State > 0 && TimeU::Now() <= info.EndTime;
    if (own.TreasureTierType >= 0) {
        // During a run the team's tier overrides the player's stored one. Emptying the lists
        // forces the rebuild below even if the tier numbers should match.
        if (running && team && team->treasureTierType != own.TreasureTierType) {
            own.TreasureTierType = team->treasureTierType;
            own.SaveData();
            TeamTreasureTierType = -1;
            TeamTreasureRewards.clear();
            TeamTreasureRankRewards.clear();
        }
        if (TeamTreasureTierType == own.TreasureTierType && !TeamTreasureRewards.empty() &&
            !TeamTreasureRankRewards.empty())
            return;
        BuildForTier(own.TreasureTierType);
    } else {
        if (!team) return;
        const bool stale = TimeU::IsBeforeLastFriday(team->lastTeamActivityScoreTime);
        const bool ended = info.State > 0 && info.EndTime < TimeU::Now();
        if (team->treasureTierType >= 0) {
            if (TeamTreasureTierType != team->treasureTierType || TeamTreasureRewards.empty())
                BuildForTier(team->treasureTierType);
        } else if (ended) {
            if (TeamTreasureTierType != team->lastTreasureTierType || TeamTreasureRewards.empty())
                BuildForTier(team->lastTreasureTierType);
        } else {
            ChooseTier(*team, stale);
        }
    }
    // Stored so that later calls take the first branch and keep to this tier.
    if (own.TreasureTierType != TeamTreasureTierType) {
        own.TreasureTierType = TeamTreasureTierType;
        own.SaveData();
    }
    SortLists();
}

// Counts boxes whose score the total meets or exceeds. The answer is -1, not 0, without a team
// record or lists, so that callers can tell unknown from none.
int ActivityMgr::CheckTeamTreasureCompletedRewards() {
    if (!FirebaseDbMgr::myTeamData() || TeamTreasureRewards.empty()) return -1;
    const int total = CountTeam().total;
    return int(std::ranges::count_if(TeamTreasureRewards, [total](const auto* row) { return row->Score <= total; }));
}

// Returns the team total on every path and, on the way, renews the shared counts of box and rank
// rewards the player could claim.
int ActivityMgr::CheckTeamTreasureUnClaimRewards() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    const TeamCount count = CountTeam();
    if (own.IsTeamTreasureNotAllowed() || TeamTreasureRewards.empty()) return count.total;
    TeamTreasureUnClaimBoxRewards = TeamTreasureUnClaimRankRewards = 0;
    // A player without points of their own has nothing due, however much the team collected.
    if (own.TreasureScore <= 0) return count.total;
    // A rank reward once granted (the mask's bit 16, set by the treasure's window) is not due again.
    constexpr int kRankRewardGranted = 1 << 4;
    // A place among the members is drawn only against others: the one member of a team of one has none.
    if (count.above < kRankPlaces && !(own.TreasureRewardMask & kRankRewardGranted) &&
        TeamEventU::RanksAmongMates(FirebaseDbMgr::myTeamData()))
        TeamTreasureUnClaimRankRewards = 1;
    for (int i = 0; i < kBoxes && i < int(TeamTreasureRewards.size()); ++i) {
        const TeamTreasureRewardVo& box = *TeamTreasureRewards.at(i);
        // Box i uses bit i + 1, so the boxes take 2, 4 and 8, below the rank reward's 16. A box
        // already covered by the stored join score is not due: with 100 at joining and boxes at 80
        // and 200, only the second can count.
        const bool claimed = (own.TreasureRewardMask & (1 << (i + 1))) != 0;
        if (count.total >= box.Score && !claimed && own.JoinTeamTreasureScore < box.Score)
            ++TeamTreasureUnClaimBoxRewards;
    }
    return count.total;
}

// Clears just the shared lists and the shared tier; the team record and the tier stored with the
// player stay.
void ActivityMgr::ResetTeamTreasure() {
    TeamTreasureRewards.clear();
    TeamTreasureRankRewards.clear();
    TeamTreasureTierType = 0;
}

bool ActivityMgr::IsTeamTreasureNotAllowed() { return PlayerData::GetTeamData().IsTeamTreasureNotAllowed(); }
