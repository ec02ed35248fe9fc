// The win-streak event in the pre-level window: a gift that grows over three wins in a row, the player's streak
// badge, the panel of the retry window that shows what a loss took, and the little window that explains it.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class LevelConfig;
class ProgressEx;
class ResQueue;
class TextLabelEx;

// In place of the goals, while the event runs.
class Area_WinningStreak final : public Component {
public:
    static constexpr int kSteps = 3;

    Ref<Image> winningStreakGift;
    Ref<Image> winningStreakGiftShadow;
    Ref<ProgressEx> winningStreakProgress;
    Ref<ButtonEx> winningStreakHelpBtn;
    Ref<ButtonEx> winningStreakBoxBtn;
    Ref<Node> winningStreakStarEff;
    Ref<Node> winningStreakLoseEff;
    Ref<Image> winningStreakIcon;
    Ref<Node> boxText;
    std::vector<Ref<TextLabelEx>> winningStreakText; // stages 1 to 6

    COMPONENT(Area_WinningStreak, Component);
};

// At the bottom of the retry window.
class Restart_WinningStreak final : public Component {
public:
    Ref<Node> RestartWinningStreak;
    Ref<Node> RestartWinningStreakBox;
    Ref<Image> RestartWinningStreakBg;
    Ref<Image> RestartWinningStreakGift;
    Ref<Image> RestartWinningStreakGiftShadow;
    Ref<ProgressEx> RestartWinningStreakProgress;
    Ref<Node> RestartWinningStreakEff;
    Ref<Image> RestartWinningBottomLine;
    Ref<TextLabelEx> RestartWinningBottomTxt;

    COMPONENT(Restart_WinningStreak, Component);
};

class WinningStreakAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/GameStartAlert/WinningStreakAlert";

    static void PreLoad(ResQueue& queue, const std::shared_ptr<LevelConfig>& levelConfig);
    void Init(const std::shared_ptr<LevelConfig>& levelConfig, bool isLevelPass);
    void UpdateCurrentAlertBg(std::string_view textureName);

private:
    void OnStart() override;

    Ref<ButtonEx> closeBtn;
    Ref<ButtonEx> sureBtn;
    Ref<Image> bgImg;
    Ref<Node> selectObj1, selectObj2, selectObj3;

    COMPONENT(WinningStreakAlert, BaseAlert);
};
