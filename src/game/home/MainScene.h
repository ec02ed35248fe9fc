// The controller of the home scene and its queue of pop-ups.
#pragma once

#include "game/core/Singleton.h"

class MainScene final : public ComponentSingleton<MainScene> {
public:
    bool isReady = false;

    void ClearPopMask();
    // Disables the home screen's component, and says whether it was enabled.
    bool DisableHomeScreen();
    void CloseMainBottomUI();

    COMPONENT(MainScene, Component);
};
