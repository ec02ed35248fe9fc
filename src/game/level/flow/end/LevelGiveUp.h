// What happens when a level is given up: from the out-of-moves window, or from the window that asks first. Both
// spend a life, may show an interstitial, and then offer the same level again.
#pragma once

#include "engine/core/Ref.h"

#include <string_view>

class BaseAlert;

namespace LevelGiveUp {

// Whether a dream-adventure run would take over after this level.
bool IsDreamRunUnderWay();

// One life, unless lives are unlimited.
void SpendLife();
// "Level_Info1" with the level under `key`, and "Fail2" when moves were bought.
void Record(std::string_view key);
// The end of the run of a one-shot level: the dream adventure's losing page, or home.
void LeaveOneShot();

// The rest of an ordinary level's loss, with an interstitial first when one may show. `window` stays open until the
// pre-level window replaces it. `countDailyLoss` for a window that has not counted the loss yet.
void LoseLevel(Ref<BaseAlert> window, bool countDailyLoss);
// Without the interstitial.
void Fail(Ref<BaseAlert> window, bool countDailyLoss);
// Closes `window` and offers the same level again.
void ShowGameStart(Ref<BaseAlert> window);

}
