// The bar of the gift scene: how many of the recurring gifts the player has claimed in the cycle of 30, with boxes at
// some steps of it. Each claimed gift fills it by one step; a step with a box grants the box and sends it flying.
#pragma once

#include "engine/scene/Component.h"
#include "game/config/RewardConfig.h"

#include <map>

class Animator;
class ButtonEx;
class Image;
class TextLabelEx;
class TipsRewardsPage;

class HelpRewardsBoxItem final : public Component {
public:
    Ref<ButtonEx> btn;
    Ref<Node> box;
    Ref<Node> geted;
    Ref<TextLabelEx> CountEx;
    Ref<Node> spine;

    void SetCount(const std::string& count);
    void SetGeted(bool get);
    // While the box flies off.
    void SetGeted();
    void PlayGet();
    void PlayClick() {}

    COMPONENT(HelpRewardsBoxItem, Component);
};

class ProcessGift final : public Component {
public:
    static constexpr int kCycle = 30;
    // The fill's width for 0 to 30 gifts of the cycle.
    static float FillWidth(int claimedInCycle);

    void Init();
    void SetUIPosition();
    void PlayShow();
    void PlayHide();
    void Hide();
    void RefreshBoxShow();
    void OnClickInfo();
    void OnClickBox(Ref<HelpRewardsBoxItem> item, int index);
    // Counts one claimed gift; true when its step held a box, which is granted.
    bool PickReward();
    Routine PlayGet(std::vector<Vec3> fromPosList);

private:
    void OnCreate() override;
    void AutoGetBox(int i, int curGetCount);
    void PlayGetBox(Ref<HelpRewardsBoxItem> boxItem, Ref<Node> go, const RewardConfigSet& cfg);
    void CloseTips();

    Ref<Node> _root2;
    Ref<Node> _topHub2;
    Ref<Node> _bottomHub2;
    bool placesTaken = false;
    float topHubY = 0, bottomHubY = 0; // the template's places
    static constexpr float kBannerLift = 130;
    Ref<Animator> _animator2;
    std::vector<Ref<HelpRewardsBoxItem>> _boxArr;
    Ref<TipsRewardsPage> _tipsPage;
    Ref<Node> _processImg;
    Ref<Node> _trail;
    Ref<ButtonEx> _infoBtn;
    std::vector<int> _monthKeyArr;
    std::map<int, RewardConfigSet> _cfgDic;
    float _processY = 0;
    int _lastShoeIndex = -1;

    COMPONENT(ProcessGift, Component);
};
