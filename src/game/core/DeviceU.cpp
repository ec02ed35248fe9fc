/*
 * Answers questions about the device's strength by comparing one level with thresholds, a larger
 * number meaning a weaker device. Level supplies that number: the one settled at start-up, unless
 * a development build has a test switch on.
 */
#include "game/core/DeviceU.h"

#include "engine/os/Os.h"
#include "game/core/DebugMgr.h"
#include "game/player/DebugSetting.h"

namespace DeviceU {
namespace {

constexpr int kHighLevel = 0;
constexpr int kLowLevel = 2;
constexpr int kSuperLowLevel = 3;
constexpr int kRoomForAdvertsMb = 3072;

int Level() {
    if (DebugMgr::IsDevMode()) {
        if (IsTestHigh) return kHighLevel;
        if (IsTestLow) return kLowLevel;
        if (IsTestSuperLow) return kSuperLowLevel;
    }
    return PerformanceLevel;
}

} // namespace

bool IsSuperLowDevice() { return Level() >= kSuperLowLevel; }
// Level 2 is low but not super-low, 3 is both, and 1 still counts as high.
bool IsLowDevice() { return Level() >= kLowLevel; }
bool IsHighDevice() { return !IsLowDevice(); }
bool IsOneAdInRaw() { return DebugSetting::DebugAdmobSindleAd() || Os::Device().memoryMb < kRoomForAdvertsMb; }
bool IsNoInternet() { return !DebugMgr::IsTestWeakInternet && !Os::IsReachable(); }

} // namespace DeviceU
