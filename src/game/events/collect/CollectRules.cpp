// The collect events' stages: the red event counts red gloves cleared, the plane event planes made. Both walk one
// shared stage and count pair, the red event first when both are open. A finished stage leaves its chest as the
// event's pending reward, which the home bar flies to the player; stages finished before it has flown add up.
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>
#include <vector>

// The stage and count of the run let go last: a clock that stood ahead lets the running period's run go early, and
// when the clock comes back inside that period the run opens again at this stage, where a new run would open at the
// first. The chests of the stages it finished were paid as they were reached. Kept among the openings' records, so
// the cloud copy has it too.
struct LetGoStage {
    int Kind = 0;         // the event whose run it was
    int64_t EndTime = -1; // that run's end
    int Level = 0;
    int Num = 0;
    RECORD(LetGoStage);
};

FIELDS(LetGoStage, FIELD(Kind), FIELD(EndTime), FIELD(Level), FIELD(Num));

namespace {

constexpr ActivityType kRed = ActivityType::CollectRed, kPlane = ActivityType::CollectPlane;
constexpr const char* kLetGoKeptAs = "CollectActivity";

ActivityData& Data() { return PlayerData::GetActivityData(); }

bool IsClosed(ActivityType type) { return Data().IsActivityClosed(type); }

std::optional<LetGoStage> KeptStage() {
    const KeptOpening* kept = PlayerData::GetOpeningsKept().kept.Find(kLetGoKeptAs);
    return kept ? Json::Read<LetGoStage>(kept->replaced) : std::nullopt;
}

// Keeps the stage of an open run whose end has passed, before it is let go: unless the one kept is of a run whose end
// the clock has not reached, which is the period the clock stands in, let go while the clock stood ahead.
void LetGoIfEnded(ActivityType type) {
    const ActivityInfo run = Data().GetActivityInfo(type);
    const int64_t now = TimeU::Now();
    if (run.State == ActivityInfo::kClosed || run.EndTime < 1 || run.EndTime >= now) return;
    // By its period's end, where a launch ended it as met ahead of its clock: the run the clock comes back inside.
    // Not one further ahead than any run lasts, which the clock reaches as the honest road does.
    const int64_t period = PlayerData::GetSettledRuns().PeriodEnd(run.Id, run.EndTime);
    const int64_t end = period <= now + kLongestEventRunMs ? period : run.EndTime;
    if (const std::optional<LetGoStage> kept = KeptStage(); kept && kept->EndTime > now && kept->EndTime != end) return;
    const LetGoStage stage{
        .Kind = int(type), .EndTime = end, .Level = Data().CollectActivityLv, .Num = Data().CollectActivityNum};
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(kLetGoKeptAs, Json::Write(stage), now);
    PlayerData::SetOpeningsKept(openings);
}

// A run that opens to the end of the stage let go is that run again: it goes on at its stage and count.
bool TakeBackLetGoStage(ActivityType type) {
    const std::optional<LetGoStage> kept = KeptStage();
    const int64_t end = Data().GetActivityInfo(type).EndTime;
    if (end < 1 || !kept || kept->Kind != int(type) || kept->EndTime != end) return false;
    DebugEx::LogErrorFormat("{0} opens its run to {1} again at stage {2}", int(type), TimeU::UtcStampText(end),
                            kept->Level);
    ActivityMgr::curCollectLevel = kept->Level;
    ActivityMgr::curCollectNum = kept->Num;
    return true;
}

void TakeStage(const std::vector<const StageRewardVo*>& list) {
    ActivityMgr::curCollectRewards = list;
    if (ActivityMgr::curCollectLevel < 0 || ActivityMgr::curCollectLevel >= int(list.size())) return;
    ActivityMgr::curCollectRewardVo = list[size_t(ActivityMgr::curCollectLevel)];
    ActivityMgr::curCollectTargetNum = ActivityMgr::curCollectRewardVo->CollectNum;
}

void CopyToLast() {
    ActivityMgr::lastCollectLevel = ActivityMgr::curCollectLevel;
    ActivityMgr::lastCollectNum = ActivityMgr::curCollectNum;
    ActivityMgr::lastCollectTargetNum = ActivityMgr::curCollectTargetNum;
    ActivityMgr::lastCollectRewardVo = ActivityMgr::curCollectRewardVo;
    ActivityMgr::levelCollectNum = 0;
}

// The event whose stage list drives the bar.
ActivityType Driving() { return !IsClosed(kRed) ? kRed : kPlane; }

// The chest of a stage finished, noted paid with the run's end in the frame that keeps it for the bar: an account
// played on two devices reaches stages on each apart, and each stage's chest is paid once. One that the other device
// paid (its note comes with its copy) gives nothing more here.
std::string StageChest(ActivityType owner, int level, const StageRewardVo& row) {
    const int64_t end = Data().GetActivityInfo(owner).EndTime;
    const std::vector<int> paid = PlayerData::GetSettledRuns().RowsPaid(int(owner), end);
    if (end >= 1 && std::ranges::find(paid, level) != paid.end()) return "";
    PlayerData::NoteRowPaid(owner, row.Reward, level, end);
    return row.Reward;
}

// A finished stage's chest joins what the bar has not flown yet: two stages finished in a row keep both.
void KeepPending(ActivityType type, const std::string& rewardStr) {
    if (rewardStr.empty()) return;
    const ActivityRewards* pending = Data().activityRewards.Find(int(type));
    const std::string joined =
        pending && !pending->rewardStr.empty() ? pending->rewardStr + "|" + rewardStr : rewardStr;
    Data().SaveRewards(type, joined);
}

void ReportCoins(ActivityType type, const std::string& rewardStr) {
    RewardConfigSet rewards = RewardConfigSet::ParseStr(rewardStr);
    rewards.MergeDuplicate();
    for (const RewardConfig& reward : rewards.rewardConfigList)
        if (reward.itemId == ItemId::GoldCoin)
            EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", int(type), reward.rewardCount));
}

void StageReached(const StageRewardVo& row) { EventMgr::RuvEvent2("StageReward", "K2", std::to_string(row.Id)); }

}

void ActivityMgr::InitCollectActivity() {
    if (isCollectActivityInited) return;
    isCollectActivityInited = true;
    curCollectLevel = Data().CollectActivityLv;
    curCollectNum = Data().CollectActivityNum;
    curCollectRewards.clear();
    curCollectRewardVo = nullptr;
    if (!IsClosed(kRed))
        TakeStage(collectRedRewards);
    else if (!IsClosed(kPlane))
        TakeStage(collectPlaneRewards);
    CheckOldCollectActivity();
    CopyToLast();
    Data().SaveData();
}

void ActivityMgr::CheckOldCollectActivity() {
    for (const ActivityType type : {kRed, kPlane}) {
        if (IsClosed(type) || Data().GetActivityInfo(type).EndTime >= TimeU::Now()) continue;
        LetGoIfEnded(type);
        Data().SetActivityState(type, ActivityInfo::kClosed);
        Data().SetActivityEndTime(type, -1);
        Data().CollectActivityLv = 0;
        Data().CollectActivityNum = 0;
        curCollectRewards.clear();
        curCollectRewardVo = nullptr;
        curCollectNum = curCollectTargetNum = curCollectLevel = 0;
        Data().SaveData();
    }
}

void ActivityMgr::CheckCollectActivity(bool isInLevel) {
    int marker = 0;
    try {
        InitCollectActivity();
        marker = 1;
        for (const auto& [type, list] : {std::pair{kRed, &collectRedRewards}, {kPlane, &collectPlaneRewards}}) {
            const ActivityListVo* row = ActivityListCFG::getVo(type);
            if (!row) continue;
            marker = 2;
            const bool closed = IsClosed(type);
            int64_t endMs = 0;
            if (!closed) LetGoIfEnded(type);
            if (isInLevel) {
                if (!closed && !CheckActivityOpen(*row, false, endMs)) Data().SetActivityState(type, 0);
                continue;
            }
            marker = 3;
            if (!CheckActivityOpen(*row, closed, endMs)) {
                Data().SetActivityState(type, 0);
                continue;
            }
            marker = 4;
            if (closed) {
                curCollectLevel = curCollectNum = 0;
                TakeBackLetGoStage(type);
                curCollectRewardVo = nullptr;
                curCollectTargetNum = 0;
                TakeStage(*list);
                CopyToLast();
            } else {
                TakeStage(*list);
            }
        }
        marker = 5;
        Data().SetCollectActivityLv(curCollectLevel);
        Data().CollectActivityNum = curCollectNum;
        Data().SaveData();
    } catch (const std::exception&) {
        DebugEx::LogError(Format("ActivityMgr.CheckCollectActivity 崩溃行数:{0}", marker));
        throw;
    }
}

void ActivityMgr::UpdateCollectActivity() {
    for (const ActivityType type : {kRed, kPlane}) {
        const ActivityListVo* row = ActivityListCFG::getVo(type);
        if (!row || IsClosed(type)) continue;
        int64_t endMs = 0;
        bool completed = false;
        if (!IsActivityCanOpen(*row, false, endMs, completed, 0)) {
            Data().SetActivityState(type, 0);
            Data().SaveData();
        }
    }
    isDoubleTime = TimeU::Now() < Data().LevelDoubleRewardEndTime;
}

int ActivityMgr::GetCollectLevel(const std::vector<const StageRewardVo*>& list, int startLv, int& num) {
    int level = std::max(startLv, 0);
    while (level < int(list.size()) - 1 && num >= list[size_t(level)]->CollectNum) {
        num -= list[size_t(level)]->CollectNum;
        ++level;
    }
    return std::min(level, std::max(int(list.size()) - 1, 0));
}

void ActivityMgr::ResetCollectActivity() { CopyToLast(); }

const StageRewardVo* ActivityMgr::GetCollectActivityReward(int idx) {
    if (idx < 0 || idx >= int(curCollectRewards.size())) return nullptr;
    return curCollectRewards[size_t(idx)];
}

int64_t ActivityMgr::GetCollectActivityEndTime() {
    if (!IsClosed(kRed)) return Data().GetActivityInfo(kRed).EndTime;
    if (!IsClosed(kPlane)) return Data().GetActivityInfo(kPlane).EndTime;
    return -1;
}

void ActivityMgr::SetCollectActivityEndTime(int64_t endTime) {
    if (!IsClosed(kRed))
        Data().SetActivityEndTime(kRed, endTime);
    else if (!IsClosed(kPlane))
        Data().SetActivityEndTime(kPlane, endTime);
}

void ActivityMgr::AddCollectActivityItems(CollectActivityType collectType, int num) {
    if (collectType != CollectActivityType::R && collectType != CollectActivityType::P) return;
    const ActivityType type = collectType == CollectActivityType::R ? kRed : kPlane;
    if (IsClosed(type)) return;
    // Every stage done: the last chest is pending already, and nothing more is counted.
    if (curCollectLevel >= int(curCollectRewards.size())) return;
    levelCollectNum = num;
    lastCollectLevel = curCollectLevel;
    lastCollectNum = curCollectNum;
    num = ProductOfCounts(num, DoubleFactor());
    curCollectNum = SumOfCounts(curCollectNum, num);
    if (!GameMgr::IsInLevelPass && GameMgr::isInLevelScene) {
        const std::string value = Format("{0}_{1}", GameMgr::LastSelectLevelId(), num);
        if (!IsClosed(kRed)) EventMgr::RuvEvent2("StageReward", "K3", value);
        if (!IsClosed(kPlane)) EventMgr::RuvEvent2("StageReward", "K4", value);
    }
    const int stages = int(curCollectRewards.size());
    if (curCollectNum < curCollectTargetNum || !curCollectRewardVo) {
        Data().CollectActivityNum = curCollectNum;
    } else if (curCollectLevel < stages - 1) {
        const StageRewardVo* old = curCollectRewardVo;
        const int oldLevel = curCollectLevel;
        curCollectNum -= curCollectTargetNum;
        const int reached = GetCollectLevel(curCollectRewards, curCollectLevel + 1, curCollectNum);
        lastCollectRewardVo = old;
        lastCollectTargetNum = curCollectTargetNum;
        curCollectLevel = reached;
        curCollectRewardVo = curCollectRewards[size_t(reached)];
        curCollectTargetNum = curCollectRewardVo->CollectNum;
        Data().SetCollectActivityLv(reached);
        Data().CollectActivityNum = curCollectNum;
        std::string rewards;
        for (int level = oldLevel; level < reached; ++level) {
            const StageRewardVo& row = *curCollectRewards[size_t(level)];
            StageReached(row);
            const std::string chest = StageChest(Driving(), level, row);
            if (!chest.empty()) rewards += (rewards.empty() ? "" : "|") + chest;
        }
        KeepPending(Driving(), rewards);
        ReportCoins(type, rewards);
    } else {
        curCollectLevel = stages;
        Data().SetCollectActivityLv(stages);
        const StageRewardVo& last = *curCollectRewardVo;
        const std::string chest = StageChest(Driving(), stages - 1, last);
        KeepPending(Driving(), chest);
        StageReached(last);
        ReportCoins(type, chest);
        Data().SetActivityState(type, 2);
    }
    Data().SaveData();
}
