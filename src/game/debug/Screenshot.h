// Pictures of the opening boards of many levels in a row, for reviewing their layouts: each level of a list is opened
// in the level scene, its board laid out, the screen captured to one PNG named after the level, and on to the next.
// While it runs it turns off what would disturb the pictures, and puts all of it back at the end.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

class Screenshot final : public Component {
public:
    static Ref<Screenshot> Instance();

    // Where the pictures go; by default "Screenshot" in the data folder.
    std::string folder;
    // Set once the last list has ended; the pictures taken and the levels that failed.
    bool finished = false;
    std::vector<int> taken, failed;

    Routine ScreenCapturePng(int from, int to, float waitT);
    Routine ScreenCapturePngAll_A(float waitT);
    Routine ScreenCapturePngAll_B(float waitT);
    Routine ScreenCapturePngFolder(float waitT);
    Routine ScreenCapturePngSelected(float waitT);
    Routine ScreenCapturePng_Arr(std::vector<int> lvList, float waitT);
    Routine LoadScene(std::string level);
    static void PrefetchLevelConfigAsset(int levelId);
    void TakePhotoSet();
    void TakePhotoRecoverSet();

    // The ids of the "*.txt" level files of a folder; other names are logged.
    static std::vector<int> LevelsIn(const std::string& levelFolder);

    int ABTest = 0;
    bool fpsEnable = false;
    bool isEnableGuide = true;
    bool isCloseMove = false;
    bool usePreLoadRes = true;
    bool initByFrame = true;
    int targetFrameRate = 60;

private:
    void Capture(int levelId);

    COMPONENT(Screenshot, Component);
};
