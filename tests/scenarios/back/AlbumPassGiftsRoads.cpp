// Back through the rewards of the album's set, the two level passes and the monthly gift.
#include "game/config/CardTables.h"
#include "game/config/HomeTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardExchangeRewardBoxAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassMainAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/gallery/EventWindows.h"
#include "lab/teams/TeamWorld.h"
#include "tests/game/events/card/CardAlbumAtHome.h"
#include "tests/game/events/level_pass/LevelPassAtHome.h"
#include "tests/scenarios/back/BackRoads.h"

#include <algorithm>
#include <string_view>

namespace AlbumPassGiftsBackRoads {

using BackRoads::Settle;
using RewardBacks::Road;

void HomeWith(Driver& driver, std::string_view kind) {
    const auto door = std::ranges::find(EventWindows::Doors(), kind, &EventWindows::Door::kind);
    EventWindows::HomeWithEvent(driver, *door);
    Settle(driver);
}

// The album's last card, from the biggest star box: every card but one is in, and three four-star packs in a row
// brought nothing new, so the box's first pack brings the last. Its deck's notice, then the set's window, which pays
// the set and its badge, and the next round's notice with its pack.
void AlbumWithoutMissions(Driver& driver) {
    CardAlbumAtHome::Open(driver);
    // The missions, which count cards too, would put their tips over every window on the way: this player has none.
    for (const char* row : {"59", "60"}) ActivityListCFG::items[row].StartLevel = 1'000'000;
    for (const ActivityType mission : {ActivityType::Mission1, ActivityType::Mission2})
        PlayerData::GetActivityData().SetActivityState(mission, 0);
    PlayerData::GetActivityData().SaveData();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck");
    Settle(driver);
    PlayerData::CompleteConfigGuide(CardMgr::kGuideFirstPack);
    PlayerData::CompleteConfigGuide(CardMgr::kGuideAlbum);
}

void LastCardReach(Driver& driver) {
    AlbumWithoutMissions(driver);
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<const CardVo*> all = cards.GetCards();
    const auto last = std::ranges::find_if(all, [](const CardVo* card) { return card->Level == 1; });
    for (const CardVo* card : all)
        if (card != *last) cards.CollectOneCard(card->Id);
    PlayerCardData& album = PlayerData::GetPlayerCardData();
    album.StarCount = 300;
    album.NoNewCardTimesIn4StarPack = 4;
    album.SaveData();
    driver.Tap("CardTab/Hit");
    driver.Tap("CardAlert/StarBoxes", 5);
    driver.WaitForWindow("CardExchangeRewardBoxAlert");
    driver.Wait(1);
}

void LastCardEarn(Driver& driver) {
    const auto exchange = driver.Window("CardExchangeRewardBoxAlert").As<CardExchangeRewardBoxAlert>();
    driver.Tap(exchange->_exchangeItems.back()->_exchangeBtn->node);
}

// The album completed just before the game stopped, its set's reward owed: the next return home opens the set's
// window from home's queue, which pays what is owed as it opens.
void SetOwedReach(Driver& driver) {
    AlbumWithoutMissions(driver);
    CardMgr& cards = *CardMgr::Instance();
    for (const CardVo* card : cards.GetCards()) cards.CollectOneCard(card->Id);
    if (!cards.HaveBigRewardClaim()) Fail("the set's reward is not owed");
}

void SetOwedEarn(Driver& driver) {
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
}

// The earlier level pass with fifteen of its levels won and the second box taken: its button opens its window, which
// pays the third box as it opens, flies it, and opens again on the next cycle.
void PassBoxReach(Driver& driver) {
    HomeWith(driver, "LevelPass");
    ActivityData& events = PlayerData::GetActivityData();
    events.levelPassCurIdx = 15;
    events.levelPassRewardIdx = 8;
    events.SaveData();
}

void PassBoxEarn(Driver& driver) { driver.Tap("MainSceneUI/LevelPassBtn"); }

// The level pass in its last stage, its board last shown at 300 keys and 370 held now: the board pays the last two
// milestones of the table, the seventeenth and the eighteenth, as it opens, and fills its bar through both.
void PassMilestonesReach(Driver& driver) {
    if (!LevelPassAtHome::Seated(driver)) Fail("the pass gave no seat");
    ActivityMgr::SetLevelPassState(5);
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLevelPassKeyCount(370, false);
    pass.SetLevelPassLastKeyCount(300, false);
    pass.SaveData();
    LevelPassAtHome::BackHome(driver);
    driver.WaitForHome();
    Settle(driver);
}

void PassMilestonesEarn(Driver& driver) { driver.Tap("MainButton_LevelPass/Face"); }

// The level pass's season ended a minute ago with the player first of a group of two: home's queue opens the board on
// its final place, whose claim ends the season, pays the place and flies it home.
void PassPlaceReach(Driver& driver) {
    if (!LevelPassAtHome::Seated(driver)) Fail("the pass gave no seat");
    LevelPassData& pass = PlayerData::GetLevelPassData();
    pass.SetLevelPassKeyCount(40, false);
    pass.SetLevelPassLastKeyCount(40, false);
    pass.SaveData();
    TeamWorld::PutLevelPassMate(driver, 10);
    PlayerData::GetActivityData().SetActivityEndTime(ActivityType::LevelPass2, TimeU::Now() - 60'000);
    PlayerData::GetActivityData().SaveData();
    LevelPassAtHome::BackHome(driver);
    driver.WaitForHome();
    const Ref<LevelPassMainAlert> board = driver.WaitForWindow("LevelPassMainAlert", 20).As<LevelPassMainAlert>();
    driver.WaitUntil("the final place", [&] { return board->_topFinishedObj->ActiveSelf(); }, 20);
    driver.Wait(1);
}

void PassPlaceEarn(Driver& driver) {
    driver.Tap(driver.Window("LevelPassMainAlert").As<LevelPassMainAlert>()->_claimBtn->node);
}

// The monthly gift bought through the store: the window comes back with its free part unlocked, whose button pays it
// and opens the next tier.
void MonthlyFreeReach(Driver& driver) {
    HomeWith(driver, "MonthlyGift");
    driver.Tap("MainSceneUI/MonthlyGiftBtn");
    driver.WaitForWindow("MonthlyGiftAlert");
    driver.Wait(1);
    driver.Tap("MonthlyGiftAlert/_buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    driver.Tap("PayResultAlert/Button");
    driver.WaitForWindowToClose("MonthlyGiftAlert");
    driver.WaitForWindow("MonthlyGiftAlert", 20);
    driver.Wait(2);
}

void MonthlyFreeEarn(Driver& driver) { driver.Tap("MonthlyGiftAlert/_freeBtn"); }

const Road kRoads[] = {
    {"AlbumLastCard", "CardExchangeRewardBoxAlert CardSetCompletedAlert", LastCardReach, LastCardEarn, nullptr,
     CardAlbumAtHome::Start().now.value_or(0)},
    {"AlbumSetOwed", "CardSetCompletedAlert", SetOwedReach, SetOwedEarn, nullptr,
     CardAlbumAtHome::Start().now.value_or(0)},
    {"EarlierPassThirdBox", "LevelPassActivityAlert FlyRewardCollectActivity", PassBoxReach, PassBoxEarn},
    {"PassLastMilestones", "LevelPassMainAlert", PassMilestonesReach, PassMilestonesEarn},
    {"PassSeasonPlace", "LevelPassMainAlert FlyRewardCollectActivity", PassPlaceReach, PassPlaceEarn},
    {"MonthlyGiftFreePart", "MonthlyGiftAlert", MonthlyFreeReach, MonthlyFreeEarn},
};

BACK_ROADS(AlbumPassGifts, kRoads);

}
