// The roads of the Back check through what a level's start and the shop's windows pay: a booster bought for the
// pre-level window, lives bought when none are left, and the mail that the cloud save carries.
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"
#include "lab/RewardBacks.h"
#include "lab/Script.h"
#include "tests/scenarios/back/BackRoads.h"

namespace LevelStartAndShopBackRoads {

using BackRoads::HomeAtRest;
using BackRoads::Settle;

// A colour ball for the next level, none left: its toggle in the pre-level window offers a pack for coins, whose buy
// brings the window back with the ball chosen. The player then closes it, which takes them home with the pack kept.
void BoosterPackReach(Driver& driver) {
    HomeAtRest(driver, 30);
    PlayerData::GetItemData().GetItemInfo(ItemId::Item_StartColor).itemCount = 0;
    PlayerData::GetItemData().SaveData();
    driver.Tap("MainSceneUI/startBtn");
    driver.WaitForWindow("GameStartAlert");
    // The boosters come in one after another.
    driver.Wait(1.5f);
    driver.Tap("startItemContent3/toggle");
    driver.WaitForWindow("ItemBuyAlert");
    driver.Wait(0.5f);
}

void BoosterPackEarn(Driver& driver) { driver.Tap("ItemBuyAlert/buyButton"); }

// No lives left at home: the life bar opens the lives shop, whose refill for coins fills them and flies them to the
// bar.
void LivesRefillReach(Driver& driver) {
    HomeAtRest(driver, 30);
    PlayerData::SetLifeCount(0);
    PlayerData::SetLifeRecoverStartTime(TimeU::Now());
    driver.Tap("MainSceneUI/LifeBar");
    driver.WaitForWindow("LifeStoreAlert");
    driver.Wait(1);
}

void LivesRefillEarn(Driver& driver) { driver.Tap("LifeStoreAlert/coinBtn"); }

// A mail of coins and hammers that the cloud copy of the save brought: the home queue opens it at the first visit,
// and its get button pays it and flies what it paid.
constexpr char kMail[] = "1|2_500|11_2";

void ServerMailReach(Driver& driver) {
    driver.SaveAtSecondRoom(40);
    PlayerData::SetMailStr(kMail);
    driver.Launch();
    driver.WaitForHome();
    driver.WaitForWindow("MailAlert", 30);
    Settle(driver);
}

void ServerMailEarn(Driver& driver) { driver.Tap("MailAlert/getBtn"); }

// The pre-level window's advert, watched to its end: the booster it grants spins in its own window, whose close starts
// the level with it. The player then gives the level up, as a player who meant only to look gives it up, and the retry
// window's close takes them home.
void AdvertBoosterReach(Driver& driver) {
    HomeAtRest(driver, 30);
    driver.KeepAdvertsRunning();
    driver.Tap("MainSceneUI/startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.WaitUntil("the advert's button", [&] {
        const Ref<Node> advert = driver.Find("GameStartAlert/adSmallButton");
        return advert && driver.ReachablePoint(advert).has_value();
    });
    driver.Wait(1);
}

// The frame of the earning tap, which every play of the road reaches alike.
int advertTapped = 0;

void AdvertBoosterEarn(Driver& driver) {
    advertTapped = Time::FrameCount();
    driver.Tap("GameStartAlert/adSmallButton");
}

// Every play comes home at one frame, however long its Backs kept it in the level: home fetches the rooms ahead at
// its own times, and a play that came home later would find fewer of them fetched when the saves are compared.
constexpr int kHomeAfterTheTap = 40 * 60;

bool LeaveTheLevel(Driver& driver) {
    if (!driver.Window("LevelSceneUI")) return false;
    // A Back in the level opened its settings: they close first, as the quit opens them.
    if (const Ref<Node> quit = driver.Find("quitButton"); quit && driver.ReachablePoint(quit)) {
        driver.Tap("Gear");
        driver.Wait(0.5f);
    }
    Script::Run(driver, "lose-board");
    if (Time::FrameCount() > advertTapped + kHomeAfterTheTap) Fail("the level was left too late to come home in step");
    driver.Step(advertTapped + kHomeAfterTheTap - Time::FrameCount());
    driver.Tap("GameStartAlert/Close");
    driver.WaitForHome();
    return true;
}

// The story's gift presented at home, six gifts claimed before: its button opens the gift room behind the loading
// screen, where the claim pays the gift and fills a box of the gift bar, which flies home. The room's way back then
// leaves behind the loading screen again.
void StoryGiftReach(Driver& driver) {
    driver.SaveStoryGiftIn(40, 2, 6);
    driver.Launch();
    driver.WaitForHome();
    driver.PassTheVisitsPopups();
    Settle(driver);
    driver.Tap("HelpRewardsBtn(Clone)");
    driver.WaitUntil("the gift's claim", [&] {
        const Ref<Node> claim = driver.Find("_getRewardsBtn");
        return claim && driver.ReachablePoint(claim).has_value() && driver.PopupNames().empty();
    });
    driver.Wait(1);
}

void StoryGiftEarn(Driver& driver) { driver.Tap("_getRewardsBtn"); }

bool LeaveTheGiftRoom(Driver& driver) {
    const Ref<Node> way = driver.Find("exitReviewOldBtn");
    if (!way || !driver.ReachablePoint(way)) return false;
    driver.Tap(way);
    return true;
}

const RewardBacks::Road kRoads[] = {
    {"BoosterPack", "ItemBuyAlert", BoosterPackReach, BoosterPackEarn},
    {"LivesRefill", "LifeStoreAlert RewardFlyAlert", LivesRefillReach, LivesRefillEarn},
    {"ServerMail", "MailAlert RewardFlyAlert", ServerMailReach, ServerMailEarn},
    {"AdvertBooster", "GameStartAdRewardAlert", AdvertBoosterReach, AdvertBoosterEarn, nullptr, 0, LeaveTheLevel},
    {"StoryGift", "LoadingHelpRewards", StoryGiftReach, StoryGiftEarn, nullptr, 0, LeaveTheGiftRoom},
};

BACK_ROADS(LevelStartAndShop, kRoads);

}
