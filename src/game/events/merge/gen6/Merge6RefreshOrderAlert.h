// A stuck order's paid refresh: 100 coins, or a rewarded advert, turn the order into one the board can serve. The
// free refresh of a dead-lock never comes here; the board spends it at the button's press.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Merge6View;
class TextLabelEx;

class Merge6RefreshOrderAlert final : public BaseAlert {
public:
    // --- Linked in the template. ---
    Ref<Node> _getPaoView;
    Ref<TextLabelEx> _txtPaoViewTitle;
    Ref<TextLabelEx> _txtPaoInfo;
    Ref<ButtonEx> _coinBuyBtn;
    Ref<ButtonEx> _lackCoinBuyBtn; // in place of the coin button while coins are short: to the coin shop and back
    Ref<ButtonEx> _adBtn;
    Ref<ButtonEx> _closeBtn;

    static void Open(Ref<Merge6View> board, int slotIndex, int goldCost);
    void Init(Ref<Merge6View> merge6View, int slotIndex, int goldCost);
    void RefreshCoinBuyButtonsVisibility();
    // The advert button takes a tap only while a rewarded advert is loaded.
    void RefreshAdButtonInteractable();
    void OnClickCoinBuy();
    void OnClickLackCoin();
    void OnClickAdBtn();
    // Closes the window; an advert watched to its reward refreshes the order.
    void OnRewardVideoEnd(bool isSuccess);
    int SlotIndex() const { return _slotIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the advert pays, on the board it was watched for, whether or not this window is still there.
    static void PayRefreshByAdvert(const Ref<Merge6View>& board, int slot, bool isSuccess);

    Ref<Merge6View> _merge6View;
    int _slotIndex = -1;
    int _goldCost = 0;

    COMPONENT(Merge6RefreshOrderAlert, BaseAlert);
};
