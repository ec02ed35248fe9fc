/*
 * Runs one start booster's slot in the pre-level window, which may be locked, out of stock, in
 * stock, free or on a time limit. Inventory changes pass through RefreshFromInventory and
 * UpdateData to setItemStatus, which chooses the parts to show. The toggle holds the player's
 * choice, and OnToggleValueChanged carries it into two shared lists,
 * LevelSceneMgr::usingGameStartItemIds and GameMgr::sucessBuyStartItemIdList. OnEnable reads the
 * unlock level that the refresh in SetData compares with. Changes of the toggle before OnStart
 * subscribes to it go unheard, so OnStart draws the choice itself.
 */
#include "game/level/flow/start/GameStartItem.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Toggle.h"
#include "game/config/ConfigMgr.h"
#include "game/config/PlayerTables.h"
#include "game/config/ShopTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RoutineU.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/flow/start/ItemBuyAlert.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(GameStartItem, OPTIONAL(itemIcon), FIELD(loadIcon), REQUIRED(itemSpine).Clips("idle1", "idle2", "idle3"),
       REQUIRED(toggle), OPTIONAL(hightlightObj), OPTIONAL(CheckMask), OPTIONAL(numObj), OPTIONAL(itemNum),
       OPTIONAL(timeObj), OPTIONAL(timeNum), OPTIONAL(timeCountDownObj), OPTIONAL(AddObj), OPTIONAL(txtAdd),
       OPTIONAL(freeObj), OPTIONAL(freeTex), OPTIONAL(lockObj), OPTIONAL(lockBtn), OPTIONAL(unlockLvText),
       OPTIONAL(unlockTipObj), OPTIONAL(unlockTips), OPTIONAL(unlockObj), OPTIONAL(selectObj), OPTIONAL(unSelectObj),
       OPTIONAL(animator).Clips("NewElementAppearClip", "BoosterInStartUnlockClip"), OPTIONAL(canvasGroup),
       HANDLER(OnLockClick), HANDLER(OnButtonPressed));

namespace {

constexpr float kLockTipSeconds = 2;
const Vec2 kFreeLabelSelected{-23.9f, 0};

void Show(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

// For components, whose node is what gets shown. A Ref<Node> fits both versions, and the plain
// function above wins over the template.
template <class T>
void Show(const Ref<T>& part, bool shown) {
    if (part) part->node->SetActive(shown);
}

void AddOnce(std::vector<int>& ids, int id) { Lists::AddUnique(ids, id); }

void Remove(std::vector<int>& ids, int id) { std::erase(ids, id); }

// The looped animation of each booster while it is chosen.
std::string_view SelectedClip(int itemId) {
    switch (itemId) {
    case ItemId::Item_StartTwoSpecial: return "idle3";
    case ItemId::Item_StartBomb: return "idle1";
    case ItemId::Item_StartColor: return "idle2";
    default: return {};
    }
}

}

bool GameStartItem::IsOn() const { return toggle->IsOn(); }

void GameStartItem::OnEnable() {
    unlockLv = ParameterCFG::Int("UnlockGameStartItemLevel");
    if (unlockLvText) {
        unlockLvText->SetTextLocalizeStr(UnitTexts::Say(UnitTexts::kLevelShort, {NumberU::GetPlainStr(unlockLv)}));
        unlockLvText->node->SetActive(true);
    }
    ObserverMgr::addObserver("Item_Change", {this, &GameStartItem::OnItemChange});
}

void GameStartItem::OnDisable() { ObserverMgr::RemoveObserver("Item_Change", {this, &GameStartItem::OnItemChange}); }

void GameStartItem::OnDestroy() {
    lTDescr.Cancel();
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
}

void GameStartItem::SetData(int id) {
    itemId = id;
    // The slot starts as not in use, whatever the list held before; a running time limit puts it
    // back below.
    Remove(LevelSceneMgr::usingGameStartItemIds, itemId);
    itemVo = ItemCFG::getVo(itemId);
    if (loadIcon && itemIcon && itemVo) {
        if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
        sprPath = ResU::LoadSpriteFromAtlas(itemIcon, "Common_Icon", itemVo->ItemIcon);
    }
    RefreshFromInventory();
    // Follows the refresh because IsTimeLimited reads the copy of the end time that setItemStatus
    // makes. The id is added here since a toggle switched on before OnStart has no listener to add
    // it.
    if (IsTimeLimited()) AddOnce(LevelSceneMgr::usingGameStartItemIds, itemId);
}

void GameStartItem::OnItemChange() { RefreshFromInventory(); }

void GameStartItem::RefreshFromInventory() {
    isUnlock = ItemU::IsItemUnlock(1, unlockLv);
    if (isUnlock) {
        // Points into the player's item data and is not owned here. A locked slot has null
        // instead, so test it before reading.
        _itemInfo = &PlayerData::GetItemData().GetItemInfo(itemId);
        if (_itemInfo->endlessEndTime > TimeU::Now() && !toggle->IsOn()) toggle->SetIsOn(true);
    } else {
        _itemInfo = nullptr;
    }
    UpdateData();
}

bool GameStartItem::IsTimeLimited() const { return TimeU::Now() < endlessEndTime; }

// An unlocked slot is tested for a time limit first, then for having nothing to use. With 3 in
// stock the count shows while unselected and gives way to selectObj once selected; a free booster
// takes that same last branch with its count hidden, even with 0 in stock.
void GameStartItem::setItemStatus(bool select) {
    if (CheckMask) CheckMask->SetEnabled(isUnlock && (toggle->IsOn() || IsTimeLimited()));
    if (isUnlock && _itemInfo) {
        endlessEndTime = _itemInfo->endlessEndTime;
        // While the unlock animation is still due, the lock stays as it is; FinishUnlockAni clears
        // the flag and refreshes.
        if (!isUnlockAnimSelected) {
            Show(unlockObj, true);
            Show(lockObj, false);
        }
        const bool timeLimited = IsTimeLimited();
        if (timeLimited) {
            Show(timeObj, true);
            Show(timeCountDownObj, true);
            Show(AddObj, false);
            Show(selectObj, false);
            Show(numObj, false);
        } else if (_itemInfo->itemCount < 1 && !isFree) {
            Show(timeCountDownObj, false);
            Show(AddObj, true);
            Show(timeObj, false);
            Show(selectObj, select);
            Show(unSelectObj, true);
            Show(numObj, false);
            return;
        } else {
            Show(timeCountDownObj, false);
            Show(AddObj, false);
            Show(timeObj, false);
            Show(selectObj, select);
            Show(numObj, !select && !isFree);
        }
        Show(unSelectObj, !select);
        return;
    }
    Show(lockObj, true);
    Show(unlockObj, false);
    Show(unSelectObj, true);
}

void GameStartItem::UpdateData() {
    needHideEndlessInfo = false;
    setItemStatus(toggle->IsOn());
    if (isUnlock && !_itemInfo) {
        Show(numObj, false);
        Show(txtAdd, true);
    } else if (isUnlock && IsTimeLimited()) {
        needHideEndlessInfo = true;
        // OnUpdate comes through here each frame of a time limit, so the clock is set again just
        // when the end time has moved later.
        if (timeNum && timeNum->EndTime() < endlessEndTime) timeNum->SetEndTime(endlessEndTime);
    } else if (isUnlock) {
        if (timeNum) timeNum->node->GetComponent<Label>()->SetText("");
        if (itemNum && _itemInfo->itemCount > 0) itemNum->SetTextStr(NumberU::GetHumenReadStr(_itemInfo->itemCount));
    } else if (unlockTips) {
        unlockTips->SetTextLocalizeStr(LanguageMgr::GetFormatText("2001001", unlockLv));
    }
}

void GameStartItem::OnUpdate() {
    if (!isUnlock || !_itemInfo) return;
    if (IsTimeLimited()) return UpdateData();
    // The first frame past the end time finds the flag still set. UpdateData clears it and brings
    // back the stock view, and switching off the toggle then takes the booster out of the lists,
    // so this happens once for each time limit.
    if (needHideEndlessInfo) {
        UpdateData();
        toggle->SetIsOn(false);
    }
}

void GameStartItem::ShowSelected(bool selected) {
    Show(hightlightObj, selected);
    // Without its animation the icon stays.
    Show(itemSpine, selected);
    Show(itemIcon, !selected || !itemSpine);
    if (selected) PlaySelectedAnimation();
}

void GameStartItem::PlaySelectedAnimation() {
    const std::string_view clip = SelectedClip(itemId);
    if (!itemSpine || !_itemInfo || clip.empty() || !itemSpine->HasClip(clip)) return;
    itemSpine->Play(clip, true);
}

void GameStartItem::OnToggleValueChanged(bool isOn) {
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
    if (_itemInfo && IsTimeLimited()) {
        if (CheckMask) CheckMask->SetEnabled(true);
        // A booster on a time limit cannot be switched off. Without notifying, because a plain
        // SetIsOn would call this handler again.
        toggle->SetIsOnWithoutNotify(true);
        ShowSelected(true);
        return;
    }
    if (isOn) {
        // Added before the stock is checked. If there is none, the SetIsOn(false) below calls this
        // handler again, and its branch for off takes the id out of both lists.
        AddOnce(GameMgr::sucessBuyStartItemIdList, itemId);
        setItemStatus(true);
        // A free booster is there to be taken without one in stock: a new player owns none on the first visit at
        // the unlock level, where all three come out free and switch themselves on.
        if (_itemInfo && (_itemInfo->itemCount > 0 || isFree)) {
            AddOnce(LevelSceneMgr::usingGameStartItemIds, itemId);
            ShowSelected(true);
        } else {
            // A locked slot has no inventory entry, so it also lands here and switches back off
            // without opening the shop.
            if (isUnlock && !isFree) OpenItemBuy();
            toggle->SetIsOn(false);
            ShowSelected(false);
        }
    } else {
        Remove(GameMgr::sucessBuyStartItemIdList, itemId);
        Remove(LevelSceneMgr::usingGameStartItemIds, itemId);
        setItemStatus(false);
        ShowSelected(false);
    }
    if (isFree && freeTex) freeTex->SetLocalPosition(isOn ? kFreeLabelSelected : Vec2(0));
}

void GameStartItem::OnButtonPressed() {
    if (!isUnlock) return;
    if (!_itemInfo || (_itemInfo->itemCount < 1 && !IsTimeLimited())) return OpenItemBuy();
    ObserverMgr::notifyObserver("LevelUI_OnItemButton", Ref<GameStartItem>(this));
    UIMgr::Instance()->ShowAlert("Prefabs/UI/LevelScene/ItemUse/ItemUseAlert", {.uiOrder = UIOrder::SceneLevelAlert});
}

void GameStartItem::OpenItemBuy() {
    const Ref<GameStartAlert> window = UIMgr::Instance()->GetAlert<GameStartAlert>(GameStartAlert::kKey);
    if (!window) return;
    const std::shared_ptr<LevelConfig> level = window->GetCfg();
    const LevelDifficultyType difficulty =
        isLevelPass || !level ? LevelDifficultyType::Normal : level->levelDifficultyType;
    window->RecordSelected();
    ObserverMgr::notifyObserver("GameStart_Close");
    const int count = _itemInfo ? _itemInfo->itemCount : 0;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    ItemBuyAlert::PreLoad(*queue, itemId, count, difficulty);
    // Copied to locals because the callbacks may run after this slot's window has closed: naming
    // itemId, isRestart or isLevelPass inside a [=] lambda would capture this. The shared pointer
    // they copy keeps the level alive.
    const int id = itemId;
    const bool restart = isRestart, levelPass = isLevelPass;
    UIMgr::Instance()->ShowAlert<ItemBuyAlert>(
        ItemBuyAlert::kKey,
        Unowned([=](Ref<ItemBuyAlert> shop) { shop->Init(id, restart, levelPass, true, level, {}); }),
        {.showBlackBgType = kOwnMask,
         .alertExConfig = {.blackMaskAlpha = false},
         .queue = queue,
         // The pre-level window has closed for the shop: without the shop it comes back as it was.
         .loadFailed = Unowned(
             [=](const std::string&) { ItemBuyAlert::BackGameStartView(level, restart, levelPass, 0, true); })});
}

void GameStartItem::UseBooster() {
    // On a time limit nothing is spent, reported or listed as a cost.
    if (IsTimeLimited()) return;
    if (UIMgr::Instance()->IsAlertShowing(GameStartAlert::kKey)) {
        const Ref<GameStartAlert> window = UIMgr::Instance()->GetAlert<GameStartAlert>(GameStartAlert::kKey);
        const int levelId = window ? window->LevelId() : 0;
        EventMgr::RuvEvent("Item_Use", "K1", Format("{0}_{1}", levelId, itemId));
    }
    LevelSceneMgr::costGameStartItemIds.push_back(itemId);
    RewardU::CostItem(itemId, 1);
    if (timeNum) timeNum->node->GetComponent<Label>()->SetText("");
    if (itemNum) itemNum->SetTextStr(NumberU::GetHumenReadStr(PlayerData::GetItemData().GetItemInfo(itemId).itemCount));
}

void GameStartItem::ShowLockTip(bool isShow) { Show(unlockTipObj, isShow); }

void GameStartItem::OnLockClick() {
    if (HideOtherTipFunc) HideOtherTipFunc();
    ShowLockTip(true);
    // Restarts the two seconds: after a second press at 1.5 the tip stays until 3.5, where the
    // first timer would have hidden it at 2.
    lTDescr.Cancel();
    lTDescr = Delay(node, kLockTipSeconds, {this, [this] { ShowLockTip(false); }});
}

// --- How it appears on the window ---

void GameStartItem::SetInitStatus() {
    // Draws a plain, unselected slot and makes it transparent, whatever its real state.
    // FinishInitAni and SetLockStatus make it opaque again, and FinishInitAni also restores the
    // real state through UpdateData.
    Show(unlockObj, true);
    Show(lockObj, false);
    Show(unSelectObj, true);
    Show(itemIcon, true);
    Show(itemSpine, false);
    Show(timeObj, false);
    Show(selectObj, false);
    Show(hightlightObj, false);
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

void GameStartItem::AppearItemState() {
    // Draws the choice without going through the toggle's handler, so no click sounds and the
    // shared lists stay as they are.
    const bool timeLimited = _itemInfo && IsTimeLimited();
    if (CheckMask) CheckMask->SetEnabled(isUnlock && (timeLimited || toggle->IsOn()));
    ShowSelected(timeLimited || toggle->IsOn());
}

void GameStartItem::PlayInitAni(int delayFrameNum) {
    if (!animator) return;
    animator->SetEnabled(true);
    // Both waits count from now, so with a delay of 10 the finish comes at frame 10 +
    // kInitAniFrames.
    StartRoutine(RoutineU::DelayFixedFrames(delayFrameNum, {this, [this] { animator->Play("NewElementAppearClip"); }}));
    StartRoutine(RoutineU::DelayFixedFrames(delayFrameNum + kInitAniFrames, {this, &GameStartItem::FinishInitAni}));
}

void GameStartItem::FinishInitAni() {
    // Switched off before UpdateData, so that the animator does not go on driving the parts it
    // sets.
    animator->SetEnabled(false);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    UpdateData();
}

void GameStartItem::SetLockStatus() {
    // Changes the drawing alone; isUnlock keeps its value. On an unlocked slot the next
    // setItemStatus puts the lock away again, unless isUnlockAnimSelected is set.
    if (canvasGroup) canvasGroup->SetAlpha(1);
    Show(lockObj, true);
    Show(unlockObj, false);
    Show(unSelectObj, true);
}

void GameStartItem::SetFree(bool select) {
    // setItemStatus and the toggle's handler read this flag: it lets the booster be chosen with
    // none in stock. The toggle itself is not switched here.
    isFree = true;
    Show(freeObj, true);
    Show(numObj, false);
    if (freeTex) freeTex->SetLocalPosition(select ? kFreeLabelSelected : Vec2(0));
}

void GameStartItem::PlayUnlockAni(int delayFrameNum) {
    if (!animator) return;
    StartRoutine(RoutineU::DelayFixedFrames(delayFrameNum, {this, [this] {
                                                                animator->SetEnabled(true);
                                                                animator->Play("BoosterInStartUnlockClip", 0, 0);
                                                            }}));
    StartRoutine(RoutineU::DelayFixedFrames(delayFrameNum + kUnlockAniFrames, {this, &GameStartItem::FinishUnlockAni}));
}

void GameStartItem::FinishUnlockAni() {
    animator->SetEnabled(false);
    // Cleared before UpdateData, as setItemStatus leaves the lock on show while it is set.
    isUnlockAnimSelected = false;
    UpdateData();
}

void GameStartItem::OnStart() {
    Show(hightlightObj, false);
    Show(itemSpine, false);
    Show(itemIcon, true);
    toggle->OnValueChanged({this, &GameStartItem::OnToggleValueChanged});
    if (lockBtn) lockBtn->OnClick({this, &GameStartItem::OnLockClick});
    if (isHadSelected || isUnlockAnimSelected) {
        // Switches on a toggle that is off. One already on for a time limit flips off, but the
        // handler subscribed above puts it straight back, so it ends up on as well.
        toggle->SetIsOn(!toggle->IsOn());
        if (toggle->IsOn()) ShowSelected(true);
    }
    // Covers a toggle that SetData switched on before the subscription, when no handler ran to
    // draw the choice.
    AppearItemState();
}
