// The profile card: the player's own, with the editor, or another player's.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class PlayerProfileAlert : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/PlayerProfileAlert";

    // Opens the player's own card on the given page and tab.
    static void Show(int page, int tab);

    COMPONENT(PlayerProfileAlert, BaseAlert);
};
