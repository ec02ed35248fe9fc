// The battle pass's ticket bought in the running game, as a player buys it: its offer over what is on show, its buy
// button, the store's sheet and its confirm, up to the thanks.
#pragma once

#include "game/events/battle_pass/BattlePassWindows.h"
#include "lab/Driver.h"

namespace PassTicket {

// The offer on show bought through the store's sheet; answers the thanks.
inline Ref<BaseAlert> BuyFromTheOffer(Driver& driver) {
    driver.Tap("BattlePassBuyAlert/buyBtn");
    driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
    driver.Tap("Row/confirmBtn");
    return driver.WaitForWindow("BattlePassBuySuccessAlert");
}

// The offer opened over what is on show, as the pass's window opens it, and bought.
inline Ref<BaseAlert> Buy(Driver& driver) {
    BattlePassBuyAlert::OpenFromThePass();
    driver.WaitForWindow("BattlePassBuyAlert");
    return BuyFromTheOffer(driver);
}

}
