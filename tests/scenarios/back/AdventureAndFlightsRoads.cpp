// The roads of the rewards that a won level brings home and the dream adventure's top: a booster unlocked and the
// super colour charged, each presented by home's queue, and the climb's share of the pot after its seventh win.
#include "engine/core/DateTime.h"
#include "game/config/ConfigMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureClimb.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/level/data/LevelText.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/LevelPlay.h"
#include "tests/scenarios/back/BackRoads.h"

#include <string_view>

namespace AdventureAndFlightsBackRoads {

// The won level's window offers one of its continue buttons, by the adverts on hand: the player takes the one in
// reach that is no advert's.
void ContinueFromTheWonLevel(Driver& driver) {
    Ref<Node> next;
    driver.WaitUntil("the won level's continue", [&] {
        for (const Ref<Node>& control : driver.ReachableControls()) {
            const std::string_view name = control->Name();
            const Ref<ButtonEx> button = control->GetComponent<ButtonEx>();
            if (name.starts_with("continue") && name.find("Ad") == std::string_view::npos &&
                (!button || button->Interactable())) {
                next = control;
                return true;
            }
        }
        return false;
    });
    driver.Tap(next);
}

// Level 19 won as the tenth win in a row: level 20 unlocks the fourth booster and the win charges the super colour,
// and home's queue presents both as the player comes back.
constexpr int kBoosterLevel = 19;

void UnlockAndChargeReach(Driver& driver) {
    driver.LaunchToHome(kBoosterLevel);
    BackRoads::Settle(driver);
    ActivityData& events = PlayerData::GetActivityData();
    events.SuperColorState = 1;
    events.SuperColorWinStreakCount = 9;
    events.SaveData();
    ConfigMgr::Instance()->ProvideLevel(LevelText::Parse(BackRoads::kQuickWin, kBoosterLevel));
    LevelPlay::EnterAndWait(driver, kBoosterLevel);
    BackRoads::WinTheBoard(driver);
}

// The climb on its sixth step, in a week the event runs: its seventh win takes the top, whose window pays the share
// and hands the level's way home to the reward.
const int64_t kClimbMonday = DateTime(2027, 3, 1, 9).Stamp();
constexpr int kClimbLevel = 40;

void ClimbTopReach(Driver& driver) {
    driver.LaunchToEventButton(ActivityType::DreamAdventure, "DreamAdventureBtn", kClimbLevel);
    BackRoads::Settle(driver);
    if (!DreamAdventure::StartClimb()) Fail("the climb would not start");
    ActivityData& events = PlayerData::GetActivityData();
    events.DreamAdventureWinStreakCount = DreamAdventure::kSteps - 1;
    events.SaveData();
    ConfigMgr::Instance()->ProvideLevel(LevelText::Parse(BackRoads::kQuickWin, kClimbLevel));
    LevelPlay::EnterAndWait(driver, kClimbLevel);
    BackRoads::WinTheBoard(driver);
}

// The seventh level won and the game closed on the won window: the launch finds the climb at the top with its share
// owed, and the button's tap pays it and opens the reward over home.
void ClimbTopAtHomeReach(Driver& driver) {
    driver.LaunchToEventButton(ActivityType::DreamAdventure, "DreamAdventureBtn", kClimbLevel);
    BackRoads::Settle(driver);
    if (!DreamAdventure::StartClimb()) Fail("the climb would not start");
    ActivityData& events = PlayerData::GetActivityData();
    events.DreamAdventureWinStreakCount = DreamAdventure::kSteps;
    events.SaveData();
    ActivityMgr::CheckDreamAdventureActivity(0);
    if (events.DreamAdventureState != DreamAdventure::kTopReached) Fail("the climb should wait at the top");
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::DreamAdventure));
    driver.Wait(1);
}

void ClimbTopAtHomeEarn(Driver& driver) { driver.Tap("MainSceneUI/DreamAdventureBtn"); }

const RewardBacks::Road kRoads[] = {
    {"BoosterAndSuperColor", "FlyRewardActivity FlyOneRewardAlert", UnlockAndChargeReach, ContinueFromTheWonLevel},
    {"ClimbTop", "DreamAdventureRewardsAlert", ClimbTopReach, ContinueFromTheWonLevel, "receiveBtn", kClimbMonday},
    {"ClimbTopAtHome", "DreamAdventureRewardsAlert", ClimbTopAtHomeReach, ClimbTopAtHomeEarn, "receiveBtn",
     kClimbMonday},
};

BACK_ROADS(AdventureAndFlights, kRoads);

}
