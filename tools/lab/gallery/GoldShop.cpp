#include "lab/Gallery.h"

#include "game/shop/GoldShopCard.h"
#include "game/shop/GoldShopConfirmAlert.h"
#include "game/shop/GoldShopMgr.h"
#include "game/ui/windows/UIMgr.h"

namespace {

void OpenConfirm(Driver& driver, int slot) {
    driver.LaunchToHome(25);
    driver.Tap("ShopTab/Hit");
    driver.Wait(1);
    const std::string path = slot == 0 ? "m_productItem1/m_buyBtn" : "m_productItem2/m_buyBtn";
    driver.Tap(path);
    driver.WaitForWindow("GoldShopConfirmAlert");
    driver.Wait(0.5f);
}

}

// A single pack: its booster, how many, and the price on the button.
SCREEN(GoldShopConfirm) { OpenConfirm(driver, 0); }

// A chest of boosters, whose contents its bubble lists.
SCREEN(GoldShopConfirmChest) {
    OpenConfirm(driver, 1);
    driver.Tap("GoldShopConfirmAlert/m_detailBtn");
    driver.Wait(0.5f);
}

// The card after a purchase: the pack is ticked until the next period.
SCREEN(GoldShopBought) {
    OpenConfirm(driver, 0);
    driver.Tap("GoldShopConfirmAlert/m_buyBtn");
    driver.WaitForWindowToClose("GoldShopConfirmAlert");
    driver.Wait(1);
}
