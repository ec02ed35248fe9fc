// One of the three boosters that the pre-level window offers: a toggle that takes it into the next level. Switching on
// one that the player does not own opens the booster shop instead.
#pragma once

#include "engine/scene/Component.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class Skeleton;
class TextLabelEx;
class Text_TimeCountdown;
class Toggle;
struct ItemInfo;
struct ItemVo;

class GameStartItem final : public Component {
public:
    // The pre-level window's mode, handed on to the booster shop.
    bool isRestart = false;
    bool isLevelPass = false;
    Callback<> HideOtherTipFunc;
    // Chosen or bought before the window was last opened: it switches itself on.
    bool isHadSelected = false;

    int ItemId() const { return itemId; }
    bool IsOn() const;

    void SetData(int itemId);
    void SetInitStatus();
    void AppearItemState();
    void PlayInitAni(int delayFrameNum);
    void SetLockStatus();
    void SetFree(bool select);
    void SetUnlockAnimSelected() { isUnlockAnimSelected = true; }
    void PlayUnlockAni(int delayFrameNum);
    // When the level starts.
    void UseBooster();
    void ShowLockTip(bool isShow);
    void SetHadSelected(bool isSelected) { isHadSelected = isSelected; }

    void OnToggleValueChanged(bool isOn);
    void OnLockClick();
    void OnButtonPressed();

    static constexpr int kInitAniFrames = 62;
    static constexpr int kUnlockAniFrames = 89;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnItemChange();
    void RefreshFromInventory();
    void UpdateData();
    void setItemStatus(bool select);
    bool IsTimeLimited() const;
    void ShowSelected(bool selected);
    void PlaySelectedAnimation();
    void OpenItemBuy();
    void FinishInitAni();
    void FinishUnlockAni();

    // From the template.
    Ref<Image> itemIcon;
    bool loadIcon = true;
    Ref<Skeleton> itemSpine;
    Ref<Toggle> toggle;
    Ref<Node> hightlightObj;
    Ref<Image> CheckMask;
    Ref<Node> numObj;
    Ref<TextLabelEx> itemNum;
    Ref<Node> timeObj;
    Ref<Text_TimeCountdown> timeNum;
    Ref<Node> timeCountDownObj;
    Ref<Node> AddObj;
    Ref<TextLabelEx> txtAdd;
    Ref<Node> freeObj;
    Ref<Node> freeTex;
    Ref<Node> lockObj;
    Ref<ButtonEx> lockBtn;
    Ref<TextLabelEx> unlockLvText;
    Ref<Node> unlockTipObj;
    Ref<TextLabelEx> unlockTips;
    Ref<Node> unlockObj;
    Ref<Node> selectObj;
    Ref<Node> unSelectObj;
    Ref<Animator> animator;
    Ref<CanvasGroup> canvasGroup;

    int itemId = 0;
    const ItemVo* itemVo = nullptr;
    ItemInfo* _itemInfo = nullptr;
    bool isUnlock = false;
    int unlockLv = 0;
    int64_t endlessEndTime = 0;
    bool needHideEndlessInfo = false;
    bool isUnlockAnimSelected = false;
    bool isFree = false;
    std::string sprPath;
    DelayHandle lTDescr;

    COMPONENT(GameStartItem, Component);
};
