// The piggy bank's views: its window (the coins in the bank, the bar to its open and full amounts, the countdown and
// the buy button), the window that explains it, and the pig on its home button that counts up after a win.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/level/flow/end/StepReward.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>

class Animator;
class BindParticle;
class CanvasGroup;
class Image;
class ButtonEx;
class Payload;
class ResQueue;
class Skeleton;
class TextLabelEx;
class Text_Time;
class TrackEntry;
struct IapProduct;

namespace PiggyBankLook {
// The filled part of the bar: its width for `coins` of `full` in a bar `barWidth` wide, and its height, which swells
// from 34 to 62 as the bar leaves its rounded end.
struct Bar {
    float width = 0;
    float height = 34;
};
Bar BarFor(int coins, int full, float barWidth);
// Where the open amount's mark stands on the bar.
float OpenMarkX(int open, int full, float barWidth);
// The text that tells the player what to do now.
std::string TipText(int coins, int open, int full);
}

class PiggyBankMainAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/PiggyBank/PiggyBankMainAlert";

    Ref<ButtonEx> m_infoBtn, m_closeBtn, m_buyBtn, m_inactiveBuyBtn;
    Ref<Node> m_inactiveCoinBg, m_openCoinBg, m_fullCoinBg;
    Ref<Node> m_inactiveCoinEffectGo, m_openCoinEffectGo, m_fullCoinEffectGo;
    Ref<TextLabelEx> m_coinNumText, m_tipsText;
    Ref<Node> m_progressContainer, m_progressbar;
    Ref<Node> m_openCoinNode, m_fullCoinNode;
    Ref<TextLabelEx> m_openCoinText, m_fullCoinText;
    Ref<Text_Time> m_countdownText;
    Ref<TextLabelEx> m_finishText;
    Ref<TextLabelEx> m_buyBtnText, m_inactiveBuyBtnText;
    Ref<Node> m_discountNode, m_discountTag, m_bannerNode;
    Ref<TextLabelEx> m_bannerText, m_originPriceTxt, m_discountPriceTxt;
    Ref<BindParticle> _bindPiggy;
    // The pig that the binder brings in; found once it is there.
    Ref<Skeleton> m_pigSpine;
    Ref<Node> m_pigActiveEffect;
    // The sale's entrance: the old price slides onto its grey place, is struck through, and the tag drops in.
    Ref<TextLabelEx> m_animText;
    Ref<Node> m_lineFx, m_originLabel;
    Ref<CanvasGroup> m_animTextNode, m_grayPriceNode, m_discountLabel;
    Ref<Image> animLineImg;
    Ref<Animator> tagAnimator;
    Ref<Node> discountTagBackFx, discountTagFrontFx, buyBtnGlowFx;

    bool isClickEnter = false;
    std::optional<RewardConfigSet> rewardCfgSet;

    static void PreLoad(ResQueue* queue);
    // Opens it; from the home button it counts as a tap.
    static void Open(bool fromClick);
    ActivityType activityType() const override { return ActivityType::PiggyBank; }
    bool useGM() const override { return true; }
    void Refresh();
    void OnBuyBtnClick();
    void OnInfoBtnClick();
    void OnCloseBtn() override;
    void OnEscape() override;
    void OnPaySuccessRewards(const Payload& payload);
    void OnPaySuccess(const Payload& payload);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void RefreshCountdown();
    void SetUpPig();
    void OnPigTrack(TrackEntry& entry);
    Routine DiscountAnimation();
    void OnTimeOut();
    void StopListening();
    bool listening = false;
    COMPONENT(PiggyBankMainAlert, BaseAlert);
};

class PiggyBankInfoAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/PiggyBank/PiggyBankInfoAlert";

    Ref<ButtonEx> closeBtn;
    Ref<Node> mask, laytouGroup;
    Ref<TextLabelEx> desc4Tex;
    Ref<Animator> tapToContinue;
    std::vector<Ref<Node>> aniObjs;
    std::vector<float> aniDelays;
    bool _isOnClickEnterPiggy = false;

    void OnClose();
    void OnEscape() override;
    // The gap between its rows: none up to 1920 design pixels tall, 120 from 2400.
    static float SpacingFor(int designHeight);

protected:
    void OnStart() override;

private:
    COMPONENT(PiggyBankInfoAlert, BaseAlert);
};

// The pig on the home button, with the coins in the bank.
class PiggyBankEnterNode final : public Component {
public:
    Ref<Skeleton> m_pig;
    Ref<Node> m_coinNode, m_fullNode, m_activeEffect;
    Ref<TextLabelEx> m_coinText;
    int m_displayCoinValue = 0;

    // Shows the bank before the coins of the last win.
    void Refresh();
    // Counts up to the bank's coins, then shows the full pig when it is full.
    void PlayCountUp();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Tween counting;
    COMPONENT(PiggyBankEnterNode, Component);
};

// The bank on a page of the life store or of the out-of-moves window while it is full: bought there, it also fills
// the lives, or gives five more moves.
class PiggyBankBanner final : public Component, public IPurchaseBanner {
public:
    Ref<ButtonEx> _buyBtn;
    Ref<TextLabelEx> _discountTxt, _priceTxt, _coinTxt, _descTxt, _livesCountTxt;
    Ref<Text_Time> _cdTime;
    Ref<Node> _stepRewardObj, _lifeRewardObj;

    ActivityType activityType() const override { return ActivityType::PiggyBank; }
    void SetInLifeStore(bool value) override { isInLifeStore = value; }
    bool IsInLifeStore() const { return isInLifeStore; }
    void OnBuyBtnClick();
    void OnPaySuccessRewards(const Payload& payload);
    void OnPaySuccess(const Payload& payload);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    std::string Place() const { return isInLifeStore ? "Banner_Life" : "Banner_Fail"; }
    bool isInLifeStore = false;
    IapProduct* _iapProduct = nullptr;
    std::optional<RewardConfigSet> _rewardCfgSet;
    int livesAdded = 0;
    COMPONENT(PiggyBankBanner, Component);
};
