// The console's fresh start of a merge board forced open: the run opens for 48 hours and the board, its stores, its
// offers' counts and its first-time marks are those of a newly opened event.
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen3/Merge3Life.h"
#include "game/events/merge/gen4/Merge4Life.h"
#include "game/events/switchboard/ActivityOpen_GM.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

void SetKeys(std::initializer_list<std::pair<std::string_view, int>> keys) {
    for (const auto& [key, value] : keys) PrefsU::SetInt(key, value);
}

// The first two boards share this code, with `g` naming the fields of the one to reset. The gift
// is closed after StartRun, so it ends up closed whatever the start did to it.
void FreshBoxBoard(ActivityData& data, const MergeGen::Fields& g) {
    MergeGen::StartRun(data, g);
    data.SetActivityState(g.gift, ActivityInfo::kClosed);
    data.SetActivityEndTime(g.gift, -1);
}

void FreshFarm(ActivityData& data) { MergeFarm::StartFarmRun(data); }

void FreshDoors(ActivityData& data) {
    SetKeys({{"kNewMergeCheckState4", 1},
             {"KOpenEndless4Times", 0},
             {"KOpenVerticalEndless4Times", 0},
             {"Merge4HandbookRewardClick", 0}});
    MergeDoors::FreshBoard(data, 5);
    data.Merge4EndlessGiftCount = 0;
    data.Merge4GiftBuyTimes = 0;
    // A forced opening counts as an opening, so the total goes up while the offer counts return to
    // zero.
    data.Merge4TotalOpenTimes += 1;
    PrefsU::SetInt("Merge4Multiple", 1);
}

// This board's state lives in its own record, not in ActivityData, so the caller has to save that
// record afterwards.
void FreshDig(Merge5Data& dig) {
    SetKeys({{"kNewMergeCheckState5", 1},
             {"KOpenEndless5Times", 0},
             {"KOpenVerticalEndless5Times", 0},
             {"Merge5HandbookRewardClick", 0}});
    dig.ResetPeriod(5);
    dig.Merge5EndlessGiftCount = 0;
    dig.MergeGiftBuyTimes = 0;
    dig.Merge5TotalOpenTimes += 1;
}

void FreshOrders(Merge6Data& orders) {
    SetKeys({{"kNewMergeCheckState6", 1},
             {"KOpenEndless6Times", 0},
             {"KOpenVerticalEndless6Times", 0},
             {"Merge6HandbookRewardClick", 0}});
    // The new period is dated from the current time.
    orders.ResetPeriod(5, TimeU::Now());
    orders.Merge6EndlessGiftCount = 0;
    // The vertical chain's step starts at 1, unlike the counts, which start at 0.
    orders.Vertical6EndlessGiftStep = 1;
    orders.Merge6DeadlockRefreshMode = false;
    orders.Merge6DeadlockRefreshFreePending = false;
    orders.Merge6TotalOpenTimes += 1;
}

}

// Opens the run first, then resets the board, saves the record that holds it and lights its red
// point.
void ActivityOpen_GM::ResetMergeOnForceOpen(ActivityType type) {
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(type, GetForceOpenEndTime(), false);
    switch (type) {
    case ActivityType::Merge: FreshBoxBoard(data, MergeGen::kGen1); break;
    case ActivityType::Merge2: FreshBoxBoard(data, MergeGen::kGen2); break;
    case ActivityType::Merge3: FreshFarm(data); break;
    case ActivityType::Merge4: FreshDoors(data); break;
    case ActivityType::Merge5: FreshDig(PlayerData::GetMerge5Data()); break;
    case ActivityType::Merge6: FreshOrders(PlayerData::GetMerge6Data()); break;
    // Any other type leaves here, already opened but with no board to reset, so the code below
    // sees only the six merge boards.
    default: return;
    }
    // The fifth and sixth boards were reset in records of their own, while the first four were
    // written into ActivityData.
    if (type == ActivityType::Merge5)
        PlayerData::GetMerge5Data().SaveData();
    else if (type == ActivityType::Merge6)
        PlayerData::GetMerge6Data().SaveData();
    else
        data.SaveData();
    switch (type) {
    case ActivityType::Merge: ActivityMgr::SetMergeRedPoint(true); break;
    case ActivityType::Merge2: ActivityMgr::SetMerge2RedPoint(true); break;
    case ActivityType::Merge3: ActivityMgr::SetMerge3RedPoint(true); break;
    case ActivityType::Merge4: ActivityMgr::SetMerge4RedPoint(true); break;
    case ActivityType::Merge5: ActivityMgr::SetMerge5RedPoint(true); break;
    // Only Merge6 can arrive here, because the first switch returned for every type that is not a
    // merge board. A new board type added above needs its own case here, or it would light the
    // sixth board's red point. The unlock cache is refreshed after the reset, so that it does not
    // go on reflecting the old period.
    default:
        ActivityMgr::RefreshMerge6UnlockCache();
        ActivityMgr::SetMerge6RedPoint(true);
        break;
    }
}
