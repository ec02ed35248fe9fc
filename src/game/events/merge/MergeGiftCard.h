// The coin shop's card of a running merge board's gift pack: the pack's two counts, the time left of the event and
// the old price struck through on its way to the sale price; and a small item widget with a count.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"

#include <string>
#include <string_view>

struct IapProduct;
class ButtonEx;
class CanvasGroup;
class Image;
class Particles;
class TextLabelEx;
class Text_Time;

class CoinStoreCardItem_MergeGift final : public Component {
public:
    static constexpr std::string_view MergeGiftProductName = "MergeGift";

    Ref<Text_Time> _countDownTime;
    Ref<TextLabelEx> _leftProductText, _rightProductText;
    Ref<ButtonEx> _buyGiftBtn;
    Ref<TextLabelEx> _animText, _originPriceTxt, _discountPriceTxt;
    Ref<CanvasGroup> _animTextNode, _grayPriceNode;
    Ref<CanvasGroup> _originPriceGroup, _discountPriceGroup; // the faces of the old and the new price
    Ref<TextLabelEx> _originFadeTxt;
    Ref<Image> _animLineImg;
    Ref<Node> _lineFxRoot, _buyBtnGlowRoot;

    // Writes the two prices and plays the strike from the start.
    void PlayDiscountStrike(std::string originPriceStr, std::string salePriceStr);
    // Counts down to the end of the board whose pack is on sale; without one the card hides and answers false.
    bool RefreshCountDown();
    void InitMergeGift();
    void OnBuyGiftClick();
    void OnCountDownFinish();

    IapProduct* Product() const { return _mergeGiftProduct; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Routine Strike();
    void KillStrike();

    IapProduct* _mergeGiftProduct = nullptr;
    // The board whose pack the card sells, taken as the card shows: the sale is recorded on it.
    ActivityType _board = ActivityType::None;
    Ref<Particles> _lineFx, _buyBtnGlowFx;
    RoutineHandle strike;
    Vec3 _animTextLocalPos{0}, _animTextLocalScale{1};
    bool _animOriginCached = false;

    COMPONENT(CoinStoreCardItem_MergeGift, Component);
};

class ItemNum final : public Component {
public:
    Ref<TextLabelEx> itemNum;
    Ref<Image> itemIcon;
    Ref<Node> effect, effect2, imgLose;
    int itemId = 0;
    int itemNumValue = 0;

    // The count reads `symbol` and the number; a lost item shows its mark instead of the count.
    void SetData(int itemId, int itemNum, std::string_view symbol = "x", bool showWuXian = false, bool showLose = false,
                 float iconScale = 0, int txtSize = 0, bool timeShowM = false);

    COMPONENT(ItemNum, Component);
};
