// The window that invites a player who has played every level into the level pass, while rooms are still to finish.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;

class LevelPassStartAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/LevelPassActivity/LevelPassStartAlert";

    Ref<ButtonEx> _closeBtn, _sureBtn;

    // `callback` runs when the player goes on from the window.
    void Init(Callback<> callback);
    void OnCloseBtn() override;
    void OnSureBtn();

private:
    Callback<> _callback;

    COMPONENT(LevelPassStartAlert, BaseAlert);
};
