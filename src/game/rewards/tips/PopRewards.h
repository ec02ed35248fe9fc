// A few rewards that were just granted pop up where the caller points, rise and fade, one after another. Open it
// through the RewardU::PopUp... family; it ends on its own and stays, invisible, under its parent.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/resources/ResQueue.h"

class PopRewards final : public Component {
public:
    Curve scaleCurve;

    void ShowPopup1(const RewardConfigSet& rewards, float offset2, float offset3, bool isNeedUnload, float scale);
    void ShowPopup4(const RewardConfigSet& rewards, float offset2, float offset3, bool isNeedUnload, float scale);
    void ShowPopup2(const RewardConfigSet& rewards, float offset2, float offset3, float offsetY, bool isNeedUnload,
                    float scale);
    void ShowSinglePopup(const RewardConfig& reward, float offsetY, bool isNeedUnload, float scale);
    void ShowPopup3(const RewardConfigSet& rewards, float offset2, float offset3, float offsetY, bool isNeedUnload,
                    float scale);
    void ShowBoxPopup(const RewardConfigSet& rewards, float offset2, float offset3, float offsetY, bool isNeedUnload,
                      float scale);
    void ShowBoxPopup2(const RewardConfigSet& rewards, float offset2, float offset3, float offsetY, bool isNeedUnload,
                       float scale);

    // The places of n cells in each pattern.
    enum class Pattern { Row, RowOfFour, Box };
    static std::vector<Vec3> Positions(Pattern pattern, int n, float offset2, float offset3, float offsetY);
    // How far, in screen pixels, the pattern sticks out on the worse side: negative on the left.
    static float Overflow(const std::vector<float>& leftEdges, const std::vector<float>& rightEdges, float screenWidth);

    const std::vector<Ref<Node>>& Cells() const { return rewardList; }

protected:
    void OnDestroy() override;

private:
    enum class Routine_ { A, B, C };
    void Show(const std::vector<RewardConfig>& entries, std::string_view cellPath, std::vector<Vec3> positions,
              Routine_ routine, int wrap, bool isNeedUnload, float scale, bool glowUnderCoins = false);
    void CheckPosListOutOfScreen();
    Routine RunA(int wrap);
    Routine RunB(int wrap, bool notifyBars, float afterGlow);
    void Fade(Ref<Node> cell, Tween sequence, float at, float skeletonTime, float otherTime, bool reuseGroup);

    std::vector<Ref<Node>> rewardList;
    std::vector<Vec3> posList;
    bool isNeedUnload = true;
    std::string rewardTipPath;
    float m_scale = 1;

    COMPONENT(PopRewards, Component);
};
