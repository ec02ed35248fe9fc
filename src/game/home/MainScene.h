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

    COMPONENT(MainScene, Component);
};
