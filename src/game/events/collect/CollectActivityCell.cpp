// One stage of the collect ladder: stage 1 at the bottom of the list, the last at the top.
#include "engine/animation/Animator.h"
#include "engine/ui/Pointer.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LabelColorType.h"
#include "game/core/NumberU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardPackItemWithNum.h"
#include "game/events/collect/CollectU.h"
#include "game/events/collect/CollectWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"

// Shows the stage that belongs to the cell's scroll index and answers a tap with a tip about its
// reward. Refresh leads to InitView, which works out the level, row and reward set that the
// pointer handlers rely on later. Stage status comes from comparing the cell's level with
// `ActivityMgr::curCollectLevel`, and the choice of tip follows from that status and the kind of
// reward.
FIELDS(CollectActivityCell, OPTIONAL(UpBg), OPTIONAL(MidBg), OPTIONAL(DownBg), OPTIONAL(RedLvBg), OPTIONAL(PlaneLvBg),
       OPTIONAL(DoneLvBg), OPTIONAL(CompleteObj), OPTIONAL(UnlockObj), REQUIRED(lvText), REQUIRED(reward),
       REQUIRED(boxReward), REQUIRED(rewardBtn), OPTIONAL(iconLight), OPTIONAL(rewardTip), OPTIONAL(txtTip),
       OPTIONAL(doubleTip), OPTIONAL(tipDownPos), OPTIONAL(tipUpPos));

namespace {

template <class Tip>
bool HideIfShown(const Ref<Tip>& tip) {
    // Returns true only if it closed a tip, so the chain of calls in OnPointerClick stops at the
    // first open one.
    if (!tip || !tip->isOnShow) return false;
    tip->Hide(false);
    return true;
}

}

void CollectActivityCell::OnStart() { rewardBtn->clickAni = Ref<IClickEx>(this); }

void CollectActivityCell::InitComponent() {
    RingCell::InitComponent();
    rewardBtn->clickAni = Ref<IClickEx>(this);
}

void CollectActivityCell::Refresh() {
    RingCell::Refresh();
    InitView();
}

// `curLv` starts at 1 and the manager's level counts finished stages. At level 3, stages 1 to 3
// are complete, 4 is current and 5 onwards are locked.
bool CollectActivityCell::Completed() const { return ActivityMgr::curCollectLevel >= curLv; }

void CollectActivityCell::InitView() {
    const int n = int(ActivityMgr::curCollectRewards.size());
    if (n == 0) return;
    const int i = mScrollIndex;
    // The list runs from the top down. With 10 stages, index 0 is level 10 with the row at 9, and
    // index 9 is level 1 with the row at 0.
    curLv = n - i;
    curRewardVo = ActivityMgr::GetCollectActivityReward(n - i - 1);
    if (!curRewardVo) return;
    const bool completed = Completed();
    const bool current = curLv == ActivityMgr::curCollectLevel + 1;
    // A completed stage parses no reward, so `curRewardSet` may still hold that of a stage shown
    // here earlier. OnPointerClick therefore tests Completed before it uses the set.
    if (!completed) {
        curRewardSet = RewardConfigSet::ParseStr(curRewardVo->Reward);
        if (curRewardSet->Count() > 1) {
            reward->node->SetActive(false);
            boxReward->node->SetActive(true);
            // A refreshed cell may already hold a chest sprite, which is released before its path
            // is replaced.
            if (!boxRewardPath.empty()) ResU::UnloadAsset(boxRewardPath);
            boxRewardPath = ResU::LoadSpriteFromNotAtlas(boxReward, "RewardBox_Icon", curRewardVo->ChestIcon);
            if (!boxRewardPath.empty()) loadCallback(boxRewardPath);
        } else if (!curRewardSet->rewardConfigList.empty()) {
            reward->node->SetActive(true);
            const std::string path =
                reward->SetData(curRewardSet->rewardConfigList.front(), SingleRewardType::CollectActivity, {}, 0, true);
            boxReward->node->SetActive(false);
            if (!path.empty()) loadCallback(path);
        }
    } else {
        reward->node->SetActive(false);
        boxReward->node->SetActive(false);
    }
    lvText->SetTextStr(NumberU::GetPlainStr(curLv));
    // In a ladder of one stage the index is both first and last, so the top and bottom pieces show
    // together and the middle one stays hidden.
    CollectU::SetShown(UpBg, i == 0);
    CollectU::SetShown(DownBg, i == n - 1);
    CollectU::SetShown(MidBg, i > 0 && i < n - 1);
    const bool red = !CollectU::IsClosed(ActivityType::CollectRed),
               plane = !CollectU::IsClosed(ActivityType::CollectPlane);
    CollectU::SetShown(RedLvBg, red);
    CollectU::SetShown(PlaneLvBg, plane);
    CollectU::SetShown(DoneLvBg, completed);
    if (red)
        lvText->SetOutlineColorType(completed ? LabelColorType::Outline1_ButtonTextOutline_Green
                                              : LabelColorType::Outline2_AlertText_Normal);
    else if (plane)
        lvText->SetOutlineColorType(completed ? LabelColorType::Outline1_ButtonTextOutline_Green
                                              : LabelColorType::Outline30_Pink);
    rewardBtn->SetInteractable(!completed);
    CollectU::SetShown(CompleteObj, completed);
    // The lock starts one stage beyond the current one: at level 3, stage 4 has the light and
    // stage 5 the lock.
    CollectU::SetShown(UnlockObj ? UnlockObj->node : nullptr, curLv > ActivityMgr::curCollectLevel + 1);
    CollectU::SetShown(iconLight, current);
}

void CollectActivityCell::OnPointerDown(const PointerEvent&) {
    if (curLv > ActivityMgr::curCollectLevel) AudioMgr::PlaySound("MainScene/Click_Card");
}

void CollectActivityCell::OnPointerClick(const PointerEvent&) {
    // A tap while one of the cell's own tips is open only closes it, and `clickCallback` is not
    // called.
    if (HideIfShown(txtTip) || HideIfShown(doubleTip) || HideIfShown(rewardTip)) return;
    clickCallback();
    if (!curRewardVo || Completed() || !curRewardSet) return;
    // A cell above the middle of its parent opens its tip downwards; one at or below the middle
    // opens it upwards.
    const bool down = node->Position().y > 0;
    const DirectionType direction = down ? DirectionType::Down : DirectionType::Up;
    const DirectionType doubleDirection = down ? DirectionType::RightDown : DirectionType::RightUp;
    const Vec2 at = down ? tipDownPos : tipUpPos;
    const bool single = curRewardSet->Count() == 1;
    // Testing `single` first keeps front() from being read on an empty reward list.
    const bool doubleTime = single && curRewardSet->rewardConfigList.front().itemId == int(ItemId::Item_DoubleTime);
    const bool current = curLv == ActivityMgr::curCollectLevel + 1;
    // The current stage has a tip only for a chest or the double-time item. A plain single reward
    // returns here without a sound.
    if (current) {
        if (doubleTime) {
            ShowDoubleTip(doubleDirection, at);
        } else if (!single) {
            ShowChestTip(direction, at);
        } else {
            return;
        }
        AudioMgr::PlaySound("MainScene/Bubble_Unfold");
        return;
    }
    // From here on the stage is locked. Even a plain single reward gets a tip, with a text chosen
    // by the open event, and the lock shakes a moment later.
    if (doubleTime) {
        ShowDoubleTip(doubleDirection, at);
    } else if (single) {
        if (txtTip) {
            const std::string_view textId = !CollectU::IsClosed(ActivityType::CollectRed)     ? "2005007"
                                            : !CollectU::IsClosed(ActivityType::CollectPlane) ? "2005004"
                                                                                              : "";
            txtTip->node->SetActive(true);
            txtTip->Init(textId, direction, nullptr, *curRewardSet);
            txtTip->node->SetAnchoredPosition(at);
            txtTip->Show(rewardBtn->node);
        }
    } else {
        ShowChestTip(direction, at);
    }
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    if (UnlockObj) Delay(UnlockObj->node, 0.05f, {this, &CollectActivityCell::ShakeLock});
}

void CollectActivityCell::ShowDoubleTip(DirectionType direction, Vec2 at) {
    if (!doubleTip) return;
    doubleTip->node->SetActive(true);
    // The position is captured by value and set in the callback, just before Show, because Init
    // may finish later; the tip is checked again for the same reason.
    doubleTip->Init("", 2, direction, {this, [this, at] {
                                           if (!doubleTip) return;
                                           doubleTip->node->SetAnchoredPosition(at);
                                           doubleTip->Show(rewardBtn->node);
                                       }});
}

void CollectActivityCell::ShowChestTip(DirectionType direction, Vec2 at) {
    if (!rewardTip || !curRewardSet) return;
    rewardTip->node->SetActive(true);
    // The chest tip gets the button's node through Init, so there is no separate call to Show as
    // with the other two tips.
    rewardTip->Init(*curRewardSet, true, direction, rewardBtn->node);
    rewardTip->node->SetAnchoredPosition(at);
}

void CollectActivityCell::ShakeLock() {
    AudioMgr::PlaySound("MainScene/Lock_Swing");
    // Checked again because this runs from a delay.
    if (UnlockObj) UnlockObj->SetTrigger("click");
}

// A tap on a card pack inside the chest tip must not close the tip that holds it.
void CollectActivityCell::ResetState() {
    HideIfShown(txtTip);
    HideIfShown(doubleTip);
    const Ref<Node> selected = Pointer::Selected();
    // The text and double tips are already closed by now; only the chest tip can hold a pack, so
    // only its closing is skipped.
    if (selected && selected->GetComponent<CardPackItemWithNum>()) return;
    HideIfShown(rewardTip);
}

void CollectActivityCell::OnDestroy() {
    // InitView releases each chest sprite it replaces, so only the last one is left to unload.
    if (!boxRewardPath.empty()) ResU::UnloadAsset(boxRewardPath);
}
