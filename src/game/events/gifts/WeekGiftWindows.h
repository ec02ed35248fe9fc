// The week gift's views: its window (two offer packs before a purchase, then seven days of bonuses, one more each
// day), a day's row, and the window that shows the seventh day's name style flying to the player's head.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>
#include <vector>

class Animator;
class ButtonEx;
class CanvasGroup;
class CoinStoreCardItem_Offer;
class Payload;
class ResQueue;
class ScrollView;
class TextLabelEx;
class Text_Time;
struct TopUpBonusVo;

class WeekGiftTopUpBonusItem final : public Component {
public:
    Ref<TextLabelEx> _dayTxt;
    Ref<Node> _rewardsRoot;
    Ref<Node> _lockGo;
    Ref<Animator> _lockAni;
    Ref<ButtonEx> _claimBtn;
    Ref<Node> _completeGo;
    // Set by the window on the seventh day's row.
    Callback<> onDay7FirstClaimed;

    void Refresh(const TopUpBonusVo* vo, bool isUnlocked);
    // For the end of the gift: claims the day when it is unlocked and not yet claimed.
    bool AutoClaimReward();
    void PlayAutoClaimAnimation();
    void OnClaimBtnClick();
    int Day() const;

private:
    void ShakeLock();
    void PopUpRewards();
    std::vector<Ref<Node>> _rewardGos;
    const TopUpBonusVo* _vo = nullptr;
    COMPONENT(WeekGiftTopUpBonusItem, Component);
};

class WeekGiftAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/WeekGift/WeekGiftAlert";

    Ref<Node> _adaptiveRoot;
    Ref<Text_Time> _timeTxt;
    Ref<Node> _finishGo;
    Ref<ButtonEx> _closeBtn;
    std::vector<Ref<WeekGiftTopUpBonusItem>> _topUpBonusItems;
    Ref<Node> _specObj;
    Ref<CoinStoreCardItem_Offer> _specOffer;
    Ref<Node> _offObj;
    Ref<CoinStoreCardItem_Offer> _offOffer;
    Ref<ButtonEx> _viewBtn;
    Ref<ScrollView> _defaultScrollRect;
    Ref<ButtonEx> _moreBtn;
    Ref<TextLabelEx> _tipTxt;
    Ref<Node> _nameBg;
    Ref<ButtonEx> _nameBgBtn;

    static void PreLoad(ResQueue* queue);
    static void Open(bool fromAutoPopup = false);
    ActivityType activityType() const override { return ActivityType::WeekGift; }
    bool useGM() const override { return true; }
    float openBlackMaskAlphaValue() const override { return 0.9f; }
    void SetAutoPopFlag() { _isAutoPop = true; }
    void Refresh() { Init(); }
    void OnCloseBtn() override;
    void OnViewClick();
    void OnMoreClick();
    void OnNameClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Init();
    void RefreshBonusItems();
    void InitOfferCard();
    void ShowName();
    void OnDay7FirstClaimed();
    void OnDayUnlocked(const Payload&);
    void OnPaySuccess(const Payload& payload);
    Routine AutoClaim();
    Routine ScrollToBottom();
    bool _isAutoPop = false;
    bool _isDay7FirstClaimed = false;
    bool _isEnteredShop = false;
    std::string _lastClickedProductId;
    bool listening = false;
    Ref<Node> _nameStyleObj;
    COMPONENT(WeekGiftAlert, BaseAlert);
};

// The seventh day's name style, shown and then flown to the player's head on the home screen.
class FlyNameStyleRewardAlert final : public BaseAlert {
public:
    static constexpr int WEEKGIFT_NAME_STYLE_ID = 2;
    static constexpr std::string_view kKey = "Prefabs_remote/UI/WeekGift/FlyNameStyleRewardAlert";

    Ref<CanvasGroup> _root;
    Ref<Node> _flyRoot;
    Ref<Node> _nameBg;
    Ref<ButtonEx> _closeBtn;
    Ref<TextLabelEx> _title, _infoTxt1, _infoTxt2;
    Ref<Animator> _tapToContinue;
    Ref<Node> _appearEffect, _appearEffect2, _appearEffect3, _bgEffect;
    Ref<CanvasGroup> _bgEffectGroup;

    static void PreLoad(ResQueue* queue);
    void InitUI(Callback<> closeCallback) { _closeCallback = std::move(closeCallback); }
    void OnEscape() override;
    void OnClose();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine Show();
    void RevealEnd();
    void Fly();
    void Arrive();
    void CloseAndContinue();
    Ref<Node> _nameStyleObj;
    Callback<> _closeCallback;
    bool _hasClicked = false;
    COMPONENT(FlyNameStyleRewardAlert, BaseAlert);
};
