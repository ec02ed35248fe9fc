// The coin shop's cards in the real shop: every product its lists take comes on a card made for it, the event offers
// on their events' cards in each of their looks, with the offer's end and a buy button that buys it.
#include "game/shop/CoinStoreCards.h"
#include "engine/core/Enum.h"
#include "game/config/HomeTables.h"
#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGiftCard.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/GoldShopCard.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "tests/game/shop/StoreProducts.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t kDayMs = int64_t{24} * 3600 * 1000;

// The offers of one look: each event runs in that theme, its content here, for a few days more.
struct Looks {
    // The name becomes the ending of the test's name, so it has to be unique and made of letters
    // and digits only. It follows the theme of the pass; the other two events may run in different
    // themes.
    const char* name;
    ActivityTheme pass, weekend, newYear;
};

// The themes are mixed across the three events, so a card that took its look from another event's
// theme would be met with a different one in most of the rows.
const Looks kLooks[] = {
    {"Plain", ActivityTheme::None, ActivityTheme::None, ActivityTheme::None},
    {"Halloween", ActivityTheme::Halloween, ActivityTheme::Carnival, ActivityTheme::BlackFriday},
    {"Thanksgiving", ActivityTheme::ThanksgivingDay, ActivityTheme::Anniversary, ActivityTheme::Carnival},
    {"Christmas", ActivityTheme::Christmas, ActivityTheme::Spring, ActivityTheme::Easter},
    {"Valentine", ActivityTheme::ValentineDay, ActivityTheme::Autumn, ActivityTheme::Anniversary},
    {"Easter", ActivityTheme::Easter, ActivityTheme::None, ActivityTheme::SummerCamp},
    {"Anniversary", ActivityTheme::Anniversary, ActivityTheme::None, ActivityTheme::Spring},
    {"SummerCamp", ActivityTheme::SummerCamp, ActivityTheme::None, ActivityTheme::None},
};

// Opens the event for three days, gives it its theme and marks that theme's content as downloaded,
// so that the cards do not depend on a real download.
void RunEvent(ActivityType type, ActivityTheme theme) {
    ActivityData& events = PlayerData::GetActivityData();
    events.OpenActivity(type, TimeU::Now() + 3 * kDayMs);
    events.SetActivityTheme(type, theme);
    GameMgr::SetDownloadActivity(type, int(theme), true);
}

// The product a card was made for: coin pack, offer, or the merge gift's own card.
IapProduct* ProductOf(const Ref<Node>& card) {
    // Inactive children are searched too, so a card's product is found even while the part that
    // holds it is hidden. A card with none of the three components gives null, and Shown() leaves
    // it out of the list.
    if (const auto coin = card->GetComponentInChildren<CoinStoreCardItem_Coin>(true)) return coin->iapProduct;
    if (const auto offer = card->GetComponentInChildren<CoinStoreCardItem_Offer>(true)) return offer->iapProduct;
    if (const auto merge = card->GetComponentInChildren<CoinStoreCardItem_MergeGift>(true)) return merge->Product();
    return nullptr;
}

// Names are compared instead of pointers so that a failed match prints something readable. A null
// product becomes a text of its own and does not crash the test.
std::vector<std::string> ProductNames(const std::vector<IapProduct*>& products) {
    std::vector<std::string> names;
    for (const IapProduct* product : products) names.push_back(product ? product->productName : "(none)");
    return names;
}

// Puts a returning player into a tall stage with the store's products made and four events
// running, for each look in turn. The player is saved before the stage opens, and the events are
// started after ActivityMgr::Init() and then saved.
class ShopCards : public testing::TestWithParam<Looks> {
protected:
    void SetUp() override {
        driver.SaveReturningPlayer(40);
        driver.OpenStage();
        MakeTheStoresProducts();
        ActivityMgr::Init();
        const Looks& look = GetParam();
        RunEvent(ActivityType::BattlePass, look.pass);
        RunEvent(ActivityType::WeekendGift, look.weekend);
        RunEvent(ActivityType::NewYearGift, look.newYear);
        RunEvent(ActivityType::NewbieGift1, ActivityTheme::None);
        // Names the events that stand for the weekend and the new year offers. They have to match
        // the types opened just above, whose end times the cards are checked against.
        ActivityMgr::weekendType = ActivityType::WeekendGift;
        ActivityMgr::newYearType = ActivityType::NewYearGift;
        ActivityMgr::isBpTicketActivated = false;
        PlayerData::GetActivityData().SaveData();
    }

    // The products of the cards shown in the list that is up, in their order.
    std::vector<IapProduct*> Shown(const Ref<CoinStoreAlert>& shop) const {
        std::vector<IapProduct*> products;
        for (const Ref<Node>& card : shop->Cards()) {
            if (!card || !card->ActiveInHierarchy()) continue;
            if (IapProduct* product = ProductOf(card)) products.push_back(product);
        }
        return products;
    }

    // Asks for the component among active children only, since the question is whether the card
    // can be seen.
    bool ShowsGoldShop(const Ref<CoinStoreAlert>& shop) const {
        for (const Ref<Node>& card : shop->Cards())
            if (card && card->ActiveInHierarchy() && card->GetComponentInChildren<CoinStoreCardItem_GoldShop>())
                return true;
        return false;
    }

    Driver driver{{.size = {1080, 2400}}};
};

}

TEST_P(ShopCards, EveryProductOfBothListsComesOnACardMadeForIt) {
    UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey);
    const Ref<CoinStoreAlert> shop = driver.WaitForWindow("CoinStoreAlert").As<CoinStoreAlert>();
    ASSERT_TRUE(shop);
    driver.Wait(1);
    // The short list depends on whether the gold shop's card is up, so that is read from the
    // screen first and passed on. The match that follows is strict: the same products in the same
    // order, with none missing or extra.
    const std::vector<IapProduct*> shortList = CoinStoreU::GetDefaultShowProduct(ShowsGoldShop(shop));
    ASSERT_FALSE(shortList.empty());
    EXPECT_EQ(shortList.front()->productType, IapProductType::BattlePass) << "the running pass comes first";
    EXPECT_THAT(ProductNames(Shown(shop)), testing::ElementsAreArray(ProductNames(shortList)));

    // This notice makes the open shop replace its short list with the full one, and the cards are
    // read again after a wait.
    ObserverMgr::notifyObserver("CoinStore_MoreOffer");
    driver.Wait(2);
    const std::vector<IapProduct*> all = CoinStoreU::GetAllShowProduct();
    EXPECT_THAT(ProductNames(Shown(shop)), testing::ElementsAreArray(ProductNames(all)));
    for (const IapProductType type : {IapProductType::BattlePass, IapProductType::EventPack,
                                      IapProductType::NewYearGift, IapProductType::Benefit}) {
        // The match above would also pass if an offer were missing from both the list and the
        // screen. This makes sure that each event's offer is really in the list.
        EXPECT_TRUE(std::ranges::any_of(all, [type](const IapProduct* p) { return p->productType == type; }))
            << int(type) << " is on sale while its event runs";
    }

    // Each event gift counts down to its event's end; the pass opens its own offer, the others buy their pack.
    for (const Ref<Node>& card : shop->Cards()) {
        const auto offer =
            card && card->ActiveInHierarchy() ? card->GetComponentInChildren<CoinStoreCardItem_Offer>() : nullptr;
        if (!offer || !offer->iapProduct) continue;
        const IapProductType type = offer->iapProduct->productType;
        SCOPED_TRACE(offer->iapProduct->productName);
        if (type == IapProductType::EventPack || type == IapProductType::NewYearGift ||
            type == IapProductType::Benefit) {
            // Each kind of product belongs to one event: the event pack to the weekend gift, the
            // new year gift to its own event, and the benefit to the newbie gift. The card's
            // countdown must carry exactly the end time of that event's record.
            const ActivityType event = type == IapProductType::EventPack     ? ActivityType::WeekendGift
                                       : type == IapProductType::NewYearGift ? ActivityType::NewYearGift
                                                                             : ActivityType::NewbieGift1;
            ASSERT_TRUE(offer->countdownTxt) << "the offer's end is shown";
            EXPECT_EQ(offer->countdownTxt->EndTime(), PlayerData::GetActivityData().GetActivityInfo(event).EndTime);
            EXPECT_FALSE(offer->coinStoreCardItem->txtGameProps->TextStr().empty());
        }
        if (type == IapProductType::BattlePass) {
            // Of the two discount badges only the 90 one may show for a player who has not removed
            // adverts.
            EXPECT_TRUE(offer->discount90 && offer->discount90->ActiveSelf()) << "adverts still show";
            EXPECT_FALSE(offer->discount95->ActiveSelf());
        }
    }
}

TEST_P(ShopCards, ThePassCardOpensThePassOfferAndAnEventGiftsCardBuysItsPack) {
    UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey);
    const Ref<CoinStoreAlert> shop = driver.WaitForWindow("CoinStoreAlert").As<CoinStoreAlert>();
    ASSERT_TRUE(shop);
    ObserverMgr::notifyObserver("CoinStore_MoreOffer");
    driver.Wait(2);
    Ref<CoinStoreCardItem_Offer> pass, gift;
    // Picks the two cards by the type of their product and not by their place, because the order
    // of the list is the other test's concern.
    for (const Ref<Node>& card : shop->Cards()) {
        const auto offer =
            card && card->ActiveInHierarchy() ? card->GetComponentInChildren<CoinStoreCardItem_Offer>() : nullptr;
        if (!offer || !offer->iapProduct) continue;
        if (offer->iapProduct->productType == IapProductType::BattlePass) pass = offer;
        if (offer->iapProduct->productType == IapProductType::EventPack) gift = offer;
    }
    ASSERT_TRUE(pass && gift);
    // The pass goes first, because IsPurchasing() can only show that its button starts no purchase
    // while none is under way. Its window is closed again before the gift's button, which must
    // start one at once.
    pass->OnBuyClick();
    EXPECT_TRUE(driver.WaitForWindow("BattlePassBuyAlert")) << "the pass is bought in its own window";
    EXPECT_FALSE(IapMgr::IsPurchasing());
    UIMgr::Instance()->CloseAlert(AlertName::Alert_BattlePassBuy());
    driver.Wait(1);
    gift->OnBuyClick();
    EXPECT_TRUE(IapMgr::IsPurchasing());
}

// With the prefix left empty, a test is named after the suite and the look alone, as in
// ShopCards.<test>/Halloween.
INSTANTIATE_TEST_SUITE_P(, ShopCards, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<Looks>& info) { return std::string(info.param.name); });
