// The battle pass's ticket bought in the running game, as a player buys it: its offer over what is on show, its buy
// button, the store's sheet and its confirm, up to the thanks.
#pragma once

#include "game/core/AlertName.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

namespace PassTicket {

// The offer on show bought through the store's sheet; answers the thanks.
inline Ref<BaseAlert> BuyFromTheOffer(Driver& driver) {
    driver.Tap("BattlePassBuyAlert/buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    return driver.WaitForWindow("BattlePassBuySuccessAlert");
}

// The offer opened over what is on show, with a mask of its own, as the pass's premium side opens it, and bought.
inline Ref<BaseAlert> Buy(Driver& driver) {
    UIMgr::Instance()->ShowAlert<BattlePassBuyAlert>(AlertName::Alert_BattlePassBuy(),
                                                     Unowned([](Ref<BattlePassBuyAlert> offer) {
                                                         if (offer) offer->SetData(0);
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 1});
    driver.WaitForWindow("BattlePassBuyAlert");
    return BuyFromTheOffer(driver);
}

}
