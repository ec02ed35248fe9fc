// Lets a developer replace the price of freshly loaded adverts, to exercise the floors.
#pragma once

#include "game/ads/kv/LoadedAdValue.h"

namespace KVAdDebugOverride {

ENUM(Target, RvNative, IntNative, RvKv, IntKv);

bool IsEnabled(Target target);
void Toggle(Target target);
double GetUsd(Target target);
void SetUsd(Target target, double usd);
bool TrySetUsdFromString(Target target, std::string_view raw);
std::string GetTargetLabel(Target target);
std::string GetButtonLabel(Target target);
// The developer's switch that makes native adverts use their test unit.
bool IsNativeTest();

// The price to keep for an advert that has just loaded.
AdPrice ApplyLoaded(Target target, AdPrice value);

}
