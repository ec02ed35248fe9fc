// The stars that pay for a task, the light that fills the bar, the end of a room, and decorate-all.
#include "game/core/NumberU.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/story/StoryU.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "game/config/ConfigMgr.h"
#include "game/core/BezierU.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/follow/Followers.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionData.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/bars/ResourceBars.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/story/HGProgressUI.h"
#include "game/story/HelpGameData.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

// The order of the two trail names matters: FlyOneStarAction loads the first before the second,
// and its clean-up picks the path to unload by the trail's place in the list.
constexpr std::string_view kTrail1 = "Assets/Res/Effects/Particle/UI/HelpScene/StarCollectParticle_Trial1";
constexpr std::string_view kTrail2 = "Assets/Res/Effects/Particle/UI/HelpScene/StarCollectParticle_Trial2";
constexpr std::string_view kStarHit = "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Hit";
constexpr std::string_view kCoinHit = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
constexpr std::string_view kEnergyTrail = "Assets/Res/Effects/Particle/HelpGame/Total/EffectFlyToProgressTrail";
constexpr std::string_view kEnergyParticle = "Assets/Res/Effects/Particle/HelpGame/Total/EffectFlyToProgressParticle";
// The one task id after which FlyStar brings in the next task through the delayed call instead of
// at once.
constexpr int kFirstDecoration = 1001;
constexpr float kWayOnAfter = 1.5f; // seconds after a purchase, for the buttons it opened to appear

// Drops the depth, so that start, control and end of a star's arc all lie in the plane z = 0.
Vec3 Flat(Vec3 v) { return Vec3(v.x, v.y, 0); }

// Depth is left out of flight lengths: from (0, 0, 5) to (3, 4, 9) the result is 5.
float Distance2D(Vec3 a, Vec3 b) { return glm::length(Vec2(a) - Vec2(b)); }

// Credits both missions in steps of one, so a purchase of three tasks makes three calls to each. A
// count of zero or less credits nothing.
void CreditDecorationMission(int times) {
    for (int i = 0; i < times; ++i) {
        ActivityMgr::AddMission1Progress(Mission1Type::Decoration, 1);
        ActivityMgr::AddMission2Progress(Mission2Type::Decoration, 1);
    }
}

// One star's flight: the star and its trails follow an arc, turning once, and the trails fade out after.
struct StarFlight {
    Ref<Node> star;
    // Filled as the loads finish: index 0 is kTrail1, and index 1, where there is one, is kTrail2.
    // The clean-up in FlyOneStarAction relies on this order.
    std::vector<Ref<Node>> trails;
    Vec3 start, control, end;

    // Called with t running from 0 to 1 over the flight. The star and the trails are tested on
    // every call, because a node may be gone before the tween ends.
    void Place(float t) {
        const Vec3 at = BezierU::CalculateCubicBezierPoint(t, start, control, end);
        if (star) star->SetPosition(at);
        for (const Ref<Node>& trail : trails) {
            if (trail) trail->SetPosition(at);
        }
    }
};

}

// ---------------------------------------------------------------------------------------------------- one task

void HelpGameSceneUI::FlyStarToDecorateBtnPosition(const Payload& obj) {
    HideDecorateFinger();
    // The count is taken to include this purchase already, so the step just made runs from done -
    // 1 to done: with five tasks done, from 4 to 5.
    const int done = Record().GetHadDecoratedCount();
    GrantMidRewardsReached(done - 1, done);
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->OnDecoratonBtnClicked(obj);
    StartRoutine(FlyStar(obj));
    CreditDecorationMission(1);
    HelpGameData& record = Record();
    // The first purchase ends this guide step. The step is saved before the buttons are unlocked,
    // and later purchases skip the block because the saved step already matches.
    if (record.mGuideStep != HelpGameGuideStep::HelpGameGuideStep_2) {
        ObserverMgr::notifyObserver("HelpGame_HideGuideAlert");
        record.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;
        record.SaveData();
        UnlockButtons();
        starBar->SetForbidClick(false);
    }
}

// Copies the template star under the animator's node and starts it at 0.8 of its size;
// FlyOneStarAction grows it from there. The copy belongs to the flight, which destroys it on
// landing.
Ref<Node> HelpGameSceneUI::MakeFlyingStar(Vec3 start) {
    AudioMgr::PlaySound("MainScene/SFX_StarFly");
    const Ref<Node> star = Instantiate(starFlyPosNode, animator->node);
    star->SetActive(true);
    star->SetPosition(start);
    star->SetLocalScale(0.8f);
    return star;
}

// Plays a purchase from the stars to the progress bar. The payload holds the target position, the
// task id and the number of stars. The stars fly while the task's assets load, and the room
// changes once both are done. Touch is blocked from the start until the assets are in, or right
// through to the reward layer when this task completes the room.
Routine HelpGameSceneUI::FlyStar(Payload obj) {
    forbidTouchObj->SetActive(true);
    starBar->Refresh();
    const Vec3 end = Flat(obj.Get<Vec3>(0));
    const int decorationid = obj.Get<int>(1);
    // At least one star flies and at most four, whatever the payload says: 0 becomes 1 and 9
    // becomes 4. Four stars follow each other faster and may fly for a shorter time, which keeps
    // the whole volley brief.
    const int count = std::clamp(obj.Get<int>(2), 1, 4);
    const float delay = count == 4 ? 0.1f : 0.15f;
    const float minimum = count == 4 ? 0.3f : 0.5f;
    const Vec3 start = Flat(starFlyPosNode->Position());
    // The control point sits at the target's x and halfway up: from (0, 0) to (4, 6) it is (4, 3),
    // which bends the path sideways first.
    const Vec3 control(end.x, (start.y + end.y) * 0.5f, 0);
    starBar->PlayGenStarAnimation();
    // Both values are read before the first wait, so the rest of the routine works with the state
    // at this purchase even if the record moves on meanwhile.
    const bool allDone = Record().IsCurSceneHadDecoratedFinished(-1);
    const int finishCount = Record().GetHadDecoratedCount();
    if (allDone) PreloadEndRoleTexture();
    CheckDecrateAllNeedHide();

    // Kept to notice after the waits that the room was swapped for another; the later steps must
    // not play this task in a different room.
    const Ref<IHGDecorateManager> owner = decorateManager;
    // Shared flags, because the queue's callback is not tied to this screen and may run after the
    // routine and its locals are gone.
    auto ready = std::make_shared<bool>(false);
    auto succeeded = std::make_shared<bool>(false);
    ResQueuePtr queue = ResQueueU::GetQueue();
    if (IHGDecorateManagerEx::Exist(owner)) {
        if (const Ref<IHGSingleDecoration> decoration = owner->GetDecorationBtnScriptByID(decorationid))
            decoration->PreloadBeforShow(queue);
    }
    // The failure state has to be read before the queue is recycled, and the result is stored
    // before ready is raised, since the routine goes on as soon as it sees ready.
    queue->SetQueueEnd(Unowned([queue, ready, succeeded] {
        *succeeded = !queue->HasLoadFailed();
        *ready = true;
        ResQueueU::Recycle(queue);
    }));

    // Flight time grows with distance but has a floor: 12 units take 0.6 seconds, while 4 units
    // would take 0.2 and are raised to 0.5, or to 0.3 for a volley of four.
    const float duration = std::max(minimum, Distance2D(start, end) / 20.0f);
    for (int i = 0; i < count; ++i) {
        FlyOneStarAction(MakeFlyingStar(start), duration, start, control, end, 0.7f);
        const bool last = i == count - 1;
        // Fires when this star should land. Earlier stars pass 1 to the task's button and the last
        // one passes 2, so the button can tell the final hit from the others.
        DelayedCall(duration, {this, [this, last, decorationid, allDone] {
                                   AudioMgr::PlaySound("MainScene/SFX_StarHit");
                                   if (IHGDecorateManagerEx::Exist(decorateManager))
                                       decorateManager->HideCurDecorationBtn(last ? 2 : 1, decorationid, allDone);
                               }});
        // Leaving here skips the pause after the last star, and the bar's animation too, which was
        // already played once before the loop for the first star.
        if (last) break;
        starBar->PlayGenStarAnimation();
        co_await Seconds(delay);
    }
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->TryPreloadRoleChangeParticle(decorationid);
    // The last star has only just left, so this waits out its flight, and the next line adds a
    // quarter of a second after the hit.
    co_await Seconds(duration);
    co_await Seconds(15.0f / 60.0f);
    starBar->Refresh();
    // On a slow load the stars have long landed by now; on a quick one this passes at once.
    co_await Until([ready] { return *ready; });
    if (IsDestroyed() || decorateManager != owner) co_return;
    if (!*succeeded) {
        // The retry runs this whole routine again with the same payload, stars included.
        ShowDecorationLoadFailure({this, [this, obj] { StartRoutine(FlyStar(obj)); }});
        co_return;
    }
    // With the room complete, touch stays blocked so that nothing can be pressed before
    // FinishScene opens the reward layer.
    if (!allDone) forbidTouchObj->SetActive(false);
    Vec3 energyStart(0);
    if (IHGDecorateManagerEx::Exist(decorateManager)) {
        co_await Seconds(decorateManager->PlayDecorationAction(decorationid));
        // The action may last a while, and the manager can be gone by its end; it is checked again
        // before the next use.
        if (!IHGDecorateManagerEx::Exist(decorateManager)) co_return;
        decorateManager->PlayOldRoleHappyAni();
        energyStart = decorateManager->GetEnergyStartPosToProgressBar(decorationid);
    }
    // In the first room no light flies, and the progress is refreshed without that wait.
    if (Record().mCurrentHelpSceneId > 1) co_await Seconds(FlyEnergyToProgressBar(energyStart));
    ShowBubbleTalk(decorationid);
    RefreshHelpProgress(true, finishCount);
    // A completed room has no next task to show, so the routine hands over to FinishScene and
    // skips the rewards and the finger below.
    if (allDone) {
        co_await Seconds(0.6f);
        co_await FinishScene();
        co_return;
    }
    if (IHGDecorateManagerEx::Exist(decorateManager)) {
        if (decorationid == kFirstDecoration) {
            decorateManager->ShowNextDecorateDelay(2);
        } else {
            decorateManager->ShowNextDecorate(true, false);
        }
    }
    co_await Seconds(0.2f);
    // Uses the count taken at the start, so this call concerns the step this purchase reached.
    TryPickRewards(finishCount);
    // The buttons that the purchase opened have appeared by then, and each took the finger as it came.
    co_await Seconds(kWayOnAfter);
    if (!IsDestroyed()) PointTheWayOn();
}

// The room is marked finished first and saved second, so the saved data already holds the finish
// when the reward layer opens. There is no wait inside; it is a routine so that FlyStar and
// PlayChangeAnimFromAll can await it.
Routine HelpGameSceneUI::FinishScene() {
    HelpGameData& record = Record();
    record.FinishHelpGameScene(record.mCurrentHelpSceneId);
    DataMgr::SaveData_ToServer();
    ShowGetRewardLayer();
    co_return;
}

// Sends one star along its arc and returns the flight time, or 0 without a star. The return comes
// at once, while the flight itself starts when the trails have loaded, so callers that time a hit
// by the result count from the call and not from the take-off. The star is destroyed at the end of
// the flight.
float HelpGameSceneUI::FlyOneStarAction(Ref<Node> starNode, float duration, Vec3 startPos, Vec3 controlPos, Vec3 endPos,
                                        float endScale) {
    if (!starNode) return 0;
    starNode->SetActive(true);
    const Ref<CanvasGroup> group = starNode->GetOrAddComponent<CanvasGroup>();
    // Starts invisible and fades in over 0.05 seconds, so the copy does not pop up at the start
    // point.
    group->SetAlpha(0);
    Tween::Fade(group, 1, 0.05f);
    // Shared by the load callbacks and the tweens, which outlive this call.
    auto flight = std::make_shared<StarFlight>(StarFlight{starNode, {}, startPos, controlPos, endPos});
    const Ref<Node> layer = animator->node;
    const bool low = DeviceU::IsLowDevice();
    // Run once per flight, from whichever load callback comes last: after the first trail on a low
    // device, after the second elsewhere. If the star has been destroyed meanwhile, no tween is
    // built.
    const auto fly = [flight, duration, endScale] {
        const Ref<Node> star = flight->star;
        if (!star) return;
        // One full turn, the scaling and the movement run side by side. The scaling goes in
        // thirds: over 0.6 seconds the star grows to 1 in 0.2, holds for 0.2 and shrinks to
        // endScale in 0.2.
        Tween::Sequence()
            .Append(Tween::LocalRotate(star, Vec3(0, 0, 360), duration, RotateMode::FastBeyond360))
            .Join(Tween::Sequence()
                      .Append(Tween::Scale(star, 1, duration / 3))
                      .AppendInterval(duration / 3)
                      .Append(Tween::Scale(star, endScale, duration / 3)))
            .Join(Tween::Float(0, 1, duration, Unowned([flight](float t) { flight->Place(t); })))
            .AppendCallback(Unowned([flight] {
                if (flight->star) Destroy(flight->star);
                for (size_t i = 0; i < flight->trails.size(); ++i) {
                    if (!flight->trails[i]) continue;
                    ResU::UnloadAsset(i == 0 ? kTrail1 : kTrail2);
                    // The first trail goes with the star; the second stays another 1.5 seconds so
                    // that its tail can fade where the star landed.
                    Destroy(flight->trails[i], i == 0 ? 0.0f : 1.5f);
                }
            }))
            .SetTarget(star);
    };
    ResU::Instantiate(kTrail1, layer,
                      {this, [this, flight, fly, low, layer](const std::string& path, Ref<Node> trail) {
                           if (!trail) return ResU::UnloadAsset(path);
                           AddNeedUnloadPath(path);
                           trail->SetPosition(flight->start);
                           trail->SetAsLastSibling();
                           trail->SetActive(true);
                           flight->trails.push_back(trail);
                           // The trail was just placed last among its siblings; moving the star
                           // behind it in the order keeps the star drawn over its own trail.
                           if (flight->star) flight->star->SetAsLastSibling();
                           // A low device makes do with one trail.
                           if (low) return fly();
                           // Let go after its fading, and with the screen should the scene end first.
                           AddNeedUnloadPath(ResU::GetLoadAssetPath<Template>(kTrail2));
                           // Loaded from inside the first trail's callback, which is what
                           // guarantees that it lands at index 1.
                           ResU::Instantiate(kTrail2, layer,
                                             Unowned([flight, fly](const std::string& path2, Ref<Node> second) {
                                                 if (!second) return ResU::UnloadAsset(path2);
                                                 second->SetPosition(flight->start);
                                                 flight->trails.push_back(second);
                                                 if (flight->star) flight->star->SetAsLastSibling();
                                                 fly();
                                             }));
                       }});
    return duration;
}

// Sends the light from a finished decoration to the next point on the bar and returns the travel
// time, which callers wait for before they refresh the progress. The time does not depend on the
// loads: if an effect fails to load, nothing is seen but the wait stays the same.
float HelpGameSceneUI::FlyEnergyToProgressBar(Vec3 startPos) {
    ActivityMgr::CheckMissionTips(108);
    ActivityMgr::CheckMissionTips(208);
    AudioMgr::PlaySound("MainScene/SFX_LightFly");
    const Vec3 end = progress->GetNextPorgressPoint();
    // Same speed as the single purchase's stars, with a floor of half a second: 30 units take 1.5
    // seconds, 6 units take 0.5.
    const float time = std::max(0.5f, Distance2D(startPos, end) / 20.0f);
    const Ref<Node> layer = animator->node;
    const bool low = DeviceU::IsLowDevice();
    // Moves both effects in one sequence. The second sets off 0.1 seconds behind the trail, and
    // its node may be null, as it is on a low device.
    const auto flyTrail = [startPos, end, time](Ref<Node> trail, Ref<Node> effect) {
        trail->SetPosition(startPos);
        trail->SetActive(true);
        Tween sequence = Tween::Sequence().Append(Tween::Move(trail, end, time).OnComplete(Unowned([trail] {
            if (trail) trail->SetActive(false);
        })));
        if (effect) {
            effect->SetPosition(startPos);
            // Switching it off and on again makes the activation take effect even if the copy
            // arrived already active.
            effect->SetActive(false);
            effect->SetActive(true);
            sequence.Join(Tween::Move(effect, end, time).SetDelay(0.1f));
        }
        // The half second after arrival lets the effects die down before their nodes are destroyed
        // and their assets released.
        sequence.AppendInterval(0.5f).AppendCallback(Unowned([trail, effect] {
            ResU::UnloadAsset(kEnergyTrail);
            if (trail) Destroy(trail);
            if (effect) {
                ResU::UnloadAsset(kEnergyParticle);
                Destroy(effect);
            }
        }));
        sequence.SetTarget(trail);
    };
    // The trail is loaded after the other effect, so both are at hand when the movement starts. If
    // the trail fails, the waiting effect is destroyed here, since nothing else would clean it up.
    const auto loadTrail = [this, layer, flyTrail](Ref<Node> effect) {
        ResU::Instantiate(kEnergyTrail, layer,
                          {this, [this, flyTrail, effect](const std::string& path, Ref<Node> trail) {
                               if (!trail) {
                                   ResU::UnloadAsset(path);
                                   if (effect) Destroy(effect);
                                   return;
                               }
                               AddNeedUnloadPath(path);
                               flyTrail(trail, effect);
                           }});
    };
    if (low) {
        loadTrail({});
    } else {
        ResU::Instantiate(kEnergyParticle, layer, {this, [this, loadTrail](const std::string& path, Ref<Node> effect) {
                                                       if (!effect) return ResU::UnloadAsset(path);
                                                       AddNeedUnloadPath(path);
                                                       loadTrail(effect);
                                                   }});
    }
    return time;
}

// Shared by the single purchase and decorate-all. Touch has to be freed first, because both
// callers come here with it blocked. The retry runs only if the screen still stands and shows the
// same room as when the alert was raised.
void HelpGameSceneUI::ShowDecorationLoadFailure(Callback<> retry) {
    const Ref<IHGDecorateManager> owner = decorateManager;
    forbidTouchObj->SetActive(false);
    UIMgr::Instance()->ShowAlert<DisconnectAlert>(
        DisconnectAlert::kKey, {this, [this, owner, retry](Ref<DisconnectAlert> window) {
                                    window->SetData({}, {}, {}, {this, [this, owner, retry] {
                                                                     if (!IsDestroyed() && decorateManager == owner)
                                                                         retry();
                                                                 }});
                                }});
}

// The bar bounces with or without the hit effect: low devices skip the effect, and a failed load
// still bounces, so the star count is refreshed on each of these paths.
void HelpGameSceneUI::FlyToStarBarDone() {
    if (!Record().mHelpModule) return;
    if (DeviceU::IsLowDevice()) return BounceStarBar();
    AddNeedUnloadPath(kStarHit);
    // The effect hangs two levels above the bar if there is such a node, and otherwise on the bar
    // itself.
    const Ref<Node> holder = starBar->node->Parent() ? starBar->node->Parent()->Parent() : Ref<Node>();
    ResU::Instantiate(kStarHit, holder ? holder : starBar->node,
                      {this, [this](const std::string& path, Ref<Node> hit) {
                           if (!hit) {
                               BounceStarBar();
                               return ResU::UnloadAsset(path);
                           }
                           if (const Ref<Node> target = starBar->GetFlyTargetTransform())
                               hit->SetPosition(target->Position());
                           BounceStarBar();
                           Destroy(hit, 0.85f);
                       }});
}

// Shrinks the bar to 0.85 and back to 1 in 0.4 seconds. Running tweens are killed first, so stars
// arriving close together restart the bounce instead of pulling the scale two ways, and it still
// ends at 1.
void HelpGameSceneUI::BounceStarBar() {
    const Ref<Node> root = starBar->root ? starBar->root : starBar->node;
    Tween::KillAll(root);
    Tween::Sequence().Append(Tween::Scale(root, 0.85f, 0.2f)).Append(Tween::Scale(root, 1, 0.2f)).SetTarget(root);
    starBar->Refresh();
}

// ---------------------------------------------------------------------------------------------------- decorate-all

void HelpGameSceneUI::UpdateDecrateAllBtnShow() {
    if (!IHGDecorateManagerEx::Exist(decorateManager)) return;
    const int stars = PlayerData::StarCount();
    const auto [remaining, cost] = decorateManager->GetDecorateAllNeedStar();
    // A disappearing animation may be under way with the button partly shrunk, so it is stopped
    // and the original scale put back before the button is shown again.
    _decrateAllBtnSequence.Kill();
    _decrateAllBtn->node->SetLocalScale(_oriDecrateAllBtnScale);
    const bool hide = remaining < 2 || stars < cost;
    _decrateAllBtn->SetInteractable(!hide);
    _decrateAllBtn->node->SetActive(!hide);
    if (hide) return;
    _decrateAllTex->SetTextStr(NumberU::GetHumenReadStr(cost));
    if (!NewFriendExperienceU::IsInGameStartPopTest() || NewFriendExperienceU::GetShowHelpBtnFingerType() == 0) return;
    Delay(decorateBtnFinger->node, 3, {this, [this] {
                                           decorateBtnFinger->SetData(_decrateAllBtn->node);
                                           decorateBtnFinger->node->SetActive(true);
                                       }});
    recordFingerDecorateOrderId = "99";
    EventMgr::RuvEvent2("New_Guide", "K1", Format("Show_{0}_{1}", "99", PlayerData::MaxUnlockLevelId()));
}

// Called after a single purchase has changed the number of open tasks. With two or more left, the
// price and the stars are weighed again; with fewer, the button plays its way out. A button that
// is hidden or already on its way out is left alone.
void HelpGameSceneUI::CheckDecrateAllNeedHide() {
    if (!_decrateAllBtn->node->ActiveSelf() || !_decrateAllBtn->Interactable()) return;
    if (IHGDecorateManagerEx::Exist(decorateManager) && decorateManager->GetDecorateAllNeedStar().first > 1)
        return UpdateDecrateAllBtnShow();
    // Switched off before the animation, so it takes no press while it shrinks.
    _decrateAllBtn->SetInteractable(false);
    PlayDecrateAllBtnSDisappear();
}

// Dips, swells to 1.18 and shrinks to nothing. The dip takes less time the smaller the button
// already is, since a star's hit may have left it mid-bounce: at scale 1 it lasts 0.083 seconds,
// at 0.8 about 0.042, and at 0.6 or below it is skipped.
void HelpGameSceneUI::PlayDecrateAllBtnSDisappear() {
    _decrateAllBtnSequence.Kill();
    const Ref<Node> button = _decrateAllBtn->node;
    const float s = button->LocalScale().x;
    _decrateAllBtnSequence = Tween::Sequence()
                                 .Append(Tween::Scale(button, _oriDecrateAllBtnScale * 0.84f,
                                                      std::max(0.0f, (s - 0.6f) * 0.083333336f / 0.4f)))
                                 .Append(Tween::Scale(button, _oriDecrateAllBtnScale * 1.18f, 0.21666667f))
                                 .Append(Tween::Scale(button, 0, 0.16666667f))
                                 .AppendCallback({this,
                                                  [this] {
                                                      // The scale goes back to its original before the
                                                      // node is switched off, so that the next showing
                                                      // does not start from zero.
                                                      _decrateAllBtn->node->SetLocalScale(_oriDecrateAllBtnScale);
                                                      _decrateAllBtnSequence = {};
                                                      _decrateAllBtn->node->SetActive(false);
                                                  }})
                                 .SetTarget(button);
}

void HelpGameSceneUI::PlayDecrateAllBtnSmallBigAni() {
    _decrateAllBtnSequence.Kill();
    const Ref<Node> button = _decrateAllBtn->node;
    _decrateAllBtnSequence = Tween::Sequence()
                                 .Append(Tween::Scale(button, _oriDecrateAllBtnScale * 0.84f, 0.083333336f))
                                 .Append(Tween::Scale(button, _oriDecrateAllBtnScale, 0.13333334f))
                                 .SetTarget(button);
}

// Also the retry after a failed load, so it must stay callable again from the top. Nothing is
// spent here; FlyStarToDecrateAllBtn takes the stars once its assets are in.
void HelpGameSceneUI::OnDecrateAllClick() {
    if (PlayerData::StarCount() <= 0) {
        if (DebugMgr::IsDevMode()) DebugEx::LogError("没有可用星星 PlayerData.StarCount <= 0");
        return;
    }
    // Read before the finger is hidden, because the click is reported below only if the finger was
    // pointing.
    const bool fingerShown = IsFingerShowing();
    if (fingerShown) HideDecorateFinger();
    StartRoutine(FlyStarToDecrateAllBtn());
    if (!fingerShown || !NewFriendExperienceU::IsInGameStartPopTest()) return;
    const int type = NewFriendExperienceU::GetShowHelpBtnFingerType();
    if (type == 0) return;
    recordFingerDecorateOrderId = "99";
    EventMgr::RuvEvent2("New_Guide", "K2", Format("Click_{0}_{1}", "99", PlayerData::MaxUnlockLevelId()));
    if (type == 8 || type == 2 || type == 1) NewFriendExperienceU::FingerGuideUsed(type);
}

// Buys all the open tasks at once. Loading comes first, and stars, mission credit and records
// change only after it succeeds, so a failed load costs the player nothing and can be retried.
// After that the purchase is settled in one go, before the stars fly, and the animations merely
// show it.
Routine HelpGameSceneUI::FlyStarToDecrateAllBtn() {
    PreloadEndRoleTexture();
    forbidTouchObj->SetActive(true);
    ResQueuePtr queue = ResQueueU::GetQueue();
    const Ref<IHGDecorateManager> owner = decorateManager;
    // Kept along with the manager, so that a change of room during the load ends the routine
    // before it spends anything.
    const int ownerScene = Record().mCurrentHelpSceneId;
    // Set when the scene's config, the manager or a task's script is not found. It counts as a
    // failed load further down.
    bool missing = false;
    const HelpGameDecorationConfig* scene = ConfigMgr::Instance()->helpGameConfig.getScencefCfgBySceneId(ownerScene);
    if (!scene || !IHGDecorateManagerEx::Exist(owner)) missing = true;
    for (const DecorationTaskVo* task :
         scene && !missing ? scene->helpGameDecorationVoList : std::vector<const DecorationTaskVo*>()) {
        // Finished tasks are not part of the purchase, so their assets are not loaded.
        if (Record().IsDecorationFinished(task->DecorateId)) continue;
        const Ref<IHGSingleDecoration> decoration = owner->GetDecorationBtnScriptByID(task->DecorateId);
        if (!decoration) {
            missing = true;
            break;
        }
        decoration->PreloadBeforShow(queue);
    }
    queue->Load<Template>(kTrail1);
    if (DeviceU::IsHighDevice()) {
        queue->Load<Template>(kTrail2);
        queue->Load<Template>(kCoinHit);
    }
    auto ready = std::make_shared<bool>(false);
    auto succeeded = std::make_shared<bool>(false);
    // The flag is copied at its final value, as the loop above has ended by now. The failure state
    // is read before the queue is recycled.
    queue->SetQueueEnd(Unowned([queue, ready, succeeded, missing] {
        *succeeded = !queue->HasLoadFailed() && !missing;
        *ready = true;
        ResQueueU::Recycle(queue);
    }));
    co_await Until([ready] { return *ready; });
    if (IsDestroyed() || decorateManager != owner || Record().mCurrentHelpSceneId != ownerScene) co_return;
    if (!*succeeded) {
        ShowDecorationLoadFailure({this, &HelpGameSceneUI::OnDecrateAllClick});
        co_return;
    }
    // Stays on until the last task's routine, PlayChangeAnimFromAll, turns it off.
    decorateManager->SetIsOnDecorateAll(true);
    // Number and price are read before DecorateAllHide, which works through the open tasks.
    const auto [remaining, cost] = decorateManager->GetDecorateAllNeedStar();
    CreditDecorationMission(remaining);
    const int stars = PlayerData::StarCount();
    if (stars < cost && DebugMgr::IsDevMode())
        DebugEx::LogErrorFormat("可用星星不足 PlayerData.StarCount{0} < needCount:{1}", stars, cost);
    PlayerData::SetStarCount(std::max(0, stars - cost));
    // Has to be taken before DecorateAllHide, as it is the base for the rewards and for each
    // task's own count below.
    const int doneBefore = Record().GetHadDecoratedCount();
    std::vector<int> list;
    decorateManager->DecorateAllHide(list);
    GrantMidRewardsReached(doneBefore, doneBefore + int(list.size()));
    // The room finished and its box paid with the tasks that complete it, as a single purchase does.
    Record().SettleFinishedScene();
    const Vec3 start = Flat(starFlyPosNode->Position());
    const Vec3 end = Flat(_decrateAllBtn->node->Position());
    const Vec3 control(end.x, (end.y + start.y) * 0.5f, 0);
    // At most five stars fly whatever the price: a cost of 12 shows 5. The full cost has already
    // been taken from the count.
    const int flown = std::min(cost, 5);
    const float delay = flown < 4 ? 0.15f : 0.1f;
    const float minimum = flown < 4 ? 0.5f : 0.3f;
    // Faster than a single purchase, at 35 units a second: 21 units take 0.6 seconds.
    const float duration = std::max(minimum, Distance2D(start, end) / 35.0f);
    for (int i = 0; i < flown; ++i) {
        FlyOneStarAction(MakeFlyingStar(start), duration, start, control, end, 0.7f);
        const bool last = i == flown - 1;
        // The last hit sends the button away; the earlier ones make it bounce.
        DelayedCall(duration, {this, [this, last] {
                                   last ? PlayDecrateAllBtnSDisappear() : PlayDecrateAllBtnSmallBigAni();
                                   if (DeviceU::IsHighDevice()) {
                                       AddNeedUnloadPath(kCoinHit);
                                       // The effect is placed in the button's parent, so the local
                                       // position matches without converting.
                                       const Vec3 at = _decrateAllBtn->node->LocalPosition();
                                       ResU::Instantiate(kCoinHit, _decrateAllBtn->node->Parent(),
                                                         {this, [at](const std::string&, Ref<Node> hit) {
                                                              if (hit) hit->SetLocalPosition(at);
                                                          }});
                                   }
                                   AudioMgr::PlaySound("MainScene/SFX_StarHit");
                               }});
        if (last) break;
        starBar->PlayGenStarAnimation();
        co_await Seconds(delay);
        // The screen may be closed during any of these pauses, so the check follows every wait.
        if (IsDestroyed()) co_return;
    }
    ActivityMgr::CheckMissionTips(108);
    ActivityMgr::CheckMissionTips(208);
    co_await Seconds(duration);
    if (IsDestroyed()) co_return;
    co_await Seconds(15.0f / 60.0f);
    if (IsDestroyed()) co_return;
    starBar->Refresh();
    for (size_t i = 0; i < list.size(); ++i) {
        if (IHGDecorateManagerEx::Exist(decorateManager)) {
            if (const Ref<IHGSingleDecoration> decoration = decorateManager->GetDecorationBtnScriptByID(list[i]))
                decoration->PlaySoundOnStart(true, false);
        }
        // The tasks all start together, each with the count it would have had if bought in turn:
        // with 3 done before and 4 bought, they get 4, 5, 6 and 7, and the one with 7 is marked
        // last.
        StartRoutine(PlayChangeAnimFromAll(list[i], doneBefore + int(i) + 1, i + 1 == list.size()));
    }
}

// One task's part in decorate-all: its action, then its light, then the progress. The manager is
// checked anew after each wait. Just the last task clears the decorate-all state and finishes the
// room, so that FinishScene runs once for the whole purchase.
Routine HelpGameSceneUI::PlayChangeAnimFromAll(int decorationid, int finishCount, bool isLast) {
    if (IHGDecorateManagerEx::Exist(decorateManager))
        co_await Seconds(decorateManager->PlayDecorationAction(decorationid));
    if (IHGDecorateManagerEx::Exist(decorateManager))
        co_await Seconds(FlyEnergyToProgressBar(decorateManager->GetEnergyStartPosToProgressBar(decorationid)));
    if (IHGDecorateManagerEx::Exist(decorateManager)) RefreshHelpProgress(true, decorateManager->DecorationListCount());
    if (!isLast) {
        // The earlier tasks go through the rewards with their own count; the last goes on to the
        // end of the room instead.
        TryPickRewards(finishCount);
        co_return;
    }
    co_await Seconds(0.6f);
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->SetIsOnDecorateAll(false);
    co_await FinishScene();
}
