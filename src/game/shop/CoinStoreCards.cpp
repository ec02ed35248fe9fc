/*
 * Fills the shop's cards from their products and answers their buttons. CoinStoreAlert creates a
 * card, finds its component and calls InitUI or Init, which must come before a press: the coin and
 * offer cards keep the product from there, and ignore a press without one. A press then starts the
 * purchase through IapMgr, opens another window, or notifies the shop through ObserverMgr. The
 * outcome of a purchase is not handled here; the shop hears of it by its own notice.
 */
#include "game/shop/CoinStoreCards.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "game/config/language/LabelColorType.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeShowU.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/shop/RemoveAdsAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CoinStoreCardItem_Coin, OPTIONAL(txtCoin), OPTIONAL(txtPrice), OPTIONAL(imgCoin), HANDLER(OnBuyClick));
FIELDS(CoinStoreCardItemType, OPTIONAL(txtGameProps), OPTIONAL(txtOpenProps), OPTIONAL(txtLife), OPTIONAL(goCountdown));
// One class serves the bundles, the event gifts and the battle pass, whose templates need not have
// the same parts. Each part is therefore optional and tested before use.
FIELDS(CoinStoreCardItem_Offer, OPTIONAL(coinImg), OPTIONAL(bannerBg), OPTIONAL(bannerText), OPTIONAL(coinCountText),
       OPTIONAL(titleNameText), OPTIONAL(priceText), OPTIONAL(countdownTxt), OPTIONAL(discount90), OPTIONAL(discount95),
       OPTIONAL(bpRewardAvatarRoot1), OPTIONAL(bpRewardAvatarRoot2), OPTIONAL(coinStoreCardItem), HANDLER(OnBuyClick));
FIELDS(CoinStoreMoreOffer, HANDLER(OnMoreOfferClick));
FIELDS(CoinStoreCardItem_RemoveAd, OPTIONAL(m_rootBtn), OPTIONAL(m_buyBtn), OPTIONAL(m_priceText),
       HANDLER(OnOpenClick));

namespace {

int CoinCount(const IapProduct& product) {
    const RewardConfig* coins = product.productConfig.GetCoinRewardConfig();
    // A product without coins gives 0, so a coin label that exists shows zero rather than its
    // template's text.
    return coins ? coins->rewardCount : 0;
}

// "x3", or the length of unlimited use: "24h", "30m".
std::string CountOrHours(const RewardConfig& reward) {
    // A count wins over a length: a reward with count 3 gives "x3" whatever its time, and one with
    // count 0 and 86400 seconds gives "24h".
    if (reward.rewardCount > 0) return Format("x{0}", reward.rewardCount);
    return TimeShowU::RewardLength(reward.rewardTime);
}

}

// ---- Coin pack

void CoinStoreCardItem_Coin::InitUI(IapProduct* product) {
    iapProduct = product;
    // Without a product the card keeps its template's texts, and OnBuyClick does nothing.
    if (!product) return;
    if (txtCoin) txtCoin->SetTextStr(NumberU::GetHumenReadStr(CoinCount(*product)));
    if (txtPrice) txtPrice->SetTextStr(product->GetLocalPriceStr());
    // The path is kept so that the sprite is loaded once, even if InitUI runs again, and so that
    // OnDestroy can release exactly that load.
    if (imgCoin && sprPath.empty()) sprPath = ResU::LoadSpriteFromAtlas(imgCoin, "CoinStoreAlert", "Coin", {}, true);
}

void CoinStoreCardItem_Coin::OnDestroy() {
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
}

void CoinStoreCardItem_Coin::OnBuyClick() {
    if (!iapProduct) return;
    // Reported at the press, before the purchase starts, so it counts attempts and not sales.
    EventMgr::RuvEvent(GameMgr::isInLevelScene ? "ShopFailCoinBuy" : "ShopHomeCoinBuy");
    IapMgr::PurchaseProduct(iapProduct);
}

// ---- Reward row

void CoinStoreCardItemType::InitUI(const IapProduct& product) {
    const IapProductConfig& config = product.productConfig;
    // The row has one label for each kind, so only the first reward of each set is shown. An empty
    // set leaves its label as the template has it.
    const auto& boosters = config.rewardConfigSet2.rewardConfigList;
    const auto& starters = config.rewardConfigSet3.rewardConfigList;
    const auto& lives = config.rewardConfigSet4.rewardConfigList;
    if (txtGameProps && !boosters.empty())
        txtGameProps->SetTextStr(NumberU::FormatCounts("x{0}", boosters.front().rewardCount));
    if (txtOpenProps && !starters.empty()) {
        const RewardConfig& first = starters.front();
        txtOpenProps->SetTextStr(CountOrHours(first));
        // A length of use is set in the row's own size, a step smaller from a hundred hours on, where it needs the
        // room: a fixed size stood out beside the counts next to it.
        if (openPropsFontSize <= 0) openPropsFontSize = txtOpenProps->FontSize();
        // Starts from the remembered template size, so filling the row again does not shrink it
        // further. With a size of 40, 99 hours stay at 40, while 100 hours (360000 seconds) are
        // set at 35, each time.
        txtOpenProps->SetFontSize(first.rewardCount == 0 && first.rewardTime / 3600 >= 100 ? openPropsFontSize - 5
                                                                                           : openPropsFontSize);
        // The count-down mark goes with a length of use and is hidden for a plain count.
        SetCountdownState(first.rewardCount == 0);
    }
    // A negative count leaves the label untouched. Zero is let through, because it means unlimited
    // lives for a time, which CountOrHours writes as a length.
    if (txtLife && !lives.empty() && lives.front().rewardCount >= 0) txtLife->SetTextStr(CountOrHours(lives.front()));
}

void CoinStoreCardItemType::SetCountdownState(bool state) {
    if (goCountdown) goCountdown->SetActive(state);
}

// ---- Bundle

std::string CoinStoreCardItem_Offer::GetCoinSpriteName(const std::string& productName) {
    // The one-time bundle shares Coin1 with Bundle_2, and from there the picture's number is one
    // below the bundle's: Bundle_5 takes Coin4. InitBundle leaves the template's picture in place
    // when the name comes back empty.
    static const OrderedMap<std::string, std::string> kCoins = {
        {"Bundle_1_Once", "Coin1"}, {"Bundle_2", "Coin1"}, {"Bundle_3", "Coin2"}, {"Bundle_4", "Coin3"},
        {"Bundle_5", "Coin4"},      {"Bundle_6", "Coin5"}, {"Bundle_7", "Coin6"}};
    return kCoins.ValueOr(productName);
}

void CoinStoreCardItem_Offer::InitUI(IapProduct* product, bool isInCoinStore) {
    iapProduct = product;
    // Set before the parts below are filled, since the series reports and the new year's banner
    // text depend on it.
    isInStore = isInCoinStore;
    if (!product) return;
    // Each branch fills what its kind has of its own; the coins, title and price after the switch
    // are common to all. The pass gets neither the reward row nor the banner from here.
    switch (product->productType) {
    case IapProductType::Benefit:
    case IapProductType::EventPack:
    case IapProductType::NewYearGift: InitEventGift(); break;
    case IapProductType::BattlePass: InitBattlePass(); break;
    default: InitBundle(); break;
    }
    if (coinCountText) coinCountText->SetTextStr(NumberU::GetHumenReadStr(CoinCount(*product)));
    if (titleNameText) titleNameText->SetTextStr(LanguageMgr::GetText(std::to_string(product->productConfig.textId)));
    if (priceText) priceText->SetTextStr(product->GetLocalPriceStr());
}

std::string CoinStoreCardItem_Offer::SeriesInShop() const {
    // Whatever is not a new year's gift is taken for a weekend one, so callers check the type
    // first. The result matches what the shop reports for a completed sale, so that showing,
    // pressing and buying can be compared by series.
    const bool newYear = iapProduct->productType == IapProductType::NewYearGift;
    const ActivityType running = newYear ? ActivityMgr::newYearType : ActivityMgr::weekendType;
    // Without this, a series that is not running would count as "Shop_2". Callers send nothing for
    // an empty string.
    if (running == ActivityType::None) return {};
    const ActivityType first = newYear ? ActivityType::NewYearGift : ActivityType::WeekendGift;
    return Format("Shop_{0}", running == first ? 1 : 2);
}

// A gift of an event: its reward row, the banner, and the count-down to the event's end.
void CoinStoreCardItem_Offer::InitEventGift() {
    const IapProductType type = iapProduct->productType;
    const ActivityData& events = PlayerData::GetActivityData();
    if (coinStoreCardItem) coinStoreCardItem->InitUI(*iapProduct);
    if (type == IapProductType::NewYearGift || type == IapProductType::EventPack) {
        const bool newYear = type == IapProductType::NewYearGift;
        // The end is that of the tier now running, not of the series' first event, so the
        // count-down fits the offer on sale.
        endTime = events.GetActivityInfo(newYear ? ActivityMgr::newYearType : ActivityMgr::weekendType).EndTime;
        ShowBanner(true);
        if (const std::string series = SeriesInShop(); isInStore && !series.empty())
            EventMgr::RuvEvent(newYear ? "NewyearSale" : "WeekendGift", "K1", series);
    } else {
        ShowBanner(true);
        // The first of the two gifts that is open sets the end time and the discount mark:
        // NewbieGift1 shows discount90 and NewbieGift2 discount95. With both open, the break lets
        // NewbieGift1 win.
        for (const auto [gift, first] :
             {std::pair{ActivityType::NewbieGift1, true}, std::pair{ActivityType::NewbieGift2, false}}) {
            if (!events.IsActivityOpening(gift)) continue;
            endTime = events.GetActivityInfo(gift).EndTime;
            if (discount90) discount90->SetActive(first);
            if (discount95) discount95->SetActive(!first);
            break;
        }
    }
    // An end that has already passed is handed over as 0 instead of a time in the past.
    if (countdownTxt) countdownTxt->SetEndTime(TimeU::Now() < endTime ? endTime : 0);
}

// The pass: its discount by whether adverts still show, and the player's head where that look puts it.
void CoinStoreCardItem_Offer::InitBattlePass() {
    // One answer picks both the mark and the place of the head. With adverts removed, discount95
    // and the second root are used; otherwise discount90 and the first.
    const bool noAdverts = PlayerData::HasRemoveAds();
    if (discount90) discount90->SetActive(!noAdverts);
    if (discount95) discount95->SetActive(noAdverts);
    const Ref<Node> root = noAdverts ? bpRewardAvatarRoot2 : bpRewardAvatarRoot1;
    if (!root) return;
    // The head arrives through a callback, which may bring no node if it could not be made. The
    // rest of the card does not wait for it.
    ResU::Instantiate(std::string(RewardU::kUserAvatarPath), root,
                      {this, [](const std::string&, Ref<Node> made) {
                           if (!made) return;
                           made->SetLocalScale(1);
                           if (const Ref<UserAvatar> face = made->GetComponent<UserAvatar>())
                               face->Init(PlayerData::HeadIconId(), 7, 0, -99);
                       }});
}

void CoinStoreCardItem_Offer::InitBundle() {
    if (coinStoreCardItem) coinStoreCardItem->InitUI(*iapProduct);
    if (coinImg) {
        // The name is tested first, so a bundle outside the table does not ask the atlas for a
        // sprite without a name.
        if (const std::string name = GetCoinSpriteName(iapProduct->productName); !name.empty())
            ResU::LoadSpriteFromAtlas(coinImg, "CoinStoreAlert", name, {}, true);
    }
    ShowBanner(false);
    if (titleNameText && iapProduct->productName == "Bundle_1_Once")
        titleNameText->SetOutlineColorType(LabelColorType::Outline5_ProductItemType_SpecialOfferDesc);
}

// A bundle's banner takes its picture and size by its kind; an event gift's keeps its template's.
void CoinStoreCardItem_Offer::ShowBanner(bool isEventGift) {
    // Without a text label the whole banner is left alone, its background included.
    if (!bannerText) return;
    const IapProductConfig& config = iapProduct->productConfig;
    // The background is switched when there is one, otherwise the label's own node. A banner type
    // of 0 hides it.
    const Ref<Node> banner = bannerBg ? bannerBg->node : bannerText->node;
    banner->SetActive(config.bannerType >= 1);
    const bool newYearInShop = isInStore && iapProduct->productType == IapProductType::NewYearGift;
    const auto size = [&](float fontSize) {
        // The sizes given below reach bundles only; for an event gift the calls change nothing.
        if (!isEventGift) bannerText->SetFontSize(fontSize);
    };
    switch (config.bannerType) {
    case 1:
        bannerText->SetTextStr(LanguageMgr::GetText("2003011"));
        size(45);
        break;
    case 2:
        bannerText->SetTextStr(LanguageMgr::GetText("2003012"));
        size(38);
        break;
    case 3:
        // Types 3 and 4 put the product's bannerNum into the text, while types 1 and 2 have fixed
        // wording.
        bannerText->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kPercentOff, {config.bannerNum}));
        size(45);
        break;
    case 4:
        bannerText->SetTextStr(LanguageMgr::GetFormatText(newYearInShop ? "2003119" : "2003019", config.bannerNum));
        size(45);
        break;
    // A type above 4 still shows the banner, with the text and picture the template gave it.
    default: break;
    }
    // Types 1 and 2 share one picture, and 3 and 4 the other. The limits repeat those of the
    // switch, so a type without a text does not get a new picture either.
    if (!isEventGift && bannerBg && (config.bannerType >= 1 && config.bannerType <= 4))
        ResU::LoadSpriteFromAtlas(bannerBg, "CoinStoreAlert", config.bannerType <= 2 ? "TipsBG2" : "TipsBG5");
}

void CoinStoreCardItem_Offer::OnBuyClick() {
    if (!iapProduct) return;
    const IapProductType type = iapProduct->productType;
    // The pass is bought in its own window, which learns that the shop opened it.
    if (type == IapProductType::BattlePass) {
        UIMgr::Instance()->ShowAlert<BattlePassBuyAlert>(AlertName::Alert_BattlePassBuy(),
                                                         Unowned([](Ref<BattlePassBuyAlert> offer) {
                                                             if (offer) offer->SetData(1);
                                                         }),
                                                         {.openAnimation = 1, .showBlackBgType = 1});
    } else {
        // Every kind except the pass is bought directly from the card.
        IapMgr::PurchaseProduct(iapProduct);
    }
    if (type == IapProductType::SpecialOffer)
        EventMgr::RuvEvent(GameMgr::isInLevelScene ? "ShopFailBundleBuy" : "ShopHomeBundleBuy");
    if (type == IapProductType::Benefit) EventMgr::RuvEvent("NewbieBenefits", "K1", "Purchase_Shop");
    // Sent only from the shop: the same card used elsewhere would otherwise be counted under a
    // "Shop_" name.
    if ((type == IapProductType::EventPack || type == IapProductType::NewYearGift) && isInStore) {
        if (const std::string series = SeriesInShop(); !series.empty())
            EventMgr::RuvEvent(type == IapProductType::NewYearGift ? "NewyearSale" : "WeekendGift", "K3", series);
    }
    // Runs at every press on a card with a product. For the pass it runs when its window has
    // merely been asked for, so it must not be read as a completed sale.
    if (buyClickCallback) buyClickCallback(iapProduct->productId);
}

// ---- More offers

void CoinStoreMoreOffer::OnMoreOfferClick() { ObserverMgr::notifyObserver("CoinStore_MoreOffer"); }

// ---- Remove ads

void CoinStoreCardItem_RemoveAd::Init() {
    m_iapProduct = CoinStoreU::GetRemoveAdsProduct();
    // The whole card and its buy button do the same thing, so a press on either opens the offer's
    // window.
    for (const Ref<ButtonEx>& button : {m_rootBtn, m_buyBtn}) {
        if (button) button->SetOnClick({this, &CoinStoreCardItem_RemoveAd::OnOpenClick});
    }
    // A fixed text stands where other cards show the price, since this card does not sell
    // directly.
    if (m_priceText) m_priceText->SetTextId("1001011");
}

// No purchase starts here. The window is told that the shop opened it.
void CoinStoreCardItem_RemoveAd::OnOpenClick() { RemoveAdsAlert::Open(RemoveAdsAlert::OpenType::Shop); }
