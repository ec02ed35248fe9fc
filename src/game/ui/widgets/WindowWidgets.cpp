/*
 * Turns a clock hand by the current time for as long as the countdown beside it has not ended.
 */
#include "game/ui/widgets/WindowWidgets.h"

#include "game/core/DeviceU.h"
#include "game/core/TimeU.h"
#include "game/ui/text/Text_Time.h"

FIELDS(ClockCtrl, OPTIONAL(m_textTime), REQUIRED(m_pointer));

void ClockCtrl::OnCreate() {
    if (DeviceU::IsLowDevice()) SetEnabled(false);
}

void ClockCtrl::OnUpdate() {
    const int64_t now = TimeU::Now();
    if (!m_textTime || now >= m_textTime->EndTime()) return;
    m_pointer->SetLocalEulerAngles(Vec3(Vec2(m_pointer->LocalEulerAngles()), HandAngle(now)));
}

float ClockCtrl::HandAngle(int64_t nowMs) {
    constexpr float kQuarterTurn = -90, kOvershoot = -10, kSwingMs = 100, kSettleMs = 50;
    // In second 1 the rest is -90: the hand leaves 0, passes to -100 at 100 ms and is back at -90
    // at 150.
    const float rest = kQuarterTurn * float(nowMs / TimeU::kMsPerSecond % 4);
    const float ms = float(nowMs % TimeU::kMsPerSecond);
    if (ms < kSwingMs) return Math::Lerp(rest - kQuarterTurn, rest + kOvershoot, ms / kSwingMs);
    return Math::Lerp(rest + kOvershoot, rest, (ms - kSwingMs) / kSettleMs);
}
