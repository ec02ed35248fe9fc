// The price period that the piggy bank and the coin challenge take turns to own. Its tier picks both offers' packs:
// one up after a purchase, one down without, never below what the player's spending earns.
#include "engine/core/Json.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/shop/PiggyCoinChallengeTierData.h"

#include <algorithm>

namespace {

using Owner = PiggyCoinChallengePeriodOwner;

ActivityInfo Info(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

PiggyCoinChallengeTierData& Period() { return PlayerData::GetPiggyCoinChallengeTierData(); }

}

// Builds a first record from an offer that is already running when no tier has been stored. Once
// OpenTier is above 0 it does nothing, so callers can run it before every read.
void ActivityMgr::FillPiggyCoinChallengeTierFromOpening() {
    PiggyCoinChallengeTierData& data = Period();
    if (data.OpenTier > 0) return;
    const ActivityInfo piggy = Info(ActivityType::PiggyBank);
    int64_t end = 0;
    // The piggy bank is tested first, so it becomes the owner when both offers qualify. Its state
    // 2 is recorded as bought, so the next period steps up from tier 1 instead of down.
    if (piggy.State == 2 || IsPiggyCoinChallengeOnSaleForFill(Owner::PiggyBank)) {
        data.PeriodOwner = Owner::PiggyBank;
        data.HasBought = piggy.State == 2;
        end = piggy.EndTime;
    } else if (IsPiggyCoinChallengeOnSaleForFill(Owner::CoinChallenge)) {
        data.PeriodOwner = Owner::CoinChallenge;
        data.HasBought = false;
        end = Info(ActivityType::CoinChallenge).EndTime;
    } else {
        return;
    }
    data.OpenTier = 1;
    data.PeriodStartTime = TimeU::Now();
    data.PeriodEndTime = end;
    data.SaveData();
}

// The end is exclusive for state 1: at EndTime itself the offer no longer counts. The piggy bank's
// state 3 counts whatever the clock says.
bool ActivityMgr::IsPiggyCoinChallengeOnSaleForFill(Owner owner) {
    const int64_t now = TimeU::Now();
    if (owner == Owner::CoinChallenge) {
        const ActivityInfo info = Info(ActivityType::CoinChallenge);
        return info.State == 1 && now < info.EndTime;
    }
    if (owner == Owner::PiggyBank) {
        const ActivityInfo info = Info(ActivityType::PiggyBank);
        return (info.State == 1 && now < info.EndTime) || info.State == 3;
    }
    return false;
}

// Goes by state alone, without the clock, so an owner past its end time keeps the period until its
// state changes.
bool ActivityMgr::IsPiggyCoinChallengePeriodAlive(Owner owner) {
    if (owner == Owner::CoinChallenge) {
        const int state = Info(ActivityType::CoinChallenge).State;
        return state == 1 || state == 2;
    }
    if (owner == Owner::PiggyBank) {
        const int state = Info(ActivityType::PiggyBank).State;
        return state >= 1 && state <= 3;
    }
    return false;
}

// Returns true with a tier from 1 to the maximum when the owner holds or gets the period, and
// false with tier 0 when the other offer's period is alive or endTime has passed. A live period is
// handed back to its owner unchanged, so repeated calls do not move the tier.
bool ActivityMgr::TryOpenPiggyCoinChallengePeriod(Owner owner, int64_t endTime, int& tier) {
    tier = 0;
    FillPiggyCoinChallengeTierFromOpening();
    PiggyCoinChallengeTierData& data = Period();
    if (data.PeriodOwner != Owner::None && IsPiggyCoinChallengePeriodAlive(data.PeriodOwner)) {
        if (data.PeriodOwner != owner) return false;
        tier = ClampPiggyCoinChallengeTier(data.OpenTier);
        return true;
    }
    const int64_t now = TimeU::Now();
    if (now >= endTime) return false;
    // The owner's own period, which the clock stands in still, opens again as it was: a run of it that a clock set
    // ahead closed, given back at the launch back (a true period ends with its owner's run, and the next has its own).
    if (data.PeriodOwner == owner && data.PeriodEndTime == endTime && data.PeriodStartTime <= now) {
        tier = ClampPiggyCoinChallengeTier(data.OpenTier);
        return true;
    }
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    // The outgoing record is kept before the fields below overwrite it.
    openings.Keep(PiggyCoinChallengeTierData::kKeptAs, Json::Write(data), now);
    PlayerData::SetOpeningsKept(openings);
    // Must run before HasBought is cleared and OpenTier replaced, since it reads both from the
    // previous period.
    tier = ResolvePiggyCoinChallengeOpenTier(data);
    data.OpenTier = tier;
    data.PeriodStartTime = now;
    data.PeriodEndTime = endTime;
    data.HasBought = false;
    data.PeriodOwner = owner;
    data.SaveData();
    return true;
}

bool ActivityMgr::TryOpenPiggyCoinChallengePeriod(Owner owner, int64_t endTime) {
    int tier = 0;
    return TryOpenPiggyCoinChallengePeriod(owner, endTime, tier);
}

int ActivityMgr::ResolvePiggyCoinChallengeOpenTier(const PiggyCoinChallengeTierData& data) {
    const int least = GetPiggyCoinChallengeMinTier();
    int tier = least;
    // With a minimum of 1, tier 2 unbought opens at 1 next; with a minimum of 2 it stays at 2. A
    // record without a tier starts at the minimum.
    if (data.OpenTier >= 1) tier = data.HasBought ? data.OpenTier + 1 : data.OpenTier - 1;
    tier = std::max(tier, least);
    return std::max(std::min(tier, PiggyCoinChallengeTierMax), 1);
}

int ActivityMgr::GetPiggyCoinChallengeMinTier() {
    const IapData& spent = PlayerData::GetIapData();
    if (spent.totalPurchaseAmount <= 0) return 1;
    // Exactly 40 still gives 1; only more than 40 raises the minimum to 2.
    return spent.lastWeekPurchaseAmount > 40 ? 2 : 1;
}

int ActivityMgr::ClampPiggyCoinChallengeTier(int tier) { return std::clamp(tier, 1, PiggyCoinChallengeTierMax); }

int ActivityMgr::GetPiggyCoinChallengeOpenTier() {
    FillPiggyCoinChallengeTierFromOpening();
    // If nothing could be filled in, the stored 0 is read as tier 1.
    return ClampPiggyCoinChallengeTier(Period().OpenTier);
}

// Only sets the flag; the tier moves when the next period opens, so the current one keeps its
// packs. Repeated calls save nothing.
void ActivityMgr::OnPiggyCoinChallengeBought() {
    PiggyCoinChallengeTierData& data = Period();
    if (data.HasBought) return;
    data.HasBought = true;
    data.SaveData();
}
