/*
 * Works out fall times under capped acceleration and derives from them each piece's fade-in, wait
 * and starting speed. Fade-in times and speeds are cached by index alone, so they hold only while
 * the drop constants stay the same.
 */
#include "game/core/BirthU.h"

#include "game/core/QVConst.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace BirthU {
namespace {

std::unordered_map<int, float> BirthDurationDic;
std::unordered_map<int, float> BirthSpeedDic;

float TimeToFall(int tiles) {
    return GetTime(QVConst::kBaseDropSpeedInit, QVConst::kBaseDropSpeedMax, QVConst::kBaseDropSpeedAccInit,
                   QVConst::kTileSizeY * static_cast<float>(tiles));
}

} // namespace

float GetTime(float v0, float vMax, float g, float s) {
    if (std::abs(g) < 1) return s / vMax;
    if (std::abs(vMax) < 1) return 0;
    if (v0 >= vMax) return s / vMax;
    const float timeToTopSpeed = (vMax - v0) / g;
    // Average speed times duration. With v0 2, vMax 10 and g 4, top speed takes 2 and covers 12,
    // so s = 22 gives 2 + 10 / 10 = 3.
    const float distanceToTopSpeed = (v0 + vMax) / 2 * timeToTopSpeed;
    if (s >= distanceToTopSpeed) return timeToTopSpeed + (s - distanceToTopSpeed) / vMax;
    const float b = 2 * v0 / g;
    // The positive root of g*t*t/2 + v0*t = s. With the same speeds, s = 4 gives b = 1 and (3 - 1)
    // / 2 = 1.
    return (std::sqrt(b * b + 4 * (2 * s / g)) - b) / 2;
}

float GetFadeInTime(int birthIndex) {
    const auto [entry, isNew] = BirthDurationDic.try_emplace(birthIndex);
    // The time to cross just the next tile, which shrinks as the column gains speed.
    if (isNew) entry->second = TimeToFall(birthIndex + 1) - TimeToFall(birthIndex);
    return entry->second;
}

float GetNextBirthDuretion(int birthIndex) { return GetFadeInTime(birthIndex) + QVConst::kBaseDropIntervalDuration; }

float GetBirthSpeed(int birthIndex) {
    if (birthIndex == 0) return QVConst::kBaseDropSpeedInit;
    const auto [entry, isNew] = BirthSpeedDic.try_emplace(birthIndex);
    if (isNew) {
        const float reached = QVConst::kBaseDropSpeedInit + QVConst::kBaseDropSpeedAccInit * TimeToFall(birthIndex);
        // The fall time includes any stretch at top speed, so the product can overshoot and needs
        // the cap.
        entry->second = std::min(QVConst::kBaseDropSpeedMax, reached);
    }
    return entry->second;
}

void ClearCatch() {
    BirthDurationDic.clear();
    BirthSpeedDic.clear();
}

} // namespace BirthU
