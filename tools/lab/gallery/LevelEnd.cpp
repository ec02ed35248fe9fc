#include "lab/Gallery.h"

#include "game/ads/ADMgr.h"
#include "game/launch/GameMgr.h"
#include "game/level/flow/OutOfStepTips.h"
#include "game/level/flow/end/GiveUpAlert.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// A player well into the game, with the discounts used up.
void OpenAsReturningPlayer(Driver& driver) {
    driver.SaveReturningPlayer(48);
    PlayerData::SetBuyStepDiscountTimes(2);
    PlayerData::SetGoldCoin(2450);
    GameMgr::currShowGoldCoinValue = 2450;
    driver.OpenStage();
}

}

SCREEN(OutOfStepTips) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert(OutOfStepTips::kKey, {.openAnimation = 0, .showBlackBgType = kNoMask});
    driver.Wait(0.9f);
}

SCREEN(OutOfStepAlert) {
    OpenAsReturningPlayer(driver);
    PlayerData::SetLastPlayLevelPlayCount(5);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
    driver.Wait(3);
}

SCREEN(OutOfStepAlertDiscount) {
    driver.SaveReturningPlayer(14);
    driver.OpenStage();
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
}

SCREEN(OutOfStepAlertAdverts) {
    OpenAsReturningPlayer(driver);
    PlayerData::SetMaxUnlockLevelPlayCount(3);
    ADMgr::Instance()->PreInit();
    ADMgr::Instance()->InitAd(false);
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
    UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey);
    driver.WaitForWindow("OutOfStepAlert");
}

SCREEN(GiveUpAlert) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert(GiveUpAlert::kKey);
    driver.WaitForWindow("GiveUpAlert");
}

SCREEN(LeaveGameAlert) {
    OpenAsReturningPlayer(driver);
    UIMgr::Instance()->ShowAlert(LeaveGameAlert::kKey);
    driver.WaitForWindow("LeaveGameAlert");
}
