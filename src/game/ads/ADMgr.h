// The one door through which screens reach adverts. It lives on the launch object (the tag <Adverts/>).
//
//     ADMgr::Instance()->WaitLoadVideoAdWithLoading({this, [this](bool ready, int) {
//         if (ready) ADMgr::Instance()->ShowVideoAd(Unowned([](bool earned) { if (earned) Grant(); }));
//     }});
//     ads->ShowVideoAd({*this, Unowned([board](bool earned) { if (earned) Grant(board); }), {this, &A::ShowGrant}});
//
// A show that returns false never calls back; one that returns true calls back exactly once.
#pragma once

#include "game/ads/AdLoadQueues.h"
#include "game/core/Singleton.h"

class BaseAlert;
class BannerAD;
class InterstitialAD;
class RVAD;
enum class InterstitialADType : int;
struct AdPaidValue;
struct AdsVo;
struct RewardConfigSet;
struct Status;

struct AnswerWait;

// What the end of a rewarded advert brings. What it pays is owned by nobody: it runs as the advert ends, told whether
// the advert was watched to its end, whatever became of the window that asked for it meanwhile, so what the advert
// earns is granted there and saved with what earns it. A window that shows the result itself names itself: from the
// advert's start until its answer has come it takes no taps and Back stops at it, and `shown` runs after the pay while
// the window is still there. An answer that has not come once the game has been back in front for
// ADMgr::kLongestAnswerWait never will: the window is let go then, and the music comes back for any asker, a window or
// a screen that closed for its advert; should the answer come after all, it still pays.
class AdvertAnswer {
public:
    AdvertAnswer() = default;
    template <CallbackDetail::Accepts<bool> F>
    AdvertAnswer(Unowned<F> paid) : paid(std::move(paid)) {}
    template <class F>
        requires CallbackDetail::Stateless<F> && CallbackDetail::Accepts<F, bool>
    AdvertAnswer(F paid) : paid(paid) {}
    template <CallbackDetail::Accepts<bool> F>
    AdvertAnswer(BaseAlert& window, Unowned<F> paid, Callback<bool> shown = {})
        : paid(std::move(paid)), window(&window), shown(std::move(shown)) {}

    // What the advert's source is told to call; the window waits for it from now on. `Withdraw` when none started.
    Callback<bool> Begin() const;
    void Withdraw() const;

private:
    Callback<bool> paid;
    Ref<BaseAlert> window;
    Callback<bool> shown;
    mutable std::shared_ptr<AnswerWait> wait;
};

class ADMgr final : public ComponentSingleton<ADMgr> {
public:
    NESTED_ENUM(ADInitState, None, Initing, InitCallback, Inited);
    // The codes of WaitLoadVideoAdWithLoading.
    static constexpr int kReady = 0, kOffline = 1, kTimedOut = 2;
    // What a window that reaches the bottom edge leaves free while isCanShowBanner.
    static constexpr float kBannerRoom = 140;
    // A rewarded advert answers a moment after its screen has gone. A window still waiting for the answer once the game
    // has been in front of the player this long (seconds, no advert's or other outside screen over it, not in the
    // background) waits no more.
    static constexpr float kLongestAnswerWait = 3;

    ADMgr();
    ~ADMgr() override;

    // --- Start-up, in this order. ---

    // Asks for consent if need be, without waiting for the answer. The networks hear whatever the player says.
    void InitUMP();
    void PassOnConsent();
    // Reads the placements.
    void PreInit();
    void InitAd(bool isNew);
    bool IsInited() const { return initState == ADInitState::Inited; }
    // On every change of scene.
    void CheckAds();

    bool umpInited = false;
    bool umpPass = false;
    bool umpError = false;
    static void SendToGoogleAnalytics(bool isAnalyticsStorage, bool isAdStorage, bool isAdUserData,
                                      bool isAdPersonalization);

    // --- Rewarded adverts. An interstitial may stand in for one. ---

    bool IsRewardAdLoaded() const { return IsRawRewardAdLoaded() || CanShowInterstitialAsReward(); }
    bool IsRawRewardAdLoaded() const;
    bool CanShowInterstitialAsReward() const;
    bool IsGlobalInterstitialRewardEnabled() const;
    bool isRvAdLoading() const;
    void LoadVideoAd();
    // `actionEnd` is told whether the reward is earned. A negative wait before the next load is the usual one.
    bool ShowVideoAd(AdvertAnswer actionEnd, float nextLoadWaitTime = -1);
    // Whether one would show now. A screen that quiets the game for its advert asks first, so that an advert refused
    // (gone meanwhile, or another in front) leaves its sounds as they were.
    bool CanShowVideoAd() const { return IsRewardAdLoaded() && !IsAnotherAdvertInFront(); }
    bool ShowInterstitialAsReward(AdvertAnswer callback);
    // How a window starts its rewarded advert: the music fades out at once, and `show` runs that much later while the
    // window is still open. A window closed or gone meanwhile shows nothing and has its music back.
    static void FadeMusicThenShow(BaseAlert& window, float delay, Callback<> show);
    // Hears of any new way to show one.
    void AddVidioAdLoadDele(Callback<> action);
    void RemoveVidioAdLoadDele(const Callback<>& action);
    // Answers when one is ready, behind a spinner of at most 5 s. It tells the player itself what went wrong.
    void WaitLoadVideoAdWithLoading(Callback<bool, int> callback);

    // Null when the table lacks the row.
    static const AdsVo* oneLifeAdVo();
    static const AdsVo* startLevelAdVo();
    static const AdsVo* failLevelAdVo1();
    static const AdsVo* failLevelAdVo2();
    static const AdsVo* successLevelAdVo();
    static const AdsVo* storeAdVo();
    static const AdsVo* spinAdVo();
    static const AdsVo* mergeAdVo();
    const RewardConfigSet& startLevelAdRewards() const;
    // When a placement that rests `coolDown` ms after each advert may show one again, given the end that was saved: no
    // later than a whole cool-down from now. An end further off was set while the clock stood ahead, and would keep the
    // advert away for as long as the clock had been wrong.
    static int64_t RestEnd(int64_t savedEnd, int64_t coolDown);

    // --- Interstitials. They load by themselves. ---

    bool IsInterstitialAdLoaded() const;
    bool isInterstitialAdLoading() const;
    bool IsCanShowInterstitialAd(bool isFailed) const;
    bool IsCanLoadInterstitialAd(bool isFailed) const;
    void PreLoadInterstitialAd() {}
    bool ShowInterstitialAd(Callback<bool> callback);
    // The levels started, and those failed, since the last one.
    int NoAdGameCount() const;
    void SetNoAdGameCount(int count);
    int NoAdGameFailedCount() const;
    void SetNoAdGameFailedCount(int count);

    // --- The banner. ---

    bool isCanShowBanner() const;
    bool isBannerLoaded() const;
    bool isBannerShowed() const;
    // A window put it away (a panel at the foot of the won level's window), until one shows it again.
    bool isBannerHidden() const;
    void CheckBannerAd();
    void ShowBannerView();
    void HideBannerView();
    // Told true when a banner has loaded, and false when one failed to.
    void AddBannerShowCallback(Callback<bool> listener);
    void RemoveBannerShowCallback(const Callback<bool>& listener);
    void OnBannerAdLoadShow();
    void RemoveAds();

    // --- For the sources and channels. ---

    void AddAdEvent(AdEvent request) { loadQueues.AddAdEvent(std::move(request)); }
    void StopHold(AdLoadType type) { loadQueues.StopHold(type); }
    void OnInterstitialAdShow(InterstitialADType type);
    void OnInterstitialAdClose(InterstitialADType type, bool showFailed);
    void OnInterstitialAdEarn(InterstitialADType type, const AdPaidValue& paid);
    void NotifyInterstitialRewardAvailability();
    void OnBannerAdLoadSuccess();
    // The banner view already loaded is on the screen again without a load of its own.
    void OnBannerShownAgain();
    void OnBannerAdLoadFail();
    void OnBannerAdEarn(const AdPaidValue& paid);
    void OnDestroyBannerView();
    void ShowBlackBg();
    void HideBlackBg();

    // For developers: builds the sources anew, as soon as none is at work.
    void DebugSafeRebuildAdChannels();

    // Whether an advert stands in front of the game now.
    bool IsAnotherAdvertInFront() const;

private:
    friend class AdvertAnswer;

    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void WaitForVideo(Callback<bool, int> callback);
    void LetGoOfOverdueAnswers();
    Routine RebuildAdChannels();
    void OnConsentInfoUpdated(const Status& status);
    void OnConsentFormDismissed(const Status& status);
    void CheckUmpSendToGoogle();

    Ref<Node> blackBg;
    // Forgets the stored consent at each start.
    bool IsTest = false;

    ADInitState initState = ADInitState::None;
    bool isInitGDPR = false;
    bool debugRebuildRunning = false;
    AdLoadQueues loadQueues;
    std::unique_ptr<RVAD> rvAd;
    std::unique_ptr<BannerAD> bannerAd;
    std::unique_ptr<InterstitialAD> interstitialAd;
    Event<> onInterstitialRewardReady;
    // The answers awaited, a window's or not.
    std::vector<std::shared_ptr<AnswerWait>> answersAwaited;

    COMPONENT(ADMgr, Component);
};
