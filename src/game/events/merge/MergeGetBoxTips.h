// The window a board without boxes opens: two boxes for an advert (a few times a day), the discounted merge pack once
// a run, the board's gift chain while one runs, or a level to win more. One window for the boards 2 to 6, told apart by
// a row of traits: `Merge2GetBoxTips` for the second board, `Merge3GetBoxTips` the farm, `Merge4GetBoxTips` the door
// board, `Merge5GetBoxTips` the digging board (shovels) and `Merge6GetBoxTips` the order board (energy).
#pragma once

#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <initializer_list>
#include <string>
#include <string_view>

struct IapProduct;
class Animator;
class ButtonEx;
class CanvasGroup;
class FlyRewardMergeActivity;
class Image;
class Payload;
struct RewardConfigSet;
class TextLabelEx;

class Merge2GetBoxTips : public BaseAlert {
public:
    static constexpr std::string_view MergeGiftProductName = "MergeGift";

    Ref<TextLabelEx> txtPaoViewTitle; // may be absent
    Ref<Node> giftBtn, adBtn, adBtnGray, playBtn, closeBtn;
    // What an advert brings: its amount is the code's.
    Ref<TextLabelEx> descText;
    Ref<TextLabelEx> giftText; // may be absent
    // The pack section; a template without `giftGo` offers no pack.
    Ref<Node> topRect, giftGo;
    Ref<TextLabelEx> leftProductText, rightProductText;
    Ref<ButtonEx> buyGiftBtn;
    Ref<TextLabelEx> animText, originPriceTxt, discountPriceTxt, originFadeTxt;
    Ref<CanvasGroup> animTextNode, grayPriceNode, originTmp, discountTmp;
    Ref<Image> animLineImg;
    Ref<Node> lineFxRoot, buyBtnGlowRoot, saleTagRoot, discountTagBackFx, discountTagFrontFx;

    void OpenGetBoxView();
    void RefreshAdBtn();
    void OnAdBtnClick();
    void OnLookAdEnd(bool isSuccess);
    void OnPlayBtnClick();
    void OnGiftBtnClick();
    void OnBuyGiftClick();
    void OnCloseBtn() override;

    IapProduct* Product() const { return _mergeGiftProduct; }
    bool IsDiscountAnimPlaying() const { return _discountAnimRoutine.IsRunning(); }

    // What tells the boards apart.
    struct Traits {
        ActivityType type;
        ActivityType endlessGift, verticalGift;
        std::string (*key)();
        std::string_view analytics, adClick, adReward; // the advert's report: event, then key (and value)
        bool adReportUnderK6;                          // the second board reports its adverts as values of "K6"
        int (*advertsToday)();
        void (*setAdvertsToday)(const int&);
        void (*addBoxes)(int);
        bool savesAfterAdvert;
        std::string_view refreshKey;  // told after an advert's boxes, or empty
        std::string_view packKeys[2]; // told once the pack's rewards have been shown
        void (*showAdvertBoxes)(FlyRewardMergeActivity&, const RewardConfigSet&);
        std::string (*giftLabel)();   // the gift chain button's text
        bool (*playWaits)();          // the play button does nothing while boxes are left
        bool packGoneMovesTopToZeroY; // the farm's layout closes the gap its own way
        bool closesAfterChainLoads;   // the digging board waits for the chain's pictures
    };
    virtual const Traits& Of() const;
    // The end of an advert asked for by a window of `traits`' board: a watched one pays its boxes and the day's count
    // whether or not the window is still there (it closes when it is), and the music comes back either way.
    static void OnAdvertEnded(const Traits& traits, Ref<Merge2GetBoxTips> window, bool isSuccess);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitMergeGift();
    void RefreshGiftProductCount();
    void CacheDiscountAnimRefs();
    bool CanPlayDiscountAnim() const;
    void ResetDiscountAnimPose();
    Routine PlayDiscountAnim();
    void OnMergeGiftPaySuccess(const Payload& payload);
    void NotifyBoxRefresh() const;

    bool advertAsked = false;
    bool listening = false;
    bool _giftPurchased = false;
    IapProduct* _mergeGiftProduct = nullptr;
    Ref<Animator> _tagAnimator;
    RoutineHandle _discountAnimRoutine;
    Vec3 _animTextLocalPos{0}, _animTextLocalScale{1};
    bool _animOriginCached = false;

    COMPONENT(Merge2GetBoxTips, BaseAlert);
};

class Merge3GetBoxTips final : public Merge2GetBoxTips {
public:
    const Traits& Of() const override;

private:
    COMPONENT(Merge3GetBoxTips, Merge2GetBoxTips);
};

class Merge4GetBoxTips final : public Merge2GetBoxTips {
public:
    const Traits& Of() const override;

private:
    COMPONENT(Merge4GetBoxTips, Merge2GetBoxTips);
};

// The digging board's: shovels in place of boxes.
class Merge5GetBoxTips final : public Merge2GetBoxTips {
public:
    const Traits& Of() const override;

private:
    COMPONENT(Merge5GetBoxTips, Merge2GetBoxTips);
};

// The order board's: energy in place of boxes.
class Merge6GetBoxTips final : public Merge2GetBoxTips {
public:
    const Traits& Of() const override;

private:
    COMPONENT(Merge6GetBoxTips, Merge2GetBoxTips);
};
