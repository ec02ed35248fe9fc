// The level cup and the hamburger cup in the live-event manager: their seasons, the storage that a season keeps from
// its start to its end, the join reward and the hamburger cup's collect milestones. Both run one season check with a
// small table of what differs.
#include "engine/core/Fields.h"
#include "engine/core/Json.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/CupJoinReward.h"
#include "game/events/level_cup/CupRunsLetGo.h"
#include "game/events/level_cup/HamburgerMilestones.h"
#include "game/events/level_cup/LevelCupHelper.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"

#include <algorithm>

// The cup's run let go last: a clock that stood ahead ends the running cup early (its result shown then), and when the
// clock comes back inside that period the run opens again in its group with its count and its join reward paid,
// where a new run would join a new group from no count and pay the join reward again. Kept among the openings'
// records, so the cloud copy has it too.
struct LetGoCup {
    int64_t EndTime = -1; // the end of the run
    std::string RankId;   // its group and place
    int Num = 0;
    int Start = 0; // it had joined, and its join reward was paid
    int StreakCount = 0;
    int StreakPreCount = 0;
    RECORD(LetGoCup);
};

FIELDS(LetGoCup, FIELD(EndTime), FIELD(RankId), FIELD(Num), FIELD(Start), FIELD(StreakCount), FIELD(StreakPreCount));

namespace {

constexpr int kLevelCupRank = 1, kHamburgerRank = 2, kJoin = 3, kMilestone = 4;
// An offline opening of a cup's window shows its tip every eleventh time.
constexpr int kOfflineTipEvery = 10;
// Among what a cup's run paid: the place it claimed at its end is part 0, the join reward this part.
constexpr int kJoinRewardPart = 1;

struct CupSeason {
    ActivityType type;
    std::string ActivityData::* rankId;
    int ActivityData::* cupNum;
    int ActivityData::* state;
    int ActivityData::* start;
    int ActivityData::* version;
    bool* isDeferred;
    void (*end)();
    void (*clean)();
    bool isHamburger;
};

const CupSeason kLevelCupSeason{.type = ActivityType::LevelCup,
                                .rankId = &ActivityData::CupRankId,
                                .cupNum = &ActivityData::LevelCupNum,
                                .state = &ActivityData::LevelCupState,
                                .start = &ActivityData::LevelCupStart,
                                .version = &ActivityData::LevelCupVersion,
                                .isDeferred = &ActivityMgr::IsLevelCupJoinPresentationDeferred,
                                .end = &FirebaseDbMgr::LevelCupEnd,
                                .clean = &FirebaseDbMgr::CleanCupRankData,
                                .isHamburger = false};

const CupSeason kHamburgerSeason{.type = ActivityType::LevelCup2,
                                 .rankId = &ActivityData::HamburgerCupRankId,
                                 .cupNum = &ActivityData::LevelHamburgerCupNum,
                                 .state = &ActivityData::LevelHamburgerCupState,
                                 .start = &ActivityData::LevelHamburgerCupStart,
                                 .version = &ActivityData::LevelHamburgerCupVersion,
                                 .isDeferred = &ActivityMgr::IsLevelHamburgerCupJoinPresentationDeferred,
                                 .end = &FirebaseDbMgr::HamburgerCupEnd,
                                 .clean = &FirebaseDbMgr::CleanHamburgerCupRankData,
                                 .isHamburger = true};

ActivityData& Events() { return PlayerData::GetActivityData(); }

void ResetFingerHint() {
    ActivityFingerGuideData guides = PlayerData::GetActivityFingerGuideData();
    guides.ResetActivityGuideSuccess(ActivityType::LevelCup2);
    PlayerData::SetActivityFingerGuideData(guides);
}

// The season keeps one storage from its start to its end, whatever the remote setting says meanwhile.
void PinVersion(const CupSeason& season) {
    Events().*season.version = FirebaseDbMgr::CupDataVersion;
    season.clean();
}

void ResetSeason(const CupSeason& season, int live) {
    ActivityData& data = Events();
    (data.*season.rankId).clear();
    data.*season.cupNum = 0;
    data.*season.state = live;
    data.*season.start = 0;
    *season.isDeferred = false;
    if (season.isHamburger) data.LevelHamburgerLastCupNum = 0;
    data.SaveData();
}

std::string KeptAs(const CupSeason& season) { return EnumName(season.type); }

std::optional<LetGoCup> KeptCup(const CupSeason& season) {
    const KeptOpening* kept = PlayerData::GetOpeningsKept().kept.Find(KeptAs(season));
    return kept ? Json::Read<LetGoCup>(kept->replaced) : std::nullopt;
}

// Keeps the run about to be let go, by its period's end (a launch that ended it as met ahead of its clock gave it
// that launch's moment; not one further ahead than any run lasts), unless the one kept is of a run whose end the
// clock has not reached: that is the period the clock stands in, let go while the clock stood ahead, and the run let
// go now opened ahead.
void LetGo(const CupSeason& season, const ActivityInfo& run) {
    const int64_t now = TimeU::Now();
    if (run.State == ActivityInfo::kClosed || run.EndTime < 1) return;
    const int64_t period = PlayerData::GetSettledRuns().PeriodEnd(run.Id, run.EndTime);
    const int64_t end = period <= now + kLongestEventRunMs ? period : run.EndTime;
    if (const std::optional<LetGoCup> kept = KeptCup(season); kept && kept->EndTime > now && kept->EndTime != end)
        return;
    const ActivityData& data = Events();
    const LetGoCup cup{.EndTime = end,
                       .RankId = data.*season.rankId,
                       .Num = data.*season.cupNum,
                       .Start = data.*season.start,
                       .StreakCount = season.isHamburger ? data.LevelHamburgerCupStreakCount : 0,
                       .StreakPreCount = season.isHamburger ? data.LevelHamburgerCupStreakPreCount : 0};
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(KeptAs(season), Json::Write(cup), now);
    PlayerData::SetOpeningsKept(openings);
}

// A run that opens to the end of the run let go is that run again: in its group, with its count. Its window, which
// showed the count at the early end, shows it from the start again.
void TakeBackLetGoCup(const CupSeason& season, int64_t end) {
    const std::optional<LetGoCup> kept = KeptCup(season);
    if (end < 1 || !kept || kept->EndTime != end) return;
    DebugEx::LogErrorFormat("{0} opens its run to {1} again in its group with {2}", int(season.type),
                            TimeU::UtcStampText(end), kept->Num);
    ActivityData& data = Events();
    data.*season.rankId = kept->RankId;
    data.*season.cupNum = kept->Num;
    data.*season.start = kept->Start;
    if (season.isHamburger) {
        data.LevelHamburgerCupStreakCount = kept->StreakCount;
        data.LevelHamburgerCupStreakPreCount = kept->StreakPreCount;
    }
    data.SaveData();
}

void CheckSeason(const CupSeason& season, bool isFinished) {
    ActivityData& data = Events();
    const ActivityInfo info = data.GetActivityInfo(season.type);
    const ActivityListVo* row = ActivityListCFG::getVo(season.type);
    if (info.State != 0 && data.*season.version < 1) data.*season.version = 1;
    if (info.State == 0) {
        int64_t end = -1;
        bool completed = false;
        if (!ActivityMgr::IsActivityCanOpen(season.type, true, end, completed, 5)) {
            if (season.isHamburger && data.LevelHamburgerCupStreakCount != -1) {
                data.LevelHamburgerCupStreakCount = -1;
                data.LevelHamburgerCupStreakPreCount = 0;
                data.SaveData();
            }
            return;
        }
    }
    if (!GameMgr::IsActivityDownloaded(season.type)) {
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
            if (const Ref<ResMgr> resources = ResMgr::Instance())
                resources->DownloadActivityRemoteRes(season.type, {}, -1);
        return;
    }
    ActivityMgr::InitCupRewards();
    if (info.State != 0) {
        if (info.EndTime >= TimeU::Now()) return;
        if (!isFinished && data.*season.start >= 1) {
            data.SetActivityState(season.type, ActivityInfo::kFinished);
            data.SaveData();
            return;
        }
        LetGo(season, info);
        season.end();
        PinVersion(season);
        data.SetActivityState(season.type, ActivityInfo::kClosed);
        data.SetActivityEndTime(season.type, -1);
        ResetSeason(season, 0);
        if (season.isHamburger) ResetFingerHint();
        return;
    }
    if (isFinished || !row) return;
    int64_t end = -1;
    if (!ActivityMgr::CheckActivityOpen(*row, true, end)) return;
    PinVersion(season);
    if (season.isHamburger) {
        PrefsU::SetInt("kHamburgerCupUI_SelectIdx", 0);
        data.LevelHamburgerCupStreakCount = 1;
        data.LevelHamburgerCupStreakPreCount = 0;
    }
    ResetSeason(season, 1);
    TakeBackLetGoCup(season, data.GetActivityInfo(season.type).EndTime);
    if (season.isHamburger) ResetFingerHint();
}

void GrantJoinReward(const CupSeason& season, int pendingGain) {
    ActivityData& data = Events();
    if (*season.isDeferred || data.*season.start < 1 || pendingGain > 0) return;
    CupJoinReward::Pay(season.type);
}

bool CountOfflineOpening(int& counter) {
    if (++counter > kOfflineTipEvery) {
        counter = 0;
        return true;
    }
    return false;
}

}

void CupRunsLetGo::MetAgain(const ActivityInfo& run) {
    LetGo(run.Id == int(ActivityType::LevelCup2) ? kHamburgerSeason : kLevelCupSeason, run);
}

bool CupRunsLetGo::PlacePaidBefore(ActivityType type) {
    const CupSeason& season = type == ActivityType::LevelCup2 ? kHamburgerSeason : kLevelCupSeason;
    const int64_t end = Events().GetActivityInfo(type).EndTime;
    // A joined run is let go once its results were claimed; one that had not joined had no place to pay.
    const std::optional<LetGoCup> kept = KeptCup(season);
    return end >= 1 && kept && kept->EndTime == end && kept->Start >= 1;
}

void ActivityMgr::InitCupRewards() {
    const bool isBuilt = !LevelCupRewards.empty() && !HamburgerCupRewards.empty() &&
                         !HamburgerCupCollectRewards.empty() && !joinCupReward.empty();
    if (isBuilt || FiftyRewardCFG::Rows().empty()) return;
    LevelCupRewards.clear();
    HamburgerCupRewards.clear();
    HamburgerCupCollectRewards.clear();
    joinCupReward.clear();
    for (const FiftyRewardVo& row : FiftyRewardCFG::Rows()) {
        if (row.Type == kLevelCupRank) LevelCupRewards.push_back(&row);
        if (row.Type == kHamburgerRank) HamburgerCupRewards.push_back(&row);
        if (row.Type == kJoin) joinCupReward = row.Reward;
        if (row.Type == kMilestone) HamburgerCupCollectRewards.push_back(&row);
    }
    for (auto* list : {&LevelCupRewards, &HamburgerCupRewards, &HamburgerCupCollectRewards})
        std::ranges::stable_sort(*list, {}, &FiftyRewardVo::Rank);
}

const std::string& ActivityMgr::JoinCupReward() {
    InitCupRewards();
    return joinCupReward;
}

void ActivityMgr::CheckLevelCupActivity(bool isFinished) { CheckSeason(kLevelCupSeason, isFinished); }
void ActivityMgr::CheckLevelHamburgerCupActivity(bool isFinished) { CheckSeason(kHamburgerSeason, isFinished); }

bool ActivityMgr::LevelCupEntryAlert(int kind) {
    if (kind == int(ActivityType::LevelCup)) return CountOfflineOpening(LevelCupInAlertTimeoutTimes);
    if (kind == int(ActivityType::LevelCup2)) return CountOfflineOpening(LevelHamburgerInAlertTimeoutTimes);
    return false;
}

bool ActivityMgr::LevelPassEntryAlert() { return CountOfflineOpening(levelPassEntryAlertTimes); }

bool CupJoinReward::Pay(ActivityType type) {
    ActivityData& data = Events();
    const ActivityRewards* waiting = data.activityRewards.Find(int(type));
    if (!waiting) return false;
    // The account's other device joined the same cup apart and was paid for it; its note came with its copy: the join
    // here pays nothing more.
    const int64_t end = data.GetActivityInfo(type).EndTime;
    if (PlayerData::IsRunPaid(type, kJoinRewardPart, end)) {
        data.activityRewards.erase(int(type));
        data.SaveData();
        return false;
    }
    // Granted, noted with the cup's end and taken out of the kept rewards in one frame.
    PlayerData::NoteRunPaid(type, waiting->rewardStr, kJoinRewardPart, end);
    return data.AddSaveRewards(type);
}

void ActivityMgr::CheckJoinLevelCupActivityRewards() { GrantJoinReward(kLevelCupSeason, LevelCupAddNum); }
void ActivityMgr::CheckJoinLevelHamburgerCupActivityRewards() {
    GrantJoinReward(kHamburgerSeason, LevelHamburgerCupAddNum);
}

int ActivityMgr::GetLevelHamburgerCollectLv(int count) {
    if (HamburgerCupCollectRewards.empty()) InitCupRewards();
    if (count < 0) count = PlayerData::GetActivityData().LevelHamburgerCupNum;
    const std::vector<const FiftyRewardVo*>& milestones = HamburgerCupCollectRewards;
    if (milestones.empty()) return 0;
    if (count >= milestones.back()->Rank) return int(milestones.size());
    const auto first =
        std::ranges::find_if(milestones, [count](const FiftyRewardVo* row) { return row->Rank > count; });
    return int(first - milestones.begin());
}

int ActivityMgr::GetLevelHamburgerCollectNum(int level) {
    if (level < 1 || level > int(HamburgerCupCollectRewards.size())) return 0;
    return HamburgerCupCollectRewards.at(size_t(level - 1))->Rank;
}

const FiftyRewardVo* ActivityMgr::GetLevelHamburgerCollectReward(int index) {
    if (index < 0 || index >= int(HamburgerCupCollectRewards.size())) return nullptr;
    return HamburgerCupCollectRewards.at(size_t(index));
}

int ActivityMgr::LevelHamburgerUnclaimRewardCount() {
    const ActivityData& data = PlayerData::GetActivityData();
    int unclaimed = 0;
    for (int row = GetLevelHamburgerCollectLv(data.LevelHamburgerLastCupNum);
         row < GetLevelHamburgerCollectLv(data.LevelHamburgerCupNum); ++row)
        if (!HamburgerMilestones::Paid(row)) ++unclaimed;
    return unclaimed;
}

bool HamburgerMilestones::Paid(int index) {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelCup2).EndTime;
    if (end < 1) return false;
    const std::vector<int> paid = PlayerData::GetSettledRuns().RowsPaid(int(ActivityType::LevelCup2), end);
    return std::ranges::find(paid, index) != paid.end();
}
