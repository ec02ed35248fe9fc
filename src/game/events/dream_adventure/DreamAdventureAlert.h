// The dream adventure's window: the run's progress after a won or lost level.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;

ENUM(DreamAdventureOpenType, StaticProcess = 0, WinStepAnim = 1, LoseAnim = 2, TimeOutLose = 3, StaticWin = 4,
     StaticLose = 5, StaticTimeOutLose = 6);

class DreamAdventureAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/DreamAdventure/DreamAdventureAlert";

    // Runs when the player goes on from the window.
    static inline Callback<> staticCallback;

    static void Preload(ResQueue& queue, DreamAdventureOpenType openType);
    void SetOpenType(DreamAdventureOpenType openType);

    COMPONENT(DreamAdventureAlert, BaseAlert);
};
