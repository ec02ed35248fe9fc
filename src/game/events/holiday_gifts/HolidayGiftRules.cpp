// The holiday gift series in the live-event manager: the new-year and the monthly gifts, eight price tiers each, of
// which one is on sale at a time. The tier follows the player: it starts from their recent spending, rises with each
// purchase, drops by one after a period without one, and once half-way through a long quiet period. Both series
// share one tier record, so one period runs at a time. The monthly gift adds a free claim after its purchase, handed
// out as a pending reward when its period ends unclaimed.
#include "engine/core/Json.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/EndedRunSales.h"
#include "game/events/holiday_gifts/HolidayGiftTierData.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"

#include <algorithm>

namespace {

using enum ActivityType;
using Owner = HolidayGiftPeriodOwner;

// A tier number is a place in this list plus one: tier 4 is NewYearGift8 and tier 5 is
// NewYearGift4. Sorting the list by number would sell another pack for a stored tier.
constexpr std::array<ActivityType, 8> kNewYearTiers = {NewYearGift,  NewYearGift2, NewYearGift3, NewYearGift8,
                                                       NewYearGift4, NewYearGift5, NewYearGift6, NewYearGift7};
constexpr std::array<ActivityType, 8> kMonthlyTiers = {MonthlyGift,  MonthlyGift2, MonthlyGift3, MonthlyGift4,
                                                       MonthlyGift5, MonthlyGift6, MonthlyGift7, MonthlyGift8};

ActivityData& Events() { return PlayerData::GetActivityData(); }
// A copy, so a caller's info keeps the state from before its own writes.
ActivityInfo Info(ActivityType type) { return Events().GetActivityInfo(type); }
HolidayGiftTierData& Period() { return PlayerData::GetHolidayGiftTierData(); }

// Anything but NewYear maps to the monthly gift, None included, so None has to be ruled out
// beforehand.
ActivityType BaseOf(Owner owner) { return owner == Owner::NewYear ? NewYearGift : MonthlyGift; }

ActivityTheme ConfiguredTheme(ActivityType type) {
    const ActivityThemeTime* window = GameMgr::activityThemeTimeDic.Find(type);
    return window ? window->Theme : ActivityTheme::None;
}

bool PeriodRuns(const HolidayGiftTierData& data) {
    // The end is exclusive: a period ending at 1000 runs at 999 and is over at 1000.
    return data.PeriodOwner != int(Owner::None) && TimeU::Now() < data.PeriodEndTime;
}

// The series' period, running, whose opening the clock stands before: a launch with the clock set back, whose
// calendar's look is not the period's.
bool PeriodNotBegun(Owner owner) {
    const HolidayGiftTierData& period = Period();
    return period.PeriodOwner == int(owner) && ClockBeforeOpening(period.PeriodStartTime);
}

// By reference, so that the check writes straight into the manager's field.
ActivityType& OfferField(Owner owner) {
    return owner == Owner::NewYear ? ActivityMgr::newYearType : ActivityMgr::monthlyGiftType;
}

void RefreshOffer(Owner owner) {
    if (owner == Owner::NewYear)
        ActivityMgr::SetCurNewYearActivity();
    else
        ActivityMgr::SetCurMonthlyGiftActivity();
}

// Goes from the cheapest tier up, so with several open the lowest wins.
ActivityType FirstOpenTier(Owner owner) {
    for (const ActivityType type : ActivityMgr::GetHolidayGiftTierTypes(owner))
        if (Events().IsActivityOpening(type)) return type;
    return None;
}

// The check of one series; the monthly form hands out an unclaimed free part first when its period has ended.
void CheckSeries(Owner owner, bool isFinished) {
    const ActivityType base = BaseOf(owner);
    ActivityData& data = Events();
    // The first tier stands for the whole series: while a higher one is on sale it is kept
    // finished with the period's end, so its state and end alone choose the branch below.
    const ActivityInfo info = Info(base);
    const ActivityTheme configured = ConfiguredTheme(base);
    ActivityType& offer = OfferField(owner);
    // Only the verdict is used here; SyncHolidayGiftSeries works out the end again for itself.
    const auto mayOpen = [base] {
        int64_t end = -1;
        bool completed = false;
        return ActivityMgr::IsActivityCanOpen(base, true, end, completed, 5);
    };
    if (info.State == ActivityInfo::kClosed) {
        offer = None;
        if (!mayOpen()) return;
    } else if (info.EndTime >= TimeU::Now()) {
        if (configured != ActivityTheme{info.Theme} && !PeriodNotBegun(owner)) {
            data.SetActivityTheme(base, configured);
            data.SaveData();
        }
        // Emptied for now: the sync below sets it again, and a return before that leaves nothing
        // on sale.
        offer = None;
    } else {
        // Has to come before the closing loop, because the reissue finds its product by the tier
        // on offer or still open, and both are gone afterwards.
        if (owner == Owner::Monthly) ActivityMgr::TrySaveMonthlyGiftFreeReissueOnExpire();
        for (const ActivityType type : ActivityMgr::GetHolidayGiftTierTypes(owner))
            data.SetActivityState(type, ActivityInfo::kClosed);
        data.SaveData();
        offer = None;
        // isFinished counts only here: it ends the expired run without starting another in the
        // same check.
        if (isFinished || !mayOpen()) return;
    }
    if (!GameMgr::IsActivityDownloaded(base, configured)) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(base));
        // The look is fetched from five levels ahead of the start: with StartLevel 30, a player at
        // level 25 already downloads it. No tier is offered until it is there.
        if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - 5)
            if (const Ref<ResMgr> resources = ResMgr::Instance())
                resources->DownloadActivityRemoteRes(base, {}, int(configured));
        return;
    }
    // The sync must come first, as it opens or closes the tiers that FirstOpenTier looks through.
    // It changes their states without saving them, hence the save after it.
    offer = ActivityMgr::SyncHolidayGiftSeries(owner) ? FirstOpenTier(owner) : None;
    data.SaveData();
}

void CheckNewYearFromHome() {
    // The drop goes first, so the check that follows already offers the lowered tier. It acts on
    // whichever series holds the period, the monthly one too.
    ActivityMgr::TryHalfDowngradeHolidayGiftOnEnterLobby();
    ActivityMgr::CheckNewYearActivity(false, None);
}
void CheckNewYear() { ActivityMgr::CheckNewYearActivity(false, None); }
void CheckMonthly() { ActivityMgr::CheckMonthlyGiftActivity(false, None); }

}

// The home screen checks a series through its first kind; the half-time drop comes with the new-year gift's check,
// which runs first.
ACTIVITY_HOOKS({.type = NewYearGift, .check = &CheckNewYearFromHome});
// A later tier's hook checks its whole series as well, but without the drop.
ACTIVITY_HOOKS({.type = NewYearGift2, .check = &CheckNewYear});
ACTIVITY_HOOKS({.type = NewYearGift3, .check = &CheckNewYear});
ACTIVITY_HOOKS({.type = NewYearGift4, .check = &CheckNewYear});
ACTIVITY_HOOKS({.type = NewYearGift5, .check = &CheckNewYear});
ACTIVITY_HOOKS({.type = NewYearGift6, .check = &CheckNewYear});
ACTIVITY_HOOKS({.type = NewYearGift7, .check = &CheckNewYear});
ACTIVITY_HOOKS({.type = NewYearGift8, .check = &CheckNewYear});
ACTIVITY_HOOKS({.type = MonthlyGift, .check = &CheckMonthly});
ACTIVITY_HOOKS({.type = MonthlyGift2, .check = &CheckMonthly});
ACTIVITY_HOOKS({.type = MonthlyGift3, .check = &CheckMonthly});
ACTIVITY_HOOKS({.type = MonthlyGift4, .check = &CheckMonthly});
ACTIVITY_HOOKS({.type = MonthlyGift5, .check = &CheckMonthly});
ACTIVITY_HOOKS({.type = MonthlyGift6, .check = &CheckMonthly});
ACTIVITY_HOOKS({.type = MonthlyGift7, .check = &CheckMonthly});
ACTIVITY_HOOKS({.type = MonthlyGift8, .check = &CheckMonthly});

// The kind passed in is not looked at: a check covers the series as a whole.
void ActivityMgr::CheckNewYearActivity(bool isFinished, ActivityType) { CheckSeries(Owner::NewYear, isFinished); }

void ActivityMgr::CheckMonthlyGiftActivity(bool isFinished, ActivityType) { CheckSeries(Owner::Monthly, isFinished); }

std::array<ActivityType, 8> ActivityMgr::GetHolidayGiftTierTypes(Owner owner) {
    return owner == Owner::NewYear ? kNewYearTiers : kMonthlyTiers;
}

bool ActivityMgr::SyncHolidayGiftSeries(Owner owner) {
    const ActivityType base = BaseOf(owner);
    const ActivityInfo info = Info(base);
    // Only the end it works out is wanted, not its verdict.
    int64_t end = -1;
    bool completed = false;
    IsActivityCanOpen(base, info.State == ActivityInfo::kClosed, end, completed, 0);
    const int64_t now = TimeU::Now();
    // A calendar window that is over, or no end at all, gives way to the first tier's own end if
    // that is still ahead: at time 1000, with end at -1 and EndTime at 1500, the end becomes 1500.
    if (now >= end && info.EndTime > now) end = info.EndTime;
    int tier = 0;
    if (TryOpenHolidayGiftPeriod(owner, end, tier)) {
        // Uses the record's end, not the one worked out above: a period already running keeps the
        // end it has.
        ApplyHolidayGiftTierToSeries(owner, tier, Period().PeriodEndTime);
        return true;
    }
    // Also reached while the other series holds a live period, so this one stays closed until that
    // is over.
    CloseHolidayGiftSeries(owner);
    return false;
}

// Answers whether the owner holds the period, running or newly opened, and gives its tier. A false
// answer leaves the tier at 0.
bool ActivityMgr::TryOpenHolidayGiftPeriod(Owner owner, int64_t endTime, int& tier) {
    tier = 0;
    HolidayGiftTierData& data = Period();
    FillHolidayGiftTierFromOpeningGift(data);
    const int64_t now = TimeU::Now();
    if (PeriodRuns(data)) {
        if (data.PeriodOwner == int(owner)) {
            tier = ClampHolidayGiftTier(data.CurTier);
            return true;
        }
        // A period of the other series blocks this one only while one of its tiers is unclosed and
        // in time; otherwise its record is taken over below.
        if (IsHolidayGiftSeriesAlive(Owner{data.PeriodOwner})) return false;
    }
    if (now >= endTime) return false;
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    // The record is kept as it was before the opening, so this has to stand ahead of the writes
    // below.
    openings.Keep(HolidayGiftTierData::kKeptAs, Json::Write(data), now);
    PlayerData::SetOpeningsKept(openings);
    // Reads the last period's tiers and flags, so it must run before they are overwritten.
    tier = ResolveHolidayGiftOpenTier(data);
    data.OpenTier = data.CurTier = tier;
    data.PeriodStartTime = now;
    data.PeriodEndTime = endTime;
    data.HalfDowngraded = data.HasBought = data.PendingTierUpOnNextOpen = data.NeedHalfDowngradePopup = false;
    data.PeriodOwner = int(owner);
    data.SaveData();
    // A claim from an earlier run must not count as a purchase in this one.
    if (Events().MothlyGiftClaimCount != 0) {
        Events().MothlyGiftClaimCount = 0;
        Events().SaveData();
    }
    return true;
}

// Opened at 4, dropped to 3 half-way and not bought, the next period opens at 3, since the step
// down is taken from OpenTier and not from CurTier. After a purchase it opens at CurTier, or one
// higher if a free claim or a tier-up is pending. The result is held at or above the tier that
// spending gives, which is also where the very first period opens.
int ActivityMgr::ResolveHolidayGiftOpenTier(HolidayGiftTierData& data) {
    const int least = GetHolidayGiftMinTier();
    int tier = least;
    if (data.OpenTier >= 1) {
        if (data.HasBought) {
            tier = data.CurTier;
            // Read before the call, which clears the count. The call also sets
            // PendingTierUpOnNextOpen, yet the test after it gives one step, not two.
            const bool freeClaimOpen = Events().MothlyGiftClaimCount == 1;
            if (freeClaimOpen) TrySaveMonthlyGiftFreeReissueOnExpire();
            if (freeClaimOpen || data.PendingTierUpOnNextOpen) ++tier;
        } else {
            tier = data.OpenTier - 1;
        }
    }
    return std::max(std::min(std::max(tier, least), HolidayGiftTierMax), 1);
}

// Anyone who has paid gets 2 or more, even with nothing spent in the last week. The bounds are
// inclusive: 20 gives 2, 20.5 gives 3, 100 gives 3 and 101 gives 4.
int ActivityMgr::GetHolidayGiftMinTier() {
    const IapData& spent = PlayerData::GetIapData();
    if (spent.totalPurchaseAmount <= 0) return 1;
    const float week = spent.lastWeekPurchaseAmount;
    if (week <= 20) return 2;
    return week <= 100 ? 3 : 4;
}

// Each bound belongs to the lower band: 10 gives 1, 10.5 gives 2, 200 gives 5 and anything above
// it gives 6.
int ActivityMgr::GetWPaidType(float week) {
    if (week <= 10) return 1;
    if (week <= 20) return 2;
    if (week <= 40) return 3;
    if (week <= 100) return 4;
    return week <= 200 ? 5 : 6;
}

int ActivityMgr::ClampHolidayGiftTier(int tier) { return std::clamp(tier, 1, HolidayGiftTierMax); }

// At tier 3 of the new-year series NewYearGift3 opens, NewYearGift is marked finished and the
// other six are closed. Nothing is saved here; that is left to the callers.
void ActivityMgr::ApplyHolidayGiftTierToSeries(Owner owner, int tier, int64_t endTime) {
    tier = ClampHolidayGiftTier(tier);
    ActivityData& data = Events();
    const std::array<ActivityType, 8> types = GetHolidayGiftTierTypes(owner);
    const int64_t now = TimeU::Now();
    for (int i = 0; i < HolidayGiftTierMax; ++i) {
        const ActivityType type = types[i];
        const ActivityInfo info = Info(type);
        if (i == tier - 1) {
            // A tier open or bought and still in time is left as it is.
            const bool inTime = info.EndTime < 1 || info.EndTime > now;
            // An end below 1 counts as in time. As a bought tier stays finished, repeating this
            // step at each check does not put it back on sale.
            if ((info.State != ActivityInfo::kOpen && info.State != ActivityInfo::kFinished) || !inTime)
                data.OpenActivity(type, endTime, false);
        } else if (i == 0) {
            // Not closed like the others, or the next check would take the whole series as closed.
            MarkHolidayGiftBaseInPeriod(type, endTime);
        } else {
            data.SetActivityState(type, ActivityInfo::kClosed);
        }
    }
}

void ActivityMgr::MarkHolidayGiftBaseInPeriod(ActivityType baseType, int64_t endTime) {
    // With this state and end, the series check takes the series as running while a higher tier is offered.
    ActivityData& data = Events();
    data.SetActivityState(baseType, ActivityInfo::kFinished);
    data.SetActivityEndTime(baseType, endTime);
    if (!PeriodNotBegun(baseType == NewYearGift ? Owner::NewYear : Owner::Monthly))
        data.SetActivityTheme(baseType, ConfiguredTheme(baseType));
}

// The first tier is closed too, so the next check starts from its closed branch.
void ActivityMgr::CloseHolidayGiftSeries(Owner owner) {
    for (const ActivityType type : GetHolidayGiftTierTypes(owner))
        Events().SetActivityState(type, ActivityInfo::kClosed);
}

// Builds a record from a tier found open while none has been kept yet; a record with OpenTier set
// is left alone. The new-year gift is looked at first and wins if both series have an open tier.
void ActivityMgr::FillHolidayGiftTierFromOpeningGift(HolidayGiftTierData& data) {
    if (data.OpenTier > 0) return;
    for (const Owner owner : {Owner::NewYear, Owner::Monthly}) {
        int tier = 0;
        int64_t end = 0;
        if (!TryGetOpeningHolidayGiftTier(owner, tier, end)) continue;
        data.OpenTier = data.CurTier = tier;
        // The start below is set to now, not to the true opening, so the half-way point would come
        // out late; this mark keeps the half-time drop out of such a period.
        data.HalfDowngraded = true;
        data.HasBought = data.NeedHalfDowngradePopup = false;
        data.PeriodStartTime = TimeU::Now();
        data.PeriodEndTime = end;
        data.PeriodOwner = int(owner);
        data.SaveData();
        return;
    }
}

// On failure the tier and the end keep what the caller gave.
bool ActivityMgr::TryGetOpeningHolidayGiftTier(Owner owner, int& tier, int64_t& endTime) {
    const std::array<ActivityType, 8> types = GetHolidayGiftTierTypes(owner);
    const int64_t now = TimeU::Now();
    for (int i = 0; i < HolidayGiftTierMax; ++i) {
        const ActivityInfo info = Info(types[i]);
        if (info.State != ActivityInfo::kOpen || info.EndTime <= now) continue;
        tier = i + 1;
        endTime = info.EndTime;
        return true;
    }
    return false;
}

// A finished tier counts as alive, so a series whose offer was bought still holds the period.
bool ActivityMgr::IsHolidayGiftSeriesAlive(Owner owner) {
    const int64_t now = TimeU::Now();
    return std::ranges::any_of(GetHolidayGiftTierTypes(owner), [now](ActivityType type) {
        const ActivityInfo info = Info(type);
        return info.State != ActivityInfo::kClosed && info.EndTime > now;
    });
}

ActivityType ActivityMgr::GetCurNewYearActivity() { return FirstOpenTier(Owner::NewYear); }
void ActivityMgr::SetCurNewYearActivity() { newYearType = GetCurNewYearActivity(); }
ActivityType ActivityMgr::GetCurMonthlyGiftActivity() { return FirstOpenTier(Owner::Monthly); }
void ActivityMgr::SetCurMonthlyGiftActivity() { monthlyGiftType = GetCurMonthlyGiftActivity(); }

// --- Purchases ---

void ActivityMgr::OnHolidayGiftBought() {
    HolidayGiftTierData& data = Period();
    // Nothing would change, so nothing is saved.
    if (data.HasBought && !data.NeedHalfDowngradePopup) return;
    data.HasBought = true;
    data.NeedHalfDowngradePopup = false;
    data.SaveData();
}

bool ActivityMgr::TryAdvanceHolidayGiftTierAfterBought(Owner owner) {
    HolidayGiftTierData& data = Period();
    // Only the series' own period, still running, can advance; SeriesPeriodBought records a sale
    // that comes after the end.
    if (data.PeriodOwner != int(owner) || TimeU::Now() >= data.PeriodEndTime) return false;
    // At the top there is no next tier: CurTier stays, the bought tier stays finished and nothing
    // is on sale until the period ends.
    if (data.CurTier <= HolidayGiftTierMax - 1) {
        ++data.CurTier;
        data.SaveData();
    }
    // The next tier gets the rest of the period, not a fresh run. The button is told last, when
    // the offer field and the saved states already agree.
    ApplyHolidayGiftTierToSeries(owner, data.CurTier, data.PeriodEndTime);
    RefreshOffer(owner);
    Events().SaveData();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(BaseOf(owner)));
    return true;
}

// Takes a sale that comes after the period's end while the record still names the series. Marked
// bought, the next opening starts from CurTier instead of a step lower, and for the monthly gift
// the pending tier-up adds one: from 3 it opens at 4.
void EndedRunSales::SeriesPeriodBought(Owner owner) {
    HolidayGiftTierData& data = Period();
    if (data.PeriodOwner != int(owner) || TimeU::Now() < data.PeriodEndTime) return;
    data.HasBought = true;
    data.NeedHalfDowngradePopup = false;
    if (owner == Owner::Monthly) data.PendingTierUpOnNextOpen = true;
    data.SaveData();
}

void ActivityMgr::BuyCurNewYearActivitySale() {
    if (newYearType == None) return;
    // Goes before the advance, which moves newYearType on. The sale is also saved before it, since
    // the advance returns without saving when the period is over.
    Events().SetActivityState(newYearType, ActivityInfo::kFinished);
    OnHolidayGiftBought();
    Events().SaveData();
    TryAdvanceHolidayGiftTierAfterBought(Owner::NewYear);
}

void ActivityMgr::BuyCurMonthlyGiftActivitySale(bool isFree) {
    ActivityData& data = Events();
    if (!isFree) {
        // The tier stays on offer until its free part is claimed.
        data.MothlyGiftClaimCount = 1;
        OnHolidayGiftBought();
        data.SaveData();
        return;
    }
    data.MothlyGiftClaimCount = 0;
    // The claim, not the purchase, finishes the tier and moves the series up.
    if (monthlyGiftType != None) data.SetActivityState(monthlyGiftType, ActivityInfo::kFinished);
    data.SaveData();
    TryAdvanceHolidayGiftTierAfterBought(Owner::Monthly);
    data.SaveData();
}

// --- The half-time drop ---

bool ActivityMgr::TryHalfDowngradeHolidayGiftOnEnterLobby() {
    HolidayGiftTierData& data = Period();
    if (!PeriodRuns(data) || data.HasBought || data.HalfDowngraded) return false;
    const int64_t length = data.PeriodEndTime - data.PeriodStartTime;
    // A six-day period can drop from three days after its start; one no longer than
    // HolidayGiftTwoDayMs keeps its tier throughout.
    if (length <= HolidayGiftTwoDayMs || TimeU::Now() < data.PeriodStartTime + length / 2) return false;
    // No mark is set on this return, so a later visit tries again in case the least tier has gone
    // down by then.
    if (GetHolidayGiftMinTier() >= data.CurTier) return false;
    --data.CurTier;
    data.HalfDowngraded = data.NeedHalfDowngradePopup = true;
    data.SaveData();
    const Owner owner{data.PeriodOwner};
    ApplyHolidayGiftTierToSeries(owner, data.CurTier, data.PeriodEndTime);
    RefreshOffer(owner);
    Events().SaveData();
    return true;
}

void ActivityMgr::ClearNeedHalfDowngradePopup() {
    HolidayGiftTierData& data = Period();
    if (!data.NeedHalfDowngradePopup) return;
    data.NeedHalfDowngradePopup = false;
    data.SaveData();
}

void ActivityMgr::TryClearNeedHalfDowngradePopupIfNoShowChance() {
    const HolidayGiftTierData& data = Period();
    // PeriodRuns has to come before OfferField, as it rules out the owner None.
    if (!data.HasBought && PeriodRuns(data) && OfferField(Owner{data.PeriodOwner}) != None) return;
    ClearNeedHalfDowngradePopup();
}

// --- The monthly gift's free part, when its period ends unclaimed ---

void ActivityMgr::TrySaveMonthlyGiftFreeReissueOnExpire() {
    ActivityData& events = Events();
    if (events.MothlyGiftClaimCount != 1) return;
    HolidayGiftTierData& data = Period();
    // Set even if no product is found below, so the purchase still earns its step up.
    data.PendingTierUpOnNextOpen = true;
    data.SaveData();
    ActivityType tier = monthlyGiftType;
    // The offer field can be empty while a tier's saved state is still open; the states then give
    // the tier.
    if (tier == None) tier = FirstOpenTier(Owner::Monthly);
    const IapProduct* product = tier != None ? CoinStoreU::GetMonthlyGiftProduct(tier) : nullptr;
    // Cleared ahead of the returns below, so one claim is put by at most once.
    events.MothlyGiftClaimCount = 0;
    if (!product) return events.SaveData();
    const IapProductConfig& config = product->productConfig;
    std::string text;
    // Each filled set adds its string and a bar, so sets 1 and 3 holding A and C give A|C|.
    for (const auto& [set, str] : {std::pair{&config.rewardConfigSet1, &config.rewardCfgStr1},
                                   {&config.rewardConfigSet2, &config.rewardCfgStr2},
                                   {&config.rewardConfigSet3, &config.rewardCfgStr3}})
        if (set->Count() > 0) text += *str + "|";
    if (text.empty()) return events.SaveData();
    events.MonthlyGiftReissueProductName = product->productName;
    // Saved with the claim count it replaces.
    events.SaveRewards(MonthlyGift, text);
}
