// The reward line of the pre-level window, and the advert that grants a random start booster: the icon that turns on
// its button, and the little window whose spin lands on the booster granted.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class DoubleRewardContentTip;
class Image;
class LevelConfig;
class TextLabelEx;

// The coins that a win gives, and their multiplier, with a countdown while rewards count double.
class LevelRewardItem final : public Component {
public:
    void UpdateInfo(const std::shared_ptr<LevelConfig>& cfg, Callback<> finishedCallback, bool isLevelPass);
    void UpdateInfo(Callback<> finishedCallback, bool isLevelPass);
    void OnHelpButtonClick();

private:
    void OnEnable() override;
    void Fill(int difficulty, Callback<> finishedCallback, bool needsTip);
    void CentreTipOverLine();

    Ref<Image> imgCoin, imgDirection, imgTime;
    Ref<TextLabelEx> txtCoin;
    Ref<TextLabelEx> txtDirection;
    Ref<TextLabelEx> txtCountdown;
    // Explains the multiplier, and which collectables it multiplies, pointing at the help button.
    Ref<DoubleRewardContentTip> doubleTip;
    Ref<Node> helpBtn;
    Ref<Animator> animator;
    int multiplier = 1;

    COMPONENT(LevelRewardItem, Component);
};

// What an icon of the possible advert boosters shows: each in a random order, once a loop of a clip.
class AdRewardIcons {
public:
    void Shuffle();
    int Count() const { return int(randomIdxs.size()); }
    int ItemAt(int position) const;

    std::vector<int> randomIdxs;
    int randomIdx = 0;
};

// On the advert button.
class LevelAdRewardItem final : public Component {
public:
    void AdRewardChange();
    void SetRewardIcon(int id);

private:
    void OnEnable() override;
    void OnDestroy() override;

    Ref<Image> adRewardIcon;
    Ref<Animator> adRewardAni;
    AdRewardIcons icons;
    std::string sprPath;

    COMPONENT(LevelAdRewardItem, Component);
};

// The spin in the advert reward window: it passes every possible booster once, then lands on the one granted.
class LevelAdGetRewardItem final : public Component {
public:
    void Init(int selectId, Callback<> callback);
    void AdRewardChange();
    void SetRewardIcon(int id);
    int SelectRewardId() const { return selectRewardId; }
    bool HasLanded() const { return landed; }

private:
    void OnDestroy() override;

    Ref<Image> adRewardIcon;
    Ref<Animator> adRewardAni;
    AdRewardIcons icons;
    int selectRewardId = 0;
    Callback<> selectCallback;
    double lastChangeTime = -1;
    bool landed = false;
    std::string sprPath;

    COMPONENT(LevelAdGetRewardItem, Component);
};

// The effect that carries the spin.
class GameStartAdReward final : public Component {
public:
    void Init(int id, Callback<> callback);
    Ref<LevelAdGetRewardItem> Item() const { return item; }

private:
    Ref<Node> bgParticle;
    Ref<Node> itemParticle;
    Ref<LevelAdGetRewardItem> item;

    COMPONENT(GameStartAdReward, Component);
};

class GameStartAdRewardAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/GameStartAlert/GameStartAdRewardAlert";
    static constexpr std::string_view kEffectPath = "Assets/Res/Effects/Particle/UI/MainScene/AdsGotPropsEffect";

    void Init(int id, Callback<> callback);
    void CloseView();
    void OnEscape() override { CloseView(); }
    Ref<GameStartAdReward> Item() const { return item; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnLanded();

    Ref<TextLabelEx> descTxt;
    Ref<ButtonEx> closeBtn;
    Ref<Node> effectRoot;
    Ref<GameStartAdReward> item;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;
    Callback<> closeCallback;

    COMPONENT(GameStartAdRewardAlert, BaseAlert);
};
