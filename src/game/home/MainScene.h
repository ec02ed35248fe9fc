// The controller of the home scene and its queue of pop-ups.
#pragma once

#include "game/core/Singleton.h"

class MainScene final : public ComponentSingleton<MainScene> {
public:
    bool isReady = false;

    void OnStart() override;
    // Takes the step to being ready, which waits while the first launch still owes part of start-up.
    void OnDeferredLaunchInitCompleted();
    void ClearPopMask();
    // Disables the home screen's component, and says whether it was enabled.
    bool DisableHomeScreen();
    void CloseMainBottomUI();
    // These two are missing without a home screen. A reward flies to its bar (life, coins, stars), to the open merge
    // event's button, to the player's head (a profile item), or else to the start button.
    Ref<Node> HomeScreenRoot() const;
    Ref<Node> RewardTarget(int itemId) const;

    COMPONENT(MainScene, Component);
};
