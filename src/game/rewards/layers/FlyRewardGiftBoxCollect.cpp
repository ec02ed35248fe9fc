// The gift box after the tap: the rewards fly to their bars or vanish, card packs and a border have their turn, and
// the layer closes, refreshes the bars and leads on.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

void FlyRewardGiftBox::FlyItems() {
    // Lets only the first tap through; the old value of the flag decides.
    if (std::exchange(isClicked, true)) return;
    DelayedCall(0.25f, {this, &FlyRewardGiftBox::ChooseBranch});
}

// Clears the effects of the box's arrival and opening, then picks one branch. The background
// effect is not destroyed here, because the branches fade or remove it at their own moment.
void FlyRewardGiftBox::ChooseBranch() {
    if (boxExploreEffect) Destroy(std::exchange(boxExploreEffect, {}));
    ResU::UnloadAsset(boxExploreEffectPath);
    ResU::UnloadAsset(boxBgEffectPath);
    if (boxArriveEffect) Destroy(std::exchange(boxArriveEffect, {}));
    ResU::UnloadAsset(boxArriveEffectPath);
    getRewardBtn->SetInteractable(false);
    // Packs win over the border; when a set has both, the border follows from the packs' `done`.
    if (haveCardPack) {
        PlayOpenCardPackAnim();
    } else if (isHaveProfileItem) {
        HideSelfUiBeforeProfileBorderAlert();
        StartRoutine(FlyProfileItems_IEnumerator());
    } else {
        // Only this plain branch sends the notice; boxes with packs or a border do not reach it.
        if (rewardsBoxType == "HelpRewardsBox") ObserverMgr::notifyObserver("HelpGame_FlyGiftRewards");
        StartRoutine(isRewardsDisappear ? FlyItemsWithDisappear_IEnumerator() : FlyItems_IEnumerator());
    }
    HideTapToContinueText();
}

void FlyRewardGiftBox::HideSelfUiBeforeProfileBorderAlert() {
    Tween::Scale(title, 0, 0.2f).SetEase(Ease::InSine);
    if (boxBgEffect) Destroy(std::exchange(boxBgEffect, {}));
    // Cleared together with the effect, so that FadeLayer later stops at its check and does not
    // fade a group whose effect is gone.
    boxBgCanvasGroup = nullptr;
}

// With `onlyWhenPopped` the own-mask mark is dropped only if a background was really popped;
// without it the mark goes either way. For example, popped false and `onlyWhenPopped` true leaves
// kOwnMask standing.
void FlyRewardGiftBox::ReleaseBlackBg(bool onlyWhenPopped) {
    if (!isNeedCloseBlackBg) return;
    const bool popped = RewardLayerU::FadeOutTopBlackBg();
    if ((popped || !onlyWhenPopped) && showBlackBgType == kOwnMask) showBlackBgType = kNoMask;
}

// Starts the fades and returns at once; callers wait 0.35 s, which covers the 0.25 s they take.
// The background effect may only be destroyed when its fade completes, or it would blink out.
void FlyRewardGiftBox::FadeLayer() {
    Tween::Fade(blackBgImg, 0, 0.25f);
    Tween::Scale(title, 0, 0.25f);
    if (!boxBgCanvasGroup) return;
    Tween::Fade(boxBgCanvasGroup, 0, 0.25f).OnComplete({this, [this] {
                                                            if (boxBgEffect) Destroy(std::exchange(boxBgEffect, {}));
                                                            boxBgCanvasGroup = nullptr;
                                                        }});
}

// The fades start at 0.5 s, and at 0.85 s the routine ends and leaves FinishA to a delayed call,
// which closes the layer at about 2.85 s.
Routine FlyRewardGiftBox::FlyItems_IEnumerator() {
    co_await Seconds(0.25f);
    RewardLayerU::OpenCellsInTurn(*this, singleRewardList);
    co_await Seconds(0.25f);
    ReleaseBlackBg(true);
    FadeLayer();
    co_await Seconds(0.35f);
    DelayedCall(2, {this, &FlyRewardGiftBox::FinishA});
}

Routine FlyRewardGiftBox::FlyItemsWithDisappear_IEnumerator() {
    for (const Ref<SingleReward>& cell : singleRewardList) RewardLayerU::ShrinkCell(cell, 0.5f, true);
    // The effect fades during the first half of the cells' shrinking, so it is gone before the
    // background starts to fade.
    if (boxBgCanvasGroup)
        Tween::Fade(boxBgCanvasGroup, 0, 0.25f).OnComplete({this, [this] {
                                                                if (boxBgEffect)
                                                                    Destroy(std::exchange(boxBgEffect, {}));
                                                            }});
    co_await Seconds(0.5f);
    ReleaseBlackBg(false);
    Tween::Fade(blackBgImg, 0, 0.25f);
    Tween::Scale(title, 0, 0.25f);
    // The callback gets the cells while the layer is still open; FinishB closes it 0.35 s later.
    disappearEndCallback(singleRewardList);
    co_await Seconds(0.35f);
    FinishB();
}

// The border is shown first, then the remaining rewards fly or vanish. Each way out ends in one of
// the two helper routines below, and both lead to FinishB.
Routine FlyRewardGiftBox::FlyProfileItems_IEnumerator() {
    profileItemReward = RewardLayerU::KeepBorderCell(singleRewardList, isRewardsDisappear);
    // No border cell means no window and no flight. From here the layer closes after about 1.2 s
    // if the rewards vanish (0.85 + 0.35), or 3.2 s if not (0.85 + 0.35 + 2).
    if (!profileItemReward) {
        co_await Seconds(0.5f);
        Tween::Fade(blackBgImg, 0, 0.25f);
        co_await Seconds(0.35f);
        co_await (isRewardsDisappear ? RunFlyGiftBoxProfileDisappearEnd_IEnumerator()
                                     : RunFlyGiftBoxStandardFadeThenDelayedClose_IEnumerator());
        co_return;
    }
    // The border has its own window, so it must be out of the set before the rest flies.
    std::erase_if(rewardConfigSet.rewardConfigList,
                  [](const RewardConfig& reward) { return reward.itemId == ItemId::Item_ProfileItem; });
    co_await RewardLayerU::AwaitBorderWindow(profileItemReward, blackBgImg);
    if (isRewardsDisappear) {
        co_await Seconds(0.5f);
        co_await RunFlyGiftBoxProfileDisappearEnd_IEnumerator();
        co_return;
    }
    // The clicks are blocked before the flight starts, not after it.
    SetForbidClickForMerge6StageRewardIfNeeded();
    // Reset before FlyReward, since its callback sets the flag and the wait below polls it; the
    // other order could lose the signal.
    flightDone = false;
    RewardU::FlyReward(rewardConfigSet, {this, [this] { flightDone = true; }});
    co_await Until([this] { return flightDone; });
    co_await RunFlyGiftBoxStandardFadeThenDelayedClose_IEnumerator();
}

// Awaiting this routine covers only the fade: it returns once FinishB is scheduled, two seconds
// before the layer closes.
Routine FlyRewardGiftBox::RunFlyGiftBoxStandardFadeThenDelayedClose_IEnumerator() {
    ReleaseBlackBg(false);
    FadeLayer();
    co_await Seconds(0.35f);
    DelayedCall(2, {this, &FlyRewardGiftBox::FinishB});
}

// The vanishing end has no two-second pause: the callback gets the cells as the fades start, and
// the layer closes 0.35 s later.
Routine FlyRewardGiftBox::RunFlyGiftBoxProfileDisappearEnd_IEnumerator() {
    ReleaseBlackBg(false);
    FadeLayer();
    disappearEndCallback(singleRewardList);
    co_await Seconds(0.35f);
    FinishB();
}

// The end of the plain flight. It differs from FinishB only in the last argument of
// GoOnByReturnType. The close callback runs after the layer's closing and before the next step is
// chosen.
void FlyRewardGiftBox::FinishA() {
    RewardLayerU::RefreshBars();
    OnCloseBtn();
    closeCallback();
    RewardLayerU::GoOnByReturnType(rewardReturnType, rewardsBoxType, true);
}

void FlyRewardGiftBox::FinishB() {
    RewardLayerU::RefreshBars();
    OnCloseBtn();
    closeCallback();
    RewardLayerU::GoOnByReturnType(rewardReturnType, rewardsBoxType, false);
}

// Nothing is blocked when the rewards vanish, since no flight follows.
// ShowProfileBorderAfterCardPack repeats this condition and must be kept in step with it.
void FlyRewardGiftBox::SetForbidClickForMerge6StageRewardIfNeeded() {
    if (rewardsBoxType == "Merge6" && !isRewardsDisappear) RewardLayerU::ForbidHomeClicks();
}

// Hands the pack animation two callbacks: `animEnd` removes the background effect and passes the
// cells on, `done` leads to the border or to the closing and the flight.
void FlyRewardGiftBox::PlayOpenCardPackAnim() {
    const auto animEnd = [this] {
        if (boxBgEffect) Destroy(std::exchange(boxBgEffect, {}));
        disappearEndCallback(singleRewardList);
    };
    const auto done = [this] {
        if (isHaveProfileItem) {
            // Only the background turns invisible here; the layer itself closes when the border's
            // turn comes half a second later.
            blackBgImg->SetAlpha(0);
            DelayedCall(0.5f, {this, &FlyRewardGiftBox::ShowProfileBorderAfterCardPack});
            return;
        }
        OnCloseBtn_RemoveBlackBg();
        SetForbidClickForMerge6StageRewardIfNeeded();
        const Callback<> next = AfterFlight();
        // Both ways go through OnFlyRewardEnd with the same step: directly when the rewards
        // vanish, otherwise when the flight reports its end.
        if (isRewardsDisappear) return RewardLayerU::OnFlyRewardEnd(next);
        RewardU::FlyReward(rewardConfigSet, Unowned([next] { RewardLayerU::OnFlyRewardEnd(next); }));
    };
    StartRoutine(FlyRewardAnimU::PlayFlyBoxRewardAnimWithPack(singleRewardList, giftBoxMask, rewardBoxObj, title,
                                                              tapToContinueAnimator, {this, done}, {this, animEnd},
                                                              isRewardsDisappear));
}

void FlyRewardGiftBox::ShowProfileBorderAfterCardPack() {
    OnCloseBtn_RemoveBlackBg();
    // Worked out now and captured as a plain bool, so the lock callback does not have to ask a
    // layer that has closed.
    const bool locks = rewardsBoxType == "Merge6" && !isRewardsDisappear;
    const Callback<> next = AfterFlight();
    RewardLayerU::ShowBorderThenFly(rewardConfigSet, "2002055", isRewardsDisappear,
                                    Unowned([next] { RewardLayerU::OnFlyRewardEnd(next); }), Unowned([locks] {
                                        if (locks) RewardLayerU::ForbidHomeClicks();
                                    }));
}

// What follows the reward flight window, for a layer that has closed by then.
Callback<> FlyRewardGiftBox::AfterFlight() const {
    // Holds copies, because it runs after the layer's closing. Unlike FinishA and FinishB, it goes
    // on by the return type first and calls the close callback last.
    return Unowned([returnType = rewardReturnType, boxType = rewardsBoxType, onClose = closeCallback] {
        RewardLayerU::GoOnByReturnType(returnType, boxType, false);
        onClose();
    });
}
