// What the gift offers' banners share: the life store and the out-of-moves window embed them among their offer pages,
// and a pack bought there also fills the lives or gives five more moves.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class TextLabelEx;
class Text_Time;
struct IapProduct;
struct IapProductConfig;
struct RewardFlyConfigSet;

namespace GiftBannerU {

// "Banner_Life" in the life store, "Banner_Fail" in the out-of-moves window.
std::string Place(bool isInLifeStore);
// "Life_{0}" or "Fail_{0}".
std::string Where(bool isInLifeStore, int n);

// The page's words and rewards by its host: in the life store the lives the pack fills, with the number missing to
// the cap; in the out-of-moves window the five more moves, in the pack's own words.
void ShowHostPage(bool isInLifeStore, const Ref<Node>& stepRewardObj, const Ref<Node>& lifeRewardObj,
                  const Ref<TextLabelEx>& descTxt, const Ref<TextLabelEx>& livesCountTxt, const std::string& movesLine);

// The pack's tag: "Best value", "Most popular", "{0}% OFF" or the series' own text of a number.
void ShowTag(const IapProductConfig* config, const Ref<Node>& bannerBg, const Ref<TextLabelEx>& bannerTxt,
             std::string_view numberTextId);

// With the store's grant, in its frame, so that a kill keeps them with the sale: the lives missing to the cap (when
// the banner fills them), and in a level the five moves of the out-of-moves window. Returns the lives added.
int GrantWithSale(bool isInLifeStore, bool fillsLives);

// Once the success window has closed: in a level the host goes (the life store, or every window after the moves); at
// home every window closes and the pack flies, with the lives that were added.
void FinishSale(bool isInLifeStore, RewardFlyConfigSet flights, int livesAdded, Callback<> flyEnd);

// The pack's groups as the offers fly them: set 1; set 2 with set 3; set 4.
RewardFlyConfigSet PackFlights(const IapProductConfig& config);

}
