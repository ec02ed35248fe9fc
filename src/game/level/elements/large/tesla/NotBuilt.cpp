/*
 * Holds bodies for two tesla helpers that do nothing but invoke NOT_BUILT.
 */
#include "engine/core/Fault.h"
#include "game/level/elements/large/tesla/TeslaSpreadU.h"
#include "game/level/elements/large/tesla/TeslaTargetShakeU.h"

void TeslaTargetShakeU::Stop(Ref<Node>, bool) { NOT_BUILT(); }

bool TeslaSpreadU::IsLastHitDamageUnsettled() {
    NOT_BUILT();
    return false;
}
