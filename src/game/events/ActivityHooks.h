// The corridor's table of live events: each kind's folder registers one row of hooks, and shared code reaches an
// event through its row, never through a switch over the kinds. A later event adds its folder and its row, of
// functions of its own (it adds no member to ActivityMgr or ActivityData; the lint holds them to tools/event-core):
//
//     // src/game/events/sled/SledRules.cpp
//     ACTIVITY_HOOKS({.type = ActivityType::Sled,
//                     .check = &SledRules::Check,              // its own open and stay-open check
//                     .feedLevel = &SledRules::FeedLevel,      // what a won level gives it
//                     .freshStart = &SledRules::FreshStart});  // wipes its own record
//
// and, where the game fixes an order across events, one line in the corridor's order tables (the level-result feed,
// kLevelFeed in ActivityLevelResults.cpp, which ActivityLevelFeed::Order hands to the test that names a feed left out
// of it; pop-ups go by the Priority of the event's ActivityList row). Its home entry, content and pop-up are rows of
// the home screen's tables (ACTIVITY_BUTTON, ACTIVITY_REFRESH, ACTIVITY_REWARDS, ACTIVITY_CONTENT, ACTIVITY_POPUP),
// registered from the same folder; docs/EVENTS.md lists every place a new event touches. Its check also asks for its
// content while it is open and not yet on the device: nothing else fetches it.
//
// Every kind of ActivityType has a row; a test keeps it so. The mark below is for a kind whose folder is not built
// yet, which then answers "closed" to every open check, the switchboard's included; no kind carries it today.
//
//     ACTIVITY_NOT_BUILT(ActivityType::Sled);
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <initializer_list>
#include <string>
#include <vector>

struct ActivityInfo;
struct EndedAtLaunch;

// What a won level hands each event.
struct LevelWin {
    int multiplier = 1; // the difficulty's multiplier, already in every gain the hooks are given
    int doubling = 1;   // 2 in double time: the events multiply what they add, and record the undoubled gain
    bool isRescue = false;
};

struct ActivityHooks {
    ActivityType type = ActivityType::None;
    // Its own check: opens it when its rule allows, closes it when its run is over. The home screen's check pass
    // orders these itself; the switchboard runs it at once after forcing the event.
    void (*check)() = nullptr;
    // A won level reaches it. True when it took something: the first collect event that takes stops the others,
    // the team event that took stops the plain team count, and the level pass's keys go to the backend.
    bool (*feedLevel)(const LevelWin& win) = nullptr;
    // Wipes what it keeps of its run beyond its ActivityInfo, so that its next check starts it afresh.
    void (*freshStart)() = nullptr;
    // Its check settles the end of a run whose period a clock turned back opened again, as it settles any end: the
    // run went on from what the first settling left (the piggy bank's coins, and whether it was bought), so that
    // end pays nothing twice and offers what an honest end offers. Without it such a run closes at the launch.
    bool settlesRunsMetAgain = false;
    // Each opening begins its run afresh (a race, whose place each race of a period pays): a run whose period a clock
    // turned back opened again is one of its own, which its check ends as it ends any, at the moment of the launch
    // an honest end comes at, so that what the checks after it read of it (the missions' draw) is what they read on
    // the honest road. A run that another device settled is the one it settled, and closes when the copies meet.
    bool opensAfresh = false;
    // Its check settles the end of a run whose period this device settled before and a clock turned back opened again
    // (the pass's season, which went on at its level; a cup, whose results show again with its place paid), when the
    // clock comes to that end: paying what the run reached since and nothing twice. A clock further on than a run
    // lasts, set ahead again, closes it at the launch, as does a run that another device settled when the copies meet.
    bool settlesOwnRunsMetAgain = false;
    // Without that: keeps what its run holds (its count, its level) before the launch closes such a run, for that
    // period's next run, as its own check keeps it when it lets a run go.
    void (*letsGoRunMetAgain)(const ActivityInfo& run) = nullptr;
    // Its run, which began to wait once a clock set ahead had passed its end, is running again, the clock back before
    // that end: undoes what the wait set beyond its state (the last chance on offer), as the honest road has it.
    void (*runsAgainBeforeItsEnd)() = nullptr;
    // Its run, of a period the clock has not reached, is ended by this launch (a clock set ahead opened it, and the
    // clock stands before it now): its section settles it at its next check in this run of the game, where an ended
    // run of its own waits for a window to settle it (a merge board, whose closing settles what its board holds).
    void (*runEndedAhead)() = nullptr;
    // So many of its runs were opened while the clock stood ahead of where it is now: no runs the player met. A kind
    // that counts its runs itself takes them from its count, as the count of its openings is taken back. A count
    // below none gives back so many taken before: the clock came past their openings again, and they were true.
    void (*runsOpenedAhead)(int count) = nullptr;
    // What its run holds beyond its ActivityInfo (a climb's step), as text, when a launch ends the run as one of a
    // period the clock has not reached: its section may let it go meanwhile. The run of that period that opens when
    // the clock reaches it goes on from it (`takesBack`, given what the launch noted of the run), so that nothing
    // played in it is lost and nothing it paid since pays twice. A run given its own end back (the clock has passed its
    // opening again) is given to `takesBack` too, with nothing put aside where nothing was, for what its section wrote
    // of the end that launch gave it.
    std::string (*putsAside)() = nullptr;
    void (*takesBack)(const std::string& kept, const EndedAtLaunch& ended) = nullptr;
    // Its check gives back itself, as it opens the period again, the run that a launch ended as met ahead and then,
    // its clock set back, replaced with a run of a period long over: the pass's season and the missions' run, from
    // what they let go. Every other kind has that run given back at the launch that finds the clock inside it again.
    bool takesBackRunSetBack = false;
};

namespace ActivityHookTable {

// At namespace scope, through the macros below. A second row or mark for one kind is a fault.
bool Add(const ActivityHooks& row);
bool MarkNotBuilt(std::initializer_list<ActivityType> types);

// Null for a kind without a row.
const ActivityHooks* Of(ActivityType type);
// True for a kind with a row and without the not-built mark.
bool IsBuilt(ActivityType type);
// The kinds that have neither a row nor the not-built mark; a test keeps this empty.
std::vector<ActivityType> Unaccounted();
// Lifts the not-built mark for the rest of the process: for tests of the rules that an unbuilt event already has,
// and for the lab's sample events, which stand in for kinds not built yet.
void TreatAsBuilt(ActivityType type);
// Puts a bare row in place of the kind's own for the rest of the process: no check, feed or fresh start of its own.
// The lab's sample events stand in for a kind this way, built or not.
void StandIn(ActivityType type);

}

namespace ActivityLevelFeed {

// The kinds that a won level feeds, in the order it feeds them (kLevelFeed in ActivityLevelResults.cpp). A row with
// a feedLevel whose kind stands nowhere in it is never fed; a test names it.
std::vector<ActivityType> Order();

}

#define ACTIVITY_HOOKS_JOIN2(a, b) a##b
#define ACTIVITY_HOOKS_JOIN(a, b) ACTIVITY_HOOKS_JOIN2(a, b)
#define ACTIVITY_HOOKS(...)                                                                                            \
    [[maybe_unused]] static const bool ACTIVITY_HOOKS_JOIN(activityHooksAreListed, __COUNTER__) =                      \
        ActivityHookTable::Add(__VA_ARGS__)
#define ACTIVITY_NOT_BUILT(...)                                                                                        \
    [[maybe_unused]] static const bool ACTIVITY_HOOKS_JOIN(activityIsNotBuilt, __COUNTER__) =                          \
        ActivityHookTable::MarkNotBuilt({__VA_ARGS__})
