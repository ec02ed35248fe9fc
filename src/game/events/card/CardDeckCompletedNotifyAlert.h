// Announces the decks that the last cards completed, one window a deck, and flies each deck's reward to the bars.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class CardDeckCompletedNotifyAlert final : public BaseAlert {
public:
    // Takes its own copy of the decks: the list it came from is emptied as the window opens.
    void Init(std::vector<int> popDeckIds, Callback<> endCallback);

    COMPONENT(CardDeckCompletedNotifyAlert, BaseAlert);
};
