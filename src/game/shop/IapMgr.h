// Sells the products of the store. Every buy button hands its product to PurchaseProduct; a confirmed sale is
// granted by Iap_PurchaseSuccess, which tells the open windows with "CoinStore_PaySuccess_Rewards" [product] at once
// and "CoinStore_PaySuccess" [product] when the success window closes.
#pragma once

#include "game/config/IapConfig.h"
#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <optional>

#include <string>
#include <string_view>

struct Status;

// A product as the game sells it. Made once at start-up; windows keep pointers to it for the whole run.
struct IapProduct {
    IapProductConfig productConfig;
    std::string productName;
    std::string productId;
    IapProductType productType = IapProductType::Coin;
    float priceUSD = 0;
    std::string localPriceStr; // the store's price text, once known
    bool isRemoveAds = false;
    bool isDiscount = false;

    float GetPriceUSD() const { return productConfig.priceUSD; }
    // "$ 4.99", "$ 10".
    std::string GetPriceUSDStr() const;
    // The store's text once it has one, else the dollar price.
    std::string GetLocalPriceStr();
    // The full price that a sale price at `offPercent` off stands for, written like the sale price: "$ 4.99" at 50
    // gives "$ 9.99". Any text it cannot read comes back as it is.
    static std::string BuildOriginPriceStr(std::string_view salePriceStr, int offPercent, bool optimizeDisplay);
};

// What a sale was made for, carried from its buy button to its grant: the event whose offer sold it (the board of a
// merge pack or pass, the bank) and where that event stood when the player asked (a chain's cell, the bank's run and
// its coins). Several boards run at once, and an event may move on while the store's sheet is up, across a restart
// of the game too; the grant goes to what was sold, never to whatever runs first when the answer comes.
struct SaleFor {
    ActivityType event = ActivityType::None;
    std::optional<int> stage; // a chain's cell (its step or position); a bank's or a challenge's run (its open count)
    int64_t amount = 0;       // a bank's coins
    std::string rewards;      // what the offer held for the player (a challenge's reached tiers)
    // The run of the event that the sale was made in (its open count), taken when the player asks. A board closed
    // and opened again while the store's sheet was up runs another run, which takes nothing of the old one's sales.
    std::optional<int> run;
};

namespace IapMgr {

// Builds the product list from its table, and gives it to the store.
void InitCfg();
IapProduct* GetProductByName(std::string_view productName);
IapProduct* GetProductById(std::string_view productId);
// The store's local price text, or empty.
std::string GetProductPrice(std::string_view productId);

// Asks the store, which shows its confirm sheet; a second tap while one sale is open is ignored. A sale for an event
// is made in the run that event stands in now.
void PurchaseProduct(IapProduct* product, SaleFor sale = {});
// Whether the event a sale was made for still runs the run it was sold in: it has not closed, and has not opened
// again since. A sale that names no run is taken while the event has not closed.
bool SaleRunGoesOn(const SaleFor& sale);
// The gift offer whose run a product's sale is made in, as it stands now: the newbie gift, the weekend tier, the
// new-year or monthly tier on offer, the three-row gift for its bundle, the battle pass for its ticket. None for a
// pack that no offer's run counts.
ActivityType OfferOfSale(const IapProduct& product);
// Whether a gift offer's sale counts as bought on `onOffer`, the run of the offer on now: it was made in that very
// run, which goes on, or it names none and goes where one would be sold now. A pack answered once the run it was sold
// in has ended is the player's all the same, but counts on no run: the new one is still to be bought.
bool SaleMarks(const SaleFor& sale, ActivityType onOffer);
// As SaleMarks, for an offer whose tier on offer the game keeps in `onOffer`: a sale answered before the game has
// said what is on offer (a game started again behind the store's sheet) counts on the tier it was sold in while that
// tier's run goes on and it is still on sale, which is then the one on offer.
bool SaleMarksOffer(const SaleFor& sale, ActivityType& onOffer);
// Whether the run a sale was made in has ended and nothing has opened the event again since: the ended run is still
// the one the event's record remembers last.
bool SaleRunEnded(const SaleFor& sale);
// The sale whose grant runs now, for the windows that take their part in it; an empty one outside a grant.
const SaleFor& SaleInGrant();
// Said by an offer's banner that has given a monthly pack's free part, and claimed it, with the sale whose grant runs
// now: the grant gives it no second time.
void FreePartGivenInGrant();
// Tells the player that a pack cannot be bought now: the store does not know it, or there is no store.
void ShowNotForSale();
// Tells the player that the store could not take a sale, so that nothing was bought or charged: without a connection,
// that one is needed; else that the store could not do it now.
void ShowNotBought(const Status& why);
// Tells the player that a sale the store took was not delivered, and that the store gives the payment back.
void ShowNotDelivered();
bool IsPurchasing();
// The product whose sale is open on the sheet, or null.
IapProduct* ProductInPurchase();
// Grants a sold product, records the sale in the same frame, and opens the success window. An event pack whose
// event can no longer take it (nothing of what it was sold for is left to grant) grants nothing, records nothing and
// shows no success: false, and the store's sale is given back.
bool Iap_PurchaseSuccess(IapProduct& product, const SaleFor& sale = {});

inline int battlePassState = 0; // where a battle-pass purchase was begun

}
