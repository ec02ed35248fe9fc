// The balloon dog's windows: the road that the dog climbs, the help that tells how, the home button's node, and a
// plain window that lets the home queue go on when it closes.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/DirectionType.h"
#include "game/core/kinds/ActivityType.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <vector>

// Forward declarations are enough here because these classes appear only inside Ref, behind a
// pointer or as a reference parameter. A source that calls their members must include their own
// headers.
class Animator;
class BalloonDogBalloonNode;
class BalloonDogLeaveNode;
class BalloonDogNode;
class BalloonDogStageItem;
class ButtonEx;
class Image;
class Payload;
class RepeatImage;
class ResQueue;
class RewardBoxContentTip;
class ScrollView;
class Slider;
class TextLabelEx;
class Text_Time;

namespace BalloonDogRoad {
// Inline lets every source that includes this header share one definition of each constant. All of
// them are floats, so dividing one by another keeps the fraction: 700 / 500 gives 1.4, where
// integers would give 1.
inline constexpr float DOG_RISE_SPEED = 500, DOG_GUIDE_SPEED = 1750, DOG_FALL_DOWN_SPEED = 600,
                       CONTENT_RISE_SPEED = 500, DOG_RISE_MIN_DURATION = 0.5f, CONTENT_RISE_MIN_DURATION = 1.5f,
                       OFFSET_FROM_BOTTOM = 165, OFFSET_FROM_TOP = 900, HEIGHT_PER_STAGE = 700,
                       SCROLL_UPDATE_BUFFER = 150;
// Where things stand on the road, from the bottom of its content, for the run's ladder.
float GetStageAnchoredPosY(int stageIdx);
// Like its neighbours it takes plain numbers and no window, so a position can be asked for before
// a road window exists.
float GetDogPositionY(int stageIdx, int progress);
float GetContentPositionY(int stageIdx);
float GetProgressValue(int stageIdx, int progress);
float ContentHeight();
}

class BalloonDogMainAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    // A string_view on a literal, so it costs no allocation and stays valid for the whole run.
    // Code that needs a std::string has to build one from it.
    static constexpr std::string_view kKey = "Prefabs_remote/UI/BalloonDog/BalloonDogMainAlert";

    Ref<ButtonEx> closeBtn, helpBtn;
    Ref<Text_Time> countdown;
    Ref<Slider> progressBar;
    Ref<Node> barFill;
    Ref<ScrollView> scrollView;
    Ref<Node> stageTemplate, stageContainer, leaveTemplate, leaveContainer;
    Ref<RewardBoxContentTip> boxTip;
    Ref<Node> inputBlocker;
    Ref<BalloonDogNode> dog;
    Ref<RepeatImage> splitMarks;
    Ref<Node> arrow;
    Ref<TextLabelEx> arrowLevel, tipText;

    // Static, so a caller can hand over its queue before there is a window to open.
    static void PreLoad(ResQueue* queue);
    // Returns a reference, so the list must outlive the call and callers must not change it.
    static const std::vector<std::string>& SpritePaths();
    ActivityType activityType() const override { return ActivityType::BalloonDog; }
    bool useGM() const override { return true; }
    void CheckPlayMoveAnimation();
    void SetMaskActive(bool active);
    void ShowBoxTip(Vec3 position, std::string reward, DirectionType direction, Ref<Node> button);
    void ShowRewardPopUp(std::string reward, Vec3 position);
    bool IsStageVisible(int stageIdx) const;
    void UpdateStage(bool force);
    void UpdateArrowLevel(bool isOnAction);
    void OnHelpBtnClick();
    void OnCloseBtn() override;
    void OnEscape() override;

    // For tests.
    const std::vector<Ref<BalloonDogStageItem>>& LiveItems() const { return liveItems; }
    // Reports the moving flag alone. The guiding flag is kept apart, so a false here does not say
    // that no guide sweep is under way.
    bool IsMoving() const { return moving; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void ShowDog(int stage, int progress, int life);
    void RefreshTip();
    void Recycle(const Ref<BalloonDogStageItem>& item);
    void OnScroll(Vec2);
    void OnHelpClosed(const Payload&);
    void OnTimeOut();
    void CheckShowStageNodeActive();
    float PlayRiseAnimation(int stageFrom, int stageTo, int progressFrom, int progressTo);
    float PlayFallDownAnimation(int stageFrom, int stageTo, int progressFrom, int progressTo);
    // Both Routines are coroutines that can wait between steps. Other calls on the window can run
    // during such a wait, so state read before it may have changed after it.
    Routine GuideSweep();
    Routine DoMoveAnimation();

    std::vector<Ref<BalloonDogStageItem>> itemPool, liveItems;
    std::vector<Ref<BalloonDogLeaveNode>> leavePool;
    std::vector<float> splitValues;
    float stageItemHeight = 0, viewportHeight = 0;
    unsigned layoutVersion = 0;
    // Infinity lies infinitely far from any finite scroll position. A distance check against it,
    // such as one with a buffer of 150, therefore passes the first time and cannot mistake a new
    // window for one already laid out.
    float lastLayoutY = std::numeric_limits<float>::infinity();
    // All three start false, so a new window counts as idle until one of its own methods says
    // otherwise.
    bool moving = false, guiding = false, listening = false;
    COMPONENT(BalloonDogMainAlert, BaseAlert);
};

class BalloonDogHelpAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/BalloonDog/BalloonDogHelpAlert";

    Ref<Node> normalRoot, layoutGroup;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask, blackBg;
    Ref<Animator> tapToContinue;
    std::vector<Ref<Node>> aniObjs;

    // Takes no queue, unlike the road window's PreLoad, so the two cannot be passed through the
    // same function pointer type.
    static void PreLoad();
    static const std::vector<std::string>& Pictures();
    // The gap between its rows for a design height.
    static float SpacingFor(int designHeight);
    void OnEscape() override;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Layout();
    COMPONENT(BalloonDogHelpAlert, BaseAlert);
};

// The balloon dog's home button: the countdown, a ring of the stage's progress, the dog's balloons and the chests
// waiting.
class BalloonDogEnterNode final : public UnLoadResComponent {
public:
    Ref<Text_Time> countdown;
    Ref<BalloonDogBalloonNode> balloons;
    Ref<Image> ring;
    Ref<Node> openFlag, redDot, rewardDot;
    Ref<TextLabelEx> rewardCount;
    Ref<Node> endLabel;

    // Holds one callback at a time: a second call replaces the first. The argument is taken by
    // value and moved in, so the node keeps its own copy.
    void SetTimeOutCallback(Callback<> callback) { timeOut = std::move(callback); }
    void UpdateBalloonDogActivity();
    void ShowOpenFlag();
    void ShowRewardCount(int count, bool showEffect);
    void SetProgress(float progress);
    void PlayProgressAnimation(float targetValue, Callback<> callback);
    void ProgressToCurrent(Callback<> callback);
    void PlayBalloonBreakAnimation();
    // The ring's value now, and before the last win.
    static float CurrentTarget();
    // Static like CurrentTarget, so both ends of the ring's movement can be read without a node.
    static float PreviousTarget();

protected:
    void OnDisable() override;

private:
    void OnTimeOut();
    Routine BreakRoutine();
    // Kept as a member so that the handle outlives the call that starts the animation and other
    // methods of the node can reach it.
    Tween ringTween;
    Callback<> timeOut;
    COMPONENT(BalloonDogEnterNode, UnLoadResComponent);
};

class ActivityJumpItemView final : public BaseAlert {
public:
    // An override replaces the base version entirely, so the base class's own closing steps run
    // only if this body calls them.
    void CloseBaseAlert() override;

private:
    COMPONENT(ActivityJumpItemView, BaseAlert);
};
