// The gift pack's window of the first two boards: the paid column sells the pack, and once it is bought the lock over
// the free column opens and its claim button hands out the free copy. One class for both boards; the second board's
// name is an alias.
#pragma once

#include "engine/scene/Delay.h"
#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <string>

struct IapProduct;
class Animator;
class ButtonEx;
class Canvas;
class Image;
class Payload;
class ResQueue;
class TextLabelEx;
class Text_Time;
class TxtContentTip;

namespace GiftPack {
struct Generation;
}

class MergeGiftAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    Ref<ButtonEx> closeBtn, buyBtn, freeBtn, tipBtn1, tipBtn2;
    Ref<Node> tipPos1, tipPos2;
    Ref<TxtContentTip> rewardTip;
    Ref<Node> completeObj1, completeObj2;
    Ref<Text_Time> cdTxt;
    Ref<TextLabelEx> priceText;
    Ref<Animator> unlockObj;
    Ref<Canvas> unlockCanvas;
    Ref<Image> boxItemIcon1, coinItemIcon1, levelItemIcon1;
    Ref<TextLabelEx> boxItemTxt1, coinItemTxt1, levelItemTxt1;
    Ref<Image> boxItemIcon2, coinItemIcon2, levelItemIcon2;
    Ref<TextLabelEx> boxItemTxt2, coinItemTxt2, levelItemTxt2;
    Ref<Node> Mask;
    Ref<Node> bgEff, titleEff;

    IapProduct* iapProduct = nullptr;
    std::optional<RewardConfigSet> rewardConfigSet; // set only when opened right after a purchase
    std::string rewardCfgStr;                       // the free copy
    std::string tipStr;

    static void PreLoad(ActivityType board, ResQueue* queue);
    static std::string KeyOf(ActivityType board);
    // Opens the board's window: on sale with an empty text, else just after the purchase of `product`.
    static void Open(ActivityType board, std::string rewardStr = {}, IapProduct* product = nullptr);
    // Tells a window opened by its key which board's pack it shows, before it starts.
    static void SetBoard(Ref<BaseAlert> window, ActivityType board);

    ActivityType activityType() const override;
    void Init(const std::string& rewardStr, IapProduct* product);
    void OnEscape() override;
    void OnClose();
    void OnSureBtnClick();
    void OnFreeBtnClick();
    void OnTipBtnClick1();
    void OnTipBtnClick2();
    void ShowFreeRewards();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    const GiftPack::Generation& Gen() const;
    void OnBuySuccess(const Payload& payload);
    void HideTip();
    void ShowTip(const Ref<Node>& at, const Ref<ButtonEx>& from, int direction);
    void Complete(const Ref<Node>& mark, const Ref<ButtonEx>& button);
    void OpenLock();
    void FillColumn(const RewardConfigSet& set, const Ref<Image>& icon1, const Ref<Image>& icon2,
                    const Ref<TextLabelEx>& text1, const Ref<TextLabelEx>& text2, bool withX);

    ActivityType board = ActivityType::Merge;
    bool listening = false;
    DelayHandle lockDelay;
    COMPONENT(MergeGiftAlert, BaseAlert);
};

using Merge2GiftAlert = MergeGiftAlert;
