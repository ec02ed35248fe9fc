// The automatic player of development builds: it waits for a level to run, feeds the board swipes and taps at random
// intervals (combinations of specials first, then moves that match), runs the game faster, and when a level ends it
// plays it again or moves on to the next of a range, of the levels that introduce an element, or of a list. While it
// exists, the level's own speed and the tutorials keep out of its way, and no level runs out of moves.
//
// A soak test may also cap the moves of a play and hear how each play ended; left unset, the player behaves as
// specified for the developers' panel.
#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <vector>

class LevelConfig;

class AutoGameTest final : public Component {
public:
    ENUM(TestMode, MinMaxAllLevel, NewElement, ListLevel);

    struct PlayEnd {
        int level = 0;
        int play = 0;     // 1 for the first play of the level
        bool won = false; // false: the move cap ended it
        int moves = 0;    // the moves the player made
    };

    static Ref<AutoGameTest> Instance();
    static bool IsInstanced();
    static void Dispose();

    void SetSpeed(int value);
    void SetInputDuration(float min, float max);
    void SetInputDuration(float duration) { SetInputDuration(duration, duration); }
    void NextDuration();
    void SetStartLevel(int level) { startLevel = currentLevel = level; }
    void SetEndLevel(int level) { endLevel = level; }
    void SetTestMode(TestMode mode) { testMode = mode; }
    void SetEachLevelTestTimes(int times) { eachLevelTimes = times; }
    void SetUsefulMatch(bool useful) { usefulMatch = useful; }
    void SetPause(bool paused) { pause = paused; }
    void SetListLevel(std::vector<int> levels) { lvList = std::move(levels); }
    void SetNextLevel();
    void OnLevelChangedReset();

    // The level after `level` in the current mode; INT32_MAX when there is none.
    int NextLevelId(int level) const;
    // "7, 3,5" as the sorted list 3, 5, 7; nothing, after the error log, when a piece is no number.
    static std::optional<std::vector<int>> ParseLevelList(std::string_view text);
    // How the panels set the player up: a range, one level without end, or a list.
    void ConfigureRange(TestMode mode, int from, int to, int times, bool useful, float minDuration, float maxDuration,
                        int runSpeed);
    void ConfigureList(std::vector<int> levels, bool useful, float minDuration, float maxDuration, int runSpeed);

    // For soak tests: a play ends unwon after this many moves (0: never), and each play's end is told.
    int moveCap = 0;
    std::function<void(const PlayEnd&)> onPlayEnded;
    bool Finished() const { return finished; }

    bool usefulMatch = true;
    float minInputDuration = 0.1f;
    float maxInputDuration = 1.0f;
    int speed = 1;
    int startLevel = 1;
    int endLevel = 2200;
    int eachLevelTimes = 1;
    bool pause = false;
    TestMode testMode = TestMode::MinMaxAllLevel;
    int currentLevel = -1;
    int currentTimes = 1;
    float currentDuration = 0;
    std::vector<int> lvList;

protected:
    void OnUpdate() override;

private:
    void RepairSteps();
    void RunMoveTimer();
    void HandleOver();
    void NextPlay();
    void MakeMove();
    bool SwapSpecials();
    void RandomSwipe();
    Vec3 RandomDirection() const;
    void Swipe(Vec3 from, Vec3 to);
    void LoadLevelScene();
    Routine Advance();

    float inputableT = 0;
    bool tempInitLevel = false;
    float tempOverTime = 0;
    bool tempLevelChanged = false;
    float tempCd = 0;
    int movesThisPlay = 0;
    bool finished = false;

    COMPONENT(AutoGameTest, Component);
};
