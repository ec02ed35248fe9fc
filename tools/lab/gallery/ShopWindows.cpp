// The shop's other windows: the remove-ads offer, the mail, the review request and the super colour ball's.
#include "lab/Gallery.h"

#include "engine/render/Image.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/BuySuperColorAlert.h"
#include "game/shop/MailAlert.h"
#include "game/shop/RemoveAdsAlert.h"
#include "game/shop/StoreReviewAlert.h"
#include "game/shop/SuperColorAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/gallery/SampleSaves.h"

namespace {

void OpenServerMail(Driver& driver, std::string mail) {
    driver.LaunchToHome(25);
    UIMgr::Instance()->ShowAlert<MailAlert>(MailAlert::kKey,
                                            Unowned([mail](Ref<MailAlert> window) { window->SetMailData(mail, {}); }));
    driver.WaitForWindow("MailAlert");
    driver.Wait(1);
}

// A player who has lost the ball in the last level, at home.
void OpenRefill(Driver& driver, bool rich) {
    driver.LaunchToHome(25);
    if (!rich) PlayerData::SetGoldCoin(600);
    UIMgr::Instance()->ShowAlert<BuySuperColorAlert>(
        BuySuperColorAlert::kKey,
        Unowned([](Ref<BuySuperColorAlert> offer) { offer->Init(true, BuySuperColorAlert::ContinuePopupQueue()); }));
    driver.WaitForWindow("BuySuperColorAlert");
}

void OpenProgress(Driver& driver, int state, int wins) {
    driver.LaunchToHome(25);
    ActivityData& events = PlayerData::GetActivityData();
    events.SuperColorState = state;
    events.SuperColorWinStreakCount = wins;
    UIMgr::Instance()->ShowAlert(SuperColorAlert::kKey);
    driver.WaitForWindow("SuperColorAlert");
    driver.Wait(1);
}

}

// From the coin shop's card.
SCREEN(RemoveAdsAlert) {
    driver.LaunchToHome(25);
    RemoveAdsAlert::Open(RemoveAdsAlert::OpenType::Shop);
    driver.WaitForWindow("RemoveAdsAlert");
    driver.Wait(1.2f);
}

// Its explanations, once every panel has popped in.
SCREEN(RemoveAdsHelpAlert) {
    driver.LaunchToHome(25);
    RemoveAdsAlert::Open(RemoveAdsAlert::OpenType::Home);
    driver.WaitForWindow("RemoveAdsAlert");
    driver.Tap("RemoveAdsAlert/helpBtn");
    driver.WaitForWindow("RemoveAdsHelpAlert");
    driver.Wait(1.5f);
}

// The cloud save's mail of 500 coins.
SCREEN(MailAlertCoins) { OpenServerMail(driver, "1|2_500"); }

// A mail that makes up for trouble with several rewards.
SCREEN(MailAlertRewards) { OpenServerMail(driver, "2|2_100|11_2|22_0_3600"); }

// The review request while the hand shows how to choose, and after four stars.
SCREEN(StoreReviewAlert) {
    driver.LaunchToHome(25);
    UIMgr::Instance()->ShowAlert(StoreReviewAlert::kKey, {.uiOrder = UIOrder::Alert2});
    driver.WaitForWindow("StoreReviewAlert");
    driver.Wait(2);
}

SCREEN(StoreReviewAlertChosen) {
    driver.LaunchToHome(25);
    UIMgr::Instance()->ShowAlert(StoreReviewAlert::kKey, {.uiOrder = UIOrder::Alert2});
    driver.WaitForWindow("StoreReviewAlert");
    driver.Wait(5);
    const Ref<StoreReviewAlert> review = driver.Window("StoreReviewAlert").As<StoreReviewAlert>();
    driver.TapAt(driver.ScreenPointOf(review->starBtns.at(3)->node));
    driver.Wait(0.3f);
}

// The offer to buy the ball back, at home, with its loop full.
SCREEN(BuySuperColorAlert) {
    OpenRefill(driver, true);
    driver.Wait(2.5f);
}

// The same while the loop empties.
SCREEN(BuySuperColorAlertEmptying) {
    OpenRefill(driver, false);
    driver.Wait(6.3f);
}

// The progress window, nothing counted yet, three wins, and charged.
SCREEN(SuperColorAlert) { OpenProgress(driver, 1, 0); }
SCREEN(SuperColorAlertCounting) { OpenProgress(driver, 1, 3); }
SCREEN(SuperColorAlertCharged) { OpenProgress(driver, 2, 10); }

// How the ball works.
SCREEN(SuperColorInfoAlert) {
    driver.LaunchToHome(25);
    UIMgr::Instance()->ShowAlert(SuperColorInfoAlert::kKey, {.showBlackBgType = kNoMask});
    driver.WaitForWindow("SuperColorInfoAlert");
    driver.Wait(1.5f);
}

// The home screen of a player far enough for the remove-ads offer: its button in the right column.
SCREEN(HomeRemoveAdsButton) {
    driver.LaunchToHome(35);
    driver.Wait(1);
}

namespace {

// A player who lost the charged ball and now starts a level: the refill page under the window, and the ring.
void OpenRefillBanner(Driver& driver) {
    SampleSaves::SuperColorBallLost(driver, SampleSaves::Opened::AtHome);
    UIMgr::Instance()->ShowGameStart(3);
    driver.WaitForWindow("GameStartAlert");
}

}

// The pre-level window of a player far enough for the ring's tutorial, the ring counting wins in a row.
SCREEN(GameStartAlertSuperColorRing) {
    driver.LaunchToHome(110);
    ActivitySwitchboard::Open(ActivityType::SuperColor);
    driver.Wait(1);
    driver.Tap("startBtn");
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(1.5f);
}

SCREEN(GameStartAlertRefillBanner) {
    OpenRefillBanner(driver);
    driver.Wait(2.5f);
}

// A retry after losing the charged ball: the failed face and the emptied streak area share the window's middle.
SCREEN(GameStartAlertRetryRefill) {
    SampleSaves::SuperColorBallLost(driver, SampleSaves::Opened::InTheLevelGivenUp);
    UIMgr::Instance()->ShowGameStart(3, {.callbackOnOpened = Unowned([](Ref<BaseAlert> window, auto level) {
                                             window.As<GameStartAlert>()->Init(level, true, true, false, false, false);
                                         })});
    driver.WaitForWindow("GameStartAlert");
    driver.Wait(2.5f);
}

// Just after the page was bought: lightning into the streak area and the ring.
SCREEN(GameStartAlertRefillBought) {
    OpenRefillBanner(driver);
    driver.Wait(1.5f);
    driver.Tap("BuySuperColorBanner/Buy");
    driver.Wait(0.6f);
}
