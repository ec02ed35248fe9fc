// The new player's money pack: one card of the coin shop's kind with the open newbie gift's product, which sells it;
// the window closes once a pack has been granted.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class CoinStoreCardItem_Offer;
class Payload;
struct IapProduct;

class NewbieGiftAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/NewbieGift/NewbieGiftAlert";

    Ref<Node> rewardEff;
    Ref<ButtonEx> closeBtn;
    Ref<CoinStoreCardItem_Offer> coinStoreCardItem;
    IapProduct* iapProduct = nullptr;

    static void Open();
    // The first gift while it is open, else the second while it is open.
    ActivityType activityType() const override;
    float openBlackMaskAlphaValue() const override { return 0.9f; }
    void OnCloseBtn() override;
    void OnClose(const Payload& payload);
    // For a press of the template's: the card itself buys.
    void OnBuyClick();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool listening = false;
    COMPONENT(NewbieGiftAlert, BaseAlert);
};
