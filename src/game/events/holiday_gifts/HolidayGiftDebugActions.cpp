// The console's entries for the monthly and seasonal gift series: the monthly gift stepped up or down a tier, with
// the tiers below it finished and those above closed, and either series wiped.
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// The loops below step through every integer between these two, so they rely on the monthly tiers
// holding consecutive enum values.
constexpr int kFirstMonthly = int(ActivityType::MonthlyGift), kLastMonthly = int(ActivityType::MonthlyGift8);

ActivityData& GiftEvents() { return PlayerData::GetActivityData(); }

// The tiers below `tier` finished, those above closed; the tier itself keeps its state.
void StandAtMonthlyTier(int tier) {
    ActivityMgr::monthlyGiftType = ActivityType(tier);
    // A claim left at 1 would make the expiry step put by a free part after the offer has been
    // moved by hand, so it is cleared with the move.
    GiftEvents().MothlyGiftClaimCount = 0;
    for (int type = kFirstMonthly; type <= kLastMonthly; ++type)
        if (type != tier)
            GiftEvents().SetActivityState(ActivityType(type),
                                          type < tier ? ActivityInfo::kFinished : ActivityInfo::kClosed);
}

void SaveAndCheckMonthly() {
    // Saved first, since the check works out the offer field again from the period record and the
    // tiers' states.
    GiftEvents().SaveData();
    ActivityMgr::CheckMonthlyGiftActivity(false, ActivityType::None);
}

}

// An offer below the first tier opens the first. From MonthlyGift3 the step goes to MonthlyGift4,
// with three tiers finished and four closed. At the last tier nothing moves, but the save and the
// check still run.
void DebugInterface::MonthlyGift_AddStage() {
    const int tier = int(ActivityMgr::monthlyGiftType);
    if (tier < kFirstMonthly) {
        ActivityMgr::monthlyGiftType = ActivityType::MonthlyGift;
        for (int type = kFirstMonthly; type <= kLastMonthly; ++type)
            GiftEvents().SetActivityState(ActivityType(type),
                                          type == kFirstMonthly ? ActivityInfo::kOpen : ActivityInfo::kClosed);
    } else if (tier < kLastMonthly) {
        StandAtMonthlyTier(tier + 1);
    }
    SaveAndCheckMonthly();
}

void DebugInterface::MonthlyGift_ReduceStage() {
    const int tier = int(ActivityMgr::monthlyGiftType);
    // From the top, the seventh tier is opened outright, the first six are finished and the eighth
    // is closed.
    if (tier >= kLastMonthly) {
        ActivityMgr::monthlyGiftType = ActivityType(kLastMonthly - 1);
        for (int type = kFirstMonthly; type <= kLastMonthly; ++type)
            GiftEvents().SetActivityState(ActivityType(type), type < kLastMonthly - 1    ? ActivityInfo::kFinished
                                                              : type == kLastMonthly - 1 ? ActivityInfo::kOpen
                                                                                         : ActivityInfo::kClosed);
    } else if (tier > kFirstMonthly) {
        StandAtMonthlyTier(tier - 1);
    }
    SaveAndCheckMonthly();
}

// Ends with no check, so the series stays off sale until one runs; the shared tier record is left
// as it stands.
void DebugInterface::MonthlyGift_Reset() {
    GiftEvents().MothlyGiftClaimCount = 0;
    for (int type = kFirstMonthly; type <= kLastMonthly; ++type)
        GiftEvents().SetActivityState(ActivityType(type), ActivityInfo::kClosed);
    GiftEvents().SaveData();
    ActivityMgr::monthlyGiftType = ActivityType::None;
}

void DebugInterface::SeasonGift_Reset() {
    using enum ActivityType;
    for (const ActivityType type : {NewYearGift, NewYearGift2, NewYearGift3, NewYearGift8, NewYearGift4, NewYearGift5,
                                    NewYearGift6, NewYearGift7})
        GiftEvents().SetActivityState(type, ActivityInfo::kClosed);
    GiftEvents().SaveData();
    ActivityMgr::newYearType = ActivityType::None;
}
