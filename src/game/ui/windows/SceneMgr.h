// Moves the game between its scenes, behind a loading screen. A scene is the template "Assets/Res/Scenes/<name>".
#pragma once

#include "game/core/Singleton.h"

namespace SceneName {

inline constexpr std::string_view kLaunch = "LaunchScene";
inline constexpr std::string_view kMain = "MainScene";
inline constexpr std::string_view kLevel = "LevelScene";
inline constexpr std::string_view kRescue = "RescueScene";
inline constexpr std::string_view kEditor = "LevelEditorScene";

std::string PathOf(std::string_view scene);

}

class SceneMgr final : public Singleton<SceneMgr> {
public:
    // From LoadScene until its loading screen has gone.
    static inline bool isSceneLoading = false;

    // The scene that the last switch reached.
    std::string curSceneName;
    // The scene that a switch is leaving, from LoadScene until the new scene has taken its place (its windows close a
    // few frames into that time); empty between switches and once the new scene stands.
    static const std::string& Leaving() { return leaving; }

    // Callers check isSceneLoading. A switch that is waiting for its scene to get ready gives way to this one, and so
    // does one that has not brought its scene in yet.
    void LoadScene(std::string_view level);

private:
    void StartSwitch(std::string_view level, bool isSpecial);
    Routine LoadScene_(std::string level, bool isSpecial, int number);
    Routine LeaveScene(std::string level, bool isSpecial);
    Routine ReplaceScene(std::string level, Ref<Node> prototype);
    Routine WaitUntilReady(std::string level, double loadStarted);
    void FailSwitch(const std::string& level, const std::string& error);

    int64_t rescueTime = 0;
    double minimumLoadingSeconds = 0;
    // The routine of the switch whose scene has arrived.
    RoutineHandle finishingSwitch;
    RoutineHandle newestSwitch;
    int switchCount = 0; // switches started, so that each knows whether a later one came
    static inline std::string leaving;

    COMPONENT(SceneMgr, Component);
};
