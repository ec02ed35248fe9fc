// The window after a completed purchase. The pack is granted before it opens; closing it shows the rewards flying to
// the bars, saves, and tells the offer windows.
#pragma once

#include "game/ui/windows/BaseAlert.h"

struct IapProduct;
class Image;
class TextLabelEx;

class PayResultAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/CoinStoreAlert/PayResultAlert";

    void InitUI(IapProduct* product, bool isPurchaseSuccess, Callback<> callback);
    void OnContinueOrCloseClick();
    void OnEscape() override { OnContinueOrCloseClick(); }

    Ref<Node> successImg;
    Ref<TextLabelEx> descText;

private:
    void FlyRewards();
    static void OnRewardFlyEnd();

    IapProduct* product = nullptr;
    bool isPurchaseSuccess = false;
    bool isPickReward = false;
    Callback<> closeCallback;

    COMPONENT(PayResultAlert, BaseAlert);
};
