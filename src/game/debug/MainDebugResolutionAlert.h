// The console's window of screen sizes: a button a size, which the game then lays itself out for until it is started
// again.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class MainDebugResolutionAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/MainDebugResolutionAlert";

    // "1080x1920", width first, or "默认" for the device's own size; anything else changes nothing.
    void OnBtnClick(const std::string& caption);

    COMPONENT(MainDebugResolutionAlert, BaseAlert);
};
