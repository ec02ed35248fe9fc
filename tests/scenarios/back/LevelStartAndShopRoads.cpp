// The roads of the Back check through what a level's start and the shop's windows pay: a booster bought for the
// pre-level window, lives bought when none are left, and the mail that the cloud save carries.
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"
#include "lab/RewardBacks.h"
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

const RewardBacks::Road kRoads[] = {
    {"BoosterPack", "ItemBuyAlert", BoosterPackReach, BoosterPackEarn},
    {"LivesRefill", "LifeStoreAlert RewardFlyAlert", LivesRefillReach, LivesRefillEarn},
    {"ServerMail", "MailAlert RewardFlyAlert", ServerMailReach, ServerMailEarn},
};

BACK_ROADS(LevelStartAndShop, kRoads);

}
