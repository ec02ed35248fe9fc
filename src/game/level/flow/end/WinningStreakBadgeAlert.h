// Between the last move of a won level and the won window: the congratulation over the board, and the badge of a
// new stage of the win streak. The stage table serves the whole game.
#pragma once

#include "engine/tween/Tween.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class Particles;
class ResQueue;
class Skeleton;
class TextLabelEx;

// Confetti, a logo and a fireworks barrel over the darkened board, while the moves left over are paid out. The
// level screen makes it under its "Root/CongratulateAlert".
class LevelDoneCongratulateAlert final : public BaseAlert {
public:
    static constexpr std::string_view kPath = "Assets/Res/Prefabs/UI/LevelScene/LevelDone/LevelDoneCongratulate";

    Ref<Node> leftEffectRoot;
    Ref<Node> rightEffectRoot;
    Ref<Skeleton> firewordsBarrelEffect;
    Ref<Animator> logoAnim;
    Ref<Image> blackBgImg;

    void ContinueBtnCallback();
    void ContinueBtnCallback1() { ContinueBtnCallback(); }
    void ShowBlackBgImg();
    void HideBlackBgImage();
    void PlayRibbonParticles();

private:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    Routine PlaySpineAni();
    void LoadRibbon(std::string_view path, Ref<Node> parent, bool isLeft);

    Ref<Particles> leftRibbon;
    Ref<Particles> rightRibbon;
    Ref<Node> leftRibbonObject;
    Ref<Node> rightRibbonObject;
    // A ribbon that cannot load counts as played, so that the overlay ends without a tap.
    bool leftRibbonSettled = false;
    bool rightRibbonSettled = false;

    COMPONENT(LevelDoneCongratulateAlert, BaseAlert);
};

// Shown when a won level brings the win streak to the first count of a new stage, before the won window.
class WinningStreakBadgeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/LevelDone/WinningStreakBadgeAlert";
    static constexpr float AnimationFrame = 1.f / 60;

    Ref<ButtonEx> continueButton;
    Ref<Image> badgeIcon;
    Ref<CanvasGroup> badgeEffectGroup;
    std::vector<Ref<Node>> badgeEffects;
    std::vector<Ref<TextLabelEx>> streakTexts;
    Ref<TextLabelEx> titleText;
    Ref<TextLabelEx> descriptionText;
    Ref<TextLabelEx> continueText;
    Ref<Animator> continueAnimator;
    Ref<CanvasGroup> continueGroup;

    // 0 below one win, then 1 to 6.
    static int GetStage(int count);
    // True for the counts that open a stage with a badge: 5, 20, 50, 100 and 500.
    static bool IsStageStart(int count);
    static void PreLoad(ResQueue& queue, int count);

    void Init(int count, Callback<> onContinue);
    void OnCloseBtn() override;

    float openFromScale() const override { return 1; }
    float openMaxScale() const override { return 1; }
    bool ignoreTimeScaleInLevel() const override { return true; }
    Ref<Node> GetStartAnimationRoot() override { return rootObj; }

    bool CanContinue() const { return canContinue; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Callback<> onContinue;
    bool isClosing = false;
    bool canContinue = false;
    Tween openSequence;

    COMPONENT(WinningStreakBadgeAlert, BaseAlert);
};
