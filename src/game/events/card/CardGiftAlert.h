// The card gift offer: near a season's end, a player who holds half of its cards but not all is offered three
// bundles of card packs. A bundle bought opens its packs, then its other rewards fly to the bars.
#pragma once

#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TextLabelEx;
class Text_Time;
struct IapProduct;

class CardGiftAlert final : public BaseAlert, public IActivityAlert {
public:
    ActivityType activityType() const override { return ActivityType::CardGift; }
    void SetAutoPopFlag() { _isAutoPop = true; }
    void OnCloseBtn() override;

    Ref<Node> _adaptiveRoot;
    Ref<Node> _staticRibbon;
    Ref<ButtonEx> _buyBtn1;
    Ref<ButtonEx> _buyBtn2;
    Ref<ButtonEx> _buyBtn3;
    std::vector<Ref<TextLabelEx>> _priceTextArray;
    Ref<Text_Time> _timeTxt;
    Ref<Node> _finishGo;
    Ref<ButtonEx> _closeBtn;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Buy(int index);
    void OnPaySuccess(const Payload& payload);
    void OnBannerShown(bool);
    void HideBannerIfNeeded();
    void PlaceForBanner();
    void ShowAgainOrClose();

    IapProduct* _product1 = nullptr;
    IapProduct* _product2 = nullptr;
    IapProduct* _product3 = nullptr;
    bool _isShowBanner = false;
    bool _isAutoPop = false;

    COMPONENT(CardGiftAlert, BaseAlert);
};
