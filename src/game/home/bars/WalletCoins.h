// The player's coins on a window that stays open while they change: a shop's counter, behind the thanks for a sale
// or a coin shop opened over it. At home it shows what the coin bars show, so coins on their way to the bar (a level's
// winnings, a pack bought a moment ago) reach it when their flight lands, with the home screen's bar. Where nothing
// will fly to it, it shows the save's count as it stands: in a level, and behind the thanks for a sale made while its
// window stands, whose coins fly only once the window has gone.
#pragma once

#include "engine/scene/Component.h"

class TextLabelEx;

class WalletCoins final : public Component {
public:
    Ref<TextLabelEx> coinCountText;

    // The count last written; -1 before the first frame.
    int Shown() const { return shown; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnSale();
    void Show();

    int shown = -1;
    // A sale was made while the window stands, and the coin bars have not caught up with it yet.
    bool saleAhead = false;

    COMPONENT(WalletCoins, Component);
};
