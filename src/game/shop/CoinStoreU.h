// Which products the coin shop lists, in which order and how many. A product stays on sale until the player has
// bought it as often as its table row allows.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string>
#include <vector>

struct IapProduct;

namespace CoinStoreConfig {
// Above this design height the short list shows two of each kind.
inline constexpr int kCoinStoreDefaultHeight = 1800;
}

namespace CoinStoreU {

bool IsPurchasable(const IapProduct* product);
// The short list: a few offers, then a few coin packs. With the gold shop card there is room for fewer.
std::vector<IapProduct*> GetDefaultShowProduct(bool showGoldShop);
// The product that switches adverts off, named by its event's row; null once it is sold out.
IapProduct* GetRemoveAdsProduct();
// Every offer and coin pack still on sale; a player who has paid sees the biggest bundles first.
std::vector<IapProduct*> GetAllShowProduct();
// The event offers whose events run with their content here, bought out or not: the cards the shop may need.
std::vector<IapProduct*> GetRunningOffers();

// The products of the event offers, each named by its event's row.
IapProduct* GetNewbieProduct(ActivityType activityType); // null once bought
IapProduct* GetWeekendProduct(ActivityType activityType);
IapProduct* GetNewYearProduct(ActivityType activityType);
IapProduct* GetMonthlyGiftProduct(ActivityType activityType);
IapProduct* GetBattlePassProduct();
IapProduct* GetBattlePassDiscountProduct();
IapProduct* GetMergeGiftProduct();
IapProduct* GetMerge2GiftProduct();
// The coin challenge's pack of the price period's tier.
IapProduct* GetCoinChallengeProduct();
// The merge board whose discounted pack "MergeGift" the shop sells: the first, by generation, that runs (open, its end
// not passed) with its content here and has not bought the pack in this run; None when no board has it on sale.
// Several boards run at once, and each run sells its pack once: the card sells for the board it shows.
ActivityType MergeGiftBoard();
// "MergeGift" while a board has it on sale; else null.
IapProduct* GetOpeningMergeGift();
bool CanShowMergeGift();
// The card of that board's pack, in that board's art.
std::string GetMergeGiftCardPath();

}
