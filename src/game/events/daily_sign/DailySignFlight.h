// How a sign-in window sends the day's rewards home as it closes: each reward rises from its icon on the day's cell
// and flies to its bar; a head border is shown first in its own layer, and the rest fly once that has closed.
#pragma once

#include "engine/core/Ref.h"
#include "game/config/RewardConfig.h"

#include <optional>

class BaseAlert;
class DailySignItem;
class Node;

namespace DailySignFlight {

struct Split {
    std::optional<RewardConfig> border; // the first head border among the day's rewards
    RewardConfigSet others;             // everything else, merged
};
Split SplitBorder(const RewardConfigSet& rewards);

// Every reward of the day from its slot of the cell, at the window's scale, under the window's parent.
void FlyFromCell(const RewardConfigSet& rewards, Ref<DailySignItem> cell, Ref<Node> window);

// The border's layer over the faded window; its close closes the window, flies the rest and lets the pop-up queue go
// on, after `queueDelay` seconds when given. The home screen takes no taps until the rest have landed.
void ShowBorderThenFly(Ref<BaseAlert> window, const RewardConfig& border, const RewardConfigSet& others,
                       std::optional<float> queueDelay);

}
