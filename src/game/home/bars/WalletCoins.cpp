#include "game/home/bars/WalletCoins.h"

#include "game/core/NumberU.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(WalletCoins, REQUIRED(coinCountText));

void WalletCoins::OnEnable() {
    shown = -1;
    Show();
}

void WalletCoins::OnUpdate() { Show(); }

void WalletCoins::Show() {
    const int coins = PlayerData::GoldCoin();
    if (coins == shown) return;
    shown = coins;
    coinCountText->SetTextStr(NumberU::GetHumenReadStr(coins));
}
