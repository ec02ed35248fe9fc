// Decides once, when it is created, how strong the device is, and sets frame pacing and render size to match. The rest
// of the game asks DeviceU.
#pragma once

#include "game/core/DeviceU.h"
#include "game/core/Singleton.h"

struct DeviceFacts;

class PerformanceMgr final : public ComponentSingleton<PerformanceMgr> {
public:
    // 0 high, 1 mid-high, 2 mid-low, 3 low.
    int& level = DeviceU::PerformanceLevel;
    int qualityLevel = 0;     // 0 or 2
    bool isSimulator = false; // the data folder holds "IsSimulator.txt"; the log viewer reads it

    // Takes effect after the next update.
    void ChangeResolution(int width, int height);

    static int DecideLevel(const DeviceFacts& device);

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void SetFramePacing() const;
    void SetRenderResolution() const;

    int pendingWidth = 0;
    int pendingHeight = 0;

    COMPONENT(PerformanceMgr, Component);
};
