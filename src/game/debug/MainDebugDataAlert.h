// The developers' data window of development builds, opened from the settings: lives, coins and stars, the room, the
// level reached and any level to start, and a wipe of the save. The live events' buttons of this window come with
// their events.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class Label;
class TextInput;

class MainDebugDataAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/MainDebugDataAlert";

    void AddLives();
    void AddCoin();
    void AddBell();
    void AddShell();
    void ClearLife();
    void ClearData();
    void AddHelpScene1() { ChangeScene(1); }
    void AddHelpScene10() { ChangeScene(10); }
    void ReduceScene1() { ChangeScene(-1); }
    void ReduceScene10() { ChangeScene(-10); }
    // The level reached moves within the first and the last level, as the console's own level steps do.
    void AddLevel1() { ChangeLevel(1); }
    void AddLevel10() { ChangeLevel(10); }
    void AddLevel100() { ChangeLevel(100); }
    void ReduceLevel1() { ChangeLevel(-1); }
    void ReduceLevel10() { ChangeLevel(-10); }
    void ReduceLevel100() { ChangeLevel(-100); }
    void StartWithLevel();
    void AddLevelTestCount();
    void ReduceLevelTestCount();
    void Hide() { OnCloseBtn(); }

    Ref<TextInput> level;
    Ref<TextInput> levelTest;
    Ref<Label> levelTestCount;

protected:
    void OnEnable() override;

private:
    void ChangeScene(int change);
    void ChangeLevel(int change);

    COMPONENT(MainDebugDataAlert, BaseAlert);
};
