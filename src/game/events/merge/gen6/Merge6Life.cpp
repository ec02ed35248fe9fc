// The order event's life, as the boards with their own record live: a period opened with the first board, five
// energy and the recovery clock at its opening; an ended period's energy, board, queues and unclaimed pass energy noted
// for the leftovers; and its closing with its offers once its board closes after the end.
#include "game/events/merge/gen6/Merge6Life.h"

#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeRecordLife.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

constexpr ActivityType kOrderEvent = ActivityType::Merge6;
constexpr int kOpeningEnergy = 5;

Merge6Data& OrderRecord() { return PlayerData::GetMerge6Data(); }

// The run a launch ended before the save's own opening of it, its clock set back, and which that launch's board then
// opened afresh: once the clock has come past that opening again, the run is the save's, and its energy recovers from
// no earlier than the save's opening, as on the honest road's board; what it recovered before stays recovered.
// The energy clock of a board that the launch which ended the run opened afresh stands within this of that launch; a
// later stamp is a board the true clock opened, whose energy already counts from its own opening.
constexpr int64_t kLaunchSlackMs = 60 * 60 * 1000;

void RecoverNoEarlierThanTheSavesOpening() {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(kOrderEvent).EndTime;
    const EndedAtLaunch* ended = PlayerData::GetSettledRuns().EndedAtLaunchOf(int(kOrderEvent), end);
    Merge6Data& orders = OrderRecord();
    if (!ended || ended->byAWrongLaunch || ended->opened <= ended->given || ended->opened > TimeU::Now() ||
        orders.Merge6LastRecoverEndTime >= ended->opened ||
        orders.Merge6LastRecoverEndTime > ended->given + kLaunchSlackMs)
        return;
    orders.Merge6LastRecoverEndTime = ended->opened;
    orders.SaveData();
}

const MergeGen::RecordBoardLife kOrderLife{
    .type = kOrderEvent,
    .endless = ActivityType::EndlessGift6,
    .vertical = ActivityType::VerticalEndlessGift6,
    .analytics = "MergeOrder",
    .tidy = &RecoverNoEarlierThanTheSavesOpening,
    .noteLeftovers =
        [](MergeGen::Leftovers& left) {
            const Merge6Data& orders = OrderRecord();
            left.itemNum = orders.Merge6ItemNum;
            left.passRewards = orders.UnclaimedPassRewards();
            left.passItemNum = orders.GetUnclaimedPassRewardItemNum();
            left.saveId = orders.Merge6SaveID.value_or("");
            left.showScore = orders.Merge6ShowScore.value_or("");
        },
    .settle =
        [] {
            OrderRecord().ResetPeriod(0, TimeU::Now());
            ActivityMgr::RefreshMerge6UnlockCache();
        },
    .startPeriod = &MergeOrder::StartPeriod,
    .save = [] { OrderRecord().SaveData(); },
};

}

namespace MergeOrder {

void CheckOrders() { ActivityMgr::CheckMerge6Activity(false); }

void FreshOrders() {
    OrderRecord().ResetPeriod(kOpeningEnergy, TimeU::Now());
    ActivityMgr::RefreshMerge6UnlockCache();
    MergeGen::LeftoversOf(kOrderEvent) = {};
    OrderRecord().SaveData();
}

void StartPeriod() {
    Merge6Data& orders = OrderRecord();
    ActivityMgr::SetMerge6RedPoint(true);
    PrefsU::SetInt("kNewMergeCheckState6", 1);
    for (const char* key : {"KOpenEndless6Times", "KOpenVerticalEndless6Times"}) PrefsU::SetInt(key, 0);
    orders.ResetPeriod(kOpeningEnergy, TimeU::Now());
    // The run opened before, which the clock stands in again: its energy has recovered since its own opening, as on a
    // board that never closed; but from now where that opening was a wrong launch's ahead of the clock, as the honest
    // road's board opens only now.
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(kOrderEvent).EndTime;
    if (const std::optional<int64_t> began = RunFirstOpenedAt(kOrderEvent, end)) {
        const EndedAtLaunch* ended = PlayerData::GetSettledRuns().EndedAtLaunchOf(int(kOrderEvent), end);
        if (!ended || ended->opened != *began || !ended->byAWrongLaunch) orders.Merge6LastRecoverEndTime = *began;
    } else {
        // A new run: its rewards past the last stage are numbered from the first. One stood in again goes on with the
        // numbers it paid.
        PlayerData::GetSettledRuns().BeginInTurn(int(kOrderEvent), end, MergeU::kEndlessParts);
        PlayerData::SetSettledRuns(PlayerData::GetSettledRuns());
    }
    orders.Merge6TotalOpenTimes += MergeGen::RunsAdded(ActivityType::Merge6);
    ActivityMgr::RefreshMerge6UnlockCache();
    orders.SaveData();
}

}

void ActivityMgr::CheckMerge6Activity(bool isFinished) {
    // The items met are those of the record as it now stands: a save taken over since (the cloud's, by a sign-in) is
    // not answered for by the list of the save it replaced.
    RefreshMerge6UnlockCache();
    MergeGen::CheckRecordBoard(kOrderLife, isFinished);
}
