// The live-event steps: the switchboard of the running game, and what an event's state is.
#include "lab/Script.h"

#include "engine/core/Strings.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/holiday_gifts/HolidayGiftTierData.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "lab/EventLedger.h"
#include "lab/EveryEvent.h"
#include "lab/MergePlay.h"
#include "lab/Monkey.h"
#include "lab/Openers.h"

#include <algorithm>
#include <cstdio>

namespace {

using Script::Args;

std::string Joined(Args args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
    return text;
}

// The switchboard's switches hold in the player's own build too, without the console's controls. The
// offers' buttons (the spin wheel, remove-ads) answer only the refresh of all offers, which the step asks for too.
void SwitchEvent(Driver& driver, Args args) {
    if (args.size() >= 2 && args.size() <= 3 && args[0] == "open" && args[1] == "all") {
        const std::optional<int> round = args.size() == 3 ? Strings::ParseInt(args[2]) : 0;
        if (!round || *round < 0) Fail("{0} is no round", args[2]);
        for (const ActivityType type : EveryEvent::Open(driver, *round))
            std::printf("%s stayed closed\n", EnumName(type).c_str());
        std::string resting;
        for (const ActivityType type : EveryEvent::HeldByRivals(*round))
            resting += (resting.empty() ? "" : " ") + EnumName(type);
        std::printf("left to the other rounds of %d: %s\n", EveryEvent::Rounds(), resting.c_str());
        return;
    }
    DebugSetting::HoldEventSwitches(true);
    std::string problem = ActivitySwitchboard::Run(Joined(args));
    // An event whose content is not on the device yet starts fetching it and stays closed: once it has arrived, the
    // same switch opens it.
    constexpr int kFetchFrames = 600;
    for (int frame = 0; !problem.empty() && args[0] == "open" && frame < kFetchFrames; frame += 30) {
        driver.Step(30);
        problem = ActivitySwitchboard::Run(Joined(args));
    }
    if (!problem.empty()) Fail("{0}", problem);
    ObserverMgr::notifyObserver("UpdateActiveBtn");
    driver.Step();
}

std::optional<ActivityType> KindOf(std::string_view word) {
    if (const std::optional<int> number = Strings::ParseInt(word)) return ActivityType{*number};
    return ParseEnum<ActivityType>(word);
}

std::string Describe(ActivityType type) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    const std::string end = info.EndTime >= 1 ? TimeU::UtcStampText(info.EndTime) : "none";
    return Format("{0}: state {1}, ends {2}, opened {3}, popped up {4}, theme {5}", type, info.State, end,
                  info.OpenTimes, info.PopupTotalTimes, ActivityTheme{info.Theme});
}

void PrintEvent(Driver&, Args args) {
    const std::optional<ActivityType> type = KindOf(args[0]);
    if (!type) Fail("{0} is no kind of event", args[0]);
    std::puts(Describe(*type).c_str());
}

// The holiday gift series a kind is a tier of, if any.
std::optional<HolidayGiftPeriodOwner> GiftSeriesOf(ActivityType type) {
    for (const HolidayGiftPeriodOwner owner : {HolidayGiftPeriodOwner::NewYear, HolidayGiftPeriodOwner::Monthly}) {
        const std::array<ActivityType, 8> tiers = ActivityMgr::GetHolidayGiftTierTypes(owner);
        if (std::ranges::find(tiers, type) != tiers.end()) return owner;
    }
    return std::nullopt;
}

// What keeps a kind its rows let open from opening: the two holiday gift series share one period, and while the
// other series' period runs with a tier alive, this one waits for its end.
std::string HeldBy(ActivityType type) {
    const std::optional<HolidayGiftPeriodOwner> series = GiftSeriesOf(type);
    if (!series) return {};
    const HolidayGiftTierData& period = PlayerData::GetHolidayGiftTierData();
    const auto owner = HolidayGiftPeriodOwner{period.PeriodOwner};
    if (owner == HolidayGiftPeriodOwner::None || owner == *series || TimeU::Now() >= period.PeriodEndTime ||
        !ActivityMgr::IsHolidayGiftSeriesAlive(owner))
        return {};
    return Format(", waiting for the period of {0} until {1}", ActivityMgr::GetHolidayGiftTierTypes(owner)[0],
                  TimeU::UtcStampText(period.PeriodEndTime));
}

// Whether the event's rows let it open now, at the player's level, and the look its calendar gives it today: what
// the running game should show, beside what it does. A holiday gift its rows let open says so when the other
// series holds the period they share.
void PrintEventDue(Driver&, Args args) {
    const std::optional<ActivityType> type = KindOf(args[0]);
    if (!type) Fail("{0} is no kind of event", args[0]);
    int64_t end = -1;
    bool completed = false;
    const bool due = ActivityMgr::IsActivityCanOpen(*type, false, end, completed, 0);
    const ActivityThemeTime* window = GameMgr::activityThemeTimeDic.Find(*type);
    std::puts(Format("{0}: due {1}, look {2}{3}", *type, due ? "yes" : "no",
                     window ? window->Theme : ActivityTheme::None, due ? HeldBy(*type) : std::string())
                  .c_str());
}

void ExpectEventState(Driver&, Args args) {
    const std::optional<ActivityType> type = KindOf(args[0]);
    if (!type) Fail("{0} is no kind of event", args[0]);
    const int state = PlayerData::GetActivityData().GetActivityInfo(*type).State;
    if (std::to_string(state) != args[1]) Fail("{0}", Describe(*type));
}

// The open events that home gives no way in to now; fails, naming them, with `expect`.
void PrintOpeners(Driver&, Args args) {
    const std::vector<Openers::WayIn> ways = Openers::Unreachable();
    const std::string text = Openers::Describe(ways);
    std::fputs(ways.empty() ? "every open event has a way in from home\n" : text.c_str(), stdout);
    if (!args.empty() && args[0] == "expect" && !ways.empty())
        Fail("{0} open events have no way in from home:\n{1}", ways.size(), text);
}

// Opens a merge board from home and plays it at random, as the kill runs do, reopening it when the play leaves it;
// then prints the claims and purchases it counted and what it did last.
void PlayABoard(Driver& driver, Args args) {
    const std::optional<ActivityType> board = KindOf(args[0]);
    if (!board || std::ranges::find(MergePlay::Boards(), *board) == MergePlay::Boards().end())
        Fail("{0} is no merge board", args[0]);
    const std::optional<float> seconds = args.size() > 1 ? Strings::ParseFloat(args[1]) : 60.f;
    if (!seconds) Fail("{0} is no count of seconds", args[1]);
    EventLedger::Claims claims;
    claims.LookAtEveryCommit();
    claims.Look();
    Monkey monkey(driver, 1);
    monkey.PlayTheBoards();
    for (const double end = Time::RealNow() + *seconds; Time::RealNow() < end && Faults::Count() == 0;) {
        MergePlay::Open(driver, *board);
        monkey.Play(std::min(20.0, end - Time::RealNow()));
    }
    std::printf("claims and purchases: %s\n%s\n", EventLedger::Claims::Describe(claims.Counts()).c_str(),
                monkey.Trail().c_str());
}

const bool eventStepsAdded = Script::AddSteps({
    {"event SWITCH KIND [theme N]",
     "Switch a live event in the running game: open KIND [theme N], close KIND, normal KIND (its own rule again) or "
     "fresh KIND (its saved run wiped); a kind by name or number, a theme by number or name; open all [ROUND] opens "
     "every built event that can be open beside the others in that round, and names those that stayed closed and "
     "those left to another round",
     SwitchEvent},
    {"event-state KIND", "Print a live event's saved state, end and counts", PrintEvent},
    {"event-due KIND", "Print whether a live event's rows let it open now and the look its calendar gives it today",
     PrintEventDue},
    {"play-board KIND [SECONDS]",
     "Open a merge board from home and play it at random for a while (60 s), as the kill runs do; print the claims "
     "and purchases counted and what was done last",
     PlayABoard},
    {"openers [expect]",
     "Print the open events that home gives no way in to now: their button hidden or absent, no pop-up due; with "
     "expect, fail when there are any",
     PrintOpeners},
    {"expect-event KIND STATE", "Fail unless the event's state is this: 0 closed, 1 open, 2 finished",
     ExpectEventState},
});

}
