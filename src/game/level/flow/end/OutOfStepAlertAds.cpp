// The out-of-moves window's adverts: two in a row, each adding moves, and the pages that follow them.
#include "game/core/NumberU.h"
#include "game/core/UnitTexts.h"
#include "game/level/flow/end/OutOfStepAlert.h"

#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/EndU.h"
#include "game/level/flow/end/FirstTimeAds.h"
#include "game/level/flow/end/LevelQuitTip.h"
#include "game/level/flow/end/OutOfStepOffer.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

namespace {

// The longest a started advert keeps the window hidden without an answer. When it runs out
// RestoreRoot brings the window back, while the answer may still come later and is then handled as
// usual.
constexpr float kRootBackAfter = 1;
constexpr float kFirstAdNextLoadWait = 0.5f;

// Counts an advert as started, so that a level resumed after it still gives its moves. `previous` comes back
// when the advert is not watched to the end.
int MarkAdvertStarted(int times) {
    const int previous = LevelSceneMgr::addStepAdShowTimes;
    LevelSceneMgr::addStepAdShowTimes = times;
    LevelCacheData::ForceSave();
    return previous;
}

// Needed on both ways an advert can give nothing: it did not start, or it ended without success.
// If the first advert left the count at 1, MarkAdvertStarted(2) hands back 1, and restoring that
// keeps the first advert's moves in the saved level while dropping the second's.
void ForgetAdvertStart(int previous) {
    LevelSceneMgr::addStepAdShowTimes = previous;
    LevelCacheData::ForceSave();
}

}

// ---- Pages ----

void OutOfStepAlert::InitFirstAd() {
    EventMgr::RuvEvent2("Ads", "K1", "Ads_Fail1");
    EventMgr::RuvEvent("Ads_RV_Show");
    FirstTimeAds::NoteShown(FuncMask::FirstRV_Show_FailAd1, "Ads_Fail1");

    // adShowTimes is the window's page state: 0 while no advert has been watched, 1 after the
    // first, 2 after the second. The advert answers, UpdateBtns, ShowCloseAlert and
    // OnAfterAdContinueBtn all decide by it.
    adShowTimes = 0;
    normalRoot->SetActive(false);
    firstRoot->SetActive(true);
    secondRoot->SetActive(false);
    for (const Ref<Node>& part : {firstBg1, firstBg2, firstStepObj}) part->SetActive(true);
    titleText->SetTextId("2001016");
    // The labels start without the bonus moves: adverts worth 3 and 5 show 8, 3 and 5. When there
    // is a bonus, the flights started by EarnAdSteps write the raised numbers as they land.
    SetNum(firstStepNum1, adStepNum1 + adStepNum2);
    SetNum(firstStepNum2, adStepNum1);
    SetNum(firstStepNum3, adStepNum2);

    const BuyStepDiscountVo* discount = OutOfStepOffer::Discount();
    firstDiscountObj->SetActive(discount != nullptr);
    if (discount) firstDiscountTex->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kPercentOff, {discount->Discount}));
    // Without a discount row the button shows the price of the ordinary purchase row, so the price
    // and the discount tag above it come from the same lookup.
    ShowPrice(firstPlayBtn, discount ? discount->Price : OutOfStepOffer::PurchaseRow().Price);
    levelQuitTip->SetData();
    firstAdBtn->node->SetActive(true);
    firstAdBtn_B->node->SetActive(false);
    if (failEarnStepNum >= 1) {
        StartRoutine(EarnAdSteps());
        SlideInCoinBar();
    }
}

// True for three different reasons: the table has no second advert, today's views have reached the
// row's Caps, or the player is below its ShowLevel. With Caps at 3, the second view of the day
// still leaves it open and the third closes it.
bool OutOfStepAlert::IsSecondAdCapped() const {
    const AdsVo* second = ADMgr::failLevelAdVo2();
    return !second || PlayerData::LevelFailAdDailyTimes2() >= second->Caps ||
           PlayerData::MaxUnlockLevelId() < second->ShowLevel;
}

void OutOfStepAlert::InitSecondAd() {
    // This can be reached from an advert's answer, which may come after the window is gone, so the
    // nodes below are touched only once that is ruled out.
    if (IsDestroyed()) return;
    isAdLoaded = ADMgr::Instance()->IsRewardAdLoaded();
    isSecondAdLoaded = ADMgr::Instance()->IsInterstitialAdLoaded();
    hasSecondAd = isAdLoaded || isSecondAdLoaded;
    // Set before anything else on the page, as it marks the first advert as paid: from here a late
    // answer to the first advert is ignored by OnLookAdEnd, and continuing gives the first
    // advert's moves.
    adShowTimes = 1;
    normalRoot->SetActive(false);
    firstRoot->SetActive(false);
    secondRoot->SetActive(true);
    titleText->SetTextId("2013001");
    secondDescTxt->SetTextId("2013002");
    DescTxt->SetTextId("2013002");
    secondBG->SetActive(true);
    stepArea->SetActive(true);
    closeTip->SetActive(false);
    secondStepBg2->SetActive(false);
    scondGrayStepBg2->SetActive(true);
    secondStepNum2->node->SetActive(false);
    secondGrayStepNum2->node->SetActive(true);
    secondPlayBtn1->node->SetActive(false);
    secondPlayBtn2->node->SetActive(true);
    // Both ticks start hidden. PlayCheckDoneAnim turns the first one on again a moment later, so
    // it drops in and does not stand there from the start.
    secondSuccessTip1->SetActive(false);
    secondSuccessTip2->SetActive(false);
    PlayCheckDoneAnim(secondSuccessTip1);
    plusEffect->SetActive(true);
    SetNum(secondStepNum1, adStepNum1 + adEarnStepNum1);
    SetNum(secondStepNum2, adStepNum2 + adEarnStepNum2);
    SetNum(secondGrayStepNum2, adStepNum2 + adEarnStepNum2);
    // The live button and the grey one are opposites of this single condition. An advert that is
    // loaded but capped shows grey, and so does an allowed one that has not loaded; only the
    // second case can change later, through UpdateBtns.
    const bool offered = !IsSecondAdCapped() && hasSecondAd;
    secondAdBtn->node->SetActive(offered);
    secondGrayAdBtn->node->SetActive(!offered);
    secondGrayAdBtn2->node->SetActive(false);
    secondAdBtn_B->node->SetActive(false);
    levelQuitTip->SetData();
    // The fail moves together with what the first advert has earned. With 5 bought, 0 earned, 3
    // from the advert and a bonus of 1 this is 9; InitSecondAdOver writes it again with the second
    // advert's share added.
    GameMgr::isInLevelSceneBuyBPEndEarnSteps = failBuyStepNum + failEarnStepNum + adStepNum1 + adEarnStepNum1;
}

void OutOfStepAlert::InitSecondAdOver() {
    if (IsDestroyed()) return;
    // The value 2 is what lets the second advert's moves into the sums of ShowCloseAlert and
    // OnAfterAdContinueBtn, and it also makes UpdateBtns leave the buttons alone, since no further
    // advert follows.
    adShowTimes = 2;
    normalRoot->SetActive(false);
    firstRoot->SetActive(false);
    secondRoot->SetActive(true);
    titleText->SetTextId("2013001");
    secondDescTxt->SetTextId("2013003");
    DescTxt->SetTextId("2013003");
    for (const Ref<Node>& shown : {secondBG, stepArea, secondStepBg2, secondStepNum2->node, secondPlayBtn1->node})
        shown->SetActive(true);
    for (const Ref<Node>& hidden :
         {closeTip, scondGrayStepBg2, secondGrayStepNum2->node, secondPlayBtn2->node, secondAdBtn->node,
          secondGrayAdBtn->node, secondGrayAdBtn2->node, secondAdBtn_B->node, plusEffect})
        hidden->SetActive(false);
    // The first tick was already played on the page before, so it is simply shown; the second is
    // hidden and then dropped in by the animation.
    secondSuccessTip1->SetActive(true);
    secondSuccessTip2->SetActive(false);
    PlayCheckDoneAnim(secondSuccessTip2);
    SetNum(secondStepNum1, adStepNum1 + adEarnStepNum1);
    SetNum(secondGrayStepNum2, adStepNum2 + adEarnStepNum2);
    SetNum(secondStepNum2, adStepNum2 + adEarnStepNum2);
    levelQuitTip->SetData();
    GameMgr::isInLevelSceneBuyBPEndEarnSteps =
        failBuyStepNum + failEarnStepNum + adStepNum1 + adStepNum2 + adEarnStepNum1 + adEarnStepNum2;
}

void OutOfStepAlert::InitSecondAdByCache() {
    // Opens the gate that UpdateBtns and OnUpdate check, so that a second advert which loads after
    // the page is built can still turn its button from grey to live.
    canShowAdBtn = true;
    // A table without its advert rows keeps the moves it had; the missing second advert then shows grey.
    if (const AdsVo* first = ADMgr::failLevelAdVo1()) adStepNum1 = OutOfStepOffer::AdvertMoves(*first, adStepNum1);
    // Both amounts must be read before InitSecondAd, which writes them into the labels and into
    // the total kept by GameMgr.
    if (const AdsVo* second = ADMgr::failLevelAdVo2()) adStepNum2 = OutOfStepOffer::AdvertMoves(*second, adStepNum2);
    InitSecondAd();
}

void OutOfStepAlert::ShowCloseAlert() {
    closeTip->SetActive(true);
    stepArea->SetActive(false);
    secondBG->SetActive(false);
    titleText->SetTextId("2001016");
    // The same sum that OnAfterAdContinueBtn would add to the level, so the warning names exactly
    // what is given up. With 3 and 5 moves and no bonus it is 3 after one advert and 8 after two.
    SetNum(loseStepNum, adStepNum1 + adEarnStepNum1 + (adShowTimes > 1 ? adStepNum2 + adEarnStepNum2 : 0));
}

// ---- The first advert ----

void OutOfStepAlert::ContinueAdBtnCallback1() {
    if (IsClosed() || closed) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool standsIn =
        ads->IsGlobalInterstitialRewardEnabled() ? ads->CanShowInterstitialAsReward() : ads->IsInterstitialAdLoaded();
    if (ads->IsRawRewardAdLoaded())
        ShowFirstAd(true);
    else if (standsIn)
        ShowFirstAd(false);
}

void OutOfStepAlert::ContinueAdBtnCallback1_B() {
    if (ADMgr::Instance()->IsRewardAdLoaded()) return ContinueAdBtnCallback1();
    // The wait may last, so its answer goes back through ContinueAdBtnCallback1, which checks
    // again that the window is open and looks afresh at which kind of advert is ready.
    ADMgr::Instance()->WaitLoadVideoAdWithLoading({this, [this](bool ok, int) {
                                                       if (ok) ContinueAdBtnCallback1();
                                                   }});
}

void OutOfStepAlert::ShowFirstAd(bool isRewarded) {
    // Marked before the advert is asked for, because the answer needs the previous count in hand
    // to put it back.
    const int previous = MarkAdvertStarted(1);
    if (!GameMgr::IsInLevelPass) EventMgr::RuvEvent2("Level_Info1", "k10", EndU::RunningLevelIdText());
    EventMgr::RuvEvent2("Ads", "K2", "Ads_Fail1");
    FirstTimeAds::NoteClicked(FuncMask::FirstRV_Click_FailAd1, "Ads_Fail1");
    rootObj->SetActive(false);

    // The bookkeeping holds whether or not the window is still there to hear of it; the moves are the window's, which
    // stays until the advert has answered.
    const Ref<OutOfStepAlert> self(this);
    // Runs for whichever kind of advert was shown. The saved count is settled first, without the
    // window, and only then is the window told, if it is still held.
    const auto ended = [self, previous](bool isSuccess) {
        if (!isSuccess) ForgetAdvertStart(previous);
        if (self) self->OnLookAdEnd(isSuccess);
    };
    const Ref<ADMgr> ads = ADMgr::Instance();
    bool started;
    if (isRewarded) {
        started = ads->ShowVideoAd({*this, Unowned(ended)}, kFirstAdNextLoadWait);
    } else if (ads->IsGlobalInterstitialRewardEnabled()) {
        started = ads->ShowInterstitialAsReward({*this, Unowned(ended)});
    } else {
        // An interstitial in its place is waited for as the rewarded advert is.
        const AdvertAnswer answer{*this, Unowned([ended](bool isSuccess) {
                                      // Only an interstitial watched in place of the rewarded
                                      // advert raises this daily count; the two branches above do
                                      // not. It is raised before the window hears of the result,
                                      // so it holds even if the window then ignores the answer.
                                      if (isSuccess)
                                          PlayerData::SetDailyIntReplaceAdCount(PlayerData::DailyIntReplaceAdCount() +
                                                                                1);
                                      ended(isSuccess);
                                  })};
        started = ads->ShowInterstitialAd(answer.Begin());
        // An advert that did not start is settled by the branch below, so its pending answer is
        // withdrawn here.
        if (!started) answer.Withdraw();
    }
    // With no advert on the screen the count goes back and the hidden root returns at once,
    // without the delay that is set below for a started one.
    if (!started) {
        ForgetAdvertStart(previous);
        return RestoreRoot();
    }
    delayShowRoot = Delay(node, kRootBackAfter, {this, &OutOfStepAlert::RestoreRoot});
}

void OutOfStepAlert::RestoreRoot() {
    // Reached from the delay, from an advert's answer and from a failed start. Cancelling first
    // means that an answer which comes before the delay is not followed by a second restore.
    delayShowRoot.Cancel();
    if (rootObj) rootObj->SetActive(true);
}

void OutOfStepAlert::OnLookAdEnd(bool isSuccess) {
    if (IsDestroyed()) return;
    RestoreRoot();
    // The root is restored above even when nothing was earned. Past this line the answer counts
    // once only: InitSecondAd moves adShowTimes to 1, so a repeated answer stops here.
    if (!isSuccess || IsClosed() || adShowTimes != 0) return;
    isAdLoaded = ADMgr::Instance()->IsRewardAdLoaded();
    isSecondAdLoaded = ADMgr::Instance()->IsInterstitialAdLoaded();
    hasSecondAd = isAdLoaded || isSecondAdLoaded;
    EventMgr::RuvEvent2("Ads", "K3", "Ads_Fail1");
    PlayerData::SetLevelFailAdDailyTimes(PlayerData::LevelFailAdDailyTimes() + 1);
    // The second advert is reported as shown only when its button will be live. If it loads later,
    // UpdateBtns sends the report, and isSecondAdShow keeps the two from both doing so.
    if (hasSecondAd && !isSecondAdShow && !IsSecondAdCapped()) SendSecondAdShown();
    InitSecondAd();
}

void OutOfStepAlert::SendSecondAdShown() {
    isSecondAdShow = true;
    EventMgr::RuvEvent2("Ads", "K1", "Ads_Fail2");
    EventMgr::RuvEvent("Ads_RV_Show");
    FirstTimeAds::NoteShown(FuncMask::FirstRV_Show_FailAd2, "Ads_Fail2");
}

// ---- The second advert ----

void OutOfStepAlert::ContinueAdBtnCallback2() {
    if (IsClosed() || closed) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool standsIn =
        ads->IsGlobalInterstitialRewardEnabled() ? ads->CanShowInterstitialAsReward() : ads->IsInterstitialAdLoaded();
    if (ads->IsRawRewardAdLoaded() || standsIn) ShowSecondAd();
}

void OutOfStepAlert::ContinueAdBtnCallback2_B() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads->IsRewardAdLoaded() || ads->IsInterstitialAdLoaded()) return ContinueAdBtnCallback2();
    ads->WaitLoadVideoAdWithLoading({this, [this](bool ok, int) {
                                         if (ok) ContinueAdBtnCallback2();
                                     }});
}

void OutOfStepAlert::ShowSecondAd() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Read once and carried to the answer, so that the click and the completion are reported under
    // the same name even if another advert has loaded in between.
    const bool isRewarded = ads->IsRawRewardAdLoaded();
    const int previous = MarkAdvertStarted(2);
    EventMgr::RuvEvent2("Ads", "K2", isRewarded ? "Ads_Fail2_RV" : "Ads_Fail2_IN");
    FirstTimeAds::NoteClicked(FuncMask::FirstRV_Click_FailAd2, "Ads_Fail2");
    rootObj->SetActive(false);

    const Ref<OutOfStepAlert> self(this);
    // Builds the answer for one branch. Its argument tells whether a plain interstitial took the
    // rewarded advert's place, which is true for the last branch alone; OnLookSecondAdEnd then
    // raises the replacement count.
    const auto ended = [self, previous, isRewarded](bool replaces) {
        return Unowned([self, previous, isRewarded, replaces](bool isSuccess) {
            if (!isSuccess) ForgetAdvertStart(previous);
            if (self) self->OnLookSecondAdEnd(isSuccess, isRewarded, replaces);
        });
    };
    bool started;
    if (isRewarded) {
        started = ads->ShowVideoAd({*this, ended(false)}, -1);
    } else if (ads->IsGlobalInterstitialRewardEnabled()) {
        started = ads->ShowInterstitialAsReward({*this, ended(false)});
    } else {
        const AdvertAnswer answer{*this, ended(true)};
        started = ads->ShowInterstitialAd(answer.Begin());
        if (!started) answer.Withdraw();
    }
    if (!started) {
        ForgetAdvertStart(previous);
        return RestoreRoot();
    }
    delayShowRoot = Delay(node, kRootBackAfter, {this, &OutOfStepAlert::RestoreRoot});
}

void OutOfStepAlert::OnLookSecondAdEnd(bool isSuccess, bool isRewarded, bool countsAsReplacement) {
    if (IsDestroyed()) return;
    RestoreRoot();
    // The second advert can only pay once the first has, so an answer that finds the window still
    // at 0 changes nothing beyond restoring the root.
    if (!isSuccess || IsClosed() || adShowTimes <= 0) return;
    EventMgr::RuvEvent2("Ads", "K3", isRewarded ? "Ads_Fail2_RV" : "Ads_Fail2_IN");
    // The second advert has its own daily counter, the one IsSecondAdCapped reads, apart from the
    // counter that MayOfferAdverts holds against the first advert's Caps.
    PlayerData::SetLevelFailAdDailyTimes2(PlayerData::LevelFailAdDailyTimes2() + 1);
    if (countsAsReplacement) PlayerData::SetDailyIntReplaceAdCount(PlayerData::DailyIntReplaceAdCount() + 1);
    InitSecondAdOver();
}

// ---- What is loaded, as it changes ----

void OutOfStepAlert::UpdateBtns() {
    if (!canShowAdBtn || IsClosed()) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (adShowTimes == 0) {
        isAdLoaded = ads->IsRewardAdLoaded();
        isSecondAdLoaded = ads->IsInterstitialAdLoaded();
        InitFirstAd();
        const bool ready = isAdLoaded || isSecondAdLoaded;
        firstAdBIcon_Ready->SetActive(ready);
        // On the first page the two icons are opposites: either kind of loaded advert shows the
        // ready one, and with neither loaded the loading one stands in its place.
        firstAdBIcon_Loading->SetActive(!ready);
    } else if (adShowTimes == 1) {
        hasSecondAd = ads->IsRewardAdLoaded() || ads->IsInterstitialAdLoaded();
        // The same rule as when the page was built: a capped advert stays grey however many load.
        const bool offered = hasSecondAd && !IsSecondAdCapped();
        if (offered && !isSecondAdShow) SendSecondAdShown();
        secondGrayAdBtn->node->SetActive(!offered);
        secondAdBtn->node->SetActive(offered);
        secondGrayAdBtn2->node->SetActive(false);
        secondAdBtn_B->node->SetActive(false);
    }
}

void OutOfStepAlert::OnUpdate() {
    // The polling is for interstitials alone and rests as soon as one is known to be loaded. The
    // timer below limits the question to about ten times a second instead of once a frame.
    if (!canShowAdBtn || isSecondAdLoaded) return;
    t += Time::Delta();
    if (t < 0.1f) return;
    t = 0;
    if (ADMgr::Instance()->IsInterstitialAdLoaded()) UpdateBtns();
}

// ---- Going on with what the adverts gave ----

void OutOfStepAlert::OnAfterAdContinueBtn() {
    if (IsClosed() || closed) return;
    OnCloseBtn_RemoveBlackBg();
    // Adverts of 3 and 5 moves with bonuses of 1 and 2 give 4 after one advert and 11 after both.
    int moves = adStepNum1 + adEarnStepNum1;
    if (adShowTimes > 1) moves += adStepNum2 + adEarnStepNum2;
    LevelSceneMgr::AddExtraStep(moves);
    ++LevelSceneMgr::adAddStepCount;
    // Saved after both the moves and the count are raised, so that the cached level holds the two
    // together.
    LevelCacheData::SaveNow();
    AudioMgr::PlaySound("LevelScene/Buy_Steps");
    AudioMgrU::PlayBGM_InLevelScene();
}
