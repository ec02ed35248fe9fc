// The screen round the board: moves, goals and boosters.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class LevelSceneUI final : public BaseAlert {
public:
    static Ref<LevelSceneUI> Instance();
    void OpenSettingView();

    COMPONENT(LevelSceneUI, BaseAlert);
};
