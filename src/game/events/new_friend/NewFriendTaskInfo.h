// The new player's tasks, as the level-won window shows their progress below its buttons.
#pragma once

#include "engine/scene/Component.h"

enum class LevelDifficultyType : int;

class NewFriendTaskInfo final : public Component {
public:
    void Init(LevelDifficultyType levelDifficultyType);
    void ShowLevelSuccess();

    COMPONENT(NewFriendTaskInfo, Component);
};
