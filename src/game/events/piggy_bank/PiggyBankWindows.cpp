/*
 * Draws the piggy bank in four views, the main window, its explanation, the home button's pig and
 * a banner on other windows' pages, and sells it from the main window and the banner. Their
 * figures come from ActivityMgr and the player's activity data; helpers at the top decide whether
 * the bank is on sale and which product stands for it. A purchase comes back as two notices: the
 * first stores the bank's coins in the view, the second shows them and closes windows, so the
 * second does nothing unless the first came before it. The main window and the explanation open
 * each other and pass along whether the player tapped to get there.
 */
#include "game/events/piggy_bank/PiggyBankWindows.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/GiftBanner.h"
#include "game/events/piggy_bank/PiggyBankSale.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/shop/IapMgr.h"
#include "game/shop/SaleDrop.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Fields marked optional may be absent from the template, so the code below tests them before use
// or hands them on as they are. A field moved from required to optional needs such a test wherever
// it is used.
FIELDS(PiggyBankMainAlert, REQUIRED(m_infoBtn), REQUIRED(m_closeBtn), REQUIRED(m_buyBtn), REQUIRED(m_inactiveBuyBtn),
       REQUIRED(m_inactiveCoinBg), REQUIRED(m_openCoinBg), REQUIRED(m_fullCoinBg), OPTIONAL(m_inactiveCoinEffectGo),
       OPTIONAL(m_openCoinEffectGo), OPTIONAL(m_fullCoinEffectGo), REQUIRED(m_coinNumText), REQUIRED(m_tipsText),
       REQUIRED(m_progressContainer), REQUIRED(m_progressbar), REQUIRED(m_openCoinNode), REQUIRED(m_fullCoinNode),
       REQUIRED(m_openCoinText), REQUIRED(m_fullCoinText), REQUIRED(m_countdownText), REQUIRED(m_finishText),
       REQUIRED(m_buyBtnText), REQUIRED(m_inactiveBuyBtnText), OPTIONAL(m_discountNode), OPTIONAL(m_discountTag),
       OPTIONAL(m_bannerNode), OPTIONAL(m_bannerText), OPTIONAL(m_originPriceTxt), OPTIONAL(m_discountPriceTxt),
       OPTIONAL(_bindPiggy), OPTIONAL(m_pigActiveEffect), OPTIONAL(m_animText), OPTIONAL(m_lineFx),
       OPTIONAL(m_originLabel), OPTIONAL(m_animTextNode), OPTIONAL(m_grayPriceNode), OPTIONAL(m_discountLabel),
       OPTIONAL(animLineImg), OPTIONAL(tagAnimator).Clips("SaleTagClip", "SaleTagAppear"), OPTIONAL(discountTagBackFx),
       OPTIONAL(discountTagFrontFx), OPTIONAL(buyBtnGlowFx), HANDLER(OnBuyBtnClick), HANDLER(OnInfoBtnClick),
       HANDLER(OnCloseBtn));
FIELDS(PiggyBankInfoAlert, REQUIRED(closeBtn), REQUIRED(mask), OPTIONAL(laytouGroup), REQUIRED(desc4Tex),
       OPTIONAL(tapToContinue).Clips("showtaptxt"), REQUIRED(aniObjs), OPTIONAL(aniDelays), HANDLER(OnClose));
FIELDS(PiggyBankBanner, REQUIRED(_buyBtn), OPTIONAL(_discountTxt), REQUIRED(_priceTxt), REQUIRED(_coinTxt),
       REQUIRED(_descTxt), OPTIONAL(_livesCountTxt), OPTIONAL(_cdTime), OPTIONAL(_stepRewardObj),
       OPTIONAL(_lifeRewardObj), HANDLER(OnBuyBtnClick));
FIELDS(PiggyBankEnterNode, OPTIONAL(m_pig).Clips("idle", "active"), REQUIRED(m_coinNode), REQUIRED(m_fullNode),
       OPTIONAL(m_activeEffect), REQUIRED(m_coinText));

namespace {

constexpr ActivityType kBankWindowType = ActivityType::PiggyBank;
constexpr std::string_view kPigPath = "Assets/Res/Prefabs_remote/UI/PiggyBankEnter/PiggyObj";
// The bar is 34 high at rest and gains up to 28, reaching 62, over the 69 units of width that
// follow the first 3. Bar::height starts at 34 in the header and has to stay equal to kBarRest, or
// the bar would jump in height as it passes 3 units.
constexpr float kBarRest = 34, kBarSwell = 28, kBarEnd = 3, kBarEndLength = 69;

// Returned by value, so each call reads the record afresh and a caller holds only its own copy.
ActivityInfo BankRecord() { return PlayerData::GetActivityData().GetActivityInfo(kBankWindowType); }
int BankCoins() { return PlayerData::GetActivityData().PBProgress; }

// The coins in the bank, to be shown as the reward of a purchase, when what was bought is the bank at its price or on
// sale.
std::optional<RewardConfigSet> BankCoinsBought(const Payload& payload) {
    // Products are compared by name, and either price counts whichever is on offer now, because a
    // discount can end between the tap and the payment. Any other product gives nullopt, which
    // tells the caller that the purchase is not the bank's.
    const IapProduct* bought = payload.Get<IapProduct*>(0);
    const IapProduct* tier = ActivityMgr::GetPBIapProduct();
    const IapProduct* sale = ActivityMgr::GetPBDiscountIapProduct();
    if (!bought || !tier) return std::nullopt;
    if (bought->productName != tier->productName && !(sale && bought->productName == sale->productName))
        return std::nullopt;
    RewardConfigSet coins;
    // The amount is what the bank holds at the moment of this call, so callers ask at the first
    // notice and keep the answer.
    coins.rewardConfigList.push_back({.itemId = int(ItemId::GoldCoin), .rewardCount = BankCoins()});
    return coins;
}

// Both buy handlers ask this at the tap, since a view can stay on screen after the sale has ended.
// The record's state and the manager's own answer must both agree.
bool OnSale() {
    const int state = BankRecord().State;
    return (state == 1 || state == 3) && ActivityMgr::IsPBOpen();
}

// Chosen anew on each call, so a tap buys at the price that holds then, even if the discount
// changed after the view was drawn. The result can be null.
IapProduct* ProductOfSale() {
    return ActivityMgr::IsPBDiscount() ? ActivityMgr::GetPBDiscountIapProduct() : ActivityMgr::GetPBIapProduct();
}

void Shop(std::string_view value) { EventMgr::RuvEventShopKind("PiggyBank", "K3", value, ActivityMgr::IsPBDiscount()); }

// For optional nodes: a missing one is passed over.
void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Without a product the label is left empty.
std::string PriceOf(IapProduct* product) { return product ? product->GetLocalPriceStr() : std::string(); }

// Shows an effect and plays it from its start.
void Replay(const Ref<Node>& effect) {
    // The effect must exist, as there is no test here; both callers make one. Switching it off
    // first matters when it is already on, since activating an active node would not start it
    // again.
    effect->SetActive(false);
    effect->SetActive(true);
}

}

// ---- What the window shows ----

PiggyBankLook::Bar PiggyBankLook::BarFor(int coins, int full, float barWidth) {
    // With 100 coins of 1600 in a bar 600 wide, the ratio is 0.0625 and the width 37.5; the swell
    // is (37.5 - 3) / 69 = 0.5, so the height is 34 + 14 = 48. Coins above full are held at the
    // whole width, and a full amount of zero or less gives an empty bar instead of a division by
    // zero.
    const float ratio = full > 0 ? std::min(float(coins) / float(full), 1.0f) : 0;
    Bar bar{.width = barWidth * ratio};
    if (bar.width <= kBarEnd) return bar;
    // The bar's rounded end grows into its full height over its first stretch.
    const float swell = std::min((bar.width - kBarEnd) / kBarEndLength, 1.0f);
    if (swell > 0) bar.height = kBarRest + kBarSwell * swell;
    return bar;
}

// Measured from the bar's left end: 400 of 1600 on a bar 600 wide gives 150, which Refresh turns
// into -150 from the middle. Unlike the bar's width it is not capped, so open must not exceed full
// if the mark is to stay on the bar.
float PiggyBankLook::OpenMarkX(int open, int full, float barWidth) {
    return full > 0 ? barWidth * float(open) / float(full) : 0;
}

std::string PiggyBankLook::TipText(int coins, int open, int full) {
    // Full is tested first, because a full bank passes the open test as well. With open at 400 and
    // full at 1600, 399 coins give the last text, 400 the second and 1600 the first.
    if (coins >= full) return LanguageMgr::GetText("2006008");
    if (coins >= open) return LanguageMgr::GetText("2006007");
    return LanguageMgr::GetCountText("2006002", open);
}

// ---- The window ----

void PiggyBankMainAlert::PreLoad(ResQueue* queue) { ResQueueU::Preload<Template>(queue, kPigPath); }

// The queue carries the pig's template, so that it loads along with the window. Refresh reads
// isClickEnter when it reports the showing, so the callback has to set it before OnStart for a tap
// to be reported as one.
void PiggyBankMainAlert::Open(bool fromClick) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<PiggyBankMainAlert>(kKey, Unowned([fromClick](Ref<PiggyBankMainAlert> window) {
                                                         if (window) window->isClickEnter = fromClick;
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void PiggyBankMainAlert::OnStart() {
    BaseAlert::OnStart();
    Refresh();
    ActivityMgr::NotifyPBPopUpComplete();
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &PiggyBankMainAlert::OnPaySuccessRewards});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &PiggyBankMainAlert::OnPaySuccess});
    // Remembers that both observers are registered, so that StopListening removes them once.
    listening = true;
    // The pig wakes a frame after the window, and only where the device can afford it.
    if (DeviceU::IsHighDevice()) Delay(node, 1.0f / 60, {this, [this] { SetUpPig(); }});
}

void PiggyBankMainAlert::SetUpPig() {
    // The binder may be missing or may not have brought the pig in yet; the window then goes on
    // without the animated pig, and this is not tried again.
    if (!_bindPiggy || _bindPiggy->node->ChildCount() == 0) return;
    m_pigSpine = _bindPiggy->node->Child(0)->GetComponent<Skeleton>();
    if (!m_pigSpine) return;
    // The handlers are added before Play so that they also hear the first animation start. Started
    // lights the first round of the dance; Completed lights the following ones, as the animation
    // loops.
    m_pigSpine->Started().Add({this, &PiggyBankMainAlert::OnPigTrack});
    m_pigSpine->Completed().Add({this, &PiggyBankMainAlert::OnPigTrack});
    m_pigSpine->EventFired().Add({this, [](TrackEntry&, const std::string& name) {
                                      if (name == "Jump") AudioMgr::PlaySound("MainScene/Piggy_Bank_Jump");
                                  }});
    m_pigSpine->ClearTracks();
    m_pigSpine->Play(ActivityMgr::IsPBFull() ? "active" : "idle", true);
    m_pigSpine->SetToSetupPose();
    // Advancing by zero time applies the animation's first pose at once, so the pig is not seen in
    // its setup pose until the next update.
    m_pigSpine->Advance(0);
}

// Each round of the full pig's dance lights it up.
void PiggyBankMainAlert::OnPigTrack(TrackEntry& entry) {
    if (entry.Name() != "active" || !m_pigActiveEffect) return;
    Replay(m_pigActiveEffect);
}

// Sorts the bank into one of three looks: not open, open but not full, or full. They exclude each
// other only while the open amount is no greater than the full one. It can be called again at any
// time, so each part is set both ways and nothing relies on what an earlier call left.
void PiggyBankMainAlert::Refresh() {
    const int coins = BankCoins();
    const int open = ActivityMgr::GetPBOpenProgress();
    const int full = ActivityMgr::GetPBFullProgress();
    const bool isOpen = coins >= open, isFull = coins >= full;
    const bool discount = ActivityMgr::IsPBDiscount();
    m_inactiveCoinBg->SetActive(!isOpen);
    m_openCoinBg->SetActive(isOpen && !isFull);
    m_fullCoinBg->SetActive(isFull);
    SetShown(m_inactiveCoinEffectGo, !isOpen);
    SetShown(m_openCoinEffectGo, isOpen && !isFull);
    SetShown(m_fullCoinEffectGo, isFull);
    m_coinNumText->SetTextStr(NumberU::GetHumenReadStr(coins));
    SetShown(m_discountTag, discount);
    m_tipsText->SetTextStr(PiggyBankLook::TipText(coins, open, full));

    const float barWidth = m_progressContainer->SizeDelta().x;
    // An empty bank hides the bar altogether, since even at zero width it would keep its resting
    // height.
    m_progressbar->SetActive(coins > 0);
    if (coins > 0) {
        const PiggyBankLook::Bar bar = PiggyBankLook::BarFor(coins, full, barWidth);
        m_progressbar->SetSizeDelta({bar.width, bar.height});
    }
    m_openCoinNode->SetActive(!isOpen);
    if (!isOpen) {
        // The bar's left end is its middle less half its width.
        const float x = PiggyBankLook::OpenMarkX(open, full, barWidth) - barWidth / 2;
        m_openCoinNode->SetAnchoredPosition({x, m_openCoinNode->AnchoredPosition().y});
        m_openCoinText->SetTextStr(NumberU::GetHumenReadStr(open));
    }
    m_fullCoinText->SetTextStr(NumberU::GetHumenReadStr(full));

    // These start hidden on every refresh. The banner returns below only for a full bank without a
    // discount, and the moving price and its line are left to the sale's animation.
    SetShown(m_bannerNode, false);
    SetShown(m_animTextNode ? m_animTextNode->node : nullptr, false);
    SetShown(animLineImg ? animLineImg->node : nullptr, false);
    const std::string price = PriceOf(ActivityMgr::GetPBIapProduct());
    m_buyBtnText->SetTextStr(price);
    m_inactiveBuyBtnText->SetTextStr(price);
    if (m_animText) m_animText->SetTextStr(price);
    if (m_originPriceTxt) m_originPriceTxt->SetTextStr(price);
    if (m_discountPriceTxt) m_discountPriceTxt->SetTextStr(PriceOf(ActivityMgr::GetPBDiscountIapProduct()));
    // A discount changes the buy area only once the bank is open. Before that the other branch
    // shows the inactive button with the regular price, though the discount tag above is already
    // on.
    if (isOpen && discount) {
        // The buy area stands as the template has it: the sale's prices over the buy button.
        m_inactiveBuyBtn->node->SetActive(false);
        m_buyBtn->node->SetActive(true);
        m_buyBtnText->node->SetActive(false);
        SetShown(m_discountNode, true);
        // A drop still running from an earlier refresh is stopped first; otherwise two routines
        // would move the same labels at once.
        StopAllRoutines();
        StartRoutine(DiscountAnimation());
    } else {
        m_inactiveBuyBtn->node->SetActive(!isOpen);
        m_buyBtn->node->SetActive(isOpen);
        SetShown(m_discountNode, false);
        m_buyBtnText->node->SetActive(isOpen);
        if (isFull && m_bannerNode) {
            m_bannerNode->SetActive(true);
            if (m_bannerText)
                m_bannerText->SetTextLocalizeStr(
                    UnitTexts::Say(UnitTexts::kPercentOff, {ActivityMgr::GetPBOffPercent()}));
        }
    }
    // Refresh only puts the effect out. Lighting it is left to OnPigTrack, so that it keeps time
    // with the dance.
    if (!isFull) SetShown(m_pigActiveEffect, false);
    RefreshCountdown();
    // A tap is reported as Click whatever the bank holds; a window that opened by itself is Pop2
    // when full and Pop1 when not.
    Shop(isClickEnter ? "Click" : isFull ? "Pop2" : "Pop1");
}

// PlaySaleDrop gets the optional parts as they are, null where the template lacks them. Only the
// old price's label needs a lookup, because it is held as a node while the drop wants its
// CanvasGroup.
Routine PiggyBankMainAlert::DiscountAnimation() {
    return PlaySaleDrop({.movingPrice = m_animTextNode,
                         .fullPrice = m_originLabel ? m_originLabel->GetComponent<CanvasGroup>() : nullptr,
                         .salePrice = m_grayPriceNode,
                         .discount = m_discountLabel,
                         .strikeLine = animLineImg,
                         .lineFx = m_lineFx,
                         .buyGlowFx = buyBtnGlowFx,
                         .sound = "MainScene/Discount_Label",
                         .tag = tagAnimator,
                         .tagBackFx = discountTagBackFx,
                         .tagFrontFx = discountTagFrontFx});
}

// The end moment itself counts as finished. The countdown's parent is switched rather than the
// label, so what stands beside the time goes with it. The time-out callback is set only while time
// remains, so an ended sale cannot call back into this method over and over.
void PiggyBankMainAlert::RefreshCountdown() {
    const int64_t end = BankRecord().EndTime;
    const bool running = TimeU::Now() < end;
    m_countdownText->node->Parent()->SetActive(running);
    m_finishText->node->SetActive(!running);
    if (running) m_countdownText->SetEndTime(end, {this, &PiggyBankMainAlert::OnTimeOut});
}

// The window stays up with the finish text in place of the countdown; a later tap on the buy
// button is turned away by OnSale. The flag asks for the bank's automatic pop-up for a sale that
// ran out.
void PiggyBankMainAlert::OnTimeOut() {
    RefreshCountdown();
    ActivityMgr::SetPBAutoPopUp(PiggyBankAutoPopUpType::OpenWhenTimeOut, true);
}

void PiggyBankMainAlert::OnBuyBtnClick() {
    if (!OnSale()) return;
    // The product sets the price, while the sale names the run and the coins it holds now, so the
    // grant can follow what the player saw even if the bank changes before the payment ends.
    IapMgr::PurchaseProduct(ProductOfSale(), PiggyBankSale::Current());
    const bool full = ActivityMgr::IsPBFull();
    EventMgr::RuvEventShopKind("PiggyBank", "K4",
                               isClickEnter ? (full ? "Click_Full" : "Click_Unfull") : (full ? "Pop2" : "Pop1"),
                               ActivityMgr::IsPBDiscount());
}

void PiggyBankMainAlert::OnPaySuccessRewards(const Payload& payload) {
    // A purchase of something else gives nullopt and leaves the stored set empty, which makes
    // OnPaySuccess ignore that purchase too.
    if (auto coins = BankCoinsBought(payload)) rewardCfgSet = std::move(coins);
}

void PiggyBankMainAlert::OnPaySuccess(const Payload& payload) {
    if (!payload.Get<IapProduct*>(0) || !rewardCfgSet) return;
    RewardFlyConfigSet flights;
    // The coins are copied into the flights before the window closes, so the flight does not
    // depend on the window's own set. When it lands, the main scene is told to look for the next
    // window to show by itself.
    flights.Add(*rewardCfgSet);
    OnCloseBtn();
    RewardU::FlyReward(flights, Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }),
                       SingleRewardType::Normal);
    const bool full = ActivityMgr::IsPBFull();
    EventMgr::RuvEventShopKind("PiggyBank", "K4",
                               isClickEnter ? (full ? "Click_Full_Suc" : "Click_Unfull_Suc")
                                            : (full ? "Pop2_Suc" : "Pop1_Suc"),
                               ActivityMgr::IsPBDiscount());
}

void PiggyBankMainAlert::StopListening() {
    // Closing, moving to the explanation and being destroyed all come through here, often two of
    // them for one window. The exchange lets the first call remove the observers and makes later
    // ones do nothing.
    if (!std::exchange(listening, false)) return;
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &PiggyBankMainAlert::OnPaySuccessRewards});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &PiggyBankMainAlert::OnPaySuccess});
}

void PiggyBankMainAlert::OnCloseBtn() {
    isNextAutoPop = true;
    // Done before the base class closes the window, so that a payment notice arriving during the
    // closing is not handled by a window on its way out.
    StopListening();
    BaseAlert::OnCloseBtn();
}

void PiggyBankMainAlert::OnEscape() { OnCloseBtn(); }

void PiggyBankMainAlert::OnInfoBtnClick() {
    // The flag travels to the explanation and back through OnClose, so a player who tapped the
    // home button is still counted as such on return. This window closes keeping its black
    // background, which is why the showBlackBgType values differ between Open, this call and the
    // way back; change them together.
    const bool fromClick = isClickEnter;
    UIMgr::Instance()->ShowAlert<PiggyBankInfoAlert>(PiggyBankInfoAlert::kKey,
                                                     Unowned([fromClick](Ref<PiggyBankInfoAlert> info) {
                                                         if (info) info->_isOnClickEnterPiggy = fromClick;
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 0});
    StopListening();
    OnCloseBtn_KeepBlackBg();
}

void PiggyBankMainAlert::OnDestroy() {
    // Covers a window destroyed without its close button, whose observers would otherwise stay
    // registered.
    StopListening();
    BaseAlert::OnDestroy();
}

// ---- The explanation ----

float PiggyBankInfoAlert::SpacingFor(int designHeight) {
    constexpr float kDesign = 1920, kBest = 2400, kMost = 120;
    if (designHeight >= kBest) return kMost;
    // Between the two heights the gap grows in a straight line: at 2160 it is 240 / 480 * 120 =
    // 60. At exactly 1920 it is 0 and at 2400 it is 120, so there is no jump at either end.
    if (designHeight > kDesign) return (float(designHeight) - kDesign) / (kBest - kDesign) * kMost;
    return 0;
}

void PiggyBankInfoAlert::OnStart() {
    BaseAlert::OnStart();
    // The parts are shrunk to nothing before the routine starts, so none is seen at full size
    // ahead of its turn to pop in.
    for (const Ref<Node>& part : aniObjs) part->SetLocalScale(0);
    if (laytouGroup)
        if (const Ref<LineLayout> group = laytouGroup->GetComponent<LineLayout>())
            group->SetSpacing(SpacingFor(ScreenU::ds_height()));
    // The mask is on from the start and is handed to PopIn. While it is up OnEscape does nothing,
    // so the back key cannot cut the entrance short.
    mask->SetActive(true);
    // The open amount is passed as a number because it chooses the plural form; the full amount is
    // only inserted, already formatted.
    desc4Tex->SetTextStr(LanguageMgr::GetCountText("2006013", ActivityMgr::GetPBOpenProgress(),
                                                   NumberU::GetHumenReadStr(ActivityMgr::GetPBFullProgress())));
    StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::ListedWaits(aniDelays, aniObjs.size()), tapToContinue, mask));
}

void PiggyBankInfoAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnClose();
}

void PiggyBankInfoAlert::OnClose() {
    OnCloseBtn();
    const bool fromClick = _isOnClickEnterPiggy;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The main window is opened here without Open, so the pig's template has to be queued here as
    // well.
    PiggyBankMainAlert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<PiggyBankMainAlert>(PiggyBankMainAlert::kKey,
                                                     Unowned([fromClick](Ref<PiggyBankMainAlert> window) {
                                                         if (window) window->isClickEnter = fromClick;
                                                     }),
                                                     {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
}

// ---- The home button's pig ----

void PiggyBankEnterNode::Refresh() {
    const int coins = BankCoins();
    // The coins of the last win are held back for the count-up. With 1000 in the bank and 50 just
    // won, 950 is shown; if full is 1000, the pig stays idle, since fullness is judged by the
    // shown amount and not by the real one.
    const int shown = coins - ActivityMgr::PBLastGottenProgress;
    const bool full = shown >= ActivityMgr::GetPBFullProgress();
    if (m_pig) m_pig->Play(full ? "active" : "idle", true);
    m_coinNode->SetActive(!full);
    m_fullNode->SetActive(full);
    // The full pig's sweep lights the effect up; below full it stays out.
    if (!full) SetShown(m_activeEffect, false);
    // PlayCountUp starts from this value, so a Refresh has to come before it.
    m_displayCoinValue = shown;
    m_coinText->SetTextStr(NumberU::GetHumenReadStr(shown));
}

void PiggyBankEnterNode::PlayCountUp() {
    // A count still running is stopped, so that two do not write to the label in turn. The new one
    // starts again from m_displayCoinValue, which the running count does not change. The Refresh
    // at its end subtracts PBLastGottenProgress once more, so the full total stands only if that
    // is zero by then.
    if (counting) counting.Kill();
    counting = Tween::Int(m_displayCoinValue, BankCoins(), 0.5f,
                          {this, [this](int value) { m_coinText->SetTextStr(NumberU::GetHumenReadStr(value)); }})
                   .SetTarget(Ref<Object>(this))
                   .OnComplete({this, [this] { Refresh(); }});
}

void PiggyBankEnterNode::OnStart() {
    if (!m_pig) return;
    m_pig->EventFired().Add({this, [this](TrackEntry& entry, const std::string& name) {
                                 // The track's name is checked too, so that a Sweep event from
                                 // another animation does not light the effect.
                                 if (name == "Sweep" && entry.Name() == "active" && m_activeEffect)
                                     Replay(m_activeEffect);
                             }});
}

void PiggyBankEnterNode::OnDestroy() {
    // The count writes to the label from its callback, so it must not outlive the node.
    if (counting) counting.Kill();
    Component::OnDestroy();
}

// ---- The banner ----

void PiggyBankBanner::OnEnable() {
    // Tied to being enabled, so a banner on a hidden page does not react to payments. OnDisable
    // removes the same two, which keeps the pairs even without a flag like the window's.
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &PiggyBankBanner::OnPaySuccessRewards});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &PiggyBankBanner::OnPaySuccess});
}

void PiggyBankBanner::OnDisable() {
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &PiggyBankBanner::OnPaySuccessRewards});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &PiggyBankBanner::OnPaySuccess});
}

void PiggyBankBanner::OnStart() {
    Init();
    // The 5 in this text is the number of moves that OnPaySuccessRewards adds; the two have to
    // change together. The host must have called SetInLifeStore before this point, as both the
    // page and the event names depend on it.
    GiftBannerU::ShowHostPage(isInLifeStore, _stepRewardObj, _lifeRewardObj, _descTxt, _livesCountTxt,
                              LanguageMgr::GetFormatText("2012222", {"5"}));
}

void PiggyBankBanner::Init() {
    const bool discount = ActivityMgr::IsPBDiscount();
    _iapProduct = discount ? ActivityMgr::GetPBDiscountIapProduct() : ActivityMgr::GetPBIapProduct();
    if (_discountTxt)
        _discountTxt->SetTextStr(discount ? std::string("75%")
                                          : NumberU::FormatCounts("{0}%", ActivityMgr::GetPBOffPercent()));
    // Without a product the price keeps the template's text and no showing is reported.
    if (_iapProduct) {
        _priceTxt->SetTextStr(_iapProduct->GetLocalPriceStr());
        EventMgr::RuvEvent2(Place(), "Banner_Show", _iapProduct->productName);
    }
    _coinTxt->SetTextStr(NumberU::GetHumenReadStr(BankCoins()));
    // No callback is given, so nothing is redrawn when the time runs out; OnSale stops a late tap.
    if (_cdTime && BankRecord().State != 0) _cdTime->SetEndTime(BankRecord().EndTime);
}

void PiggyBankBanner::OnBuyBtnClick() {
    if (!OnSale()) return;
    if (_iapProduct) EventMgr::RuvEvent2(Place(), "Banner_Click", _iapProduct->productName);
    // The product is asked for again instead of using _iapProduct, which dates from Init and here
    // serves only the event.
    IapMgr::PurchaseProduct(ProductOfSale(), PiggyBankSale::Current());
}

// With the store's grant: the lives the life store's page fills, or the five moves of the out-of-moves window, are
// saved with the sale, so that a kill before the thanks close loses neither.
void PiggyBankBanner::OnPaySuccessRewards(const Payload& payload) {
    auto coins = BankCoinsBought(payload);
    if (!coins) return;
    _rewardCfgSet = std::move(coins);
    // With a maximum of 5 and 3 lives left this is 2; with full lives or more it is 0. It has to
    // be kept, because once the lives are added the shortage can no longer be worked out for the
    // thanks.
    livesAdded = isInLifeStore ? std::max(GameMgr::LifeMaxCount() - PlayerData::LifeCount(), 0) : 0;
    if (livesAdded > 0) {
        PlayerData::AddLife(livesAdded);
        PlayerData::SaveCoinAndItem();
    }
    // The moves are added only in a level and outside the life store, so one sale gives either
    // lives or moves, not both.
    if (GameMgr::isInLevelScene && !isInLifeStore) {
        LevelSceneMgr::AddBoughtMoves(5);
    }
}

// The bank's own coins and what the banner's host promised came with the sale; the thanks close its host, or fly.
void PiggyBankBanner::OnPaySuccess(const Payload& payload) {
    const IapProduct* bought = payload.Get<IapProduct*>(0);
    if (!bought || !_rewardCfgSet) return;
    // Both stored values are taken out and cleared, so a second notice finds nothing to show. They
    // and the product's name are held in locals because the windows closed below include the
    // banner's own host.
    const RewardConfigSet coins = *std::exchange(_rewardCfgSet, std::nullopt);
    const int missing = std::exchange(livesAdded, 0);
    const std::string name = bought->productName;
    if (GameMgr::isInLevelScene) {
        // In a level the life store closes alone, leaving the windows beneath it; from the
        // out-of-moves window everything closes so that play can go on. No rewards fly in either
        // case.
        if (isInLifeStore)
            UIMgr::Instance()->CloseAlert("Prefabs/UI/CommonUI/LifeStore/LifeStoreAlert");
        else
            UIMgr::Instance()->CloseAllAlert();
    } else {
        RewardFlyConfigSet flights;
        flights.Add(coins);
        // Two added lives make the text 1_2, which is parsed into a reward that flies beside the
        // coins. With none missing, only the coins fly.
        if (missing > 0) flights.Add(RewardConfigSet::ParseStr(Format("1_{0}", missing)));
        UIMgr::Instance()->CloseAllAlert();
        RewardU::FlyReward(flights, Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }),
                           SingleRewardType::Normal);
    }
    EventMgr::RuvEvent2(Place(), "Banner_Purchase", name);
}
