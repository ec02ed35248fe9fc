// The offer when a level's moves run out: more moves for coins, at a price that rises with each purchase in the
// level, or for up to two adverts; or an offer from the banners below; or giving up.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class CoinBar;
class LevelQuitTip;
class PageView;
class ResQueue;
class StepReward;
class TextLabelEx;
enum class LevelDifficultyType : int;
struct BuyStepVo;
struct BuyStepDiscountVo;

class OutOfStepAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/LevelScene/OutOfStep/OutOfStepAlert";
    static constexpr int kMostBanners = 3;

    // Banners that the last PreLoad queued.
    static inline int BannerCount = 0;

    // --- The frame. ---
    Ref<Node> content;
    Ref<Node> bg1;
    Ref<TextLabelEx> titleText;
    Ref<TextLabelEx> goldCoinNum;
    Ref<CoinBar> coinBar;
    Ref<ButtonEx> closeBtn;
    // --- Coins. ---
    Ref<Node> normalRoot;
    Ref<ButtonEx> playBtn;
    Ref<ButtonEx> freeBtn;
    Ref<StepReward> continueReward;
    Ref<Node> normalDiscountObj;
    Ref<TextLabelEx> normalDiscountTex;
    Ref<TextLabelEx> freeDiscountTex;
    // --- The first advert. ---
    Ref<Node> firstRoot;
    Ref<Node> firstBg1;
    Ref<Node> firstBg2;
    Ref<Node> firstStepObj;
    Ref<ButtonEx> firstPlayBtn;
    Ref<ButtonEx> firstAdBtn;
    Ref<ButtonEx> firstAdBtn_B;
    Ref<Node> firstAdBIcon_Loading;
    Ref<Node> firstAdBIcon_Ready;
    Ref<TextLabelEx> firstStepNum1;
    Ref<TextLabelEx> firstStepNum2;
    Ref<TextLabelEx> firstStepNum3;
    Ref<TextLabelEx> DescTxt;
    Ref<Node> firstDiscountObj;
    Ref<TextLabelEx> firstDiscountTex;
    // --- The second advert. ---
    Ref<Node> secondRoot;
    Ref<Node> secondBG;
    Ref<Node> closeTip;
    Ref<Node> stepArea;
    Ref<Node> plusEffect;
    Ref<Node> secondStepBg2;
    Ref<Node> scondGrayStepBg2;
    Ref<Node> secondSuccessTip1;
    Ref<Node> secondSuccessTip2;
    Ref<ButtonEx> secondPlayBtn1;
    Ref<ButtonEx> secondPlayBtn2;
    Ref<ButtonEx> secondAdBtn;
    Ref<ButtonEx> secondGrayAdBtn;
    Ref<ButtonEx> secondGrayAdBtn2;
    Ref<TextLabelEx> secondGrayAdTxt;
    Ref<ButtonEx> secondAdBtn_B;
    Ref<Node> secondAdBIcon_Loading;
    Ref<Node> secondAdBIcon_Ready;
    Ref<TextLabelEx> secondStepNum1;
    Ref<TextLabelEx> secondStepNum2;
    Ref<TextLabelEx> secondGrayStepNum2;
    Ref<TextLabelEx> loseStepNum;
    Ref<TextLabelEx> secondDescTxt;
    // --- The rest. ---
    Ref<LevelQuitTip> levelQuitTip;
    Ref<Node> bannerRect;
    Ref<PageView> pageView;

    static void PreLoad(ResQueue& queue);
    // The bonus for a level played again and again.
    static int GetPlayTimesEarnStep();

    // For a level resumed after the first advert had started.
    void InitSecondAdByCache();
    void UpdateRewardBg();
    void OnShowCoinChange();
    void OnCoinStorylicked();
    void OpenCoinStore(bool isCoinLink);
    void OnExitButtonPressed();
    void OnCloseBtn() override;

    void OnCoinContinueBtn();
    void OnAfterAdContinueBtn();
    void ContinueAdBtnCallback1();
    void ContinueAdBtnCallback1_B();
    void ContinueAdBtnCallback2();
    void ContinueAdBtnCallback2_B();
    void UpdateBtns();
    void ShowCloseAlert();

    // Which page shows: 0 coins or the first advert, 1 after one advert, 2 after both.
    int AdShowTimes() const { return adShowTimes; }

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // --- Pages. ---
    void InitNormal();
    void InitFirstAd();
    void InitSecondAd();
    void InitSecondAdOver();
    void SlideInCoinBar();
    void SetNum(Ref<TextLabelEx> step, int v);
    void ShowPrice(Ref<ButtonEx> button, int price);

    // --- Adverts. ---
    void ShowFirstAd(bool isRewarded);
    void ShowSecondAd();
    void OnLookAdEnd(bool isSuccess);
    void OnLookSecondAdEnd(bool isSuccess, bool isRewarded, bool countsAsReplacement);
    void RestoreRoot();
    void SendSecondAdShown();
    bool IsSecondAdCapped() const;

    // --- Banners and bonus flights. ---
    void InitBottom();
    void AddBottomPage(int page, std::string resPath);
    void OnBannerPlaced(Ref<Node> banner);
    Routine EarnSteps(Ref<TextLabelEx> tex, int earnNum, int endNum, float scaleMulti, float hitScaleMulti);
    Routine EarnAdSteps();
    void PlayCheckDoneAnim(Ref<Node> go);

    // --- Coins. ---
    void StatisticalEvent_CoinSpend_Success(int price);

    // --- Giving up. ---
    void GiveUpOneShot();

    int bannerCount = 0;
    int failBuyStepNum = 5;
    int failEarnStepNum = 0;
    int adStepNum1 = 2;
    int adStepNum2 = 3;
    int adEarnStepNum1 = 0;
    int adEarnStepNum2 = 0;
    int adShowTimes = 0;
    bool canShowAdBtn = false;
    bool isAdLoaded = false;
    bool isSecondAdLoaded = false;
    bool hasSecondAd = false;
    bool isSecondAdShow = false;
    bool canDiscountVersion = false;
    // The player has given up: every way back into the level is shut while the retry comes.
    bool closed = false;
    LevelDifficultyType levelDifficultyType{1};
    std::vector<std::pair<Ref<Node>, float>> oriScaleDic;
    DelayHandle delayShowRoot;
    float t = 0;

    COMPONENT(OutOfStepAlert, BaseAlert);
};
