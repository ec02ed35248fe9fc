// The cards of the coin shop: a coin pack, an offer (a bundle, an event's gift or the battle pass) with its reward row,
// and the card that opens the full list. Each fills itself from a product and turns a tap on its buy button into a
// purchase; the event gift windows show the offer card too.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

#include <string>

struct IapProduct;
class ButtonEx;
class Image;
class TextLabelEx;
class Text_Time;

class CoinStoreCardItem_Coin final : public Component {
public:
    void InitUI(IapProduct* product);
    void OnBuyClick();

    Ref<TextLabelEx> txtCoin;
    Ref<TextLabelEx> txtPrice;
    Ref<Image> imgCoin;
    IapProduct* iapProduct = nullptr;
    std::string sprPath;

protected:
    void OnDestroy() override;

    COMPONENT(CoinStoreCardItem_Coin, Component);
};

// The boosters and lives of a pack, in one compact row.
class CoinStoreCardItemType final : public Component {
public:
    void InitUI(const IapProduct& product);
    void SetCountdownState(bool state);

    Ref<TextLabelEx> txtGameProps;
    Ref<TextLabelEx> txtOpenProps;
    Ref<TextLabelEx> txtLife;
    Ref<Node> goCountdown;

private:
    float openPropsFontSize = 0; // the template's size of txtOpenProps, read before the row first sets it

    COMPONENT(CoinStoreCardItemType, Component);
};

class CoinStoreCardItem_Offer final : public Component {
public:
    void InitUI(IapProduct* product, bool isInCoinStore);
    void OnBuyClick();
    bool IsInStore() const { return isInStore; }
    // The coin pile of a bundle, by how big it is.
    static std::string GetCoinSpriteName(const std::string& productName);

    Ref<Image> coinImg;
    Ref<Image> bannerBg;
    Ref<TextLabelEx> bannerText;
    Ref<TextLabelEx> coinCountText;
    Ref<TextLabelEx> titleNameText;
    Ref<TextLabelEx> priceText;
    // Until the event's offer ends.
    Ref<Text_Time> countdownTxt;
    // Two marks of the discount: the first new-player gift's and the second's, the pass's with and without adverts.
    Ref<Node> discount90;
    Ref<Node> discount95;
    // Where the pass's card shows the player's head: while adverts show, and once they are removed.
    Ref<Node> bpRewardAvatarRoot1;
    Ref<Node> bpRewardAvatarRoot2;
    Ref<CoinStoreCardItemType> coinStoreCardItem;
    IapProduct* iapProduct = nullptr;
    // Told of each buy press, with the product's store id: the windows that show the card keep their analytics.
    Callback<const std::string&> buyClickCallback;
    int64_t EndTime() const { return endTime; }

private:
    void InitEventGift();
    void InitBattlePass();
    void InitBundle();
    void ShowBanner(bool isEventGift);
    // "Shop_1" for the series' first event, "Shop_2" for a later one; empty while none runs.
    std::string SeriesInShop() const;

    bool isInStore = false;
    int64_t endTime = -1;

    COMPONENT(CoinStoreCardItem_Offer, Component);
};

// Leads to the remove-ads offer, which sells it.
class CoinStoreCardItem_RemoveAd final : public Component {
public:
    void Init();
    void OnOpenClick();

    Ref<ButtonEx> m_rootBtn;
    Ref<ButtonEx> m_buyBtn;
    Ref<TextLabelEx> m_priceText;
    IapProduct* m_iapProduct = nullptr;

    COMPONENT(CoinStoreCardItem_RemoveAd, Component);
};

class CoinStoreMoreOffer final : public Component {
public:
    void OnMoreOfferClick();

    COMPONENT(CoinStoreMoreOffer, Component);
};
