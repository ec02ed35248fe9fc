// A five-seat race won in the running game, its box waiting: the balloon race or the cumulative wins, each through
// its own calls, at a quiet home of level 40 with the race open.
#pragma once

#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <string>
#include <vector>

namespace WonRace {

struct Race {
    // The event's name: its switch, its button (NameBtn) and its window (NameMainAlert).
    const char* name;
    bool (*tryStart)(bool showTips, bool needInit);
    std::vector<int> ActivityData::* robots;
    int ActivityData::* round;
    int (*maxProgress)(int round);
    void (*win)();
    bool (*hasReward)();
};

inline constexpr Race kBalloonRace{"BalloonRace",
                                   &ActivityMgr::TryStartBRRace,
                                   &ActivityData::BRRobotIds,
                                   &ActivityData::BRRound,
                                   &ActivityMgr::GetBalloonRaceMaxProgress,
                                   &ActivityMgr::NotifyBalloonRaceSuccess,
                                   &ActivityMgr::HasBRReward};
inline constexpr Race kCumulativeWins{"CumulativeWins",
                                      &ActivityMgr::TryStartCWRace,
                                      &ActivityData::CWRobotIds,
                                      &ActivityData::CWRound,
                                      &ActivityMgr::GetCumulativeWinsMaxProgress,
                                      &ActivityMgr::NotifyCumulativeWinsSuccess,
                                      &ActivityMgr::HasCWReward};

// The script of home at level 40 with the race open and the offers that would come first closed.
inline std::string QuietHome(const Race& race) {
    return std::string("open home:40; event close Spin; event close StoreReview; event close RemoveAds; event open ") +
           race.name + "; wait 2";
}

// The race started and won: robots without a table row stand still, and the player's wins reach the round's top.
// False where the race would not start.
inline bool Win(const Race& race) {
    if (!race.tryStart(false, true)) return false;
    ActivityData& data = PlayerData::GetActivityData();
    std::vector<int>& robots = data.*race.robots;
    for (size_t seat = 1; seat < robots.size(); ++seat) robots[seat] = 999;
    for (int win = 0; win < race.maxProgress(data.*race.round); ++win) race.win();
    data.SaveData();
    return true;
}

}
