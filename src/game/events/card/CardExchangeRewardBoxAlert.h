// The star exchange: the current set's boxes, each with its picture, its price in stars and what it holds. An
// exchange pays the stars and grants the box at once, then the box opens in its own window and its packs after it.
#pragma once

#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class RewardBoxContentTip;
class TextLabelEx;

class CardExchangeItem final : public ResAutoUnloadComponent {
public:
    void Init(const std::string& id);
    void Refresh();
    void ExchangeRewardBox();
    void OnClickRewardBoxBtn();
    const std::string& Id() const { return _id; }

    Ref<Image> _boxImg;
    Ref<TextLabelEx> _needStarNumGreenText;
    Ref<TextLabelEx> _needStarNumGrayText;
    Ref<Node> _greenBg;
    Ref<Node> _grayBg;
    Ref<ButtonEx> _exchangeBtn;
    Ref<ButtonEx> _rewardBoxBtn;
    Ref<RewardBoxContentTip> _rewardBoxContentTips;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string _id;

    COMPONENT(CardExchangeItem, ResAutoUnloadComponent);
};

class CardExchangeRewardBoxAlert final : public BaseAlert {
public:
    static void Preload(ResQueuePtr queue);
    void Init() { Refresh(); }
    void Refresh();
    // One exchange a window: the window is on its way out once a box is bought.
    bool TakeExchange() { return !std::exchange(_isExchanged, true); }

    Ref<ButtonEx> _closeBtn;
    Ref<TextLabelEx> _ownStarNumText;
    std::vector<Ref<CardExchangeItem>> _exchangeItems;
    Ref<Node> _backLightGo;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static inline std::vector<std::string> _unloadResPaths;
    bool _isExchanged = false;

    COMPONENT(CardExchangeRewardBoxAlert, BaseAlert);
};
