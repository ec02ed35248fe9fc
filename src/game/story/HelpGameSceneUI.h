// The decoration room behind the home screen.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class HelpGameSceneUI : public BaseAlert {
public:
    // Runs when the room's background has loaded. The home scene waits for it before it reports that it is ready.
    Event<> waitBagroudLoadingAct;

    // For the home screen.
    void SetBlockDecorateBtnFingerUntilStarFlyEnd(bool block);
    void ShowDecorateBtnsAfterLevelStarFly();
    void ShowEndTalk();

    COMPONENT(HelpGameSceneUI, BaseAlert);
};
