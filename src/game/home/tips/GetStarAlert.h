// Where stars come from: winning levels. Its button goes straight to the next level.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class GetStarAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Tips/GetStarAlert";
    static constexpr std::string_view kClickedKey = "GetStarBtnClick";

    void OnContinueClick();
    void OnClickClose();
    void OnEscape() override { OnClickClose(); }

    Ref<Node> guideFingerSke;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnUnloadAlertRes() override;

    COMPONENT(GetStarAlert, BaseAlert);
};
