// The holiday series' views. The new-year gift: its window (the look's character and the tier's offer card) and its
// banner. The monthly gift: its window (the paid part, and the free part it unlocks), the panel that lays out a pack's
// coins and items, and its banner, which sells both parts at once.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/events/gifts/GiftBanner.h"
#include "game/events/gifts/GiftCardAlert.h"

#include <optional>

class Animator;
class Canvas;
class Image;
class TextLabelEx;
class Text_Time;

inline constexpr GiftSeriesNames kNewYearGiftSeries{"NewyearSale", "NewYear_", ActivityType::NewYearGift};
inline constexpr GiftSeriesNames kMonthlyGiftSeries{"MonthGift", "Gift_", ActivityType::MonthlyGift};

class NewYearGiftAlert final : public GiftCardAlert {
public:
    static void PreLoad(ResQueue* queue);
    static void Open();
    ActivityType activityType() const override;

protected:
    const GiftSeriesNames& Series() const override { return kNewYearGiftSeries; }
    ActivityType CheckAndGetRunning() const override;
    IapProduct* ProductOf(ActivityType tier) const override;
    std::string RoleToShow() const override;
    void OnRoleShown(Ref<Node> made) override;
    Step ReopenStep() const override;

private:
    COMPONENT(NewYearGiftAlert, GiftCardAlert);
};

// Life store or out-of-moves window: the pack, with the lives it fills or the moves it gives.
class NewYearBanner final : public GiftOfferBanner {
public:
    Ref<TextLabelEx> _descTxt;
    Ref<Node> _stepRewardObj, _lifeRewardObj;
    Ref<TextLabelEx> _livesCountTxt;

    ActivityType activityType() const override { return ActivityType::NewYearGift; }

protected:
    const GiftSeriesNames& Series() const override { return kNewYearGiftSeries; }
    ActivityType RunningTier() const override;
    void OnSold(const Payload& payload) override;
    void OnPaySuccess(const Payload& payload) override;
    void OnStart() override;

private:
    void Init();
    int livesAdded = 0;
    COMPONENT(NewYearBanner, GiftOfferBanner);
};

// A pack's coins and its first items, in the layout for two, three or four of them.
class MonthlyGiftReward final : public Component {
public:
    Ref<Node> _rewardObj3, _rewardObj4, _rewardObj5;
    Ref<Image> _reward3_Coin, _reward3_Reward1, _reward3_Reward2;
    Ref<TextLabelEx> _reward3_CoinTxt, _reward3_RewardTxt1, _reward3_RewardTxt2;
    Ref<Image> _reward4_Coin, _reward4_Reward1, _reward4_Reward2, _reward4_Reward3;
    Ref<TextLabelEx> _reward4_CoinTxt, _reward4_RewardTxt1, _reward4_RewardTxt2, _reward4_RewardTxt3;
    Ref<Image> _reward5_Coin, _reward5_Reward1, _reward5_Reward2, _reward5_Reward3, _reward5_Reward4;
    Ref<TextLabelEx> _reward5_CoinTxt, _reward5_RewardTxt1, _reward5_RewardTxt2, _reward5_RewardTxt3,
        _reward5_RewardTxt4;

    // `times` scales the counts: the banner shows both parts.
    void Init(IapProduct* product, int times = 1);

private:
    COMPONENT(MonthlyGiftReward, Component);
};

namespace MonthlyGiftLook {
// Reward sets 1, 2 and 3 of the pack, each that is not empty followed by "|": what the free part grants again.
std::string FreePart(const IapProduct& product);
// The layout for the pack's items: 3 for up to two, 4 for three, 5 for four or more.
int LayoutFor(int items);
}

class MonthlyGiftAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    Ref<ButtonEx> _closeBtn, _buyBtn, _freeBtn;
    Ref<MonthlyGiftReward> _rewardContent1, _rewardContent2;
    Ref<Node> _completeObj1, _completeObj2;
    Ref<Text_Time> _cdTxt;
    Ref<TextLabelEx> _priceText;
    Ref<Animator> _unlockObj;
    Ref<Canvas> _unlockCanvas;
    Ref<Node> _mask;
    Ref<Node> _bgEff, _titleEff;
    IapProduct* _iapProduct = nullptr;
    std::optional<RewardConfigSet> _rewardConfigSet;
    std::string _rewardCfgStr;

    static void PreLoad(ResQueue* queue);
    // Opens the look's window; an empty text shows the tier on sale, the free part of `product` the state just
    // after it was bought.
    static void Open(std::string rewardStr = {}, IapProduct* product = nullptr);
    ActivityType activityType() const override { return ActivityType::MonthlyGift; }
    float openBlackMaskAlphaValue() const override { return 0.9f; }
    void OnEscape() override;
    void Init(const std::string& rewardStr, IapProduct* product);
    void OnCloseClick();
    void OnBuyClick();
    void OnFreeClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void OnPaySuccess(const Payload& payload);
    void Tick(const Ref<Node>& mark, const Ref<ButtonEx>& button);
    void Send(std::string_view key) const;
    bool listening = false;
    COMPONENT(MonthlyGiftAlert, BaseAlert);
};

class MonthlyGiftBanner final : public GiftOfferBanner {
public:
    Ref<MonthlyGiftReward> rewards;

    ActivityType activityType() const override { return ActivityType::MonthlyGift; }

protected:
    const GiftSeriesNames& Series() const override { return kMonthlyGiftSeries; }
    ActivityType RunningTier() const override;
    void OnSold(const Payload& payload) override;
    void OnPaySuccess(const Payload& payload) override;
    void OnStart() override;

private:
    void Init();
    int livesAdded = 0;
    COMPONENT(MonthlyGiftBanner, GiftOfferBanner);
};
