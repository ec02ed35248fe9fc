/*
 * Draws one booster as locked, free, time-limited, counted or to be bought, and leads a press to
 * the use overlay or the shop. OnEnable works out the free count and the unlock level,
 * RefreshFromInventory fetches the player's record of the item, and UpdateData draws from these.
 * Item changes and the frame update come back to the same drawing. Spending is separate from the
 * press: UseBooster does it.
 */
#include "game/level/screen/LevelBoosterButton.h"

#include "engine/animation/Animator.h"
#include "engine/text/Label.h"
#include "engine/ui/Toggle.h"
#include "game/config/ConfigsU.h"
#include "game/config/PlayerTables.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/flow/ItemUseAlert.h"
#include "game/level/flow/start/ItemBuyAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LevelBoosterButton, FIELD(itemId), REQUIRED(itemIcon), OPTIONAL(itemValueBg), REQUIRED(numObj),
       REQUIRED(itemNum), OPTIONAL(timeNum), OPTIONAL(timeObj), OPTIONAL(timeBgIcon), REQUIRED(txtAdd),
       OPTIONAL(freeFlag), REQUIRED(lockObj), OPTIONAL(lockBtn), OPTIONAL(unlockTipObj), OPTIONAL(unlockTips),
       OPTIONAL(unlockLvText), REQUIRED(unlockObj),
       LEFT_OUT(toggle,
                "the steps only switch it and nothing reads it back: the time group shows a time-limited booster"),
       OPTIONAL(animator).Clips("BoosterInLevelUnlockClip"), HANDLER(OnButtonPressed));

namespace {

// Ignores an unset node, so UpdateData can switch optional parts without testing each.
void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void Show(const Ref<TextLabelEx>& label, bool shown) {
    if (label) label->node->SetActive(shown);
}

// A level resumed after its free booster was spent does not give it again.
bool IsFreeBoosterSpent() {
    return GameMgr::FromCacheLevel && GameMgr::CacheData && GameMgr::CacheData->isFreePropIdUsed;
}

}

void LevelBoosterButton::OnEnable() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    levelConfig = level ? level->levelConfig : nullptr;
    itemVo = ItemCFG::getVo(itemId);
    // One when the level gives this very item and it has not been spent, or else nought; without a
    // level there is no free one.
    freeCount = levelConfig && levelConfig->freePropId == itemId && !IsFreeBoosterSpent() ? 1 : 0;
    unlockItemVo = ConfigsU::GetUnlockItemVoByItemId(itemId);
    if (unlockItemVo && unlockLvText) {
        unlockLvText->SetTextLocalizeStr(
            UnitTexts::Say(UnitTexts::kLevelShort, {NumberU::GetPlainStr(unlockItemVo->UnlockLevel)}));
        unlockLvText->node->SetActive(true);
    }
    // A booster without an unlock row gets level 0 and so counts as unlocked from the start.
    unlockLv = unlockItemVo ? unlockItemVo->UnlockLevel : 0;
    // Needs unlockLv and freeCount, so it comes after both.
    RefreshFromInventory();
    ObserverMgr::addObserver("Item_Change", {this, &LevelBoosterButton::OnItemChange});
}

void LevelBoosterButton::OnDisable() {
    // A disabled button hears no item changes; OnEnable reads the inventory again and catches up.
    ObserverMgr::RemoveObserver("Item_Change", {this, &LevelBoosterButton::OnItemChange});
}

// The level at which a booster unlocks shows the unlock once, over all four buttons.
void LevelBoosterButton::OnStart() {
    const int reached = PlayerData::MaxUnlockLevelId();
    const UnlockItemVo* unlockedHere = UnlockItemCFG::getVo(reached);
    if (reached != PlayerData::MaxUnlockLevelItemLevelId() && unlockedHere && unlockedHere->ItemId == itemId) {
        // Noted before the animation runs, so leaving in the middle does not bring it back next
        // time.
        PlayerData::SetMaxUnlockLevelItemLevelId(reached);
        // OnEnable has already drawn the booster as unlocked, and the animation has to start from
        // the lock.
        SetLockLook();
        isShowingUnlock = bool(StartRoutine(PlayUnlockAnimation()));
    } else if (animator) {
        animator->SetEnabled(false);
    }
    if (lockBtn) lockBtn->OnClick({this, &LevelBoosterButton::OnLockClick});
}

void LevelBoosterButton::OnDestroy() {
    StopAllRoutines();
    // Drops the pending call that would hide the lock tip.
    lTDescr.Cancel();
}

void LevelBoosterButton::OnItemChange() { RefreshFromInventory(); }

void LevelBoosterButton::RefreshFromInventory() {
    isUnlock = PlayerData::MaxUnlockLevelId() >= unlockLv;
    if (isUnlock) {
        // A pointer to the player's own record, so the count is read live. The end time below is a
        // copy and follows only on the next refresh.
        _itemInfo = &PlayerData::GetItemData().GetItemInfo(itemId);
        endlessEndTime = _itemInfo->endlessEndTime;
        if (endlessEndTime > TimeU::Now() && toggle) toggle->SetIsOnWithoutNotify(true);
    } else {
        // A locked booster has no record, which is why later uses test the pointer.
        _itemInfo = nullptr;
    }
    UpdateData();
}

bool LevelBoosterButton::IsTimeLimited() const { return endlessEndTime > TimeU::Now(); }

void LevelBoosterButton::UpdateData() {
    needHideEndlessInfo = false;
    Show(timeObj, false);
    Show(itemValueBg, true);
    if (isUnlock) {
        Show(lockObj, false);
        Show(unlockObj, true);
        Show(itemIcon->node->Parent(), true);
        if (_itemInfo && IsTimeLimited()) {
            // Tells OnUpdate that the countdown is on show and has to be taken down when the time
            // is up.
            needHideEndlessInfo = true;
            Show(numObj, false);
            Show(txtAdd, false);
            Show(timeObj, true);
            Show(timeBgIcon, true);
            if (timeNum) {
                timeNum->node->SetActive(true);
                // This runs every frame while the time lasts, so the label is only touched when
                // the end has moved later.
                if (timeNum->EndTime() < endlessEndTime) timeNum->SetEndTime(endlessEndTime);
            }
        } else {
            // With a count of one or more the number shows, or else the plus sign.
            const bool owned = _itemInfo && _itemInfo->itemCount >= 1;
            Show(numObj, owned);
            Show(txtAdd, !owned);
            if (timeNum) timeNum->node->GetComponent<Label>()->SetText("");
            Show(timeBgIcon, false);
            if (owned) itemNum->SetTextStr(NumberU::GetHumenReadStr(_itemInfo->itemCount));
        }
    } else {
        SetLockLook();
    }
    // Comes last because a free booster overrides what was drawn above: count, plus sign and
    // countdown all give way to the flag.
    if (isUnlock && freeCount > 0) {
        Show(freeFlag, true);
        Show(txtAdd, false);
        Show(numObj, false);
        Show(itemValueBg, false);
        Show(timeObj, false);
    } else {
        // Reached with a free booster only when the button is locked; the flag then shows beside
        // the lock.
        Show(freeFlag, freeCount > 0);
    }
}

void LevelBoosterButton::SetLockLook() {
    Show(lockObj, true);
    Show(unlockObj, false);
    if (unlockTips) unlockTips->SetTextLocalizeStr(LanguageMgr::GetFormatText("2001001", unlockLv));
}

// A time-limited booster redraws its countdown, and its count once the time is up.
void LevelBoosterButton::OnUpdate() {
    if (!isUnlock || !_itemInfo) return;
    if (IsTimeLimited()) return UpdateData();
    // True for one frame after the end: UpdateData clears the flag, so the count is redrawn and
    // the toggle switched off just once.
    if (!needHideEndlessInfo) return;
    UpdateData();
    if (toggle) toggle->SetIsOnWithoutNotify(false);
}

Routine LevelBoosterButton::PlayUnlockAnimation() {
    if (!animator) co_return;
    // The board also has to be in position before the clip starts, so the wait goes on until the
    // level reports it.
    co_await NextFrame(kUnlockWaitFrames);
    while (!ILevelLogic::Instance() || !ILevelLogic::Instance()->isMapPosReady) co_await NextFrame();
    // Frames have passed since the first test, and the animator may be gone by now.
    if (!animator) {
        isShowingUnlock = false;
        co_return;
    }
    // The template keeps the animator off until a booster unlocks; a clip on an animator that is off never moves.
    animator->SetEnabled(true);
    animator->Play("BoosterInLevelUnlockClip");
    co_await NextFrame(kUnlockClipFrames);
    // Switched off again after the clip's frames, as on a button that has nothing to unlock.
    if (animator) animator->SetEnabled(false);
    isShowingUnlock = false;
}

void LevelBoosterButton::OnButtonPressed() {
    // The shop calls this method again after a purchase, so these tests apply then as well.
    if (!isUnlock) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level && (!level->TakesInput() || level->IsUsingBooster)) return;
    // With no moves left, neither the overlay nor the shop opens.
    if (LevelSceneMgr::getRemainStep_IncludeExtra() == 0) return;
    // Any one of a free booster, running time or a count of at least one is enough.
    const bool usable = freeCount > 0 || (_itemInfo && (IsTimeLimited() || _itemInfo->itemCount >= 1));
    usable ? OpenUseOverlay() : OpenItemBuy();
}

void LevelBoosterButton::OpenUseOverlay() {
    ObserverMgr::notifyObserver("LevelUI_OnItemButton", Ref<LevelBoosterButton>(this));
    // The same queue takes the preloads and goes on to the alert that needs them.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    ItemUseAlert::PreLoad(*queue, itemId);
    UIMgr::Instance()->ShowAlert<ItemUseAlert>(
        ItemUseAlert::kKey, {this, [this](Ref<ItemUseAlert> overlay) { overlay->SetData(this); }},
        {.uiOrder = UIOrder::SceneLevelAlert, .openAnimation = 0, .showBlackBgType = kOwnMask, .queue = queue});
}

// A bought booster presses the button again, which then opens the use overlay.
void LevelBoosterButton::OpenItemBuy() {
    // Without a record the shop is prepared for a count of nought.
    const int count = _itemInfo ? _itemInfo->itemCount : 0;
    const LevelDifficultyType difficulty = levelConfig ? levelConfig->levelDifficultyType : LevelDifficultyType::Normal;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    ItemBuyAlert::PreLoad(*queue, itemId, count, difficulty);
    UIMgr::Instance()->ShowAlert<ItemBuyAlert>(ItemBuyAlert::kKey,
                                               {this,
                                                [this](Ref<ItemBuyAlert> shop) {
                                                    shop->Init(itemId, false, false, false, levelConfig,
                                                               {this, &LevelBoosterButton::OnButtonPressed});
                                                }},
                                               {.showBlackBgType = kOwnMask, .queue = queue});
}

// The level's free booster is never spent; a time-limited one costs nothing while it lasts.
void LevelBoosterButton::UseBooster() {
    // Returns before any bookkeeping, so a use within the time is neither counted nor logged here.
    if (IsTimeLimited()) return;
    if (freeCount == 0) {
        DynamicDifficultyMgr::UseInGameItem(itemId);
        RewardU::CostItem(itemId, 1);
        LevelCacheData::NoteBoosterSpent(itemId);
        const int levelId = levelConfig ? levelConfig->levelId : GameMgr::LastSelectLevelId();
        // Level 12 and item 3 are logged as "12_3".
        EventMgr::RuvEvent("Item_Use", "K1", Format("{0}_{1}", levelId, itemId));
    }
    UpdateData();
}

void LevelBoosterButton::ShowLockTip(bool isShow) { Show(unlockTipObj, isShow); }

void LevelBoosterButton::OnLockClick() {
    // Closes the tip of another button first, if a function for that has been set.
    if (HideOtherTipFunc) HideOtherTipFunc();
    ShowLockTip(true);
    // A second click starts the time anew; the earlier call would otherwise hide the tip too soon.
    lTDescr.Cancel();
    lTDescr = Delay(node, kLockTipSeconds, {this, [this] { ShowLockTip(false); }});
}
