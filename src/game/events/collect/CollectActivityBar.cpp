// The collect bar: it shows the stage as it stood before the last level, and plays the count of that level into it.
// The event manager has counted the items and the pop-up queue has granted the stages; the bar only shows them, and
// grants only what is still kept when the home screen's bar goes.
#include "game/events/collect/CollectActivityBar.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardTables.h"
#include "game/core/BezierU.h"
#include "game/core/DebugEx.h"
#include "game/core/DirectionType.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/collect/CollectU.h"
#include "game/events/collect/CollectWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/MilestoneIconU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

// Plays a level's gain into the bar by moving it from the `last*` values of ActivityMgr to the
// `cur*` values. SetData draws the `last*` state and must come first, because it stores the
// callback that SetCurReward calls. ShowAddNums then starts a chain through OnItemsArrived and
// OnHitEffect to ShowAddAnimation, which compares the levels and picks a plain fill or one of two
// routines. StopCollectPresentation can cut the chain at each stage, and OnDestroy releases the
// icons and settles what is left if asked to.
FIELDS(CollectActivityBar, OPTIONAL(redBgImg), OPTIONAL(planeBgImg), OPTIONAL(progressRedBg), OPTIONAL(progressPlaneBg),
       OPTIONAL(collectRedImg), OPTIONAL(collectPlaneImg), OPTIONAL(cdRedBg), OPTIONAL(cdPlaneBg), OPTIONAL(cdTime),
       OPTIONAL(progress), OPTIONAL(reward), OPTIONAL(boxReward), OPTIONAL(bgBtn), OPTIONAL(rewardBtn),
       OPTIONAL(rewardRoot), OPTIONAL(rewardTip), OPTIONAL(doubleTip), OPTIONAL(rewardJumpEff));

namespace {

constexpr std::string_view kHitSound = "MainScene/Prop_Hit3";
// Shared by the position tween, the scale tween and the delay before OnItemsArrived, so that the
// number lands just as the hit effect is asked for.
constexpr float kFlightSeconds = 0.62f;
constexpr float kHitPause = 0.1f;
constexpr float kStageFillD = 1.0f, kCountFillD = 0.58f;
constexpr float kSettle = 0.5833f;
constexpr float kBoxSettle = 0.8f;

void CheckAutoShow() { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }

// A wait of some seconds less a little, or of a frame when nothing is left.
Routine WaitFillLessPause(float fillSeconds) {
    // A fill of 0.58 s gives a wait of 0.48 s, so the reward pops out shortly before the bar is
    // full. Without a progress bar Fill returns 0, the wait becomes -0.1, and the routine goes on
    // after one frame.
    const float wait = fillSeconds - kHitPause;
    if (wait > 0)
        co_await Seconds(wait);
    else
        co_await NextFrame();
}

}

void CollectActivityBar::OnStart() {
    // The icon's scale and pivot are driven from code here, and an animator working on the same
    // node could write over them.
    if (rewardRoot)
        if (const auto animator = rewardRoot->GetComponent<Animator>()) animator->SetEnabled(false);
    if (bgBtn) bgBtn->OnClick({this, &CollectActivityBar::OnBgClick});
    if (rewardBtn) rewardBtn->OnClick({this, &CollectActivityBar::OnRewardClick});
    // Tells OnDestroy that the click handlers were added, so it removes them only if OnStart has
    // run.
    listening = true;
}

// ---- Binding and the reward icon ----

void CollectActivityBar::SetData(Callback<std::string_view, bool> setResLock) {
    // Stored before the early return and before SetCurReward, which calls it without a check.
    resLockCallback = std::move(setResLock);
    // Red wins if both events are open; the plane look is used only when red is closed. With both
    // closed the bar keeps what it showed.
    const bool red = !CollectU::IsClosed(CollectU::kRed);
    if (!red && CollectU::IsClosed(CollectU::kPlane)) return;
    if (progress) progress->SetData(ActivityMgr::lastCollectNum, ActivityMgr::lastCollectTargetNum);
    // This order matters: SetCurReward fills `curRewardSet`, and SetRewardIcon() returns at once
    // while that is empty.
    SetCurReward(ActivityMgr::lastCollectRewardVo);
    SetRewardIcon();
    CollectU::SetShown(collectRedImg, red);
    CollectU::SetShown(redBgImg, red);
    CollectU::SetShown(progressRedBg, red);
    CollectU::SetShown(collectPlaneImg, !red);
    CollectU::SetShown(planeBgImg, !red);
    CollectU::SetShown(progressPlaneBg, !red);
    if (cdRedBg && cdPlaneBg) {
        cdRedBg->SetActive(red);
        cdPlaneBg->SetActive(!red);
        if (cdTime)
            if (const auto label = cdTime->node->GetComponent<TextLabelEx>())
                label->SetOutlineColorType(red ? LabelColorType::Outline7_ButtonTextOutline_Red
                                               : LabelColorType::Outline32_Blue7);
    }
    if (!cdTime) return;
    const int64_t end = ActivityMgr::GetCollectActivityEndTime();
    // An end time already past is set as 0 with no callback, so OnCountdownFinishCD is registered
    // only for a countdown that still has time to run.
    if (TimeU::Now() >= end)
        cdTime->SetEndTime(0);
    else
        cdTime->SetEndTime(end, {this, &CollectActivityBar::OnCountdownFinishCD});
}

void CollectActivityBar::OnCountdownFinishCD() {
    // The activity is updated before the notice goes out, so observers read the state after the
    // update.
    ActivityMgr::UpdateCollectActivity();
    ObserverMgr::notifyObserver("MainSceneUI_CollectActivityFinished");
}

// Moves the resource lock from the old stage's icon to the new one. A null row changes nothing, so
// the last known reward stays in place once there is no further stage.
void CollectActivityBar::SetCurReward(const StageRewardVo* row) {
    if (!row) return;
    if (curRewardVo && curRewardSet) {
        const std::string shown = RewardU::GetStageRewardPath(*curRewardVo);
        if (!shown.empty()) {
            resLockCallback(shown, false);
            // The old icon is only unlocked here. Its path is kept until OnDestroy, which unloads
            // each path in this list.
            rewardIconPaths.push_back(shown);
        }
    }
    curRewardVo = row;
    curRewardSet = RewardConfigSet::ParseStr(row->Reward);
    const std::string path = RewardU::GetStageRewardPath(*row);
    if (!path.empty()) resLockCallback(path, true);
}

void CollectActivityBar::SetRewardIcon(const RewardConfigSet& set, const StageRewardVo& row) {
    // Several rewards are shown as one chest, a single reward as its own icon. An empty set hides
    // the chest and leaves the single icon untouched.
    if (set.Count() > 1) {
        if (reward) reward->node->SetLocalScale(1);
        if (boxReward) {
            boxReward->node->SetActive(true);
            // The previous chest sprite is unloaded before its path is overwritten. The field
            // therefore holds one path at most, and OnDestroy has just that one to release.
            if (!boxRewardPath.empty()) ResU::UnloadAsset(boxRewardPath);
            boxRewardPath = ResU::LoadSpriteFromNotAtlas(boxReward, "RewardBox_Icon", row.ChestIcon);
        }
        CollectU::SetShown(reward ? reward->node : nullptr, false);
        return;
    }
    if (boxReward) boxReward->node->SetActive(false);
    if (!reward || set.rewardConfigList.empty()) return;
    reward->node->SetActive(true);
    reward->node->SetLocalScale(0.56f);
    reward->SetData(set.rewardConfigList.front(), SingleRewardType::CollectActivity, {}, 0, true);
}

void CollectActivityBar::SetRewardIcon() {
    if (!curRewardSet) return;
    // The rewards come from `curRewardSet`, while the chest picture comes from the manager's last
    // row, with the bar's own row as the fallback when that is null.
    const StageRewardVo* chest = ActivityMgr::lastCollectRewardVo ? ActivityMgr::lastCollectRewardVo : curRewardVo;
    if (chest) SetRewardIcon(*curRewardSet, *chest);
}

// Changes only what is drawn. `curRewardVo` and `curRewardSet` still belong to the old stage until
// SetCurReward runs at the end of the presentation.
void CollectActivityBar::UpdateData(int count, int target, const StageRewardVo& row) {
    if (progress) progress->SetData(count, target);
    SetRewardIcon(RewardConfigSet::ParseStr(row.Reward), row);
}

// ---- The flight of the collected items ----

void CollectActivityBar::ShowAddNums(Ref<Node> number) {
    AudioMgr::PreLoadSound(kHitSound);
    // With nothing to fly or nowhere to land, the flight and the hit effect are skipped, but the
    // count must still be played and the auto-show notice sent, so the chain goes on after 0.1 s.
    if (!number || !collectRedImg) {
        Delay(node, kHitPause, {this, &CollectActivityBar::ShowAddAnimation});
        return;
    }
    _flyingCollectItem = number;
    const Vec3 start = number->Position(), end = collectRedImg->Position();
    // The control point lies on the far side of the start from the target, by a fifth of the
    // height between them. From y 100 to y 600 it is 100 + 0.2 * (100 - 600) = 0, so the number
    // first swings away and then curves in.
    const Vec3 control{start.x, start.y + 0.2f * (start.y - end.y), start.z};
    Tween::Float(
        0, 1, kFlightSeconds,
        {number, [number, start, control,
                  end](float t) { number->SetPosition(BezierU::CalculateCubicBezierPoint(t, start, control, end)); }})
        .SetEase(Ease::OutSine)
        .SetTarget(number);
    Tween::Scale(number, 0.45f, kFlightSeconds).SetEase(Ease::OutSine).OnComplete({this, [this, number] {
                                                                                       if (number)
                                                                                           number->SetActive(false);
                                                                                       // Cleared only if the field still names this number,
                                                                                       // so a late completion cannot drop the reference to
                                                                                       // a newer flight.
                                                                                       if (_flyingCollectItem == number)
                                                                                           _flyingCollectItem = nullptr;
                                                                                   }});
    // Tied to the bar's node, so the CancelDelays call in StopCollectPresentation also stops the
    // step that follows the flight.
    Delay(node, kFlightSeconds, {this, &CollectActivityBar::OnItemsArrived});
}

void CollectActivityBar::OnItemsArrived() {
    const Ref<Node> parent = collectRedImg ? collectRedImg->Parent() : nullptr;
    if (!parent) {
        Delay(node, kHitPause, {this, &CollectActivityBar::ShowAddAnimation});
        return;
    }
    // The effect loads asynchronously. StopCollectPresentation raises the version, so a load that
    // ends after a stop finds a different number, destroys its effect and unloads the path instead
    // of starting the count.
    const int version = _collectPresentationVersion;
    ResU::Instantiate(kHitEffectPath, parent,
                      Unowned([self = Ref<CollectActivityBar>(this), version](const std::string& path, Ref<Node> made) {
                          if (self && self->_collectPresentationVersion == version)
                              return self->OnHitEffect(path, made, version);
                          if (made) Destroy(made);
                          ResU::UnloadAsset(path);
                      }));
}

void CollectActivityBar::OnHitEffect(const std::string& path, Ref<Node> effect, int) {
    // Scheduled before the effect is checked, so a failed load costs the picture and the sound but
    // not the count.
    Delay(node, kHitPause, {this, &CollectActivityBar::ShowAddAnimation});
    if (!effect) {
        ResU::UnloadAsset(path);
        return;
    }
    AudioMgr::PlaySound(kHitSound);
    // This delay is given no node and holds only the path, so stopping the bar does not cancel the
    // unload.
    Delay(0.85f, Unowned([path] { ResU::UnloadAsset(path); }));
}

// ---- What the level brought ----

void CollectActivityBar::ShowAddAnimation() {
    using AM = ActivityMgr;
    if (AM::lastCollectLevel == AM::curCollectLevel && AM::lastCollectNum == AM::curCollectNum) return CheckAutoShow();
    // The level counts finished stages, so with 10 rewards a level of 10 means the whole ladder is
    // done. This test comes before the level difference: a jump from 7 to 10 also plays the single
    // closing fill, not the routine for several stages.
    if (AM::curCollectLevel >= int(AM::curCollectRewards.size())) {
        if (CollectU::Data().GetActivityInfo(CollectU::kRed).State == 1)
            CollectU::Data().SetActivityState(CollectU::kRed, 2);
        else if (CollectU::Data().GetActivityInfo(CollectU::kPlane).State == 1)
            CollectU::Data().SetActivityState(CollectU::kPlane, 2);
        // The new state is saved before the routine starts, so a stop in the middle cuts off the
        // animation but not the record that the event is complete.
        CollectU::Data().SaveData();
        StartRoutine(PlayOneFullProgress(true));
        return;
    }
    // From level 3, reaching 4 plays one full bar and reaching 6 plays three. Staying at 3 with a
    // new count falls through to the plain fill below.
    const int addLv = AM::curCollectLevel - AM::lastCollectLevel;
    if (addLv == 1) {
        StartRoutine(PlayOneFullProgress(false));
        return;
    }
    if (addLv >= 2) {
        StartRoutine(PlayMoreFullProgress());
        return;
    }
    if (addLv < 0)
        DebugEx::LogError(Format("CollectActivityBar 18 MainScene_CheckAutoShowAlert addLv < 0 cur:{0} last:{1}",
                                 AM::curCollectLevel, AM::lastCollectLevel));
    Fill(AM::curCollectNum, kCountFillD);
    // The fill reads the `cur*` values first; after the reset, the bar takes its reward from
    // `lastCollectRewardVo` again.
    AM::ResetCollectActivity();
    SetCurReward(AM::lastCollectRewardVo);
    CheckAutoShow();
}

float CollectActivityBar::Fill(int value, float d) {
    if (!progress) return 0;
    return progress->SetProgress(value, true, d, ProgressEx::kLeastSeconds);
}

void CollectActivityBar::BeginPresentation() {
    // Packs left from an earlier presentation must not open again. The lowered pivot has to be put
    // back, by EndPresentation or, if the routine is cut short, by StopCollectPresentation.
    packLevelList.clear();
    _pivot.Lower(rewardRoot);
}

void CollectActivityBar::EndPresentation() { _pivot.Restore(rewardRoot); }

void CollectActivityBar::PopOut(const RewardConfigSet& set) {
    if (!rewardBtn) return;
    const std::string path = RewardU::PopUpBoxRewards2(set, rewardBtn->node->Parent(), rewardBtn->node->Position(), 80,
                                                       120, 80, true, 0.68f, false);
    if (!path.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(this, path);
}

void CollectActivityBar::AddPackLevels(const RewardConfigSet& set) {
    // Packs from successive stages pile up in one list, so a single alert opens them all at the
    // end.
    for (const int level : CardMgr::GetCardPacksInConfigSet(set)) packLevelList.push_back(level);
}

bool CollectActivityBar::OpenPacksAtEnd() {
    if (packLevelList.empty()) return false;
    // The alert gets CheckAutoShow as its callback. Callers therefore send the notice themselves
    // only when this returns false; otherwise it would go out twice.
    CardMgr::Instance()->ShowOpenCardPackAlert(packLevelList, 1, Unowned([] { CheckAutoShow(); }), "", true);
    return true;
}

void CollectActivityBar::ShowJumpEffect(bool shown) {
    CollectU::SetShown(rewardJumpEff ? rewardJumpEff->node : nullptr, shown);
}

// Fills the bar to its maximum, hands over that stage's reward, then starts the next stage from
// zero. With `finished` there is no next stage, so the pop-out and the second fill are left out
// and observers are told of the reward and the end.
Routine CollectActivityBar::PlayOneFullProgress(bool finished) {
    using AM = ActivityMgr;
    BeginPresentation();
    if (finished && rewardJumpEff && rewardRoot) rewardJumpEff->node->SetSiblingIndex(rewardRoot->SiblingIndex());
    if (rewardJumpEff) rewardJumpEff->Preload();
    ShowJumpEffect(false);
    if (curRewardSet) {
        // A copy, because `curRewardSet` can be replaced by SetCurReward while the routine waits.
        const RewardConfigSet set = *curRewardSet;
        co_await WaitFillLessPause(Fill(progress ? progress->MaxValue() : 0, kStageFillD));
        if (!finished) PopOut(set);
        if (set.Count() > 1) {
            ShowRewardChangeAni_Box(AM::curCollectRewardVo);
            co_await Seconds(kBoxSettle);
        } else if (finished) {
            ShowJumpEffect(true);
        } else {
            ShowRewardChangeAni(AM::curCollectRewardVo);
        }
        AddPackLevels(set);
    }
    if (!finished) {
        co_await Seconds(kSettle);
        // The bar drops to zero against the new target before it fills again. With a target of 20
        // and 5 items carried over, it shows 0 of 20 and then runs to 5.
        if (AM::curCollectRewardVo) UpdateData(0, AM::curCollectTargetNum, *AM::curCollectRewardVo);
        Fill(AM::curCollectNum, kCountFillD);
    }
    AM::ResetCollectActivity();
    SetCurReward(AM::lastCollectRewardVo);
    // OpenPacksAtEnd stands on the left so that it runs for a finished ladder too; only the
    // auto-show notice is held back there.
    if (!OpenPacksAtEnd() && !finished) CheckAutoShow();
    if (finished) {
        if (reward) ObserverMgr::notifyObserver("MainSceneUI_CollectActivityRewards", reward->node);
        co_await Seconds(0.6f);
        ShowJumpEffect(false);
        ObserverMgr::notifyObserver("MainSceneUI_CollectActivityFinished");
    } else {
        ShowJumpEffect(false);
    }
    co_await Seconds(kSettle);
    EndPresentation();
}

Routine CollectActivityBar::PlayMoreFullProgress() {
    using AM = ActivityMgr;
    // The difference and the first level are copied before the loop, so its bounds hold steady
    // across the waits.
    const int addLv = AM::curCollectLevel - AM::lastCollectLevel;
    const int firstLevel = AM::lastCollectLevel;
    int target = progress ? progress->MaxValue() : 0;
    std::string rewardStr = AM::lastCollectRewardVo ? AM::lastCollectRewardVo->Reward : std::string();
    BeginPresentation();
    ShowJumpEffect(false);
    for (int i = 0; i < addLv; ++i) {
        co_await NextFrame();
        const float fill = Fill(target, kCountFillD);
        const RewardConfigSet set = RewardConfigSet::ParseStr(rewardStr);
        co_await WaitFillLessPause(fill);
        PopOut(set);
        AddPackLevels(set);
        const bool box = set.Count() > 1;
        // The reward index starts at 0. Going from level 3 to 6, the passes fill the stages at
        // index 3, 4 and 5; the first two swap in the rows at 4 and 5, and the last takes
        // `curCollectRewardVo`.
        const StageRewardVo* next =
            i < addLv - 1 ? AM::GetCollectActivityReward(firstLevel + i + 1) : AM::curCollectRewardVo;
        // The kind of swap follows the stage just filled, not the next one, because the old icon
        // is what bounces. A chest gets a further 0.8 s before the common wait.
        box ? ShowRewardChangeAni_Box(next) : ShowRewardChangeAni(next);
        if (box) co_await Seconds(kBoxSettle);
        co_await Seconds(kSettle);
        if (i < addLv - 1) {
            if (!next) break;
            target = next->CollectNum;
            UpdateData(0, target, *next);
            rewardStr = next->Reward;
            continue;
        }
        if (AM::curCollectRewardVo) UpdateData(0, AM::curCollectTargetNum, *AM::curCollectRewardVo);
        // Only the last pass gets here: it fills to the real count, then resets the manager and
        // reports. Earlier passes run the bar to the full target.
        Fill(AM::curCollectNum, kCountFillD);
        AM::ResetCollectActivity();
        SetCurReward(AM::lastCollectRewardVo);
        if (!OpenPacksAtEnd()) CheckAutoShow();
    }
    co_await Seconds(kSettle);
    EndPresentation();
}

// The icon swells, shrinks to almost nothing, shows the next stage's reward and springs back; a chest first bounces
// where it is.
void CollectActivityBar::ShowRewardChangeAni(const StageRewardVo* row) { SwapTo(row, false); }

void CollectActivityBar::ShowRewardChangeAni_Box(const StageRewardVo* row) { SwapTo(row, true); }

void CollectActivityBar::SwapTo(const StageRewardVo* row, bool isBox) {
    MilestoneIconU::Swap(rewardRoot, isBox, rewardJumpEff ? rewardJumpEff->node : nullptr,
                         {this, [this, row] {
                              // With a null row the swap still plays, but the icon comes back
                              // unchanged.
                              if (row) SetRewardIcon(RewardConfigSet::ParseStr(row->Reward), *row);
                          }});
}

// ---- Stopping ----

void CollectActivityBar::StopCollectPresentation() {
    // Raised first, so an effect still loading is refused when it arrives. Delays, routines and
    // tweens are then ended separately, as each could carry the chain on. The ActivityMgr values
    // are not touched.
    ++_collectPresentationVersion;
    CancelDelays(node);
    StopAllRoutines();
    Tween::KillAll(node);
    if (progress) {
        progress->Kill();
        Tween::KillAll(progress->node);
    }
    if (const Ref<Node> flying = std::exchange(_flyingCollectItem, nullptr)) {
        Tween::KillAll(flying);
        flying->SetActive(false);
    }
    if (rewardRoot) {
        Tween::KillAll(rewardRoot);
        // A swap cut short can leave the icon at some odd scale, and the routine that would have
        // restored the pivot is gone, so both are put right here.
        rewardRoot->SetLocalScale(1);
    }
    _pivot.Restore(rewardRoot);
    ShowJumpEffect(false);
}

// ---- The buttons ----

void CollectActivityBar::OnBgClick() {
    if (!bgBtn) return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // A player with no finished stage and no items gets the introduction window, everyone else the
    // progress window.
    if (ActivityMgr::curCollectLevel > 0 || ActivityMgr::curCollectNum > 0) {
        CollectActivityProgressAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(CollectActivityProgressAlert::kKey,
                                     {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
    } else {
        CollectActivityAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert<CollectActivityAlert>(CollectActivityAlert::kKey,
                                                           Unowned([](Ref<CollectActivityAlert> window) {
                                                               if (window) window->SetData(false);
                                                           }),
                                                           {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
    }
    EventMgr::RuvEvent2("StageReward", "K1", "Click");
}

void CollectActivityBar::OnRewardClick() {
    // Without a reward set or a tip, the tap acts like one on the background. A tap while a tip is
    // open only closes it.
    if (!curRewardSet || (!rewardTip && !doubleTip)) return OnBgClick();
    if (rewardTip && rewardTip->isOnShow) return rewardTip->Hide(false);
    if (doubleTip && doubleTip->isOnShow) return doubleTip->Hide(false);
    if (curRewardSet->Count() == 1) {
        const bool doubleTime = curRewardSet->rewardConfigList.front().itemId == int(ItemId::Item_DoubleTime);
        // A single reward has a tip only if it is the double-time item; other single rewards open
        // the event window.
        if (!doubleTip || !doubleTime) return OnBgClick();
        doubleTip->node->SetActive(true);
        doubleTip->Init("", 2, DirectionType::None, {this, [this] {
                                                         // Init calls this back, perhaps later, so both
                                                         // references are checked again before the tip is
                                                         // shown.
                                                         if (doubleTip && rewardBtn) doubleTip->Show(rewardBtn->node);
                                                     }});
        return;
    }
    if (!rewardTip || !rewardBtn) return;
    rewardTip->node->SetActive(true);
    rewardTip->Init(*curRewardSet, true, DirectionType::None, rewardBtn->node);
}

// ---- The settlement ----

void CollectActivityBar::OnDestroy() {
    if (settleRewardsOnDestroy) {
        // Pending progress is reset before the kept rewards are granted. Both kinds are settled,
        // whichever one the bar was showing.
        if (ActivityMgr::lastCollectLevel != ActivityMgr::curCollectLevel ||
            ActivityMgr::lastCollectNum != ActivityMgr::curCollectNum)
            ActivityMgr::ResetCollectActivity();
        CollectU::Data().AddSaveRewards(CollectU::kRed);
        CollectU::Data().AddSaveRewards(CollectU::kPlane);
    }
    if (listening) {
        if (bgBtn) bgBtn->onClick.Remove({this, &CollectActivityBar::OnBgClick});
        if (rewardBtn) rewardBtn->onClick.Remove({this, &CollectActivityBar::OnRewardClick});
    }
    if (!boxRewardPath.empty()) ResU::UnloadAsset(boxRewardPath);
    // SetCurReward lists an icon only when it is replaced, so the one still on show has to be
    // added here to be unloaded with the rest.
    if (curRewardVo) rewardIconPaths.push_back(RewardU::GetStageRewardPath(*curRewardVo));
    for (const std::string& path : rewardIconPaths)
        if (!path.empty()) ResU::UnloadAsset(path);
    rewardIconPaths.clear();
}
