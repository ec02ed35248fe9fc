#include "game/events/rescue24/Rescue24Claims.h"

#include "engine/core/Format.h"
#include "game/config/PlayerTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"

#include <algorithm>
#include <vector>

namespace {

constexpr ActivityType kRescue = ActivityType::Rescue24;

Rescue24Data& Run() { return PlayerData::GetRescue24Data(); }
ActivityInfo Info() { return PlayerData::GetActivityData().GetActivityInfo(kRescue); }

const Rescue24Vo* RowOf(int id) {
    const auto& rows = ActivityMgr::Rescue24RewardList();
    return id >= 0 && id < int(rows.size()) ? rows[size_t(id)] : nullptr;
}

// A row is open to its claim once the paws reach it, whether or not the run's window has counted it since: the
// pre-level panel and the home button offer it from the paws, and the window's reveal shows a row taken meanwhile.
bool IsOpen(int id) {
    const Rescue24Vo* row = RowOf(id);
    if (!row || ActivityMgr::IsRescue24ItemCompleted(id)) return false;
    return Rescue24Claims::IsReached(id) || Run().Rescue24ItemCount >= row->Count;
}

// The run's name in the notes of what it paid: a copy of the save on another device that claims the same row or big
// reward apart is paid once when the copies meet. A run opened before its record kept the end it opened with takes
// the end it stands at now.
int64_t RunName() {
    if (Run().RunOpenedEnd < 1) {
        Run().RunOpenedEnd = Info().EndTime;
        Run().SaveData();
    }
    return Run().RunOpenedEnd;
}

// Rows are noted by their place on the ladder from 1; the big rewards after every row.
constexpr int kFirstBigRewardPart = 100, kSecondBigRewardPart = 101;

void NotePaid(const RewardConfigSet& rewards, int part, int64_t run) {
    if (rewards.Count() > 0) PlayerData::NoteRowPaid(kRescue, rewards.ToStr(), part, run);
}

// Paid on the account's other device in this run, and taken in with its copy (the coins came with its wallet): claimed
// here too, for nothing more.
bool PaidElsewhere(int part, int64_t run) {
    const std::vector<int> paid = PlayerData::GetSettledRuns().RowsPaid(int(kRescue), run);
    return std::ranges::find(paid, part) != paid.end();
}

void ReportCoins(const RewardConfigSet& rewards) {
    const int coins = RewardU::PeekReward_TotalCoin(rewards);
    if (coins > 0) EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", int(kRescue), coins));
}

}

bool Rescue24Claims::Reports() {
    return !GameMgr::IsInABTest(ABTestGroup::Rescue24TestB) && !GameMgr::IsInABTest(ABTestGroup::Rescue24TestC);
}

void Rescue24Claims::Report(std::string_view key, std::string_view value) {
    if (Reports()) EventMgr::RuvEvent2("Rescue24", key, value);
}

bool Rescue24Claims::IsReached(int id) { return Run().Rescue24RewardId > id; }

std::optional<RewardConfig> Rescue24Claims::ClaimRow(int id) {
    const Rescue24Vo* row = RowOf(id);
    if (!row || row->Type == 2 || !IsOpen(id)) return std::nullopt;
    const std::optional<RewardConfig> reward = RewardConfig::ParseStr(row->Rewards);
    const bool paidElsewhere = PaidElsewhere(id + 1, RunName());
    ActivityMgr::SetRescue24ItemCompleted(id);
    if (paidElsewhere) return std::nullopt;
    if (reward) {
        RewardU::PickReward(*reward);
        NotePaid(RewardConfigSet{{*reward}}, id + 1, RunName());
        ReportCoins(RewardConfigSet{{*reward}});
    }
    Report("K1", Format("Reward_{0}", id));
    return reward;
}

bool Rescue24Claims::UseStoryItem(int id) {
    const Rescue24Vo* row = RowOf(id);
    if (!row || row->Type != 2 || !IsOpen(id)) return false;
    ActivityMgr::SetRescue24ItemCompleted(id);
    Report("K1", Format("Reward_{0}", id));
    Report("K1", Format("Task_{0}", row->Rewards));
    return true;
}

Rescue24Claims::ClaimAll Rescue24Claims::ClaimAllThenBigReward() {
    ClaimAll claimed;
    const int last = int(ActivityMgr::Rescue24RewardList().size()) - 1;
    if (!IsReached(ActivityMgr::Rescue24ItemId3())) return claimed;
    for (int id = 0; id <= last; ++id) {
        if (!IsOpen(id)) continue;
        if (RowOf(id)->Type == 2)
            UseStoryItem(id);
        else
            ClaimRow(id);
        if (ActivityMgr::IsRescue24ItemCompleted(id)) claimed.rows.push_back(id);
    }
    const int state = Info().State;
    if (state != 1 && state != 2) return claimed;
    const Rescue24Vo* big = ActivityMgr::Rescue24BigReward();
    RewardConfigSet rewards = big ? RewardConfigSet::ParseStr(big->Rewards) : RewardConfigSet{};
    if (rewards.Count() < 1) return claimed;
    const int64_t run = RunName();
    ActivityMgr::Rescue24ClaimFirstBigRewards();
    if (PaidElsewhere(kFirstBigRewardPart, run)) return claimed;
    RewardU::PickReward(rewards);
    NotePaid(rewards, kFirstBigRewardPart, run);
    ReportCoins(rewards);
    Report("K1", Format("BigReward_{0}", Run().Rescue24Continue));
    claimed.bigReward = std::move(rewards);
    return claimed;
}

std::optional<RewardConfigSet> Rescue24Claims::TakeSecondBigReward() {
    const ActivityInfo info = Info();
    if (info.State < 3 || info.EndTime >= TimeU::Now()) return std::nullopt;
    const int continues = Run().Rescue24Continue;
    const int64_t run = RunName();
    ActivityMgr::CheckRescue24Activity(true);
    if (Info().State != ActivityInfo::kClosed) return std::nullopt;
    const Rescue24Vo* big = ActivityMgr::Rescue24BigReward2();
    const RewardConfigSet rewards = big ? RewardConfigSet::ParseStr(big->Rewards) : RewardConfigSet{};
    if (rewards.Count() < 1 || PaidElsewhere(kSecondBigRewardPart, run)) return std::nullopt;
    RewardU::PickReward(rewards);
    NotePaid(rewards, kSecondBigRewardPart, run);
    ReportCoins(rewards);
    Report("K2", Format("Reward_{0}", continues));
    return rewards;
}
