/*
 * Builds the three-row gift window from an ordered product list, in which positions 0 to 2 are the
 * rows and position 3 is the bundle. Open preloads the sprites and shows the window, OnStart
 * starts the countdown and fills the rows, and a press goes through Buy to the shop. The result
 * comes back as an observer event: a row's purchase hides the window until the reward flight ends,
 * while the bundle closes it. The order of iapProductList ties the buttons, the texts and the
 * purchase answers together, so it must not be changed between them.
 */
#include "game/events/gifts/ThreeRowGiftWindows.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/ui/Layout.h"
#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/Payload.h"
#include "game/core/UnitTexts.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ThreeRowGiftAlert, REQUIRED(closeBtn), REQUIRED(buy1Btn), REQUIRED(buy2Btn), REQUIRED(buy3Btn),
       REQUIRED(buyAllBtn), REQUIRED(buy1PriceTex), REQUIRED(buy2PriceTex), REQUIRED(buy3PriceTex),
       REQUIRED(buyAllPriceTex), REQUIRED(discount1Tex), REQUIRED(discount2Tex), REQUIRED(discount3Tex),
       REQUIRED(discountAllTex), REQUIRED(endTimeTex), REQUIRED(content1), REQUIRED(content2), REQUIRED(content3),
       REQUIRED(item), OPTIONAL(animator).Clips("ThreeRowGift"), OPTIONAL(layouts), HANDLER(OnBuy1Btn),
       HANDLER(OnBuy2Btn), HANDLER(OnBuy3Btn), HANDLER(OnBuyAllBtn), HANDLER(OnCloseBtn));

namespace {

constexpr std::string_view kRowCoins[] = {"Icon_CoinPile2", "Icon_CoinPile3", "Icon_CoinPile4"};

// The index runs from 0 to 4, for rewardConfigSet1 to rewardConfigSet5. The result points into the
// given config, so it must not outlive that config.
const std::vector<RewardConfig>* SetsOf(const IapProductConfig& config, int i) {
    const RewardConfigSet* sets[] = {&config.rewardConfigSet1, &config.rewardConfigSet2, &config.rewardConfigSet3,
                                     &config.rewardConfigSet4, &config.rewardConfigSet5};
    return &sets[i]->rewardConfigList;
}

}

// Position carries meaning for the callers: with "a|b|c|d" the bundle is d, at index 3. A missing
// table row gives an empty list, which the callers handle by filling and preloading nothing.
std::vector<IapProduct*> ThreeRowGiftLook::Products() {
    std::vector<IapProduct*> products;
    const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::ThreeRowGift));
    if (!row) return products;
    for (const std::string& name : Strings::Split(row->Parameter, '|'))
        if (IapProduct* product = IapMgr::GetProductByName(name)) products.push_back(product);
    return products;
}

// Products are compared by name, not by pointer. The result is shifted by one so that 0 stays free
// to mean "not ours": the product at index 3 gives 4, the bundle.
int ThreeRowGiftLook::RowOf(const std::vector<IapProduct*>& products, const IapProduct& bought) {
    for (size_t i = 0; i < products.size(); ++i)
        if (products[i]->productName == bought.productName) return int(i) + 1;
    return 0;
}

void ThreeRowGiftAlert::Preload(ResQueue* queue) {
    const auto load = [queue](const std::string& path) {
        if (path.empty() || !ResU::Exists(path)) return;
        ResQueueU::Preload<Sprite>(queue, path);
    };
    const std::vector<IapProduct*> products = ThreeRowGiftLook::Products();
    if (products.empty()) return;
    // Coins are drawn with the row's own pile picture instead of an item sprite, so the piles are
    // loaded here and the loop below skips GoldCoin.
    for (const std::string_view coins : kRowCoins) load(ResU::GetLoadSpriteFromAtlasPath("Reward_Icon", coins));
    for (const IapProduct* product : products)
        for (int set = 0; set < 5; ++set)
            for (const RewardConfig& reward : *SetsOf(product->productConfig, set))
                if (reward.itemId != int(ItemId::GoldCoin))
                    load(ResU::GetLoadItemIdSprite2Path(reward.itemId, reward.rewardCount, int(reward.rewardTime)));
}

void ThreeRowGiftAlert::Open() {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Preload(queue.get());
    UIMgr::Instance()->ShowAlert<ThreeRowGiftAlert>(kKey, {},
                                                    {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void ThreeRowGiftAlert::OnEnable() {
    BaseAlert::OnEnable();
    // ShowSelf switches the node off and on, which can bring this method round again. The flag
    // keeps the observers from being added twice; they stay on while the window is hidden, because
    // OnFlyEnd has to reach it then to bring it back.
    if (listening) return;
    closeBtn->SetOnClick({this, &ThreeRowGiftAlert::OnCloseBtn});
    buy1Btn->SetOnClick({this, &ThreeRowGiftAlert::OnBuy1Btn});
    buy2Btn->SetOnClick({this, &ThreeRowGiftAlert::OnBuy2Btn});
    buy3Btn->SetOnClick({this, &ThreeRowGiftAlert::OnBuy3Btn});
    buyAllBtn->SetOnClick({this, &ThreeRowGiftAlert::OnBuyAllBtn});
    for (const std::string_view coins : kRowCoins)
        AddNeedUnloadPath(ResU::GetLoadSpriteFromAtlasPath("Reward_Icon", coins));
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &ThreeRowGiftAlert::OnPaySuccess});
    ObserverMgr::addObserver("Iap_PurchaseRewardFlyEnd", {this, &ThreeRowGiftAlert::OnFlyEnd});
    listening = true;
}

void ThreeRowGiftAlert::OnDestroy() {
    // Removal happens here and not on disable, for the hidden window still waits for its event.
    // The exchange makes it run once, and not at all if OnEnable never got as far as adding the
    // observers.
    if (std::exchange(listening, false)) {
        ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &ThreeRowGiftAlert::OnPaySuccess});
        ObserverMgr::RemoveObserver("Iap_PurchaseRewardFlyEnd", {this, &ThreeRowGiftAlert::OnFlyEnd});
    }
    BaseAlert::OnDestroy();
}

void ThreeRowGiftAlert::OnStart() {
    BaseAlert::OnStart();
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::ThreeRowGift).EndTime;
    // Reaching the end closes the window by the same path as the close button, with timeEnd set
    // beforehand.
    endTimeTex->SetEndTime_AllowOverTime(end, {this, [this] {
                                                   timeEnd = true;
                                                   OnCloseBtn();
                                               }});
    FillData();
    if (animator) animator->Play("ThreeRowGift");
}

void ThreeRowGiftAlert::FillData() {
    iapProductList = ThreeRowGiftLook::Products();
    const Ref<Node> contents[] = {content1, content2, content3};
    const Ref<TextLabelEx> discounts[] = {discount1Tex, discount2Tex, discount3Tex};
    const Ref<TextLabelEx> prices[] = {buy1PriceTex, buy2PriceTex, buy3PriceTex};
    // Both bounds are needed: a fourth product is the bundle and has no row, and a shorter list
    // leaves the remaining rows unfilled.
    for (int i = 0; i < 3 && i < int(iapProductList.size()); ++i)
        FillRow(i + 1, *iapProductList[i], contents[i], discounts[i], prices[i]);
    if (iapProductList.size() >= 4) {
        IapProduct& bundle = *iapProductList[3];
        discountAllTex->SetTextStr(LanguageMgr::GetFormatText("2003303", bundle.productConfig.bannerNum));
        buyAllPriceTex->SetTextStr(bundle.GetLocalPriceStr());
    }
    // The rebuild comes after the rows and texts are in place, since their sizes decide the
    // layout.
    for (const Ref<Node>& layout : layouts)
        if (layout) Layout::Rebuild(*layout);
}

// Adds one copy of the item template under content for each reward of the product's five sets. The
// row counts from 1 and must be 1 to 3, because it also picks the coin picture: row 2 takes
// kRowCoins[1], "Icon_CoinPile3".
void ThreeRowGiftAlert::FillRow(int row, IapProduct& product, const Ref<Node>& content,
                                const Ref<TextLabelEx>& discount, const Ref<TextLabelEx>& price) {
    discount->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kPercentOff, {product.productConfig.bannerNum}));
    price->SetTextStr(product.GetLocalPriceStr());
    for (int set = 0; set < 5; ++set) {
        for (const RewardConfig& reward : *SetsOf(product.productConfig, set)) {
            // The copy stays inactive until its picture and label are set, so the template's own
            // contents do not show.
            const Ref<Node> made = InstantiateInactive(item, content);
            const Ref<Image> icon = made->GetComponentInChildren<Image>(true);
            const Ref<TextLabelEx> label = made->GetComponentInChildren<TextLabelEx>(true);
            std::string path;
            if (reward.itemId == int(ItemId::GoldCoin)) {
                path = ResU::LoadSpriteFromAtlas(icon, "Reward_Icon", kRowCoins[row - 1]);
                if (label) label->SetTextStr(NumberU::GetHumenReadStr(reward.rewardCount));
            } else {
                path = ResU::LoadSpriteFromPath(
                    icon, ResU::GetLoadItemIdSprite2Path(reward.itemId, reward.rewardCount, int(reward.rewardTime)));
                // A reward with a time below 1 is counted, so 3 pieces read "x3"; a timed one
                // shows its duration instead of its count.
                if (label)
                    label->SetTextStr(reward.rewardTime < 1 ? NumberU::FormatCounts("x{0}", reward.rewardCount)
                                                            : RewardU::GetRewardsShowTime(reward.rewardTime));
            }
            AddNeedUnloadPath(path);
            made->SetActive(true);
        }
    }
}

void ThreeRowGiftAlert::Buy(int row) {
    // The range check covers a short list as well as a wrong row: with three products, the bundle
    // button's row 4 logs an error and buys nothing.
    if (row < 1 || row > int(iapProductList.size())) return DebugEx::LogError("三排礼包配置错误！");
    IapMgr::PurchaseProduct(iapProductList[row - 1]);
    EventMgr::RuvEvent("DealBuy");
}

// The backing is a separate node, so it has to be switched together with the window.
void ThreeRowGiftAlert::ShowSelf(bool shown) {
    if (openWithBg) openWithBg->SetActive(shown);
    node->SetActive(shown);
}

void ThreeRowGiftAlert::OnPaySuccess(const Payload& payload) {
    const std::optional<IapProduct*> bought = payload.Get<std::optional<IapProduct*>>(0);
    if (!bought || !*bought) return;
    // The event is not tied to this window, so purchases from elsewhere arrive too; they give row
    // 0 and are ignored.
    const int row = ThreeRowGiftLook::RowOf(iapProductList, **bought);
    if (row == 0) return;
    // A row's rewards fly over the screen while the window steps aside; the bundle ends the offer.
    if (row <= 3) return ShowSelf(false);
    OnCloseBtn();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::ThreeRowGift));
}

void ThreeRowGiftAlert::OnFlyEnd(const Payload&) { ShowSelf(true); }

void ThreeRowGiftAlert::OnCloseBtn() {
    // Set before the base close, so that the flag is already in place while the closing runs.
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}
