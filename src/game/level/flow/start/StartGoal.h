// One goal of the level in the pre-level window: its picture and how many to collect.
#pragma once

#include "engine/scene/Component.h"
#include "game/level/data/LevelTarget.h"

class Image;
class TextLabelEx;

class StartGoal final : public Component {
public:
    void Fill(const LevelTarget& levelTarget);

private:
    void OnDestroy() override;

    Ref<Image> goalIcon;
    Ref<TextLabelEx> goalNum;
    std::string sprPath;

    COMPONENT(StartGoal, Component);
};
