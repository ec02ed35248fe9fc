/*
 * Gives these booster members bodies that do nothing but invoke NOT_BUILT().
 */
#include "engine/core/Fault.h"
#include "game/level/boosters/Booster.h"

void Booster::ActiveBooster(int, Vec3) { NOT_BUILT(); }
ExchangeBooster::ExchangeBooster(const std::vector<int>&) { NOT_BUILT(); }
void ExchangeBooster::PlayExchangeFalse(int, int) { NOT_BUILT(); }
