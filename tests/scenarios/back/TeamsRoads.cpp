// The roads of the team events, the one-on-one race and the ladder's list of tiers: each pays at its event's end (a
// team's and a member's place, the race's prize, the top tier's own reward), or as the race is joined.
#include "tests/scenarios/back/BackRoads.h"

#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "game/config/EventTables.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/ladder/LadderInfo.h"
#include "game/events/one_on_one/OneOnOneAlert.h"
#include "game/events/team/battle/TeamBattleWindows.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/RankAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/DuelOver.h"
#include "lab/Script.h"
#include "lab/teams/TeamWorld.h"

namespace TeamsBackRoads {

using BackRoads::Settle;

ActivityInfo Info(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

// Past the week's end at home, the event's button opens its window on the week's places.
template <class Window>
void OpenEndedWeek(Driver& driver, ActivityType type, std::string_view button, std::string_view name) {
    driver.SetClock(Info(type).EndTime + 60'000);
    driver.Wait(2);
    driver.Tap(button);
    const Ref<Window> window = driver.WaitForWindow(name).template As<Window>();
    driver.WaitUntil("the week's places", [&] { return window && window->HasPendingReward(); }, 20);
    driver.Wait(1);
}

// The team battle over, the team second of its group and the player first of the team: the claim pays both places,
// the team's coins fly from the result, and the member's place follows in a window of its own.
const int64_t kBattleThursday = DateTime(2027, 3, 11, 9).Stamp();

void BattleReach(Driver& driver) {
    TeamWorld::InBigTeam(driver, kBattleThursday, 0, 45, true);
    Settle(driver);
    OpenEndedWeek<TeamBattleAlert>(driver, ActivityType::TeamBattle, "TeamBattleBtn", "TeamBattleAlert");
}

void BattleEarn(Driver& driver) { driver.Tap("TeamBattleAlert/_claimBtn"); }

// The team tournament over, the team placed in its group: the claim pays the team's place in a box that opens, and
// the member's place after it.
const int64_t kTournamentSunday = DateTime(2027, 3, 14, 10).Stamp();

void TournamentReach(Driver& driver) {
    TeamWorld::InTournamentTeam(driver, kTournamentSunday, 16, 16, true);
    Settle(driver);
    OpenEndedWeek<TeamTournamentAlert>(driver, ActivityType::TeamTournament, "TeamTournamentBtn",
                                       "TeamTournamentAlert");
}

void TournamentEarn(Driver& driver) { driver.Tap("TeamTournamentAlert/_claimBtn"); }

// The one-on-one race joined at the start of a level and won by far: once its time is up, its button opens the
// result, whose claim pays the prize and flies it.
void DuelAtHome(Driver& driver) {
    driver.LaunchToHome(30);
    Script::Run(driver, "event open OneOnOne; dismiss 20");
    Settle(driver);
}

// The race's button opens its window, and the player waits for the window's `control` to come in reach.
void OpenRace(Driver& driver, Ref<ButtonEx> OneOnOneAlert::* control) {
    driver.Tap("MainSceneUI/OneOnOneBtn");
    const Ref<OneOnOneAlert> race = driver.WaitForWindow("OneOnOneAlert").As<OneOnOneAlert>();
    driver.WaitUntil(
        "the race's button", [&] { return driver.ReachablePoint((race.Get()->*control)->node).has_value(); }, 20);
    driver.Wait(1);
}

void DuelPrizeReach(Driver& driver) {
    DuelAtHome(driver);
    DuelOver::HomeAfterTheEnd(driver, 5000);
    OpenRace(driver, &OneOnOneAlert::claimBtn);
}

void DuelPrizeEarn(Driver& driver) { driver.Tap("OneOnOneAlert/claimBtn"); }

// The one-on-one race joined from its window: the opponent is drawn, and the hour of lives for joining is presented
// large, flies to the lives, and the next level's start opens.
void DuelJoinReach(Driver& driver) {
    DuelAtHome(driver);
    OpenRace(driver, &OneOnOneAlert::startBtn);
}

void DuelJoinEarn(Driver& driver) { driver.Tap("OneOnOneAlert/startBtn"); }

// The top tier held, its own reward still owed: the rank tab's tier emblem opens the list of tiers, which pays it.
void TopTierReach(Driver& driver) {
    TeamWorld::LaunchAt(driver, 60, 0);
    TeamWorld::PutBoards(driver);
    Settle(driver);
    LadderData& ladder = PlayerData::GetLadderData();
    ladder.LadderTierId = ladder.LadderLastShowTierId = GameMgr::LadderMaxId;
    ladder.LadderLastItemCount = ActivityMgr::LadderTierRewards().at(GameMgr::LadderMaxId - 2)->Score;
    ladder.LadderItemCount = ladder.LadderLastShowItemCount = 300;
    ladder.LadderClaimRewardIdx = GameMgr::LadderMaxId - 2;
    ladder.SaveData();
    TeamWorld::OpenRankTab(driver);
    const Ref<RankAlert> rank = driver.WaitForWindow("RankAlert").As<RankAlert>();
    driver.WaitUntil("the ladder's board", [&] { return !rank->curLadderRankDatas.empty(); });
    driver.Wait(1);
}

void TopTierEarn(Driver& driver) {
    const Ref<RankAlert> rank = driver.Window("RankAlert").As<RankAlert>();
    driver.Tap(rank->ladderInfoObj->GetComponent<LadderInfo>()->_tierBtn->node);
}

const RewardBacks::Road kRoads[] = {
    {"TeamBattlePlaces", "TeamBattleAlert FlyRewardCollectActivity", BattleReach, BattleEarn, nullptr, kBattleThursday},
    {"TeamTournamentPlaces", "TeamTournamentAlert FlyRewardGiftBoxAndOpen FlyRewardCollectActivity", TournamentReach,
     TournamentEarn, nullptr, kTournamentSunday},
    {"DuelPrize", "OneOnOneAlert FlyRewardCollectActivity", DuelPrizeReach, DuelPrizeEarn},
    {"DuelJoin", "OneRewardPopAlert", DuelJoinReach, DuelJoinEarn, "rewardBtn"},
    {"TopTierList", "LadderTierAlert", TopTierReach, TopTierEarn},
};

BACK_ROADS(Teams, kRoads);

}
