// Opening the out-of-moves window, its coin page, buying moves with coins, and giving up.
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/core/NumberU.h"
#include "game/core/UnitTexts.h"

#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/events/ActivityMgr.h"
#include "game/home/bars/ResourceBars.h"
#include "game/level/board/MapBoosterU.h"
#include "game/level/board/MapU.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/EndU.h"
#include "game/level/flow/end/LevelGiveUp.h"
#include "game/level/flow/end/LevelQuitTip.h"
#include "game/level/flow/end/OutOfStepOffer.h"
#include "game/level/flow/end/StepReward.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(OutOfStepAlert, REQUIRED(content), REQUIRED(bg1), REQUIRED(titleText),
       LEFT_OUT(goldCoinNum, "the coin bar's own count stands in when none is named"), REQUIRED(coinBar),
       REQUIRED(closeBtn), REQUIRED(normalRoot), REQUIRED(playBtn), REQUIRED(freeBtn), REQUIRED(continueReward),
       REQUIRED(normalDiscountObj), REQUIRED(normalDiscountTex), REQUIRED(freeDiscountTex), REQUIRED(firstRoot),
       REQUIRED(firstBg1), REQUIRED(firstBg2), REQUIRED(firstStepObj), REQUIRED(firstPlayBtn), REQUIRED(firstAdBtn),
       REQUIRED(firstAdBtn_B), REQUIRED(firstAdBIcon_Loading), REQUIRED(firstAdBIcon_Ready), REQUIRED(firstStepNum1),
       REQUIRED(firstStepNum2), REQUIRED(firstStepNum3), REQUIRED(DescTxt), REQUIRED(firstDiscountObj),
       REQUIRED(firstDiscountTex), REQUIRED(secondRoot), REQUIRED(secondBG), REQUIRED(closeTip), REQUIRED(stepArea),
       REQUIRED(plusEffect), REQUIRED(secondStepBg2), REQUIRED(scondGrayStepBg2), REQUIRED(secondSuccessTip1),
       REQUIRED(secondSuccessTip2), REQUIRED(secondPlayBtn1), REQUIRED(secondPlayBtn2), REQUIRED(secondAdBtn),
       REQUIRED(secondGrayAdBtn), REQUIRED(secondGrayAdBtn2), REQUIRED(secondGrayAdTxt), REQUIRED(secondAdBtn_B),
       REQUIRED(secondAdBIcon_Loading), REQUIRED(secondAdBIcon_Ready), REQUIRED(secondStepNum1),
       REQUIRED(secondStepNum2), REQUIRED(secondGrayStepNum2), REQUIRED(loseStepNum), REQUIRED(secondDescTxt),
       REQUIRED(levelQuitTip), REQUIRED(bannerRect), REQUIRED(pageView), HANDLER(OnCoinStorylicked),
       HANDLER(ShowCloseAlert));

namespace {

// Seconds that a hidden coin bar waits, from the start of the bonus animation, before it slides
// in.
constexpr float kCoinBarDelay = 1.5f;

}

int OutOfStepAlert::GetPlayTimesEarnStep() {
    int earn = 0;
    // The last matching row wins, so the table must be in ascending order of StepsNum. With rows
    // of 3 plays for 1 move and 6 plays for 2, a count of 5 gives 1, a count of 7 gives 2 and a
    // count of 2 gives 0.
    for (const FailAddStepVo& row : FailAddStepCFG::Rows())
        if (row.StepsNum <= PlayerData::LastPlayLevelPlayCount()) earn = row.ExtraSteps;
    return earn;
}

// ---- Opening ----

void OutOfStepAlert::OnEnable() {
    BaseAlert::OnEnable();
    ObserverMgr::addObserver("Coin_ShowChange", {this, &OutOfStepAlert::OnShowCoinChange});
    isSecondAdShow = false;
    canDiscountVersion = OutOfStepOffer::CanDiscountVersion();
    failBuyStepNum = OutOfStepOffer::PurchaseRow().Steps;

    if (!GameMgr::IsUS) {
        const int bonus = GetPlayTimesEarnStep();
        failEarnStepNum = bonus;
        // The bonus is split two fifths to three fifths between the adverts, each share rounded
        // down: 5 becomes 2 and 3, while 4 becomes 1 and 2.
        adEarnStepNum1 = 2 * bonus / 5;
        adEarnStepNum2 = 3 * bonus / 5;
        // A discount replaces the bonus moves. They are zeroed before the coin bar is hidden and
        // the total is published below, as both depend on them.
        if (OutOfStepOffer::Discount()) failEarnStepNum = adEarnStepNum1 = adEarnStepNum2 = 0;
    }
    if (!goldCoinNum) goldCoinNum = coinBar->coinCountText;
    // Hidden to make room for the bonus animation; on the coin page SlideInCoinBar brings it back.
    if (failEarnStepNum > 0) coinBar->node->SetActive(false);
    // The same sum that OnCoinContinueBtn adds to the level.
    GameMgr::isInLevelSceneBuyBPEndEarnSteps = failEarnStepNum + failBuyStepNum;

    const AdsVo* first = ADMgr::failLevelAdVo1();
    const AdsVo* second = ADMgr::failLevelAdVo2();
    DebugEx::LogErrorFormat("续关次数 {0} failAdVo1:{1} failAdVo2:{2} discount:{3} discountTimes:{4}",
                            LevelSceneMgr::totalAddStepCount(), first ? first->Id : "null",
                            second ? second->Id : "null", canDiscountVersion, PlayerData::BuyStepDiscountTimes());

    // The other branch dereferences both advert rows, so MayOfferAdverts must be false whenever
    // either is null.
    if (!OutOfStepOffer::MayOfferAdverts()) {
        InitNormal();
    } else {
        canShowAdBtn = true;
        // Read now, not only when an advert is ready: one that loads later turns this window into the advert offer.
        adStepNum1 = OutOfStepOffer::AdvertMoves(*first, adStepNum1);
        adStepNum2 = OutOfStepOffer::AdvertMoves(*second, adStepNum2);
        isAdLoaded = ADMgr::Instance()->IsRewardAdLoaded();
        isSecondAdLoaded = ADMgr::Instance()->IsInterstitialAdLoaded();
        DebugEx::LogErrorFormat("isAdLoaded {0} isSecondAdLoaded:{1}", isAdLoaded, isSecondAdLoaded);
        // One loaded advert of either kind is enough for the advert page. With neither, the coin
        // page opens, but canShowAdBtn stays true.
        if (!isAdLoaded && !isSecondAdLoaded) {
            InitNormal();
        } else {
            InitFirstAd();
            firstAdBIcon_Loading->SetActive(false);
            firstAdBIcon_Ready->SetActive(true);
        }
    }
    goldCoinNum->SetTextStr(NumberU::GetHumenReadStr(GameMgr::currShowGoldCoinValue));

    levelDifficultyType = EndU::RunningDifficulty();
    // Coin levels keep the standard look, normal ones are restyled only during the level pass, and
    // the other difficulties are restyled in both cases.
    const bool restyled = levelDifficultyType != LevelDifficultyType::Coin &&
                          (levelDifficultyType != LevelDifficultyType::Normal || GameMgr::IsInLevelPass);
    if (restyled) {
        UpdateAlertBg(DifficultyUIU::GetOutOfStepBGName(levelDifficultyType));
        UpdateAlertBg2(DifficultyUIU::GetOutOfStepBGName(levelDifficultyType));
        titleText->SetOutlineColorType(DifficultyUIU::GetTitleTextColorType(levelDifficultyType));
    }
}

void OutOfStepAlert::OnStart() {
    BaseAlert::OnStart();
    OutOfStepOffer::RegisterPreloaded(*this);
    AudioMgr::PlaySound("LevelScene/Continue_Page");
    closeBtn->OnClick({this, &OutOfStepAlert::OnCloseBtn});
    // The free button shares the handler of the paid ones, which takes the price from the current
    // offer and not from the button pressed.
    for (const Ref<ButtonEx>& coins : {playBtn, freeBtn, firstPlayBtn})
        coins->OnClick({this, &OutOfStepAlert::OnCoinContinueBtn});
    for (const Ref<ButtonEx>& goOn : {secondPlayBtn1, secondPlayBtn2})
        goOn->OnClick({this, &OutOfStepAlert::OnAfterAdContinueBtn});
    firstAdBtn->OnClick({this, &OutOfStepAlert::ContinueAdBtnCallback1});
    secondAdBtn->OnClick({this, &OutOfStepAlert::ContinueAdBtnCallback2});
    firstAdBtn_B->OnClick({this, &OutOfStepAlert::ContinueAdBtnCallback1_B});
    secondAdBtn_B->OnClick({this, &OutOfStepAlert::ContinueAdBtnCallback2_B});
    // ADMgr is not part of this window, so the delegate has to be taken off again in OnDestroy.
    ADMgr::Instance()->AddVidioAdLoadDele({this, &OutOfStepAlert::UpdateBtns});
    // Cancels the scale of the root for the width only: at a scale of 0.8 a width of 1000 becomes
    // 1250, which is drawn as 1000 again. The test keeps a zero scale out of the division.
    if (const float scale = rootObj->LocalScale().x; scale > 0) {
        for (const Ref<Node>& wide : {content, bg1})
            wide->SetSizeDelta({wide->SizeDelta().x / scale, wide->SizeDelta().y});
    }
    InitBottom();
}

void OutOfStepAlert::OnDisable() {
    ObserverMgr::RemoveObserver("Coin_ShowChange", {this, &OutOfStepAlert::OnShowCoinChange});
    BaseAlert::OnDisable();
}

void OutOfStepAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    // ADMgr may already be gone when the window is destroyed, hence the test.
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->RemoveVidioAdLoadDele({this, &OutOfStepAlert::UpdateBtns});
    delayShowRoot.Cancel();
}

void OutOfStepAlert::OnShowCoinChange() {
    // OnEnable prints this shared figure, so a window opened later starts from the current
    // balance.
    GameMgr::currShowGoldCoinValue = PlayerData::GoldCoin();
    coinBar->Refresh();
}

// ---- The coin page ----

void OutOfStepAlert::InitNormal() {
    // With zero here, OnCloseBtn treats the close button as giving up instead of continuing.
    adShowTimes = 0;
    normalRoot->SetActive(true);
    firstRoot->SetActive(false);
    secondRoot->SetActive(false);
    titleText->SetTextId("2001016");
    levelQuitTip->SetData();

    // A discount fills the page by itself and returns: no prize items, no bonus animation and no
    // coin bar sliding in. The bar was not hidden either, as OnEnable has set the bonus to zero.
    if (const BuyStepDiscountVo* discount = OutOfStepOffer::Discount()) {
        // Discount is the percentage taken off. At 30 the play button shows the reduced price and
        // the discount badge; from 100 upwards the free button takes its place and no price is
        // shown.
        const bool isFree = discount->Discount >= 100;
        playBtn->node->SetActive(!isFree);
        freeBtn->node->SetActive(isFree);
        normalDiscountObj->SetActive(!isFree);
        (isFree ? freeDiscountTex : normalDiscountTex)
            ->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kPercentOff, {discount->Discount}));
        if (!isFree) ShowPrice(playBtn, discount->Price);
        return;
    }
    normalDiscountObj->SetActive(false);
    playBtn->node->SetActive(true);
    freeBtn->node->SetActive(false);
    UpdateRewardBg();
    ShowPrice(playBtn, OutOfStepOffer::PurchaseRow().Price);
    if (failEarnStepNum >= 1) {
        // With a bonus of 2 and 5 bought moves, the animation gets 2 as the number earned and 7 as
        // the number to end on, which is what a purchase then adds.
        StartRoutine(EarnSteps(continueReward->StepTex, failEarnStepNum, failEarnStepNum + failBuyStepNum, 1, 1));
        SlideInCoinBar();
    }
}

void OutOfStepAlert::ShowPrice(Ref<ButtonEx> button, int price) {
    if (button->labelText1) button->labelText1->SetTextId("1001012");
    if (button->labelText2) button->labelText2->SetTextStr(NumberU::GetHumenReadStr(price));
}

void OutOfStepAlert::UpdateRewardBg() {
    const RewardConfigSet prize = RewardConfigSet::ParseStr(OutOfStepOffer::PurchaseRow().Prize);
    // At most three prize entries are shown, and places without an entry keep the id 0.
    std::array<int, 3> items{};
    for (size_t i = 0; i < items.size() && i < prize.rewardConfigList.size(); ++i) {
        const RewardConfig& entry = prize.rewardConfigList[i];
        items[i] = entry.itemId;
        // Runs when a picture has loaded, which may be after the window is destroyed; the path is
        // then unloaded at once, since the window can no longer do it. The slot is captured by
        // value because the loop has moved on by that time.
        const auto place = [self = Ref(this), slot = i](const std::string& path, Sprite picture) {
            if (!self || self->IsDestroyed()) return ResU::UnloadAsset(path);
            self->AddNeedUnloadPath(path);
            if (picture) self->continueReward->SetRewardItem(int(slot), picture);
        };
        ResU::LoadItemSprite(entry.itemId, entry.rewardCount, true, Unowned(place));
    }
    continueReward->SetRewardType(failBuyStepNum, items[0], items[1], items[2]);
}

void OutOfStepAlert::SlideInCoinBar() {
    // The bar is moved to its starting point at -340 as it becomes visible and slides to 184 in
    // half a second, so it is in place 2 seconds after the call.
    DelayedCall(kCoinBarDelay, {this, [this] {
                                    coinBar->node->SetActive(true);
                                    coinBar->node->SetAnchoredPosition({-340, 69});
                                    Tween::AnchoredMoveX(coinBar->node, 184, 0.5f).SetEase(Ease::OutQuad);
                                }});
}

void OutOfStepAlert::SetNum(Ref<TextLabelEx> step, int v) {
    if (!step) return DebugEx::LogError("step SetNum null Text");
    // The scale a label had when first seen is kept, and the reduction below always starts from
    // it. A label of scale 1 that is set to 10 and then to 12 stays at 0.8 instead of shrinking to
    // 0.64.
    auto known = std::ranges::find(oriScaleDic, step->node, &std::pair<Ref<Node>, float>::first);
    if (known == oriScaleDic.end())
        known = oriScaleDic.insert(oriScaleDic.end(), {step->node, step->node->LocalScale().x});
    step->SetTextStr(NumberU::FormatCounts("+{0}", v));
    if (v >= 10) step->node->SetLocalScale(Vec3(0.8f * known->second));
}

// ---- Buying moves with coins ----

void OutOfStepAlert::OnCoinStorylicked() {
    if (closed) return;
    // The store is opened with its coin link only if the player cannot pay the regular price.
    OpenCoinStore(PlayerData::GoldCoin() < OutOfStepOffer::PurchaseRow().Price);
}

void OutOfStepAlert::OpenCoinStore(bool isCoinLink) {
    // A build without the shop leaves the player the offer and the way out.
    if (!ResU::Exists(Format("Assets/Res/{0}", CoinStoreAlert::kKey))) return;
    // PreLoad fills the queue before it is handed to ShowAlert together with the window.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CoinStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<CoinStoreAlert>(CoinStoreAlert::kKey, Unowned([isCoinLink](Ref<CoinStoreAlert> store) {
                                                     if (isCoinLink) store->SetCoinLink(true);
                                                 }),
                                                 {.openAnimation = 0, .showBlackBgType = kOwnMask, .queue = queue});
}

void OutOfStepAlert::OnCoinContinueBtn() {
    // IsClosed tells that the window has gone, closed that the player has given up; either one
    // must stop a purchase.
    if (IsClosed() || closed) return;
    const BuyStepDiscountVo* discount = OutOfStepOffer::Discount();
    const BuyStepVo& row = OutOfStepOffer::PurchaseRow();
    // Price and prize are settled before any counter changes, because the offer depends on the
    // purchases already made in the level. A discounted purchase carries no prize.
    const int price = discount ? discount->Price : row.Price;
    const std::string prize = discount ? std::string() : row.Prize;
    // Too few coins: nothing is charged or counted, and this window stays open beneath the store.
    if (PlayerData::GoldCoin() < price) return OpenCoinStore(true);

    // Sent before the counters go up, as the event is numbered by the continues made before this
    // one.
    StatisticalEvent_CoinSpend_Success(price);
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() - price);
    OnCloseBtn_RemoveBlackBg();
    // Bought and bonus moves arrive together, for example 5 + 2 = 7. Under a discount the bonus
    // part is zero.
    LevelSceneMgr::AddExtraStep(failBuyStepNum + failEarnStepNum);
    ++LevelSceneMgr::coinAddStepCount;
    if (discount) {
        ++LevelSceneMgr::discountCoinAddStepCount;
        // This count is kept in PlayerData, while the two above belong to LevelSceneMgr; only
        // discounted purchases raise it.
        PlayerData::SetBuyStepDiscountTimes(PlayerData::BuyStepDiscountTimes() + 1);
    }
    // Written before the frame that takes the coins ends: a kill then keeps the price and the moves together.
    LevelCacheData::SaveNow();
    if (!prize.empty()) {
        std::vector<int> specials;
        for (const RewardConfig& entry : RewardConfigSet::ParseStr(prize).rewardConfigList) {
            // Each id is repeated as often as the prize gives it, so a count of 2 puts it in the
            // list twice. A negative count is raised to 0 first, because converted to size_t it
            // would become enormous. Ids without an item row are skipped.
            if (const ItemVo* item = ItemCFG::getVo(entry.itemId))
                specials.insert(specials.end(), size_t(std::max(0, entry.rewardCount)), item->Id);
        }
        // They land a moment after the file above is written: a kill before their board is at rest gives them back
        // as boosters with that file.
        for (const int special : specials) LevelCacheData::NoteBoosterSpent(special);
        MapBoosterU::UseStartBooster1(specials, nullptr);
    }
    AudioMgr::PlaySound("LevelScene/Buy_Steps");
    AudioMgrU::PlayBGM_ContinueBgMusic();
}

void OutOfStepAlert::StatisticalEvent_CoinSpend_Success(int price) {
    const int n = LevelSceneMgr::totalAddStepCount();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Without a running level the event is still sent, with 0 as the level id.
    const std::string levelId = std::to_string(level ? level->levelConfig->levelId : 0);
    if (GameMgr::IsInLevelPass) {
        // In the level pass only the first two continues are reported: n of 0 sends K2, n of 1
        // sends K5, and later ones send nothing.
        if (n > 1) return;
        const std::string value = Format("{0}_{1}", ActivityMgr::GetLevelPassLevel(), levelId);
        return EventMgr::RuvEvent2("Quillpeak", n == 0 ? "K2" : "K5", value);
    }
    // An extra event for the first continue in a level, left out when the price was zero.
    if (price > 0 && n == 0) EventMgr::RuvEvent2("Level_Info1", "K11", levelId);
    static constexpr std::array<std::string_view, 5> kKeys{"K2", "K3", "K4", "K5", "K6"};
    // The index stops at the last key: n of 0 gives K2, n of 3 gives K5, and 4 or more all give
    // K6. Without the limit, at would throw from the sixth continue on.
    EventMgr::RuvEvent2("Coin_Spend1", kKeys.at(size_t(std::min(n, 4))), levelId);
}

// ---- Giving up ----

void OutOfStepAlert::OnCloseBtn() {
    // Before any advert has been watched, closing means giving up. Afterwards it takes the same
    // path as the continue buttons, so the player goes on instead of losing a life.
    if (adShowTimes < 1) return OnExitButtonPressed();
    OnAfterAdContinueBtn();
}

void OutOfStepAlert::OnExitButtonPressed() {
    // A second press while an interstitial is on its way must not cost another life.
    if (closed) return;
    // A press may be answered with a tip instead. No life is spent then and closed stays false, so
    // the next press is still accepted; the parts hidden here make way for the tip.
    if (levelQuitTip->ShowTip()) {
        for (const Ref<Node>& part : {closeTip, firstBg1, firstBg2, firstStepObj}) part->SetActive(false);
        return;
    }
    closed = true;
    // Life, record and saved state are settled here, before the two ways out divide, so neither of
    // them may do it a second time.
    LevelGiveUp::SpendLife();
    LevelGiveUp::Record("K3");
    if (GameMgr::isSuperColor) ActivityMgr::SuperColorFailure();
    LevelCacheData::DeletOnceSaved();
    // The difficulty was read in OnEnable. One-shot levels leave by a path of their own; the
    // others hand this window to LoseLevel.
    if (levelDifficultyType == LevelDifficultyType::OneShot) return GiveUpOneShot();
    LevelGiveUp::LoseLevel(Ref(this), false);
}

void OutOfStepAlert::GiveUpOneShot() {
    // This path closes the window itself before the level is failed and left.
    OnCloseBtn_RemoveBlackBg();
    MapU::OneShotLevelFail();
    LevelGiveUp::LeaveOneShot();
}
