// The banner that says that the moves have run out, and leads to the offer of more.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;

class OutOfStepTips final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/OutOfStep/OutOfStepTips";

    static void Preload(ResQueue& queue);

    COMPONENT(OutOfStepTips, BaseAlert);
};
