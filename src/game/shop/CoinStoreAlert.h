// The coin shop.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;

class CoinStoreAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/CoinStoreAlert/CoinStoreAlert";

    static void PreLoad(ResQueue& queue);
    // Opened because the player had too few coins for something.
    void SetCoinLink(bool isCoinLink);
    // Runs when it closes, in place of going back to where it came from.
    Callback<> closeAction;

    COMPONENT(CoinStoreAlert, BaseAlert);
};
