// The pieces of the balloon dog's road and of its home button: a stage of the road with its chest, the dog on its
// balloons, the two balloon bunches, the leaves beside the stages, the scenery that follows the road's scroll, and
// two graphics that build their own meshes.
#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/DirectionType.h"

#include <vector>

class Button;
class ButtonEx;
class ScrollView;
class Skeleton;
class TextLabelEx;
class TrackEntry;
struct BalloonDogVo;

// One copy of its sprite at each listed height, as a share of its rectangle: the marks between a stage's levels.
class RepeatImage final : public Image {
public:
    std::vector<float> m_posList;

    void AddRange(const std::vector<float>& positions);

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    COMPONENT(RepeatImage, Image);
};

// A vertical band of two colours: the source below the start, the destination above the end, a blend between.
class PureGraphic final : public Graphic {
public:
    Color m_sourceColor{1, 1, 1, 1};
    Color m_destColor{0, 0, 0, 1};
    float m_tintStartRatio = 0;
    float m_tintEndRatio = 0;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    COMPONENT(PureGraphic, Graphic);
};

// A bunch of balloons: still pictures on a low-end device, else skeletons that grow, idle and break.
class BalloonDogBalloonNode : public Component {
public:
    static constexpr std::string_view BALLOON_OCCUR_ANIMATION = "Occur";
    Ref<Skeleton> rootSkeleton;
    std::vector<Ref<Skeleton>> breakSkeletons;
    std::vector<Ref<Node>> lowImages;
    int DisplayBalloonCount = -1;

    virtual void PlayBalloonOccurAnimation();
    virtual void PlayBalloonBreakAnimation(int indexFrom, int indexTo);
    virtual void PlayBalloonIdleAnimation(int index, bool requireCross);

protected:
    void OnStart() override;
    virtual void OnBreakAnimationComplete(Ref<Skeleton> skeleton);
    static void PlayAnimation(const Ref<Skeleton>& skeleton, std::string_view animName, bool loop);
    void PlayBreak(int i, std::string_view animName);
    void ListenToBreaks();

private:
    COMPONENT(BalloonDogBalloonNode, Component);
};

// The dog's own bunch: always animated, and its last balloon joins the string with a little knot.
class BalloonDogBalloonNodeWithCross final : public BalloonDogBalloonNode {
public:
    static constexpr std::string_view CROSS_ANIMATION_NAME = "connect";

    void PlayBalloonOccurAnimation() override;
    void PlayBalloonBreakAnimation(int indexFrom, int indexTo) override;
    void PlayBalloonIdleAnimation(int index, bool requireCross) override;

protected:
    void OnStart() override;

private:
    void OnRootComplete(TrackEntry& entry);
    COMPONENT(BalloonDogBalloonNodeWithCross, BalloonDogBalloonNode);
};

class BalloonDogNode final : public Component {
public:
    static constexpr std::string_view DOG_STAND_ANIMATION = "stand", DOG_IDLE_ANIMATION = "idle",
                                      DOG_FALL_ANIMATION = "falldown", DOG_RISE_ANIMATION = "rise";
    Ref<Skeleton> skeleton;
    Ref<BalloonDogBalloonNodeWithCross> balloons;
    Ref<Node> shadow;

    void PlayDogStandAnimation(bool showShadow);
    void PlayDogIdleAnimation();
    void PlayDogRiseAnimation();
    void PlayDogFallDownAnimation();
    void PlayBalloonOccurAnimation();
    void PlayBalloonBreakAnimation(int indexFrom, int indexTo);
    void PlayBalloonIdleAnimation(int index, bool requireCross);

private:
    void Play(std::string_view name, bool loop, bool showShadow);
    COMPONENT(BalloonDogNode, Component);
};

// The leaves beside a stage of the road, four pictures in turn.
class BalloonDogLeaveNode final : public Component {
public:
    Ref<Image> image;
    void CalcLeaveDisplay(int stageIdx);
    // The picture a stage shows.
    static std::string_view LeaveOf(int stageIdx);

private:
    COMPONENT(BalloonDogLeaveNode, Component);
};

// Scenery that moves with the road, slower, so that its top meets the road's top.
class BalloonDogBindNode final : public Component {
public:
    Ref<ScrollView> scrollView;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScroll(Vec2);
    bool bound = false;
    COMPONENT(BalloonDogBindNode, Component);
};

// One stage of the road: its level count, its chest, the claim button and the tick.
class BalloonDogStageItem final : public Component {
public:
    static constexpr float CLAIM_ANCHOR_START_X = -120, CLAIM_ANCHOR_END_X = 170, CLAIM_ANIMATION_DURATION = 0.3f,
                           ACTIVE_FILL_AMOUNT_ANIMATION_DURATION = 0.3f, TICK_ANIMATION_DURATION = 0.15f;
    using BubbleCallback = Callback<Vec3, std::string, DirectionType, Ref<Node>>;
    using PopUpCallback = Callback<std::string, Vec3>;

    Ref<Node> inactiveLevelBg;
    Ref<Image> activeLevelBg;
    Ref<TextLabelEx> levelText, activeLevelText;
    Ref<ButtonEx> rewardBoxBtn, claimBtn;
    Ref<Image> rewardBoxImage;
    Ref<Node> tick, normalBox, finalBox, activeEffect;

    unsigned Version = 0;
    int Index = -1;
    Ref<Node> BindLeaveNode;

    void Fill(const BalloonDogVo* row, BubbleCallback bubble, PopUpCallback popUp);
    bool IsClaimedButtonActive() const;
    void PlayActiveAnimation();
    void PlayClaimRewardAnimation();
    void OnRecycle();
    int Stage() const;
    void OnRewardBoxBtnClick();
    void OnClaimBtnClick();

protected:
    void OnStart() override;

private:
    void Refresh();
    void RefreshRewardIcon();
    void KillTweens();
    const BalloonDogVo* row = nullptr;
    std::vector<Tween> tweens;
    BubbleCallback rewardBubble;
    PopUpCallback rewardPopUp;
    std::string boxPath;
    COMPONENT(BalloonDogStageItem, Component);
};
