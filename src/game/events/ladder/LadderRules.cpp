// The ladder tournament in the live-event manager: the week's open, end and close check, the three reward lists of
// the ladder table, the tier arithmetic, and the players each tier shows.
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/resources/ResMgr.h"
#include "game/social/TeamRecords.h"

#include <algorithm>
#include <optional>
#include <ranges>

namespace {

constexpr ActivityType kLadder = ActivityType::LadderTournament;
constexpr int kGlobalRankType = 101, kLocalRankType = 102, kLastTierType = 99;

using Rows = std::vector<const LadderRewardVo*>;
Rows globalRankRewards, localRankRewards, tierRewards;

// The shown counts of one day, and what the loaded boards know.
struct TierCounts {
    int day = -1;
    OrderedMap<int, int> shown;
    OrderedMap<std::string, int> globalTiers, localTiers;
    OrderedMap<int, int> known;
};
TierCounts counts;

void SortByIdx(Rows& rows) {
    std::ranges::stable_sort(rows, [](const LadderRewardVo* a, const LadderRewardVo* b) { return a->Idx < b->Idx; });
}

void BuildListsIfEmpty(const Rows& list) {
    if (list.empty()) ActivityMgr::InitLadderTournamentRewards(false);
}

const LadderRewardVo* FirstCovering(const Rows& list, int rank) {
    for (const LadderRewardVo* row : list)
        if (row->Idx >= rank) return row;
    return nullptr;
}

int DayIndex() {
    const int64_t now = TimeU::Now();
    if (now <= ActivityMgr::LADDER_PLAYER_START_MS) return 0;
    return int((now - ActivityMgr::LADDER_PLAYER_START_MS) / ActivityMgr::LADDER_PLAYER_DAY_MS);
}

void RefreshTierCounts(int day) {
    if (counts.day == day) return;
    counts.day = day;
    counts.shown.clear();
    constexpr int LADDER_TIER_COUNT = ActivityMgr::LADDER_TIER_COUNT;
    if (day >= ActivityMgr::LADDER_PLAYER_RANK_USE_DAYS) {
        for (int tier = 1; tier <= LADDER_TIER_COUNT; ++tier)
            counts.shown[tier] = ActivityMgr::LadderMadeUpPlayerCount(tier, day);
        return;
    }
    int top = 0;
    for (const auto& [tier, seen] : counts.known)
        if (seen >= 1) top = std::max(top, tier);
    for (int tier = 1; tier <= LADDER_TIER_COUNT; ++tier) {
        if (counts.known.empty() || tier > top)
            counts.shown[tier] = 0;
        else if (tier == top)
            counts.shown[tier] = counts.known.ValueOr(tier);
        else
            counts.shown[tier] = ActivityMgr::LadderMadeUpPlayerCount(tier, day);
    }
}

void DownloadOnHighDevice(const ActivityListVo* row) {
    if (!DeviceU::IsHighDevice() || !row || GameMgr::IsActivityDownloaded(kLadder)) return;
    if (PlayerData::MaxUnlockLevelId() < row->StartLevel - 5) return;
    if (const Ref<ResMgr> resources = ResMgr::Instance()) resources->DownloadActivityRemoteRes(kLadder, {}, -1);
}

std::string UtcDate(int64_t stamp) { return DateTime::FromStamp(stamp).ToString("yyyyMMdd"); }

// The week let go last, kept among the openings' records with its end: a clock that comes back inside that week (it
// went past its end while it stood ahead) finds the week as the player had it, its items, base and tiers, where a
// week begun afresh there lost the items of the days played and the tier they reach at the week's true end.
constexpr const char* kLetGoKeptAs = "LadderWeek";

struct LetGoWeek {
    int64_t EndTime = -1;
    LadderData Week;
    RECORD(LetGoWeek);
};

FIELDS(LetGoWeek, FIELD(EndTime), FIELD(Week));

std::optional<LetGoWeek> KeptWeek() {
    const KeptOpening* kept = PlayerData::GetOpeningsKept().kept.Find(kLetGoKeptAs);
    return kept ? Json::Read<LetGoWeek>(kept->replaced) : std::nullopt;
}

// Keeps the week whose end has passed as it stands, before it is let go. Not a week that a launch ended as met ahead
// of the clock (the end it was given is no week's end: what it holds is put aside with its run), nor over the week
// kept whose end the clock has not reached, which is the one the clock stands in, let go while the clock stood ahead.
void KeepWeekLetGo(const ActivityInfo& week) {
    const int64_t now = TimeU::Now();
    if (week.EndTime < 1 || week.EndTime >= now) return;
    if (PlayerData::GetSettledRuns().PeriodEnd(int(kLadder), week.EndTime) != week.EndTime) return;
    if (const std::optional<LetGoWeek> kept = KeptWeek(); kept && kept->EndTime > now && kept->EndTime != week.EndTime)
        return;
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(kLetGoKeptAs, Json::Write(LetGoWeek{.EndTime = week.EndTime, .Week = PlayerData::GetLadderData()}),
                  now);
    PlayerData::SetOpeningsKept(openings);
}

// The week that opens to the end of the one let go is that week again: it goes on with what it held. The tier rewards
// paid since stay paid.
bool TakeBackWeekLetGo(int64_t end) {
    const std::optional<LetGoWeek> kept = KeptWeek();
    if (end < 1 || !kept || kept->EndTime != end) return false;
    DebugEx::LogErrorFormat("The ladder opens its week to {0} again, with its {1} items", TimeU::UtcStampText(end),
                            kept->Week.LadderItemCount);
    LadderData& ladder = PlayerData::GetLadderData();
    const int claimed = ladder.LadderClaimRewardIdx;
    ladder = kept->Week;
    ladder.LadderEndTime = end;
    ladder.LadderClaimRewardIdx = std::max(claimed, kept->Week.LadderClaimRewardIdx);
    ladder.SaveData();
    return true;
}

void CloseEndedWeek(ActivityData& events) {
    KeepWeekLetGo(events.GetActivityInfo(kLadder));
    const LadderData& ladder = PlayerData::GetLadderData();
    EventMgr::RuvEvent2("Ladder", "K1",
                        Format("Finish_{0}_{1}_{2}_{3}", ladder.LadderRegionId, ActivityMgr::LadderLocalRank,
                               ladder.LadderTierId, ladder.LadderItemCount));
    PlayerData::GetProfileData().CheckLadderRankBadge();
    PlayerData::GetLadderData().SetLadderLastRegion();
    events.SetActivityState(kLadder, ActivityInfo::kClosed);
    events.SetActivityEndTime(kLadder, -1);
    events.SaveData();
}

void OpenWeek(ActivityData& events, const ActivityListVo& row) {
    int64_t endMs = 0;
    if (!ActivityMgr::CheckActivityOpen(row, true, endMs)) return;
    ActivityMgr::LadderGlobalRank = ActivityMgr::LadderLocalRank = -99;
    ActivityMgr::InitLadderTournamentRewards(false);
    if (!TakeBackWeekLetGo(endMs)) PlayerData::GetLadderData().Init(true, endMs);
    events.SaveData();
    // The items of this week that a launch ended before its opening had gathered, while the clock stood ahead.
    TakeBackRunPutAside(kLadder, endMs);
    EventMgr::RuvEvent2("Ladder", "K1", Format("Join_{0}", UtcDate(endMs)));
}

void CheckFromHome() { ActivityMgr::CheckLadderTournamentActivity(false); }

// A week given its own end back: the week's end its record holds is that end again, where a launch whose clock stood
// before the save (nothing runs out then) wrote the end the launch before gave the week. The week's boards are asked
// for by it.
// Its items are put aside too, and come back to the week of that period when it opens (the week's base and tier are
// those the weeks before it leave on the road the clock then takes).
void TakeWeekBack(const std::string& kept, const EndedAtLaunch& ended) {
    LadderData& ladder = PlayerData::GetLadderData();
    if (const std::optional<int> items = Strings::ParseInt(kept); items && *items > ladder.LadderItemCount) {
        ladder.LadderItemCount = *items;
        ladder.LadderTierId =
            std::max(ladder.LadderTierId, ActivityMgr::GetLadderTierByItemCount(ladder.GetLadderTierItemCount()));
    }
    if (ladder.LadderEndTime == ended.given) ladder.LadderEndTime = ended.end;
    ladder.SaveData();
}

std::string PutWeekAside() { return std::to_string(PlayerData::GetLadderData().LadderItemCount); }

ACTIVITY_HOOKS({.type = kLadder,
                .check = &CheckFromHome,
                .letsGoRunMetAgain = &KeepWeekLetGo,
                .putsAside = &PutWeekAside,
                .takesBack = &TakeWeekBack});
// Its guide and its promotion have entries of their own in the home queue.
ACTIVITY_NO_POPUP(kLadder);

}

const std::array<ActivityMgr::LadderTierPlayerCfg, ActivityMgr::LADDER_TIER_COUNT + 1>&
ActivityMgr::LadderTierPlayerCfgs() {
    static const std::array<LadderTierPlayerCfg, LADDER_TIER_COUNT + 1> table{{
        {},
        {50000, 0.05, 20000, 0.1, 5000000, 1000, 0.1},
        {40000, 0.05, 18000, 0.1, 4000000, 1000, 0.1},
        {30000, 0.05, 16000, 0.1, 3500000, 1000, 0.1},
        {10000, 0.05, 14000, 0.1, 3250000, 800, 0.1},
        {5000, 0.05, 12000, 0.1, 3000000, 800, 0.1},
        {0, 0, 10000, 0.1, 2800000, 800, 0.1},
        {0, 0, 9000, 0.1, 2600000, 600, 0.1},
        {0, 0, 8000, 0.1, 2400000, 600, 0.1},
        {0, 0, 7000, 0.1, 2200000, 600, 0.1},
        {0, 0, 6000, 0.1, 2000000, 500, 0.1},
        {0, 0, 5000, 0.1, 1800000, 500, 0.1},
        {0, 0, 4000, 0.1, 1600000, 500, 0.1},
        {0, 0, 3000, 0.1, 1400000, 400, 0.1},
        {0, 0, 2000, 0.1, 1200000, 400, 0.1},
        {0, 0, 1000, 0.1, 1000000, 400, 0.1},
        {0, 0, 900, 0.1, 800000, 300, 0.1},
        {0, 0, 800, 0.1, 600000, 300, 0.1},
        {0, 0, 700, 0.1, 500000, 300, 0.1},
        {0, 0, 600, 0.1, 400000, 200, 0.1},
        {0, 0, 500, 0.1, 200000, 200, 0.1},
        {0, 0, 400, 0.1, 100000, 200, 0.1},
        {0, 0, 300, 0.1, 80000, 100, 0.1},
        {0, 0, 200, 0.1, 50000, 100, 0.1},
        {0, 0, 100, 0.1, 30000, 100, 0.1},
        {0, 0, 50, 0.1, 10000, 20, 0.1},
        {0, 0, 10, 0.1, 3000, 10, 0.1},
    }};
    return table;
}

void ActivityMgr::CheckLadderTournamentActivity(bool isFinished) {
    ActivityData& events = PlayerData::GetActivityData();
    const ActivityInfo week = events.GetActivityInfo(kLadder);
    const ActivityListVo* row = ActivityListCFG::getVo(int(kLadder));
    int64_t endMs = 0;
    bool completed = false;
    if (week.State == ActivityInfo::kClosed && !IsActivityCanOpen(kLadder, true, endMs, completed, 5)) return;
    DownloadOnHighDevice(row);
    RefreshTierCounts(DayIndex());
    if (week.State != ActivityInfo::kClosed) {
        InitLadderTournamentRewards(true);
        if (week.EndTime >= TimeU::Now())
            return PlayerData::GetLadderData().UpdateLadderData(week.EndTime, PlayerData::RemoteCountryCode());
        if (!isFinished) {
            events.SetActivityState(kLadder, ActivityInfo::kFinished);
            return events.SaveData();
        }
        CloseEndedWeek(events);
        return CheckLadderTournamentActivity(false);
    }
    if (isFinished || !row) return;
    OpenWeek(events, *row);
}

void ActivityMgr::InitLadderTournamentRewards(bool isFirst) {
    if (LadderRewardCFG::items.empty()) return;
    if (!globalRankRewards.empty() && !localRankRewards.empty() && !tierRewards.empty()) return;
    globalRankRewards.clear();
    localRankRewards.clear();
    tierRewards.clear();
    for (const LadderRewardVo& row : LadderRewardCFG::Rows()) {
        if (row.Type == kGlobalRankType)
            globalRankRewards.push_back(&row);
        else if (row.Type == kLocalRankType)
            localRankRewards.push_back(&row);
        else if (row.Type <= kLastTierType)
            tierRewards.push_back(&row);
    }
    SortByIdx(globalRankRewards);
    SortByIdx(localRankRewards);
    SortByIdx(tierRewards);
    if (isFirst) PlayerData::GetLadderData().SetLadderTierId(GetLadderTierByItemCount());
    if (tierRewards.size() >= 2) {
        const int keep = tierRewards.back()->Score - tierRewards.at(tierRewards.size() - 2)->Score;
        if (keep > 0) GameMgr::LadderKeepMaxTierCount = keep;
    }
}

const std::vector<const LadderRewardVo*>& ActivityMgr::LadderGlobalRankRewards() { return globalRankRewards; }
const std::vector<const LadderRewardVo*>& ActivityMgr::LadderLocalRankRewards() { return localRankRewards; }
const std::vector<const LadderRewardVo*>& ActivityMgr::LadderTierRewards() { return tierRewards; }

int ActivityMgr::GetLadderTierByItemCount() {
    return GetLadderTierByItemCount(PlayerData::GetLadderData().GetLadderTierItemCount());
}

int ActivityMgr::GetLadderTierByItemCount(int count) {
    BuildListsIfEmpty(tierRewards);
    for (int i = int(tierRewards.size()) - 1; i >= 0; --i)
        if (count >= tierRewards.at(size_t(i))->Score) return std::min(i + 2, int(tierRewards.size()));
    return 1;
}

const LadderRewardVo* ActivityMgr::GetLadderTierReward(int tierId) {
    BuildListsIfEmpty(tierRewards);
    const int tier = std::max(tierId, 1);
    return int(tierRewards.size()) < tier ? nullptr : tierRewards.at(size_t(tier - 1));
}

const LadderRewardVo* ActivityMgr::GetLadderRankReward(int rank, bool isLocalRank) {
    return isLocalRank ? GetLadderLocalRankReward(rank) : GetLadderGlobalRankReward(rank);
}

const LadderRewardVo* ActivityMgr::GetLadderGlobalRankReward(int rank) {
    BuildListsIfEmpty(globalRankRewards);
    return FirstCovering(globalRankRewards, rank);
}

const LadderRewardVo* ActivityMgr::GetLadderLocalRankReward(int rank) {
    BuildListsIfEmpty(localRankRewards);
    return FirstCovering(localRankRewards, rank);
}

int ActivityMgr::GetLadderTierIdxById(int tierId) {
    if (tierId < 1) return 0;
    return std::min((tierId - 1) / 5, 5);
}

int ActivityMgr::GetLadderTierStarById(int tierId) {
    if (tierId < 1) return 1;
    return std::clamp(tierId - 5 * GetLadderTierIdxById(tierId), 1, 5);
}

std::string ActivityMgr::GetLadderTierNameById(int tierId) {
    if (tierId < 2) return LanguageMgr::GetText("2005401");
    if (tierId > 25) return LanguageMgr::GetText("2005426");
    return LanguageMgr::GetText(std::to_string(2005400 + tierId));
}

int ActivityMgr::LadderMadeUpPlayerCount(int tierId, int day) {
    const LadderTierPlayerCfg& cfg = LadderTierPlayerCfgs().at(size_t(std::clamp(tierId, 0, LADDER_TIER_COUNT)));
    const int32_t seed = (int32_t(tierId) * 65595) ^ (int32_t(day) * 40503) ^ int32_t(LADDER_PLAYER_SEED_BASE);
    SeededRandom draws(seed);
    double x = (cfg.BaseFloat * (2 * draws.NextDouble() - 1) + 1) * cfg.Base;
    for (int d = 1; d <= day; ++d) {
        const double spread = 2 * draws.NextDouble() - 1;
        if (x >= cfg.Cap)
            x += (cfg.CapIncFloat * spread + 1) * cfg.CapInc;
        else
            x += (cfg.IncFloat * spread + 1) * cfg.DailyInc;
    }
    return int32_t(x);
}

int ActivityMgr::GetLadderTierPlayerCount(int tierId) {
    RefreshTierCounts(DayIndex());
    return counts.shown.ValueOr(std::clamp(tierId, 1, LADDER_TIER_COUNT));
}

const OrderedMap<int, int>& ActivityMgr::GetAllLadderTierPlayerCounts() {
    RefreshTierCounts(DayIndex());
    return counts.shown;
}

void ActivityMgr::SetLadderRankTierCounts(bool isGlobal, const std::vector<LadderRankData>& rows) {
    OrderedMap<std::string, int>& tiers = isGlobal ? counts.globalTiers : counts.localTiers;
    tiers.clear();
    for (const LadderRankData& row : rows) {
        if (row.id.empty() || tiers.Find(row.id) || row.tierId < 1 || row.tierId > LADDER_TIER_COUNT) continue;
        tiers[row.id] = row.tierId;
    }
    counts.known.clear();
    OrderedMap<std::string, int> seen;
    for (const OrderedMap<std::string, int>* board : {&counts.globalTiers, &counts.localTiers})
        for (const auto& [id, tier] : *board) {
            if (!seen.TryAdd(id, tier)) continue;
            counts.known[tier] = counts.known.ValueOr(tier) + 1;
        }
    counts.day = -1;
}
