// The ladder's list of tiers, from the top down, with the line that rises to the player; and the start window that
// follows it the first time, leading to the first tier's badge.
#pragma once

#include "game/resources/ResQueue.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class GridLayout;
class LadderBigBadge;
class LadderTier;
class LadderTierBannerName;
class OneRewardTip;
class RingList;
class TextLabelEx;

class LadderTierCell final : public RingCell {
public:
    Ref<Node> _normalObj, _firstObj, _completeObj, _rewardObj;
    Ref<Node> _bigBadgeObj, _firstBigBadgeObj, _ladderTierObj, _tierBannerNameObj;
    Ref<TextLabelEx> _peopleNumTxt;
    Ref<OneRewardTip> _tmpReward;
    Ref<GridLayout> _rewardLayoutGroup;
    Ref<ButtonEx> _bgBtn;
    Ref<Animator> _unlockObj;
    Ref<LadderTier> _ladderTier;
    Ref<LadderBigBadge> _ladderBigBadge;
    Ref<LadderTierBannerName> _bannerName;

    // Fills the row of that tier; a forced row keeps no place in the list.
    void SetData(int index, bool isForce);
    void Refresh() override;
    void OnBgClick();
    int TierId() const { return _tierId; }
    bool IsCompleted() const { return _isCompleted; }

    // How a row's rewards are laid out by their number: the scale of the row and the grid's spacing.
    struct RewardLayout {
        float scale;
        Vec2 spacing;
    };
    static RewardLayout LayoutFor(int rewards);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine SwingLock();

    int _tierId = 0;
    bool _isCompleted = false;
    std::vector<Ref<Node>> _rewardLines;
    int _loadVersion = 0;

    COMPONENT(LadderTierCell, RingCell);
};

class LadderTierAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LadderTournament/LadderTierAlert";
    static constexpr float kLineWidth = 56, kTierPitch = 374.75f, kLineBase = 68, kLineTierSpan = 176.8f;
    static constexpr float kLineMax = 8994;

    Ref<ButtonEx> _closeBtn;
    Ref<Node> _contentObj;
    Ref<RingList> _tierInfoList;
    Ref<Node> _tierProgress;
    Ref<LadderTierCell> _topTierInfo;

    static void PreLoad(ResQueuePtr queue);
    void Init(bool isFirstOpen) { _isFirstOpen = isFirstOpen; }
    // The rising line's height for a tier and its progress inside it.
    static float LineHeight(int tierId, int inTier, int tierWidth);
    void OnCloseBtn() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isFirstOpen = false;
    std::vector<std::string> _sprites;

    COMPONENT(LadderTierAlert, BaseAlert);
};

class LadderStartAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LadderTournament/LadderStartAlert";

    Ref<TextLabelEx> _descTxt;
    Ref<ButtonEx> _closeBtn, _sureBtn;
    Ref<Node> _tierObj;

    static void PreLoad(ResQueuePtr queue);
    void OnCloseBtn() override;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    COMPONENT(LadderStartAlert, BaseAlert);
};
