// How a live event takes part in the home screen's entry columns, registered from the event's own folder:
//
//     ACTIVITY_BUTTON("SpinBtn", ActivityType::Spin);        a button node, placed by its row of ActivityLayoutCFG
//     ACTIVITY_CHECK(ActivityCheckStep::Spin, &ActivityMgr::CheckSpinActivity);
//     ACTIVITY_REFRESH({.step = ActivityRefreshStep::Spin, .update = &UpdateSpin, .isOffer = true,
//                       .answers = {ActivityType::Spin}});
//
// The steps run in the order of their enums. A check before WeekGift runs only while the home screen sets itself up;
// the others run on every refresh of the offers too. An event that registers nothing has no button.
#pragma once

#include "engine/core/Enum.h"
#include "game/events/ActivityType.h"

#include <string_view>
#include <vector>

class MainSceneUI;

ENUM(ActivityCheckStep, GameTheme, NewFriendTask, WinningStreak, PendingRewards, LadderTournament, BattlePass,
     NewDailySign, DailySign, StoreReview, LevelPass2, Merge, Merge2, Merge3, Merge4, Merge5, Merge6, SuperColor,
     DreamAdventure, LevelCup, LevelHamburgerCup, OneOnOne, BalloonDog, CumulativeWins, BalloonRace, MysteriousPalace,
     CupRanks, LevelPassRanks, Mission1, Mission2,
     // Also on every refresh of the offers.
     WeekGift, Spin, RemoveAds, Newbie, Weekend, NewYear, MonthlyGift, HolidayDowngrade, MergeEndlessGift,
     Merge2EndlessGift, Merge3EndlessGift, Merge4EndlessGift, Merge5EndlessGift, Merge6EndlessGift, VerticalEndlessGift,
     Vertical2EndlessGift, Vertical3EndlessGift, Vertical4EndlessGift, Vertical5EndlessGift, Vertical6EndlessGift,
     PiggyBank, CoinChallenge, ThreeRowGift, Rescue24, TeamTreasure, TeamBattle, TeamTournament, CardGift);

ENUM(ActivityRefreshStep, NewFriendTask, Spin, RemoveAds, Newbie, Weekend, NewYear, MonthlyGift, BattlePass, Merge,
     Merge2, Merge3, Merge4, Merge5, Merge6, DreamAdventure, LevelCup, LevelHamburgerCup, OneOnOne, BalloonDog,
     CumulativeWins, BalloonRace, Piggy, CoinChallenge, MysteriousPalace, ThreeRowGift, Mission1, Mission2, Rescue24,
     TeamTreasure, TeamBattle, TeamTournament, CardGift, WeekGift);

struct ActivityRefresh {
    ActivityRefreshStep step = ActivityRefreshStep::NewFriendTask;
    // Brings the event's button up to date: shows or hides it and draws it. isStart is set in the refresh of all.
    void (*update)(MainSceneUI& ui, bool isStart) = nullptr;
    // Also refreshed after a purchase, an advert's loading and the spin wheel's closing.
    bool isOffer = false;
    // The kinds whose own refresh runs this one.
    std::vector<ActivityType> answers;
    // Once the event's content has arrived; the event decides whether to refresh. Without one, nothing happens.
    void (*onDownload)(MainSceneUI& ui, ActivityType type) = nullptr;
};

namespace ActivityEntries {

bool AddButton(std::string_view nodeName, ActivityType type);
bool AddCheck(ActivityCheckStep step, void (*check)());
bool AddRefresh(ActivityRefresh refresh);

// The kind whose button the node is; None for a node nobody registered.
ActivityType ButtonType(std::string_view nodeName);
// In the order of their steps.
std::vector<void (*)()> Checks(bool isInit);
std::vector<const ActivityRefresh*> Refreshes();
const ActivityRefresh* RefreshOf(ActivityType type);

}

#define ACTIVITY_ENTRY_JOIN2(a, b) a##b
#define ACTIVITY_ENTRY_JOIN(a, b) ACTIVITY_ENTRY_JOIN2(a, b)
#define ACTIVITY_BUTTON(nodeName, type)                                                                                \
    [[maybe_unused]] static const bool ACTIVITY_ENTRY_JOIN(activityButtonIsListed, __COUNTER__) =                      \
        ActivityEntries::AddButton(nodeName, type)
#define ACTIVITY_CHECK(step, check)                                                                                    \
    [[maybe_unused]] static const bool ACTIVITY_ENTRY_JOIN(activityCheckIsListed, __COUNTER__) =                       \
        ActivityEntries::AddCheck(step, check)
#define ACTIVITY_REFRESH(...)                                                                                          \
    [[maybe_unused]] static const bool ACTIVITY_ENTRY_JOIN(activityRefreshIsListed, __COUNTER__) =                     \
        ActivityEntries::AddRefresh(__VA_ARGS__)
