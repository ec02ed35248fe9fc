#include "lab/EveryEvent.h"

#include "engine/core/Lists.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/card/CardMgr.h"
#include "game/events/holiday_gifts/HolidayGiftTierData.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"

#include <algorithm>
#include <chrono>

namespace {

using enum ActivityType;

ActivityData& Events() { return PlayerData::GetActivityData(); }

bool IsOpen(ActivityType type) { return !Events().IsActivityClosed(type); }

// The two holiday gift series, the new-year gift first; the manager lists the tiers of each.
constexpr HolidayGiftPeriodOwner kSeries[] = {HolidayGiftPeriodOwner::NewYear, HolidayGiftPeriodOwner::Monthly};

// A period of the series that holds the tier, running from now, at that tier: the state of a player who has bought
// their way up to it (or down, by not buying). Both series' tiers are closed first, as the console's resets close
// them, so that the series' own check applies the tier and the other series, finding the period taken, stays shut.
void HoldHolidayTier(ActivityType tier) {
    const auto newYear = ActivityMgr::GetHolidayGiftTierTypes(HolidayGiftPeriodOwner::NewYear);
    const bool isNewYear = std::ranges::find(newYear, tier) != newYear.end();
    const HolidayGiftPeriodOwner owner = isNewYear ? HolidayGiftPeriodOwner::NewYear : HolidayGiftPeriodOwner::Monthly;
    const auto tiers = ActivityMgr::GetHolidayGiftTierTypes(owner);
    // The series opens by the rule of its first tier, whose switch must stand too.
    ActivitySwitchboard::SetSwitch(tiers.front(), ActivitySwitchboard::kForcedOpen);
    DebugInterface::Instance().MonthlyGift_Reset();
    DebugInterface::Instance().SeasonGift_Reset();
    HolidayGiftTierData& period = PlayerData::GetHolidayGiftTierData();
    period = {};
    period.OpenTier = period.CurTier = int(std::ranges::find(tiers, tier) - tiers.begin()) + 1;
    period.PeriodStartTime = TimeU::Now();
    period.PeriodEndTime = ActivitySwitchboard::GetForceOpenEndTime();
    period.PeriodOwner = int(owner);
    period.SaveData();
}

// The piggy bank and the coin challenge: the one that is not held is reset as the console resets it, and so no longer
// owns the price period that the other needs.
void HoldPiggyOrChallenge(ActivityType held) {
    if (held == PiggyBank)
        DebugInterface::Instance().CoinChallenge_Reset();
    else
        DebugInterface::Instance().PiggyBank_Reset();
}

// Gives the player what the held kind's rule asks for, unless it is open already (as on a restart of the same save).
void Hold(ActivityType held) {
    // A holiday series' first tier stays in its period (finished) while a higher one is on offer: on offer is open.
    if (Events().IsActivityOpening(held)) return;
    if (held == PiggyBank || held == CoinChallenge)
        HoldPiggyOrChallenge(held);
    else
        HoldHolidayTier(held);
}

// What the rules of the kinds that the switch does not reach ask for, through the console's own actions. Each runs
// again until its event is open: the card gift waits for the album's content.
void MeetOwnRules() {
    if (!IsOpen(NewDailySign)) DebugInterface::Instance().NewDailySign_Reset();
    CardMgr& cards = *CardMgr::Instance();
    // Away from the last days of a season the console's action would move the clock there: the caller chooses the
    // moment instead (Moment()).
    if (!IsOpen(CardGift) && cards.IsCardGiftResReady() && cards.IsCardGiftSeasonRemainWithinDays(5))
        DebugInterface::Instance().SetCardGiftShowConditions();
}

}

std::vector<ActivityType> EveryEvent::Kinds() {
    std::vector<ActivityType> kinds;
    for (const ActivityType type : EnumValues<ActivityType>())
        if (ActivityHookTable::IsBuilt(type)) kinds.push_back(type);
    return kinds;
}

const std::vector<std::vector<ActivityType>>& EveryEvent::Rivals() {
    static const std::vector<std::vector<ActivityType>> groups = [] {
        std::vector<ActivityType> holiday;
        for (const HolidayGiftPeriodOwner series : kSeries)
            for (const ActivityType tier : ActivityMgr::GetHolidayGiftTierTypes(series)) holiday.push_back(tier);
        return std::vector<std::vector<ActivityType>>{holiday, {PiggyBank, CoinChallenge}};
    }();
    return groups;
}

int EveryEvent::Rounds() {
    size_t most = 1;
    for (const auto& group : Rivals()) most = std::max(most, group.size());
    return int(most);
}

namespace {

ActivityType HeldIn(const std::vector<ActivityType>& group, int round) { return group[size_t(round) % group.size()]; }

}

std::vector<ActivityType> EveryEvent::HeldByRivals(int round) {
    std::vector<ActivityType> resting;
    for (const auto& group : Rivals())
        for (const ActivityType type : group)
            if (type != HeldIn(group, round)) resting.push_back(type);
    return resting;
}

int64_t EveryEvent::Moment() {
    using namespace std::chrono;
    // The second card season ends on 21 June at 07:59:59.
    const sys_time<milliseconds> moment = sys_days{year{2026} / June / 17} + hours{12};
    return moment.time_since_epoch().count();
}

std::vector<ActivityType> EveryEvent::Open(Driver& driver, int round) {
    // The switchboard's switches hold in the player's own build too, without the console's controls.
    DebugSetting::HoldEventSwitches(true);
    const std::vector<ActivityType> resting = HeldByRivals(round);
    std::vector<ActivityType> held;
    for (const auto& group : Rivals()) held.push_back(HeldIn(group, round));
    // The held kinds first: a holiday tier's series takes the period before the other series looks at it.
    std::vector<ActivityType> closed = held;
    for (const ActivityType type : Kinds())
        if (!Lists::Contains(held, type) && !Lists::Contains(resting, type)) closed.push_back(type);
    // Content fetched on demand arrives within a few seconds; the switch opens its event once it is here.
    constexpr int kFetchFrames = 600;
    for (int frame = 0; !closed.empty(); frame += 30) {
        // Again while its content is on its way, as the home screen's checks may hand the period to its rival
        // meanwhile.
        for (const ActivityType type : held) Hold(type);
        MeetOwnRules();
        std::erase_if(closed, [](ActivityType type) { return ActivitySwitchboard::Open(type); });
        if (closed.empty() || frame >= kFetchFrames) break;
        driver.Step(30);
    }
    // Their switches stand too, as a tester's would: their own rules keep them closed while their rival runs.
    for (const ActivityType type : resting) ActivitySwitchboard::Open(type);
    // The offers' buttons (the spin wheel, remove-ads) answer only the refresh of all offers.
    ObserverMgr::notifyObserver("UpdateActiveBtn");
    driver.Step();
    return closed;
}
