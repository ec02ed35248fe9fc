// The second layout of the daily sign-in window: it claims a box by handing it to the home screen's box flight, and
// the flight's end comes back here to show a head border the day gave, or else to lift the kept black background and
// let the pop-up queue go on.
#pragma once

#include "game/rewards/RewardConfig.h"

#include <optional>

class DailySignBAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/DailySign/DailySignBAlert";

    // The head border of the day, shown once the window and its box have gone.
    static inline std::optional<RewardConfig> _popedProfile;

    // The end of a box's flight.
    static void BoxRewrdsBack();
};
