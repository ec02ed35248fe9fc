// The window of a tier reached: the old emblem fills its stars, a new league's emblem rises in its place, the large
// badge lights up; on closing, the rewards of the tiers passed fly to the bars.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class LadderBigBadge;
class LadderTier;
class TextLabelEx;

class LadderTierUpgradeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LadderTournament/LadderTierUpgradeAlert";

    Ref<TextLabelEx> _descTxt;
    Ref<ButtonEx> _closeBtn;
    Ref<Node> _upAnimObj;
    Ref<Animator> _upAnim;
    Ref<Node> _curTierObj, _newTierObj;
    Ref<Node> _starUpEff1, _starUpEff2, _glowBackEff, _glowForntEff, _tierBackEff;
    Ref<Node> _lastBadgeObj, _curBadgeObj;
    Ref<Node> _topObj, _topDescObj, _titleTxtObj, _centerObj, _badgeObj;
    Ref<Animator> _tapToContinue;

    void SetData(int lastTierId, int curTierId, int lastRewardId);
    void OnCloseBtn() override;
    // Back is the tap to go on, once the rise has played and the tap is offered.
    void OnEscape() override;
    // Where the three blocks stand at a design height.
    struct Layout {
        float tapY, topY, centerY;
    };
    static Layout LayoutFor(float designHeight);
    int UpCount() const { return _upCount; }
    // Which stars the animation lit, emblem by emblem, for a look from outside.
    const std::vector<int>& LitStars() const { return _litStars; }
    bool IsAnimationDone() const { return _isDone; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine RiseAnimation();
    Routine Pulse(Ref<Node> block);
    Routine LightStars(Ref<LadderTier> emblem, int count, int fromTier);

    Ref<LadderTier> _curLadderTier, _newLadderTier;
    Ref<LadderBigBadge> _ladderBigBadge, _lastLadderBigBadge;
    int _lastTierId = 0, _curTierId = 0, _upCount = 0, _lastRewardId = -1;
    std::vector<int> _litStars;
    bool _isDone = false;
    bool _newArrived = false, _curArrived = true;

    COMPONENT(LadderTierUpgradeAlert, BaseAlert);
};
