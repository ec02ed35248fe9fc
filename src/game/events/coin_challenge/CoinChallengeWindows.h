// The coin challenge's views: its window (the tiers of won levels in a list, the pack's price with its one-time sale,
// the countdown), one tier's cell with its bar, lock and claim, the figure that sells it, and its banner in the life
// store and the out-of-moves window.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/level/flow/end/StepReward.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <vector>

class Animator;
class Canvas;
class CanvasGroup;
class Image;
class Payload;
class ProgressEx;
class ResQueue;
class RingList;
class SingleReward;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
struct CoinChallengeVo;
struct IapProduct;

namespace CoinChallengeLook {
// The tier the list opens on: the first tier not yet reached (among equal targets the later one), else the last.
int OpenIndex(const std::vector<const CoinChallengeVo*>& tiers, int count);
// The tip under the price: still tiers to reach, or all of them reached.
std::string_view TipTextId(const std::vector<const CoinChallengeVo*>& tiers, int count);
}

// The character beside the price: its plain look, or the words of the one-time sale.
class CoinChallengeRole final : public Component {
public:
    Ref<Node> normalNode, oneTimeText;

    void SetText(bool isDiscount);

private:
    COMPONENT(CoinChallengeRole, Component);
};

class CoinChallengeCell final : public RingCell, public IClickEx {
public:
    Ref<CanvasGroup> root;
    Ref<Node> bg1, bg2, bg3, completeMark;
    Ref<SingleReward> reward;
    Ref<Node> normalGroup, claimGroup, finishedGroup;
    Ref<TextLabelEx> normalDesc, claimDesc, finishedDesc;
    Ref<ProgressEx> progress;
    Ref<ButtonEx> rewardBtn;
    Ref<Node> claimEffect;
    Ref<Animator> lockAnimator;
    Ref<Canvas> lockCanvas;

    const CoinChallengeVo* taskVo = nullptr;
    std::optional<RewardConfigSet> rewardConfig;
    // 0 below its target, 1 reached and waiting, 2 claimed.
    int state = 0;
    // The count to fill the bar from; -1 shows the count as it is.
    int lastLv = -1;
    bool isPlayProgress = false;
    bool hasPlayEnterAnim = false;
    // A tap: the state the cell had, and where the tip should point.
    Callback<int, Ref<Node>> claimStart;
    // A claim's animation has reached its end.
    Callback<Ref<Node>> claimEnd;

    void InitComponent() override;
    void Refresh() override;
    void RefreshView();
    void ResetState() override {}
    void SetState(int value) override;
    void SetEnterAnimFlag(bool hasPlayed) { hasPlayEnterAnim = hasPlayed; }
    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&) override {}
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnStart() override;
    void OnRecycle() override;

private:
    void InitView();
    void ShowClaimable();
    void DropHitEffect();
    void PlaceHitEffect(const std::string& path, Ref<Node> made, Ref<Node> at, bool withSound);
    Routine ClaimAnimation();
    Routine EnterAnimation();
    Ref<Node> hitEffect;
    COMPONENT(CoinChallengeCell, RingCell);
};

class CoinChallengeAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/CoinChallenge/CoinChallengeAlert";

    Ref<Node> content;
    Ref<ButtonEx> buyBtn, closeBtn;
    Ref<RingList> ringList;
    Ref<Node> inputMask;
    Ref<Text_Time> countdownTxt;
    Ref<TextLabelEx> finishedTxt, mostWinTxt, priceTxt, tipTxt, unlockedTipTxt;
    Ref<Node> roleRoot;
    Ref<TxtContentTip> txtTip;
    Ref<Node> discountNode;
    Ref<TextLabelEx> discountPriceTxt, fullPriceTxt, movingPriceTxt;
    Ref<CanvasGroup> movingPriceGroup, fullPriceText, grayPriceGroup, discountText;
    Ref<Node> lineFx;
    Ref<Image> strikeLine;
    Ref<Node> buyGlowFx;

    IapProduct* product = nullptr;
    IapProduct* discountProduct = nullptr;
    int finishCount = 0;
    int lockCount = 0;
    std::vector<int> endIdxs;
    bool isFinished = false;
    bool isListDrag = false;
    int curIdx = 0;
    bool isRingListInit = false;
    bool isBuySucceed = false;
    // Set by a banner: what the banner's host adds the moment the pack is bought, saved with the purchase, and what
    // closing does once it is bought.
    Callback<> grantCallback_onBuy;
    Callback<> closeCallback_afterBuy;
    Ref<CoinChallengeRole> role;

    static void PreLoad(ResQueue* queue);
    // Opens it with its assets queued first; `opened` runs with the window.
    static void Open(Callback<Ref<CoinChallengeAlert>> opened = {});
    ActivityType activityType() const override { return ActivityType::CoinChallenge; }
    bool useGM() const override { return true; }
    float openBlackMaskAlphaValue() const override { return 0.9f; }

    void Init();
    void ShowMask(int cellState, Ref<Node> tipParent);
    void UpdateProgress(Ref<Node> posTran);
    void OnListDragBegin();
    void OnTimeEnd();
    void TakeAwayAPackOfNothing();
    void OnBuyBtnClick();
    void OnPaySuccess(const Payload& payload);
    void OnPackGranted(const Payload& payload);
    bool IsOwnPack(const Payload& payload) const;
    void CloseView();
    void OnEscape() override;
    int LastLv() const { return lastLv; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Layout();
    Ref<RingCell> FillCell(Ref<Node> row);
    Routine DiscountAnimation();
    int lastLv = 1;
    COMPONENT(CoinChallengeAlert, BaseAlert);
};

// The challenge on a page of the life store or of the out-of-moves window: it opens the window, and a purchase made
// there also fills the lives, or gives five more moves.
class CoinChallengeBanner final : public Component, public IPurchaseBanner {
public:
    Ref<ButtonEx> _buyBtn;
    Ref<TextLabelEx> _titleTxt, _discountTxt, _descTxt, _coinTxt, _priceTxt, _livesCountTxt;
    Ref<Text_Time> _cdTime;
    Ref<Node> _stepRewardObj, _lifeRewardObj;

    ActivityType activityType() const override { return ActivityType::CoinChallenge; }
    void SetInLifeStore(bool value) override { isInLifeStore = value; }
    bool IsInLifeStore() const { return isInLifeStore; }
    IapProduct* Product() const { return _iapProduct; }
    void OnBuyBtnClick();
    // What the window runs in place of its close once the pack is bought. It takes what it needs by value: at home
    // the banner's host has closed by then.
    static void GrantHostBonus(bool inLifeStore);
    static void AfterBuy(Ref<CoinChallengeAlert> window, bool inLifeStore, const std::string& productName);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    std::string Place() const;
    bool isInLifeStore = false;
    bool listening = false;
    IapProduct* _iapProduct = nullptr;
    COMPONENT(CoinChallengeBanner, Component);
};
