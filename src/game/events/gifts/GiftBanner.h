// What the gift offers' banners share: the life store and the out-of-moves window embed them among their offer pages,
// and a pack bought there also fills the lives or gives five more moves.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/gifts/GiftSeriesNames.h"
#include "game/level/flow/end/StepReward.h"

#include <string>
#include <string_view>

class ButtonEx;
class Payload;
class TextLabelEx;
class Text_Time;
struct ActivityInfo;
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
// The moves that a purchase made in a level adds to it.
inline constexpr int kSaleMoves = 5;
int GrantWithSale(bool isInLifeStore, bool fillsLives);

// Once the success window has closed: in a level the host goes (the life store, or every window after the moves); at
// home every window closes and the pack flies, with the lives that were added.
void FinishSale(bool isInLifeStore, RewardFlyConfigSet flights, int livesAdded, Callback<> flyEnd);

// The pack's groups as the offers fly them: set 1; set 2 with set 3; set 4.
RewardFlyConfigSet PackFlights(const IapProductConfig& config);

}

// A gift series' banner: the pack's price and tag, the countdown of the tier on sale and the buy button, listening
// for the store's sale of the series' packs while it is shown. What differs by series (its event, its packs, its tiers,
// what a sale grants and flies) the series' own banner gives.
class GiftOfferBanner : public Component, public IPurchaseBanner {
public:
    Ref<ButtonEx> _buyBtn;
    Ref<TextLabelEx> _titleTxt;
    Ref<Node> _bannerBg;
    Ref<TextLabelEx> _bannerTxt, _coinTxt, _priceTxt;
    Ref<Text_Time> _cdTime;

    void SetInLifeStore(bool value) override { isInLifeStore = value; }
    bool IsInLifeStore() const { return isInLifeStore; }
    // Buys the pack: "Banner_Click", and "K3" while a tier runs.
    void OnBuyBtnClick();

protected:
    // The series: its analytics event, its products' prefix, its first tier and the tier on sale now.
    virtual const GiftSeriesNames& Series() const = 0;
    std::string_view EventName() const { return Series().eventName; }
    std::string_view ProductPrefix() const { return Series().productPrefix; }
    ActivityType FirstTier() const { return Series().firstTier; }
    virtual ActivityType RunningTier() const = 0;
    // With the store's grant, in its frame; and once the success window has shown.
    virtual void OnSold(const Payload& payload) = 0;
    virtual void OnPaySuccess(const Payload& payload) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // 1 while the series' first tier is on sale, 2 for the others.
    int N() const;
    bool IsOwnPack(const Payload& payload) const;
    // The pack's price and tag ("Best value", "Most popular", "{0}% OFF" or the series' text of a number).
    void ShowPriceAndTag(std::string_view numberTextId);
    // The countdown to the end of the tier on sale, while it runs.
    void ShowCountdown(const ActivityInfo& tier);
    // "Banner_Show", and "K1" while a tier runs.
    void SendShown() const;
    // "Banner_Purchase" and "K4" with `n`, both by where the banner was when it was bought.
    static void SendBought(bool lifeStore, const std::string& productName, std::string_view eventName, int n);

    bool isInLifeStore = false;
    IapProduct* _iapProduct = nullptr;

private:
    bool listening = false;
    COMPONENT(GiftOfferBanner, Component);
};
