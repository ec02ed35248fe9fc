// How a live event takes part in the home screen's entry columns, registered from the event's own folder:
//
//     ACTIVITY_BUTTON("CupBtn", ActivityType::LevelCup);     a button node, placed by its row of ActivityLayoutCFG
//     ACTIVITY_BUTTON("SledBtn", ActivityType::Sled,          a later event's, with the template of its picture
//                     "Assets/Res/Prefabs_remote/UI/Sled/ActivityBtn");
//     ACTIVITY_REFRESH({.step = ActivityRefreshStep::LevelCup, .update = &UpdateCup,
//                       .answers = {ActivityType::LevelCup}});     a later event's step is Later
//     ACTIVITY_REWARDS("CupBtn", &PresentCupPoints);         what the last level earned, jumping into the button
//     ACTIVITY_NO_GAIN("SpinBtn");                           or that a level earns it nothing to show there
//
// The refreshes run in the order of their enum. An event that registers nothing has no button. The events' open checks
// are their rows of hooks (game/events/ActivityHooks.h), which the home screen runs in its own order.
#pragma once

#include "engine/core/Enum.h"
#include "game/core/kinds/ActivityType.h"

#include <string>
#include <string_view>
#include <vector>

class MainSceneUI;

// The older events' places in the refresh of all buttons; a later event's button takes Later, after them all, and
// the later events among themselves refresh in the order they register.
ENUM(ActivityRefreshStep, NewFriendTask, Spin, RemoveAds, Newbie, Weekend, NewYear, MonthlyGift, LevelPass, BattlePass,
     Merge, Merge2, Merge3, Merge4, Merge5, Merge6, DreamAdventure, LevelCup, LevelHamburgerCup, OneOnOne, BalloonDog,
     CumulativeWins, BalloonRace, Piggy, CoinChallenge, MysteriousPalace, ThreeRowGift, Mission1, Mission2, Rescue24,
     TeamTreasure, TeamBattle, TeamTournament, CardGift, WeekGift, Later);

struct ActivityRefresh {
    ActivityRefreshStep step = ActivityRefreshStep::NewFriendTask;
    // Brings the event's button up to date: shows or hides it and draws it, as on the screen's start with isStart.
    void (*update)(MainSceneUI& ui, bool isStart) = nullptr;
    // What isStart is in the refresh of all buttons, and in the refresh of this event's alone.
    bool startInAll = true;
    bool startAlone = false;
    // Also refreshed after a purchase, an advert's loading and the spin wheel's closing.
    bool isOffer = false;
    // The kinds whose refresh alone runs this one; the offers answer none and are drawn with all buttons.
    std::vector<ActivityType> answers;
    // Once the event's content has arrived; the event decides whether to refresh. Without one, nothing happens.
    void (*onDownload)(MainSceneUI& ui, ActivityType type) = nullptr;
    // The kinds whose content's arrival runs onDownload, when they are not the answers: an offer drawn only with all
    // buttons still comes up once its content is here.
    std::vector<ActivityType> downloads;
};

// What the last level earned for an event, played into its button when the home screen presents the events' gains.
// It is handed the event of the button, consumes what it shows and answers the seconds its presentation still needs:
// 0 when it showed nothing.
using PresentGain = float (*)(MainSceneUI& ui, ActivityType type);

namespace ActivityEntries {

// `picture` is the template that the button loads for its node: the older events' are ActivityButton.cpp's table.
bool AddButton(std::string_view nodeName, ActivityType type, std::string_view picture = {});
bool AddRefresh(ActivityRefresh refresh);
bool AddPresentation(std::string_view nodeName, PresentGain present);
bool AddNoGain(std::string_view nodeName);
// Drops, for the rest of the process, the refreshes that answer for the kind: the lab's sample events stand in for a
// kind with their own button and refresh, whether the kind is built or not.
void StandIn(ActivityType type);

// The kind whose button the node is; None for a node nobody registered.
ActivityType ButtonType(std::string_view nodeName);
// Every registered button's node, in the order they were registered.
std::vector<std::string> ButtonNodes();
// The template that the kind's ACTIVITY_BUTTON row names for its picture; empty when it names none.
std::string PictureOf(ActivityType type);
// In the order of their steps.
std::vector<const ActivityRefresh*> Refreshes();
const ActivityRefresh* RefreshOf(ActivityType type);
// The refresh run once the kind's content has arrived.
const ActivityRefresh* DownloadRefreshOf(ActivityType type);
// Null for a node whose event shows no gain.
PresentGain PresentationOf(std::string_view nodeName);
// True for a node whose event says that the walk after a level passes it by: a button has a presentation or this.
bool ShowsNoGain(std::string_view nodeName);

}

#define ACTIVITY_ENTRY_JOIN2(a, b) a##b
#define ACTIVITY_ENTRY_JOIN(a, b) ACTIVITY_ENTRY_JOIN2(a, b)
#define ACTIVITY_BUTTON(...)                                                                                           \
    [[maybe_unused]] static const bool ACTIVITY_ENTRY_JOIN(activityButtonIsListed, __COUNTER__) =                      \
        ActivityEntries::AddButton(__VA_ARGS__)
#define ACTIVITY_REWARDS(nodeName, present)                                                                            \
    [[maybe_unused]] static const bool ACTIVITY_ENTRY_JOIN(activityRewardsIsListed, __COUNTER__) =                     \
        ActivityEntries::AddPresentation(nodeName, present)
#define ACTIVITY_NO_GAIN(nodeName)                                                                                     \
    [[maybe_unused]] static const bool ACTIVITY_ENTRY_JOIN(activityNoGainIsListed, __COUNTER__) =                      \
        ActivityEntries::AddNoGain(nodeName)
#define ACTIVITY_REFRESH(...)                                                                                          \
    [[maybe_unused]] static const bool ACTIVITY_ENTRY_JOIN(activityRefreshIsListed, __COUNTER__) =                     \
        ActivityEntries::AddRefresh(__VA_ARGS__)
