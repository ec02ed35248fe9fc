// The three-row gift: three packs side by side, one a row, each with its rewards, its discount and its price, and a
// bundle of all three that ends the offer.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <vector>

class Animator;
class ButtonEx;
class Payload;
class ResQueue;
class TextLabelEx;
class Text_Time;
struct IapProduct;

class ThreeRowGiftAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/ThreeRowGift/ThreeRowGiftAlert";

    Ref<ButtonEx> closeBtn, buy1Btn, buy2Btn, buy3Btn, buyAllBtn;
    Ref<TextLabelEx> buy1PriceTex, buy2PriceTex, buy3PriceTex, buyAllPriceTex;
    Ref<TextLabelEx> discount1Tex, discount2Tex, discount3Tex, discountAllTex;
    Ref<Text_Time> endTimeTex;
    Ref<Node> content1, content2, content3;
    Ref<Node> item;
    Ref<Animator> animator;
    std::vector<Ref<Node>> layouts;
    std::vector<IapProduct*> iapProductList;
    bool timeEnd = false;

    // May run without a queue.
    static void Preload(ResQueue* queue);
    static void Open();
    void OnBuy1Btn() { Buy(1); }
    void OnBuy2Btn() { Buy(2); }
    void OnBuy3Btn() { Buy(3); }
    void OnBuyAllBtn() { Buy(4); }
    void OnCloseBtn() override;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void FillData();
    void FillRow(int row, IapProduct& product, const Ref<Node>& content, const Ref<TextLabelEx>& discount,
                 const Ref<TextLabelEx>& price);
    void Buy(int row);
    void OnPaySuccess(const Payload& payload);
    void OnFlyEnd(const Payload& payload);
    void ShowSelf(bool shown);
    bool listening = false;
    COMPONENT(ThreeRowGiftAlert, BaseAlert);
};

namespace ThreeRowGiftLook {
// The packs named by the event's row, in row order; names that are no product leave no entry.
std::vector<IapProduct*> Products();
// The row a bought product belongs to, from 1; 0 for one that is not in the list.
int RowOf(const std::vector<IapProduct*>& products, const IapProduct& bought);
}
