// What the out-of-moves window's offers show: the row of moves and bonus items of a coin continue, and the
// battle pass's banner.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class ButtonEx;
class Image;
class TextLabelEx;
enum class ActivityType : int;

// The moves as "+n", then up to three bonus items, centred in a row.
class StepReward final : public Component {
public:
    Ref<Node> layout;
    Ref<TextLabelEx> StepTex;
    Ref<Node> Plus;
    Ref<Node> Item1, Item2, Item3;
    Ref<Image> Image1, Image2, Image3;

    // An item of 0 or less is none.
    void SetRewardType(int steps, int item1, int item2, int item3);
    void SetRewardItem1(Sprite sprite);
    void SetRewardItem2(Sprite sprite);
    void SetRewardItem3(Sprite sprite);
    // By slot, from 0.
    void SetRewardItem(int slot, Sprite sprite);

    COMPONENT(StepReward, Component);
};

// An offer banner that the out-of-moves window and the lives shop embed.
class IPurchaseBanner {
public:
    virtual ~IPurchaseBanner() = default;
    virtual ActivityType activityType() const = 0;
    virtual void SetInLifeStore(bool isInLifeStore) = 0;
};

// The battle pass, offered for the moves that it grants.
class OutOfStepBattlePass final : public Component, public IPurchaseBanner {
public:
    Ref<TextLabelEx> battlePassDesc;
    Ref<ButtonEx> battleBuyBtn;
    Ref<Node> battlePassReward1;
    Ref<Node> battlePassReward2;
    Ref<Node> bpRewardAvatarRoot1;
    Ref<Node> bpRewardAvatarRoot2;
    Ref<TextLabelEx> stepTex;

    ActivityType activityType() const override;
    // Where the window placed it, which dresses it the first time.
    void SetInLifeStore(bool value) override;
    void SetDescNum();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void InitBattlePass();
    void ShowAvatar(Ref<Node> root);
    void OnBattlePassBuyBtnClick();

    // The pass's own border, and no region flag.
    static constexpr int kPassBorder = 7, kNoRegion = -99;

    bool isInLifeStore = false;
    bool placed = false;
    bool movesNamed = false;
    int stepsNum = 5;
    Ref<Node> avatar;
    int avatarVersion = 0;

    COMPONENT(OutOfStepBattlePass, Component);
};
