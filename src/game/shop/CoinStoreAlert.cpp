/*
 * Builds the shop's column of cards a card at a time and runs its opening, switching, closing and
 * layout. InitUI picks the short list and ShowAll the full one; both hand their products to
 * MakeCards, which creates the cards and then starts PlayAppear. The cards of both lists share
 * productGoList, and the handles making and appearing must be stopped before a new list starts, or
 * two routines would work on the same cards. The more-offers card and finished purchases reach the
 * window through ObserverMgr. Most methods branch on isMainView, so Init has to set it before the
 * first layout.
 */
#include "game/shop/CoinStoreAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/os/Display.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/StringEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/shop/CoinStoreCards.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/GoldShopCard.h"
#include "game/shop/GoldShopMgr.h"
#include "game/shop/IapMgr.h"
#include "game/shop/SpinData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// The two REQUIRED content nodes are used without a null check in InitUI, ShowAll and MakeCards.
// The scroll views, the bubbles, the top bar and the close button are tested wherever they are
// used, so a template may lack them.
FIELDS(CoinStoreAlert, OPTIONAL(topHub), OPTIONAL(coinText), OPTIONAL(defaultScrollRect), OPTIONAL(showAllScrollRect),
       REQUIRED(defaultContentGo), REQUIRED(showAllContentGo), OPTIONAL(closeBtn), OPTIONAL(rewardTips),
       OPTIONAL(txtTips), HANDLER(closeBtnCallBack));

namespace {

constexpr std::string_view kCardFolder = "Assets/Res/Prefabs/UI/CommonUI/CoinStoreAlert/";
constexpr std::string_view kCoinCard = "CoinStoreCardItem_Coin";
constexpr std::string_view kOfferCard = "CoinStoreCardItem_Offer";
constexpr std::string_view kMoreCard = "CoinStoreCardItem_More";
constexpr std::string_view kEmptyCard = "CoinStoreCardItem_Empty";
constexpr std::string_view kGoldShopCard = "CoinStoreCardItem_GoldShop";
constexpr std::string_view kRemoveAdCard = "CoinStoreCardItem_RemoveAd";
constexpr std::string_view kClickSound = "Common/SFX_ButtonClick";
// In seconds, one frame at 60 frames a second. MakeCards waits this long after each product, so
// twelve products are spread over about 0.2 s instead of stalling one frame.
constexpr float kCardGap = 1.0f / 60;
constexpr float kAppearGap = 0.01f;

std::string CardPath(std::string_view name) { return std::string(kCardFolder) + std::string(name); }

constexpr std::string_view kRemoteUi = "Assets/Res/Prefabs_remote/UI/";

// RemoteCard("NewbieGift", "CoinStoreCardNewbie_Offer") gives
// "Assets/Res/Prefabs_remote/UI/NewbieGift/CoinStoreCardNewbie_Offer".
std::string RemoteCard(std::string_view folder, std::string_view name) {
    return Format("{0}{1}/{2}", kRemoteUi, folder, name);
}

std::string_view WeekendFolder(ActivityTheme theme) {
    using enum ActivityTheme;
    // A theme without a case falls back to the plain folder: Easter, which the new year's gift has
    // a folder for, gives "WeekendGift" here. A new theme needs its case only once its folder
    // exists.
    switch (theme) {
    case Carnival: return "WeekendGift_Carnival";
    case Anniversary: return "WeekendGift_Anniversary";
    case Spring: return "WeekendGift_Spring";
    case Autumn: return "WeekendGift_Autumn";
    default: return "WeekendGift";
    }
}

std::string_view NewYearFolder(ActivityTheme theme) {
    using enum ActivityTheme;
    // The themes differ from the weekend's: Autumn has no case here and takes the plain
    // "NewYearGift".
    switch (theme) {
    case BlackFriday: return "NewYearGift_BlackFriday";
    case Carnival: return "NewYearGift_Carnival";
    case Easter: return "NewYearGift_Easter";
    case Anniversary: return "NewYearGift_Anniversary";
    case SummerCamp: return "NewYearGift_SummerCamp";
    case Spring: return "NewYearGift_Spring";
    default: return "NewYearGift";
    }
}

ActivityTheme ThemeOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityTheme(type); }

}

// Coin packs and bundles take their card from the shop's own templates; the event offers from their event's content,
// in the look of its theme (the weekend's and the new year's of the series' first event, whichever tier runs).
std::string CoinStoreAlert::CardPathOf(const IapProduct& product) {
    // The empty path of the default case is a signal, not an error: MakeCards tests for it and
    // leaves the product out.
    switch (product.productType) {
    case IapProductType::Coin: return CardPath(kCoinCard);
    case IapProductType::SpecialOffer: return CardPath(kOfferCard);
    case IapProductType::BattlePass:
        return RemoteCard(BattlePassLook::Folder(ThemeOf(ActivityType::BattlePass)), "CoinStoreCardBattlePass_Offer");
    case IapProductType::EventPack:
        return RemoteCard(WeekendFolder(ThemeOf(ActivityType::WeekendGift)), "CoinStoreCardWeekend_Offer");
    case IapProductType::NewYearGift:
        return RemoteCard(NewYearFolder(ThemeOf(ActivityType::NewYearGift)), "CoinStoreCardNewYear_Offer");
    case IapProductType::Benefit: return RemoteCard("NewbieGift", "CoinStoreCardNewbie_Offer");
    case IapProductType::MergeGift:
    case IapProductType::MergeGift2: return CoinStoreU::GetMergeGiftCardPath();
    default: return {};
    }
}

namespace {

bool ShowsRemoveAdCard() {
    // Asked again each time a list is made, so the card is gone from the next list once adverts
    // are removed.
    return PlayerData::GetActivityData().IsActivityOpening(ActivityType::RemoveAds) && !PlayerData::HasRemoveAds();
}

// While it has a pack left to buy, or the wheel has spins left today.
bool ShowsGoldShopCard() {
    // An unbought pack is enough by itself, and the wheel is then not looked at. With every pack
    // bought, the card depends on the Spin event being open and today's count being below the
    // limit; a count equal to the limit already hides it.
    if (!GoldShopMgr::Instance().IsAllProductBought()) return true;
    return PlayerData::GetActivityData().IsActivityOpening(ActivityType::Spin) &&
           PlayerData::GetSpinData().todayAdSpinCount < SpinConfig::SPIN_AD_PALY_COUNT;
}

}

void CoinStoreAlert::PreLoad(ResQueue& queue) {
    // Uses the same test as MakeCards, so the template is not loaded for a player who will not see
    // the card. The gold shop's is loaded without a test, since the full list contains it in
    // either case.
    if (ShowsRemoveAdCard()) queue.Load<Template>(CardPath(kRemoveAdCard));
    for (const std::string_view name : {kGoldShopCard, kCoinCard, kOfferCard, kMoreCard, kEmptyCard})
        queue.Load<Template>(CardPath(name));
    for (const IapProduct* offer : CoinStoreU::GetRunningOffers()) queue.Load<Template>(CardPathOf(*offer));
    CoinStoreCardItem_GoldShop::Preload(queue);
}

void CoinStoreAlert::Init(bool isMain) {
    // Must be set before OnStart: the first layout and the gold shop card made there both read it,
    // and would otherwise take the pop-up's form.
    isMainView = isMain;
    if (closeBtn) closeBtn->node->SetActive(!isMain);
}

void CoinStoreAlert::SetCoinLink(bool rewardFly) {
    playRewardFly = rewardFly;
    // CloseBaseAlert clears this flag again. It is global to the game, not kept in this window.
    GameMgr::isLinkCointStore = true;
    EventMgr::RuvEvent("Coin_Lack", "K1");
    if (GameMgr::isInLevelScene && GameMgr::IsInLevelPass) EventMgr::RuvEvent("Quillpeak", "K7");
}

void CoinStoreAlert::OnStart() {
    BaseAlert::OnStart();
    for (const std::string_view name : {kRemoveAdCard, kGoldShopCard, kCoinCard, kOfferCard, kMoreCard, kEmptyCard})
        AddNeedUnloadPath(CardPath(name));
    for (const IapProduct* offer : CoinStoreU::GetRunningOffers()) AddNeedUnloadPath(CardPathOf(*offer));
    // The first build, which also makes the first layout. Later openings of the home tab come
    // through ShowAgain with true.
    InitUI(false);
    // A drag of either list hides both bubbles.
    for (const Ref<Node>& scroll : {defaultScrollRect, showAllScrollRect}) {
        if (const Ref<ScrollView> view = scroll ? scroll->GetComponentInChildren<ScrollView>(true) : nullptr)
            view->onBeginDrag.Add({this, &CoinStoreAlert::HideTips});
    }
    EventMgr::RuvEvent("UI_funnel", "CoinStore", "CoinStore_ShortUI_Open");
}

void CoinStoreAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Registered from enable to disable, and removed in OnDisable with the same object and method.
    // The home tab's shop hides its root and may still be listening while a pop-up is open, which
    // is why both handlers ask IsHiddenTab first.
    ObserverMgr::addObserver("CoinStore_MoreOffer", {this, &CoinStoreAlert::ShowAll});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &CoinStoreAlert::OnPaySuccess});
    EventMgr::RuvEvent(GameMgr::isInLevelScene ? "ShopFailShow" : "ShopHomeShow");
}

void CoinStoreAlert::OnDisable() {
    ObserverMgr::RemoveObserver("CoinStore_MoreOffer", {this, &CoinStoreAlert::ShowAll});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &CoinStoreAlert::OnPaySuccess});
    BaseAlert::OnDisable();
}

// ---- The two lists

void CoinStoreAlert::InitUI(bool reOpen) {
    // A reopened tab keeps its layout, which UpdateUILayout and FollowScreenShape bring up to date
    // separately.
    if (!reOpen) UpdateUILayout();
    if (defaultScrollRect) defaultScrollRect->SetActive(true);
    if (showAllScrollRect) showAllScrollRect->SetActive(false);
    defaultContentGo->SetActive(true);
    // The old routine must end first, or it would go on adding its cards among the new ones. The
    // list itself is not emptied here; ShowInMain calls ClearCards before it reopens the tab.
    making.Stop();
    making = StartRoutine(MakeCards(CoinStoreU::GetDefaultShowProduct(ShowsGoldShopCard()), false));
}

void CoinStoreAlert::ShowAll() {
    // A pop-up's more-offers card is not the hidden tab's.
    if (IsHiddenTab()) return;
    AudioMgr::PlaySound(kClickSound);
    EventMgr::RuvEvent("UI_funnel", "CoinStore", "CoinStore_More_Click");
    making.Stop();
    appearing.Stop();
    // The short list's cards are hidden but stay in productGoList, so that ClearCards can destroy
    // them later. PlayAppear passes over them because they are inactive.
    for (const Ref<Node>& card : productGoList) {
        if (card) card->SetActive(false);
    }
    // Only the content is hidden now. The scroll views change places in MakeCards, once the full
    // list has its last card.
    defaultContentGo->SetActive(false);
    making = StartRoutine(MakeCards(CoinStoreU::GetAllShowProduct(), true));
}

void CoinStoreAlert::AddCard(std::string_view name, Ref<Node> parent, IapProduct* product) {
    // The shop's own cards are passed without a product, so the false for the full list has no
    // effect on them: AddCardAt reads it only for a battle pass product.
    AddCardAt(CardPath(name), parent, product, false);
}

void CoinStoreAlert::AddCardAt(const std::string& path, Ref<Node> parent, IapProduct* product, bool isFullList) {
    // A failed load is released at once, since its path has not yet been handed to
    // AddNeedUnloadPath.
    const Template card = ResU::LoadAsset<Template>(path);
    // A card that does not load is left out; the others still come.
    if (!card) return ResU::UnloadAsset(path);
    AddNeedUnloadPath(path);
    const Ref<Node> made = Instantiate(card, parent);
    productGoList.push_back(made);
    // The kind of card is told by the component found in it, not by its path, so a template gets
    // the right set-up wherever it is stored. These two cards need no product and are set up
    // before the null check below.
    if (const Ref<CoinStoreCardItem_GoldShop> gold = made->GetComponentInChildren<CoinStoreCardItem_GoldShop>())
        gold->Init(isMainView, {this, &CoinStoreAlert::OnShowRewardTips});
    if (const Ref<CoinStoreCardItem_RemoveAd> removeAd = made->GetComponentInChildren<CoinStoreCardItem_RemoveAd>())
        removeAd->Init();
    if (!product) return;
    // The merge gift's card fills itself.
    if (const Ref<CoinStoreCardItem_Coin> coin = made->GetComponentInChildren<CoinStoreCardItem_Coin>()) {
        coin->InitUI(product);
    } else if (const Ref<CoinStoreCardItem_Offer> offer = made->GetComponentInChildren<CoinStoreCardItem_Offer>()) {
        offer->InitUI(product, true);
        // Reported for the short list only, so a player who goes on to the full list is not
        // counted twice.
        if (product->productType == IapProductType::BattlePass && !isFullList)
            EventMgr::RuvEvent("BattlePass", "K1", "Show_Shop");
    }
}

// One card a frame, then the cards pop up one after another.
Routine CoinStoreAlert::MakeCards(std::vector<IapProduct*> products, bool isFullList) {
    // The products are taken by value because the routine lives on after its caller returns: a
    // reference to the caller's temporary vector would dangle after the first wait. The order is
    // remove-ads card, gold shop, products, closing card.
    const Ref<Node> parent = isFullList ? showAllContentGo : defaultContentGo;
    if (isFullList) parent->SetActive(true);
    if (ShowsRemoveAdCard()) AddCard(kRemoveAdCard, parent, nullptr);
    // The full list always has the gold shop: first while it has something to offer, else last.
    const bool goldShopFirst = ShowsGoldShopCard();
    // The answer is taken once, before the waits. Asked again at the end, it could have changed
    // meanwhile, and the full list would then get the gold shop twice or not at all. The short
    // list goes without the card when there is nothing to offer.
    if (goldShopFirst) AddCard(kGoldShopCard, parent, nullptr);
    for (IapProduct* product : products) {
        if (const std::string path = CardPathOf(*product); !path.empty()) AddCardAt(path, parent, product, isFullList);
        // The wait also follows a product that was skipped for its empty path.
        co_await Seconds(kCardGap);
    }
    if (isFullList && !goldShopFirst) AddCard(kGoldShopCard, parent, nullptr);
    // Must be the last card made: PlayAppear takes the last visible card of the short list to be
    // the more-offers card and gives it another animation.
    AddCard(isFullList ? kEmptyCard : kMoreCard, parent, nullptr);
    if (isFullList) {
        // Swapped only after the last card is made, so the full list does not appear half built.
        if (defaultScrollRect) defaultScrollRect->SetActive(false);
        if (showAllScrollRect) showAllScrollRect->SetActive(true);
        EventMgr::RuvEvent("UI_funnel", "CoinStore", "CoinStore_LongUI_Open");
    }
    // Each list opens at its first card, wherever the player had left it the last time.
    if (const Ref<Node> scroll = isFullList ? showAllScrollRect : defaultScrollRect)
        if (const Ref<ScrollView> view = scroll->GetComponentInChildren<ScrollView>(true))
            view->SetVerticalNormalizedPosition(1);
    // An animation still running from the earlier list would work on its own copy of the cards, so
    // it is stopped before the new one starts.
    appearing.Stop();
    appearing = StartRoutine(PlayAppear(!isFullList));
}

Routine CoinStoreAlert::PlayAppear(bool hasMoreItem) {
    // The cards of the short list stay in the list, hidden, when the full list comes.
    std::vector<Ref<Node>> shown;
    // Works on a copy, because productGoList may be changed or emptied during the waits below.
    for (const Ref<Node>& card : productGoList) {
        if (card && card->ActiveSelf()) shown.push_back(card);
    }
    // The number of cards that play "appear". A short list of 7 visible cards gives 6, and index 6
    // is the more-offers card; a full list of 7 gives 7. The test for empty keeps the unsigned
    // size from wrapping around below zero.
    const size_t n = shown.size() - (hasMoreItem && !shown.empty() ? 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        co_await Seconds(kAppearGap);
        // Checked after the wait, as a card may have been destroyed in the meantime. The animator
        // is expected on the card's first child, and a card without one simply stays as it is.
        if (shown[i] && shown[i]->ChildCount() > 0) {
            if (const Ref<Animator> animator = shown[i]->Child(0)->GetComponent<Animator>()) animator->Play("appear");
        }
    }
    if (hasMoreItem && n < shown.size()) {
        co_await Seconds(kAppearGap);
        if (const Ref<Animator> animator = shown[n]->GetComponentInChildren<Animator>())
            animator->Play("ProductMoreItem");
    }
}

void CoinStoreAlert::ClearCards() {
    // Both routines stop before the cards are destroyed, so that neither adds a card to the
    // emptied list nor animates one that is gone.
    making.Stop();
    appearing.Stop();
    for (const Ref<Node>& card : productGoList) {
        if (card) Destroy(card);
    }
    productGoList.clear();
}

// ---- Bubbles

void CoinStoreAlert::OnShowRewardTips(Vec3 position, DirectionType direction, ShopTipContent content,
                                      Ref<Node> relativeGo) {
    // The content chooses the bubble, and the other one is hidden first, so at most one shows. A
    // second press on the button whose bubble is open closes it; a press on another button moves
    // it there.
    if (const RewardConfigSet* rewards = std::get_if<RewardConfigSet>(&content)) {
        if (txtTips) txtTips->Hide(false);
        if (!rewardTips) return;
        if (rewardTips->isOnShow && rewardTips->clickBtnObj == relativeGo) return rewardTips->Hide();
        rewardTips->node->SetActive(true);
        rewardTips->SetWorldPosition(position);
        rewardTips->Init(*rewards, true, direction, relativeGo);
        return;
    }
    if (rewardTips) rewardTips->Hide(false);
    if (!txtTips) return;
    if (txtTips->isOnShow && txtTips->clickBtnObj == relativeGo) return txtTips->Hide();
    txtTips->node->SetActive(true);
    txtTips->SetWorldPosition(position);
    // Whatever is not a reward set is taken as text, and std::get throws for another type. A new
    // kind of content needs its own branch above.
    txtTips->InitWithText(std::get<std::string>(content), direction, relativeGo);
    txtTips->Show(relativeGo);
}

void CoinStoreAlert::HideTips() {
    if (rewardTips && rewardTips->isOnShow) rewardTips->Hide(false);
    if (txtTips && txtTips->isOnShow) txtTips->Hide(false);
}

// ---- The home tab's form

// The tab's shop stays in place, its root hidden, while another tab shows; the notices the shops send are then for
// another shop.
bool CoinStoreAlert::IsHiddenTab() const { return isMainView && rootObj && !rootObj->ActiveSelf(); }

void CoinStoreAlert::ShowInMain(bool isShow) {
    if (!isMainView) return;
    // Hidden, the tab's shop leaves the back key to what shows: home's own answer, the question whether to leave.
    supportEscapeClose = isShow;
    if (isShow) {
        // The cards are made anew at each showing, so that purchases and events that changed since
        // the last one are taken into account. While hidden, the tab keeps its old cards.
        ClearCards();
        StartRoutine(ShowAgain());
    } else if (rootObj && rootObj->ActiveSelf()) {
        appearing.Stop();
        rootObj->SetActive(false);
    }
}

Routine CoinStoreAlert::ShowAgain() {
    co_await Seconds(0.01f);
    if (rootObj && rootObj->ActiveSelf()) co_return;
    if (rootObj) rootObj->SetActive(true);
    InitUI(true);
}

// From the template's places at each layout: the tab bar lays the shop out again when the banner goes for good and
// when the window takes another shape.
void CoinStoreAlert::UpdateUILayout() {
    const std::array<Ref<Node>, 2> scrolls{defaultScrollRect, showAllScrollRect};
    // The template's places are saved on the first call only, and each layout starts from them.
    // With a notch of 60, a top offset of -200 becomes -260 however often this runs; starting from
    // the current value, a second call would give -320.
    if (!std::exchange(isLayoutKept, true)) {
        if (topHub) topHubPos = topHub->AnchoredPosition();
        for (size_t i = 0; i < scrolls.size(); ++i)
            if (scrolls[i]) scrollOffsets[i] = {scrolls[i]->OffsetMin(), scrolls[i]->OffsetMax()};
    }
    // Remembered for FollowScreenShape, which lays the shop out again only when the size differs
    // from this one.
    laidOutFor = Display::Size();
    const int h = ScreenU::ds_height();
    // A negative notch height counts as none, so the list is never pushed up past its template's
    // place.
    const float notch = float(std::max(ScreenU::GetNotchHeight(), 0));
    if (topHub) topHub->SetAnchoredPosition(topHubPos - Vec2(0, notch));
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool shown = ads && ads->isCanShowBanner();
    for (size_t i = 0; i < scrolls.size(); ++i) {
        const Ref<Node>& scroll = scrolls[i];
        if (!scroll) continue;
        const auto [low, top] = scrollOffsets[i];
        scroll->SetOffsetMax({top.x, top.y - notch});
        if (!isMainView) {
            // The pop-up keeps its template's lower edge and is raised by the banner's room only
            // while a banner can show.
            scroll->SetOffsetMin(low + Vec2(0, shown ? ScreenU::BannerRoom(140, *scroll->Parent()) : 0.0f));
            continue;
        }
        // The list stands on the tab bar, and rises with it over the banner.
        const float bottom = h >= 2300 ? 220.0f : h <= 1920 ? 184.0f : 184.0f + 36.0f * float(h - 1920) / (2300 - 1920);
        // The height of the bottom edge goes from 184 at a screen height of 1920 to 220 at 2300,
        // in a straight line, and stays fixed beyond both ends. At 2110 it is 184 + 36 * 190 / 380
        // = 202. Only the template's x is used here; its y is replaced.
        scroll->SetOffsetMin({low.x, bottom + ScreenU::TabBarBannerRise(*scroll->Parent())});
    }
}

void CoinStoreAlert::FollowScreenShape() {
    if (laidOutFor != Display::Size()) UpdateUILayout();
}

// ---- Leaving

void CoinStoreAlert::OnPaySuccess(IapProduct* product) {
    // A sale made while the tab's shop is hidden, at an offer's own window, is not the shop's, and counts nothing for
    // it.
    if (!product || IsHiddenTab()) return;
    // "Shop_1" stands for the series' first event and "Shop_2" for any other one running. The
    // tests for None below keep a series that is not running from being reported as "Shop_2".
    const auto series = [](ActivityType running, ActivityType first) {
        return Format("Shop_{0}", running == first ? 1 : 2);
    };
    if (product->productType == IapProductType::NewYearGift && ActivityMgr::newYearType != ActivityType::None)
        EventMgr::RuvEvent("NewyearSale", "K4", series(ActivityMgr::newYearType, ActivityType::NewYearGift));
    if (product->productType == IapProductType::EventPack && ActivityMgr::weekendType != ActivityType::None)
        EventMgr::RuvEvent("WeekendGift", "K4", series(ActivityMgr::weekendType, ActivityType::WeekendGift));
    if (product->productType == IapProductType::Benefit) EventMgr::RuvEvent("NewbieBenefits", "K1", "Success_Shop");
    // Both are called without asking for the form: OnCloseBtn does nothing for the home tab and
    // ReturnHome nothing for the pop-up, so exactly one takes effect.
    OnCloseBtn();
    ReturnHome();
}

void CoinStoreAlert::ReturnHome() {
    if (!isMainView) return;
    const Ref<MainScene> home = MainScene::Instance();
    if (home && home->mainSceneBottomUI) home->mainSceneBottomUI->ShowMainHome(true);
}

void CoinStoreAlert::closeBtnCallBack() {
    AudioMgr::PlaySound(kClickSound);
    // The escape key comes here too. A purchase goes straight to OnCloseBtn and so does not send
    // the notice below.
    if (isMainView) return ReturnHome();
    OnCloseBtn();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

void CoinStoreAlert::OnCloseBtn() {
    // The home tab's shop is not closed, only hidden when another tab is chosen.
    if (isMainView) return;
    appearing.Stop();
    // The callback is moved out before anything closes. It can then run only once, even if it
    // leads back here, and it stays alive in the local variable should closing destroy the window.
    if (Callback<> action = std::exchange(closeAction, {})) {
        OnCloseBtn_KeepBlackBg();
        action();
        return;
    }
    BaseAlert::OnCloseBtn();
}

namespace {

Callback<>& HeldOverTheWheel() {
    // Static, so that the callback outlives the pop-up that handed it over. There is one slot, and
    // a later hand-over replaces what it held.
    static Callback<> action;
    return action;
}

}

// Leaves closeAction empty, so the pop-up then closes the ordinary way without running it. Handing
// over an empty callback also clears the slot.
void CoinStoreAlert::HandCloseActionToTheWheel() { HeldOverTheWheel() = std::exchange(closeAction, {}); }

void CoinStoreAlert::TakeCloseActionFromTheWheel() {
    // Taking empties the slot, so the callback reaches one shop only. With nothing held, the shop
    // keeps the closeAction it already has.
    if (Callback<> held = std::exchange(HeldOverTheWheel(), {})) closeAction = std::move(held);
}

bool CoinStoreAlert::WheelHoldsACloseAction() { return bool(HeldOverTheWheel()); }

void CoinStoreAlert::CloseBaseAlert() {
    BaseAlert::CloseBaseAlert();
    // Ends what SetCoinLink began. It is cleared for a shop opened in another way as well, where
    // it does no more than stay false.
    GameMgr::isLinkCointStore = false;
}
