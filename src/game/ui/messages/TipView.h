// The toast. Open it through UIMgr::ShowTip.
#pragma once

#include "engine/tween/Ease.h"
#include "game/ui/windows/BaseAlert.h"

class TipView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Tips/TipView";

    void ShowTip(std::string_view content, float startY, float endY, float showTime, float fadeTime, Ease ease,
                 float fontSize);

    COMPONENT(TipView, BaseAlert);
};
