// Small test components that a developer puts on a scene object to try the board and to watch the frame rate; nothing
// in the game adds them.
//
//     ChangeElementTool  hold F1-F5 or 1-5 and click a cell: its piece becomes that special or jewel
//     NoMatchTest        N: the running level shuffles its board as when no move is left
//     PauseTool          nothing: a marker
//     SpeedLog           0: logs the spawn timings; 9: the first guide and the start-item unlock marker reset
//     TestAverageFPS     measures a level while enabled; a slow one lowers the screen resolution when it ends
#pragma once

#include "engine/scene/Component.h"

class ChangeElementTool final : public Component {
protected:
    void OnStart() override;
    void OnLateUpdate() override;

    COMPONENT(ChangeElementTool, Component);
};

class NoMatchTest final : public Component {
protected:
    void OnUpdate() override;

    COMPONENT(NoMatchTest, Component);
};

class PauseTool final : public Component {
    COMPONENT(PauseTool, Component);
};

class SpeedLog final : public Component {
public:
    static constexpr int kGuideId = 1001;
    static constexpr int kTimings = 11;

protected:
    void OnUpdate() override;

    COMPONENT(SpeedLog, Component);
};

class TestAverageFPS final : public Component {
public:
    static constexpr float kStartMinFps = 130;
    static constexpr int kSlowAverage = 54;
    static constexpr int kMidHighSlowAverage = 39;
    static constexpr int kMidHighWidth = 720;
    static constexpr int kHighWidth = 1080;
    static constexpr int kHighLoweredBelow = 1082; // "RecordScreenW" below this: lowered once already
    static constexpr int kUnsetScreenWidth = 2160;

    // What a level's end does with its average, on the device's tier; public for tests.
    static void LowerResolutionFor(int averageFps);

    bool DebugMinFps = false;
    bool mapReady = false;
    float startTime = 0;
    int startFrame = 0;
    int framesCount = 0;
    float accumTime = 0;
    float leftTime = 0;
    float minFps = kStartMinFps;
    float updateTimeT = 0.1f;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Restart();
    void OpenWindow();

    COMPONENT(TestAverageFPS, Component);
};
