// The start button of the home screen: the number of the level played next, a line for the harder difficulties, and
// the tip of the double-reward time. Its press opens the pre-level window (MainSceneUI::StartGame).
#pragma once

#include "engine/scene/Component.h"
#include "game/core/kinds/ElementTypes.h"

class Animator;
class LevelConfig;
class Text_Time;
class TextLabelEx;

class StartGameBtn final : public Component {
public:
    static constexpr Vec2 kPlace{265, -138.5f};

    void InitUI(float scale, bool isRefreshScale);
    void Refresh();
    void RefreshTips();
    void RefreshTips(bool isActive);
    void RefreshTips(int64_t time);
    void OnLanguageChange();
    Routine ShowDoubleAni();
    Ref<Node> FlyTarget() const { return flyTargetTransform ? flyTargetTransform : node; }

    LevelDifficultyType levelDifficultyType = LevelDifficultyType::Normal;
    Ref<Node> doubleBgEff;
    Ref<Node> tips;
    Ref<Animator> tipAnimator;
    Ref<Node> countdown;
    Ref<Node> flyTargetTransform;
    Ref<TextLabelEx> txtLevel;
    Ref<Text_Time> txtCountdown;
    Ref<TextLabelEx> levelDesc;
    std::shared_ptr<LevelConfig> levelConfig;

private:
    void OnCreate() override;
    void SetLevelText(int levelId);
    void SetDifficultyLine();
    // Shows the tip while `end` lies ahead; `restartOnEnd` counts down to it again from the save.
    bool ShowTipsUntil(int64_t end);

    COMPONENT(StartGameBtn, Component);
};
