// The player's coins on a window that stays open while they change: a shop's counter, behind the thanks for a sale
// or a coin shop opened over it. Nothing flies to it, so it shows the save's count as it stands, every frame.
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
    void OnUpdate() override;
    void Show();

    int shown = -1;

    COMPONENT(WalletCoins, Component);
};
