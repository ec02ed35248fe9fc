// The home side that the two races share: the button in the left column (the player's place while a race runs, the
// open look while a won box waits), its tap (the race window, or the start window when no race runs), and the start
// window that the pop-up queue and a round lost to the robots bring. Each race describes itself once.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string_view>

class MainScene;
class MainSceneUI;
class Node;
class ResQueue;
struct ActivityListVo;

struct RaceEntry {
    ActivityType type = ActivityType::None;
    std::string_view restartKey; // the observer key of a round lost to the robots, or of a round's box opened
    std::string_view startKey;   // the start window
    std::string_view startLabel;
    void (*preLoadStart)(ResQueue* queue) = nullptr;
    void (*queueStart)(ResQueue& queue) = nullptr;
    std::string_view mainKey; // the race's own window, which the start window leads to
    void (*preLoadMain)(ResQueue* queue) = nullptr;
    bool (*isInitialized)() = nullptr;
    int (*playerRank)() = nullptr;
    bool (*hasReward)() = nullptr;
    bool (*isFinished)() = nullptr;
    bool* gottenProgress = nullptr;
    bool* showPic = nullptr;
    void (*check)() = nullptr;
    void (*enter)() = nullptr;
    // The race's own window, as the home pop-ups open it: the opened window, or none when the race cannot open.
    void (*enterFromQueue)(Callback<Ref<BaseAlert>> opened, Callback<const std::string&> loadFailed) = nullptr;
    // The button's racer springs up: a balloon rises, a dog runs.
    void (*playActive)(Node& entry) = nullptr;
};

namespace RaceEntries {

void OpenStartAlert(const RaceEntry& race);
// Heard on the race's restart key: the start window when a round is to start, else the next home pop-up.
void OnStartDue(const RaceEntry& race);
void Refresh(MainSceneUI& ui, const RaceEntry& race, void (MainSceneUI::*update)());
void Update(MainSceneUI& ui, const RaceEntry& race, void (MainSceneUI::*tap)(), void (MainSceneUI::*draw)());
void Draw(MainSceneUI& ui, const RaceEntry& race, void (MainSceneUI::*timeOut)(), void (MainSceneUI::*open)());
void Open(MainSceneUI& ui, const RaceEntry& race);
void TimeOut(MainSceneUI& ui, const RaceEntry& race, void (MainSceneUI::*update)());
void ShowPicOrEnter(const RaceEntry& race);
bool CheckStartAlert(MainScene& scene, const RaceEntry& race);
bool OpenStartFromQueue(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack, const RaceEntry& race);
// The queue's warm-up of the start window: it and the race's own window, or nothing for a race whose end is to be
// shown (its own window opens by way of the race's entry).
bool PreLoadStartFromQueue(const RaceEntry& race);
// A level won for the race jumps into its button, whose racer springs up; then the button shows a waiting box open.
// Answers how long that takes, 0 when the last level brought the race nothing.
float PresentLevelWon(MainSceneUI& ui, const RaceEntry& race);

// A race window's play button: the pre-level window of the highest unlocked level over a black background of that
// type, or the level pass once every level is won.
void OpenNextLevelStart(int blackBgType);

}
