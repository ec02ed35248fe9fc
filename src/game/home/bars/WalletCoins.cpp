/*
 * Polls the coin counts in OnUpdate and rewrites the label just when the chosen number differs
 * from the last one written.
 */
#include "game/home/bars/WalletCoins.h"

#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(WalletCoins, REQUIRED(coinCountText));

void WalletCoins::OnEnable() {
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &WalletCoins::OnSale});
    // No real count is expected to be -1, so the first Show after enabling writes the label.
    shown = -1;
    saleAhead = false;
    Show();
}

void WalletCoins::OnDisable() {
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &WalletCoins::OnSale});
}

void WalletCoins::OnUpdate() { Show(); }

void WalletCoins::OnSale() {
    saleAhead = true;
    Show();
}

void WalletCoins::Show() {
    const int real = PlayerData::GoldCoin();
    // With 500 saved and 300 shown the flag stays; once 500 is shown it drops.
    if (saleAhead && GameMgr::currShowGoldCoinValue >= real) saleAhead = false;
    const int coins = GameMgr::isInLevelScene || saleAhead ? real : GameMgr::currShowGoldCoinValue;
    if (coins == shown) return;
    shown = coins;
    coinCountText->SetTextStr(NumberU::GetHumenReadStr(coins));
}
