// Shows a head border the player has won under a title and a line; a tap makes the texts shrink away and the border
// fly to a place the opener chooses, where a small hit plays.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class SingleReward;
class TextLabelEx;
enum class SingleRewardType : int;

class ShowHeadBorderAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/ShowHeadBorderAlert";

    // Empty text ids take the usual title and line.
    void ShowBorder(std::optional<RewardConfig> rewardConfig, Ref<Node> flyTarget, float endScale,
                    std::string_view titleKey, std::string_view descKey, Callback<> endCallback);
    void OnTapBtnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void StartShow();
    Routine ShowRoutine();
    Routine TapRoutine();
    void PopBorder(float seconds);
    void ShowGlow();
    void FlyBorder();
    void PlayFlyHit();

    Ref<Node> _rewardRoot;
    Ref<ButtonEx> _getRewardBtn;
    Ref<TextLabelEx> _title;
    Ref<TextLabelEx> _descTxt;
    Ref<TextLabelEx> _tapToContinueTxt;
    Ref<Animator> _tapToContinueAnimator;
    Ref<Node> _bgEffect;
    Ref<CanvasGroup> _bgCanvasGroup;
    Ref<SingleReward> _rewardObj;
    Ref<Node> _flyTarget;
    float _endScale = 1;
    Callback<> _endCallback;
    bool _isClicked = false;
    RoutineHandle _showRoutine;

    COMPONENT(ShowHeadBorderAlert, BaseAlert);
};
