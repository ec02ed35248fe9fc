// The shape that the weekend and new-year gift windows share: the series' character beside one offer card of the coin
// shop, for the tier on sale. A purchase closes the window, flies the pack, and opens it again for the next tier while
// the series runs.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/events/gifts/GiftSeriesNames.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>
#include <string_view>

class ButtonEx;
class CoinStoreCardItem_Offer;
class Payload;
class ResQueue;
struct IapProduct;

class GiftCardAlert : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    Ref<Node> roleRoot;
    Ref<ButtonEx> closeBtn;
    Ref<CoinStoreCardItem_Offer> coinStoreCardItem;
    IapProduct* iapProduct = nullptr;

    float openBlackMaskAlphaValue() const override { return 0.9f; }
    void OnCloseBtn() override;
    // Analytics of the card's buy; the card itself buys.
    void OnBuyClick();

protected:
    // The series: its analytics event, its products' prefix, its first tier, what runs now (after its check).
    virtual const GiftSeriesNames& Series() const = 0;
    std::string_view EventName() const { return Series().eventName; }
    std::string_view ProductPrefix() const { return Series().productPrefix; }
    ActivityType FirstTier() const { return Series().firstTier; }
    virtual ActivityType CheckAndGetRunning() const = 0;
    // The character of the look, or none.
    virtual std::string RoleToShow() const = 0;
    virtual void OnRoleShown(Ref<Node>) {}
    virtual IapProduct* ProductOf(ActivityType tier) const = 0;
    // Opens the window again for the tier that runs after a purchase, or lets the pop-up queue go on; it runs once
    // the window is gone.
    using Step = void (*)();
    virtual Step ReopenStep() const = 0;

    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    // "Popup_{0}" or "Home_{0}", 1 for the series' first tier.
    std::string Where() const;
    void Send(std::string_view key, std::string_view value) const;

private:
    void OnPaySuccess(const Payload& payload);
    bool listening = false;
    COMPONENT(GiftCardAlert, BaseAlert);
};
