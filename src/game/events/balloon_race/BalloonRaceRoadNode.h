// One road of the balloon race window: a racer's balloon that rises a step for each won level, their name and face at
// the foot, and, for the one who will arrive first, the round's box at the top.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"
#include "game/core/DirectionType.h"

#include <vector>

class ButtonEx;
class Particles;
class Skeleton;
class TextLabelEx;
class UserAvatar;
class UserName;

class BalloonRaceRoadNode final : public Component {
public:
    static constexpr float BalloonStartY = 360, BalloonEndOffsetY = -160, BalloonSafeOffsetY = -400,
                           BalloonCompleteOffsetY = -300, BalloonOutOffsetY = 160, BannerOffsetY = 160;

    Curve m_upCurve = Curve::Of(Ease::InOutSine);
    Ref<ButtonEx> m_claimBtn;
    Ref<Node> m_completeNode;
    Ref<Node> m_rankIconInEnding;
    Ref<Node> m_rewardBoxIcon;
    Ref<UserName> m_userName;
    Ref<Skeleton> m_balloonSpine;
    Ref<TextLabelEx> m_indexText;
    Ref<Node> m_headNode;
    Ref<UserAvatar> m_userAvatar;
    Ref<ButtonEx> m_rewardTipBtn;
    Ref<Particles> m_completeEffect;
    float m_completeNodeStartY = 0, m_completeNodeEndY = 0, m_completeNodeMoveDuration = 0.4f;

    using TipsCallback = Callback<int, Vec3, DirectionType, Ref<Node>>;

    void Init(bool isPlayer, bool showBanner, Callback<> claimCallback, TipsCallback showTipsCallback);
    // robotId is the seat's profile row, -1 for the player.
    void Fill(int robotId, int displayProgress, int maxProgress, int rank);
    // Plays a fall (when the racer popped since last shown) and a rise to `progressTo`; answers how long it takes.
    float PlayProgressAnimation(int progressTo, bool showFail);
    Vec3 GetRewardTipPosition() const;
    Vec3 GetRewardBoxPosition() const;
    float GetBalloonPositionY(int progress, int maxProgress, float& length) const;
    float GetBalloonCompletePositionY() const;
    void PlayBalloonRunAnimation();
    void KillAllTween();
    int Rank() const { return m_rank; }
    int CurProgress() const { return m_curProgress; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetBalloonY(float y);
    float BalloonY() const;
    void ShowIndex(int progress);
    void UpdateIndexTextByPosition();
    void OnBalloonReachEndpoint();
    void PlayCompleteNodeAnimation();
    void OnRewardTipClick();
    std::string BoxIconName() const;

    bool m_isBalloonCompleteAnimation = false;
    bool m_isPlayer = false;
    bool m_showBanner = false;
    int m_rank = 0;
    int m_curProgress = 0;
    int m_displayProgress = -1;
    int m_maxProgress = 0;
    Callback<> m_claimCallback;
    TipsCallback m_showRewardTipsCallback;
    std::vector<Tween> m_tweeners;
    std::vector<std::string> loadedPaths;

    COMPONENT(BalloonRaceRoadNode, Component);
};
