// An event's reward box after the collecting tap: the rewards fly or vanish, card packs and a border have their turn,
// and the event hears that they have been collected.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/FlyHeadBorderRewardAlert.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

namespace {

// These two types share the close branch in CloseStep, and both get the collected notice from
// FlyItems_IEnumerator or Ending before that step runs.
bool IsCollectEvent(ActivityType type) {
    return type == ActivityType::CollectPlane || type == ActivityType::CollectRed;
}

}

// The lambda takes copies of the type and the close callback and does not touch the layer, so it
// can still run after the layer has closed. AfterFlight relies on that.
Callback<> FlyRewardGiftBoxAndOpen::CloseStep() const {
    return Unowned([type = activityType, onClose = closeCallback] {
        using enum ActivityType;
        if (IsCollectEvent(type)) {
            // The alert check goes out only when no close callback was given; the collect check
            // below runs in both cases.
            if (!onClose) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
            ActivityMgr::CheckCollectActivity(false);
        } else if (IsAnyOf(type, Merge2, Merge, Merge3)) {
            ObserverMgr::notifyObserver("MainSceneUI_MergeActivityRewardsFinished");
        } else if (type == LevelCup2) {
            if (!onClose) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        } else if (type == CumulativeWins) {
            ObserverMgr::notifyObserver("MainSceneUI_CheckCWStart");
        } else if (type == BalloonRace) {
            ObserverMgr::notifyObserver("MainSceneUI_CheckBRStart");
        }
        // Runs last and for every type, including those that matched no branch above.
        onClose();
    });
}

// What must happen just before the rewards leave. Merge4 blocks the home clicks in any case,
// Merge5 only when the rewards really fly: with disappear set, a Merge5 box does nothing here.
// Like CloseStep it works on copies.
Callback<> FlyRewardGiftBoxAndOpen::LockStep() const {
    return Unowned([type = activityType, disappear = isRewardsDisappear] {
        if ((type == ActivityType::Merge5 && !disappear) || type == ActivityType::Merge4)
            RewardLayerU::ForbidHomeClicks();
        else if (type == ActivityType::None)
            ObserverMgr::notifyObserver("HelpGame_FlyBoxRewards");
    });
}

// CloseStep is built while the layer's fields can still be read and travels inside the lambda.
// Type None ends with its notice; the other types hand the close step to the deck check.
Callback<> FlyRewardGiftBoxAndOpen::AfterFlight() const {
    return Unowned([type = activityType, closeStep = CloseStep()] {
        RewardLayerU::RefreshBars();
        if (type == ActivityType::None) return ObserverMgr::notifyObserver("MainSceneUI_ShowHGSceneDecorateDone", 0.1f);
        CardMgr::Instance()->CheckCompleteDeckNotify(closeStep);
    });
}

void FlyRewardGiftBoxAndOpen::FlyItems() {
    // The exchange sets the flag and returns its old value, so only the first tap gets past this
    // line.
    if (std::exchange(isClicked, true)) return;
    // A plain box of type None sends this notice at the tap. With card packs it waits for
    // LockStep, and with a border for the end of the border window.
    if (!isHaveCardPack && !isHaveProfileItem && activityType == ActivityType::None)
        ObserverMgr::notifyObserver("HelpGame_FlyBoxRewards");
    DelayedCall(0.25f, {this, &FlyRewardGiftBoxAndOpen::ChooseBranch});
}

void FlyRewardGiftBoxAndOpen::ChooseBranch() {
    // The field is emptied as the effect is destroyed, so no later check finds a dead node.
    if (boxBgEffect) Destroy(std::exchange(boxBgEffect, {}));
    if (!boxBgEffectPath.empty()) ResU::UnloadAsset(boxBgEffectPath);
    if (rewardBoxSpineAniMask) rewardBoxSpineAniMask->node->SetActive(false);
    getRewardBtn->SetInteractable(false);
    if (const Ref<Node> box = rewardBoxObj) {
        const Ref<Animator> fade = box->GetComponent<Animator>();
        // The trigger is used only if the animator has the state; a box without it is hidden at
        // once.
        if (fade && fade->HasState("GiftBoxDisAppear")) {
            fade->SetEnabled(true);
            fade->SetTrigger("GiftBoxDisAppear");
        } else {
            box->SetActive(false);
        }
    }
    // Packs come before the border. A set with both starts here with the packs, and
    // PlayOpenCardPackAnim goes on to the border when they are done.
    if (isHaveCardPack)
        PlayOpenCardPackAnim();
    else if (isHaveProfileItem)
        StartRoutine(FlyProfileItems_IEnumerator());
    else
        StartRoutine(isRewardsDisappear ? FlyItemsWithDisappear_IEnumerator() : FlyItems_IEnumerator());
    HideTapToContinueText();
    if (m_title1->node->ActiveSelf()) Tween::Scale(m_title1->node, 0, 0.2f).SetEase(Ease::InSine);
    // The second title starts 0.1 s later and so is gone at 0.3 s, the first at 0.2 s.
    if (m_title2->node->ActiveSelf()) Tween::Scale(m_title2->node, 0, 0.2f).SetEase(Ease::InSine).SetDelay(0.1f);
}

// Counted from its start, the background fades from 0.5 s to 0.75 s, the scene notice goes out at
// 0.85 s, the collected notice at 1.45 s, and the bars refresh at 2.85 s. Merge activities wait
// one second more before closing.
Routine FlyRewardGiftBoxAndOpen::FlyItems_IEnumerator() {
    co_await Seconds(0.25f);
    // The call is not awaited: the pauses below give the cells their time, so a slower opening
    // needs longer pauses.
    RewardLayerU::OpenCellsInTurn(*this, singleRewardList);
    co_await Seconds(0.25f);
    Tween::Fade(blackBgImg, 0, 0.25f);
    co_await Seconds(0.35f);
    if (activityType == ActivityType::None) ObserverMgr::notifyObserver("MainSceneUI_ShowHGSceneDecorateDone");
    co_await Seconds(0.6f);
    if (IsCollectEvent(activityType)) ObserverMgr::notifyObserver("MainSceneUI_CollectActivityRewardsFinished");
    co_await Seconds(1.4f);
    RewardLayerU::RefreshBars();
    if (MergeU::IsMergeActivity(activityType)) co_await Seconds(1);
    // The step runs before OnCloseBtn, so the notices and the close callback are called ahead of
    // the layer's own closing.
    const Callback<> closeStep = CloseStep();
    closeStep();
    OnCloseBtn();
}

// The common end of the vanishing and the border routines: the notices that FlyItems_IEnumerator
// spreads over time go out together, before the bars refresh and the close step runs.
void FlyRewardGiftBoxAndOpen::Ending() {
    if (activityType == ActivityType::None) ObserverMgr::notifyObserver("MainSceneUI_ShowHGSceneDecorateDone");
    if (IsCollectEvent(activityType)) ObserverMgr::notifyObserver("MainSceneUI_CollectActivityRewardsFinished");
    RewardLayerU::RefreshBars();
    const Callback<> closeStep = CloseStep();
    closeStep();
    OnCloseBtn();
}

Routine FlyRewardGiftBoxAndOpen::FlyItemsWithDisappear_IEnumerator() {
    for (const Ref<SingleReward>& cell : singleRewardList) RewardLayerU::ShrinkCell(cell, 0.5f, true);
    // This wait matches the 0.5 given to ShrinkCell; change both together. Ending follows at 0.85
    // s.
    co_await Seconds(0.5f);
    Tween::Fade(blackBgImg, 0, 0.25f);
    co_await Seconds(0.35f);
    Ending();
}

Routine FlyRewardGiftBoxAndOpen::FlyProfileItems_IEnumerator() {
    profileItemReward = RewardLayerU::KeepBorderCell(singleRewardList, isRewardsDisappear);
    // Without a border cell there is no window to wait for and no flight: the background fades and
    // the layer ends.
    if (!profileItemReward) {
        co_await Seconds(0.5f);
        Tween::Fade(blackBgImg, 0, 0.25f);
        co_await Seconds(0.35f);
        Ending();
        co_return;
    }
    // The border gets its own window, so its entry must leave the set before FlyReward reads it.
    std::erase_if(rewardConfigSet.rewardConfigList,
                  [](const RewardConfig& reward) { return reward.itemId == ItemId::Item_ProfileItem; });
    co_await RewardLayerU::AwaitBorderWindow(profileItemReward, blackBgImg);
    if (activityType == ActivityType::None) ObserverMgr::notifyObserver("HelpGame_FlyBoxRewards");
    if (!isRewardsDisappear) {
        // Cleared before the flight starts. Clearing it afterwards could wipe out a callback that
        // had already come, and the wait below would not end.
        flightDone = false;
        RewardU::FlyReward(rewardConfigSet, {this, [this] { flightDone = true; }});
        co_await Until([this] { return flightDone; });
    }
    co_await Seconds(0.35f);
    Ending();
}

// Opens the packs with the other cells on screen; `done` then either leads to the border or closes
// the layer and starts the flight.
void FlyRewardGiftBoxAndOpen::PlayOpenCardPackAnim() {
    const auto done = [this] {
        if (isHaveProfileItem) {
            // The layer stays open for another half second with its background invisible, then
            // ShowProfileBorder takes over and closes it.
            blackBgImg->SetAlpha(0);
            DelayedCall(0.5f, {this, &FlyRewardGiftBoxAndOpen::ShowProfileBorder});
            return;
        }
        // Both steps read the layer's fields, so they are made before it closes. The lock comes
        // first, so that the home clicks are already blocked when the layer goes.
        const Callback<> lock = LockStep(), next = AfterFlight();
        lock();
        OnCloseBtn();
        // Vanishing rewards have no flight to wait for, so the following step runs directly.
        if (isRewardsDisappear) return next();
        RewardU::FlyReward(rewardConfigSet, next);
    };
    StartRoutine(FlyRewardAnimU::PlayFlyBoxRewardAnimWithPack(singleRewardList, giftBoxMask, rewardBoxObj,
                                                              m_title1->node, tapToContinueAnimator, {this, done}, {},
                                                              isRewardsDisappear));
}

// The layer closes before the border shows. The steps passed on hold copies of its fields and so
// do not need it any more.
void FlyRewardGiftBoxAndOpen::ShowProfileBorder() {
    OnCloseBtn();
    // Used only when no text id was set earlier.
    if (profileInfo1TextId.empty()) profileInfo1TextId = "2002055";
    const Callback<> next = AfterFlight();
    RewardLayerU::ShowBorderThenFly(rewardConfigSet, profileInfo1TextId, isRewardsDisappear,
                                    Unowned([next] { next(); }), LockStep());
}
