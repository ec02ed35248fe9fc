// The settings window.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;

class SettingAlert : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/SettingAlert";

    static void PreLoad(ResQueue* queue = nullptr);

    COMPONENT(SettingAlert, BaseAlert);
};
