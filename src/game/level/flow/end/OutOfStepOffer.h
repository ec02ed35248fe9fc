// The rules of the out-of-moves offer: which price, which discount, and whether adverts may stand in for coins.
#pragma once

#include <string>
#include <vector>

class OutOfStepAlert;
struct AdsVo;
struct BuyStepVo;
struct BuyStepDiscountVo;

namespace OutOfStepOffer {

// Players who began before discounts existed never see them.
bool CanDiscountVersion();
// The player's next discounted purchase; null when there is none.
const BuyStepDiscountVo* Discount();
// The price row of the next continue in this level. Past the last row, the last row.
const BuyStepVo& PurchaseRow();
// Whether the first out-of-moves of this level may offer adverts, whatever is loaded.
bool MayOfferAdverts();
// The moves that an advert row grants: the count of its reward, or `fallback`.
int AdvertMoves(const AdsVo& row, int fallback);

// The templates of the offer banners of the running events, in the order in which they are taken.
std::vector<std::string> BannerPaths();
// What the window's preload loaded, for it to release.
void RegisterPreloaded(OutOfStepAlert& window);

}
