// A button of the booster bar: the hammer, the arrow, the cannon or the swap. It shows whether the booster is locked,
// free in this level, owned, time-limited or missing; a press opens the booster's use overlay, or its shop.
#pragma once

#include "engine/scene/Component.h"

class Animator;
class ButtonEx;
class Image;
class LevelConfig;
class TextLabelEx;
class Text_TimeCountdown;
class Toggle;
struct ItemInfo;
struct ItemVo;
struct UnlockItemVo;

class LevelBoosterButton final : public Component {
public:
    static constexpr int kUnlockWaitFrames = 80;
    static constexpr int kUnlockClipFrames = 100;
    static constexpr float kLockTipSeconds = 2;

    int itemId = 0;
    // Hides the tips of the other buttons.
    Callback<> HideOtherTipFunc;

    bool IsUnlock() const { return isUnlock; }
    // While its unlock plays, the button wears the lock and then trades it for its face.
    bool IsShowingUnlock() const { return isShowingUnlock; }
    // Its count, which the use overlay hides while the button stands above it.
    Ref<Node> NumObj() const { return numObj; }
    Ref<Node> ItemValueBg() const { return itemValueBg; }
    int FreeCount() const { return freeCount; }

    void OnButtonPressed();
    // The board calls this once the booster has acted, to spend it.
    void UseBooster();
    // Also when the use overlay closes.
    void UpdateData();
    void ShowLockTip(bool isShow);
    void OnLockClick();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void RefreshFromInventory();
    void OnItemChange();
    bool IsTimeLimited() const;
    void SetLockLook();
    Routine PlayUnlockAnimation();
    void OpenUseOverlay();
    void OpenItemBuy();

    // From the template.
    Ref<Image> itemIcon;
    Ref<Node> itemValueBg, numObj, timeObj, timeBgIcon, freeFlag, lockObj, unlockTipObj, unlockObj;
    Ref<TextLabelEx> itemNum, txtAdd, unlockTips, unlockLvText;
    Ref<Text_TimeCountdown> timeNum;
    Ref<ButtonEx> lockBtn;
    Ref<Toggle> toggle;
    Ref<Animator> animator;

    const ItemVo* itemVo = nullptr;
    ItemInfo* _itemInfo = nullptr;
    bool isUnlock = false;
    bool isShowingUnlock = false;
    int unlockLv = 0;
    const UnlockItemVo* unlockItemVo = nullptr;
    int64_t endlessEndTime = 0;
    bool needHideEndlessInfo = false;
    std::shared_ptr<LevelConfig> levelConfig;
    int freeCount = 0;
    DelayHandle lTDescr;

    COMPONENT(LevelBoosterButton, Component);
};
