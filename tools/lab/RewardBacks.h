// Back pressed at every moment of a reward's road, as an impatient player presses it: once, or twice in a row. A road
// is played first as a player plays it, tapping on through what it shows, and then again from the same save with
// Back at each frame the first play showed something new at (a window opened or closed, a tap, every few frames
// between). Each play is a game of its own, in a process of its own. What every play must leave: nothing over the
// screen, no dark left over it, the tab bar taking a tap, and a save that is the honest play's, key for key (what
// differs by the moment alone, a stamp of when, aside).
#pragma once

#include "lab/Driver.h"

#include <map>
#include <string>
#include <vector>

namespace RewardBacks {

struct Road {
    const char* name;
    // The reward windows (`ContentCheck::RewardWindows`) that the road's honest play meets, by class, between spaces.
    const char* shows;
    // Up to the moment before the player earns: the save, the launch, the windows on the way.
    void (*reach)(Driver& driver);
    // The tap (or what stands for it) that earns the reward and starts what shows it.
    void (*earn)(Driver& driver);
    // The control that a window of the road takes the reward by, which the player taps before any other in reach.
    const char* claim = nullptr;
    // Where the game's clock starts; 0: the lab's own start.
    int64_t now = 0;
    // Where the reward leaves the player away from home (in the level it started, in the story's gift room), the way
    // back, a step at a time: the player takes it at each look while nothing stands over the screen and home's tab is
    // out of reach, and it answers whether a step was at hand. Back is not tried within a step that takes frames of
    // its own (a level given up): that is no part of the reward's road.
    bool (*home)(Driver& driver) = nullptr;
};

// What one play found.
struct Play {
    // The frames after the earning at which the player tapped, and at which the windows on show changed.
    std::vector<int> taps, changes;
    int frames = 0;
    // The classes of the windows the play met.
    std::vector<std::string> windows;
    // What it left that a player must never be left with.
    std::vector<std::string> faults;
    // Each window that went, as "FRAME NAME"; and each reward's window on show when Back was pressed, with whether it
    // offered a tap then, or was the window Back goes to with a window on show over it that Back passes over or one
    // on its way: "FRAME NAME 0|1|2".
    std::vector<std::string> closes, cutShort;
    // Every saved key with its value, as the play left them.
    std::map<std::string, std::string> saved;
    // The frames of the road's way home, from and until, one pair after another.
    std::vector<int> home;
};

// The windows a road says it plays.
std::vector<std::string> Shows(const Road& road);
// The reward windows among those a play met.
std::vector<std::string> RewardWindowsMet(const Play& play);

// `backAt` < 0: the honest play, no Back. Once the play is over it goes on standing until the frame `until`, so that
// plays are compared at one moment: what comes with time alone (a download, the day's draw) comes to both.
Play PlayRoad(const Road& road, int backAt, int presses, int until = 0);
// The same in a process of its own.
Play PlayApart(const Road& road, int backAt, int presses, int until = 0);
// The frame at which the plays of a road whose honest play ended at `frames` are compared.
inline int CompareAt(int frames) { return frames + 600; }
// As `until`: the play stands on until the frame its own end gives (`CompareAt`), as the honest play does.
constexpr int kStandPastItsEnd = -1;
// The moments a play with Back is tried at, from the honest play's changes and taps.
std::vector<int> MomentsOf(const Play& honest);
// The reward windows that Back was pressed on while they offered no tap, and that went sooner than in the honest play:
// what no tap could do, Back did, and the reward was cut short (closed, or its flight begun before its show ended). The
// window Back goes to by the windows' rule, under a window on show that Back passes over or one on its way, is not
// among them: Back is its close. A reward's window that Back does not go to is, whatever else is on its way.
std::vector<std::string> CutShort(const Play& honest, const Play& play);
// Whether Back, pressed now, is `window`'s close by the windows' rule though it offers no tap: it is the window Back
// goes to, and a window on show over it passes Back over, or one is on its way to stand over it.
bool BackIsItsClose(const Ref<BaseAlert>& window);
// The saved keys whose values differ, but for a stamp of when that differs by the moment alone.
std::vector<std::string> SaveDifferences(const Play& honest, const Play& other);

}
