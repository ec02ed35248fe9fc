// The weekend gift: its window (the look's character and the tier's offer card) and its banner in the life store and
// the out-of-moves window, with the pack's coins, boosters and lives.
#pragma once

#include "game/events/gifts/GiftCardAlert.h"
#include "game/level/flow/end/StepReward.h"

class TextLabelEx;
class Text_Time;

class WeekendGiftAlert final : public GiftCardAlert {
public:
    static void PreLoad(ResQueue* queue);
    // Opens the look's window with its assets queued first.
    static void Open();
    // Checks the series first, then names the tier on sale.
    ActivityType activityType() const override;

protected:
    std::string_view EventName() const override { return "WeekendGift"; }
    std::string_view ProductPrefix() const override { return "Sale_"; }
    ActivityType FirstTier() const override { return ActivityType::WeekendGift; }
    ActivityType CheckAndGetRunning() const override;
    IapProduct* ProductOf(ActivityType tier) const override;
    std::string RoleToShow() const override;
    Step ReopenStep() const override;

private:
    COMPONENT(WeekendGiftAlert, GiftCardAlert);
};

class WeekendGiftBanner final : public Component, public IPurchaseBanner {
public:
    Ref<ButtonEx> _buyBtn;
    Ref<TextLabelEx> _titleTxt;
    Ref<Node> _bannerBg;
    Ref<TextLabelEx> _bannerTxt, _coinTxt, _priceTxt;
    Ref<Text_Time> _cdTime;
    Ref<Node> _colorGo, _bombGo, _rowGo, _hammerGo, _arrowGo, _cannonGo, _exchangeGo;
    Ref<TextLabelEx> _lifeTxt, _colorTxt, _bombTxt, _rowTxt, _hammerTxt, _arrowTxt, _cannonTxt, _exchangeTxt;

    ActivityType activityType() const override { return ActivityType::WeekendGift; }
    void SetInLifeStore(bool value) override { isInLifeStore = value; }
    bool IsInLifeStore() const { return isInLifeStore; }
    void OnBuyBtnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Init();
    void OnSold(const Payload& payload);
    void OnPaySuccess(const Payload& payload);
    int N() const;
    bool isInLifeStore = false;
    bool listening = false;
    IapProduct* _iapProduct = nullptr;
    COMPONENT(WeekendGiftBanner, Component);
};
