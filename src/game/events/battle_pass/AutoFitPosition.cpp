/*
 * Shifts a node once, as it starts, by an offset that depends on the design height.
 */
#include "game/events/battle_pass/AutoFitPosition.h"

#include "game/core/ScreenU.h"

FIELDS(AutoFitPosition, FIELD(_originPos), FIELD(_offset));

Vec2 AutoFitPosition::PositionFor(Vec2 origin, Vec2 offset, float designHeight) {
    if (designHeight < 1920) return origin + offset;
    // Fades linearly from the full offset: at 2160 half of it is left.
    if (designHeight < 2400) return origin + offset * ((2400 - designHeight) / 480);
    return origin;
}

void AutoFitPosition::OnCreate() { rect = node; }

void AutoFitPosition::OnStart() {
    if (rect) rect->SetAnchoredPosition(PositionFor(_originPos, _offset, float(ScreenU::ds_height())));
}
