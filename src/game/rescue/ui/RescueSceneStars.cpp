// Stars that fly to a decoration task: from the counter when the player pays, or from the middle of the screen when a
// mini level has won one.
#include "game/rescue/ui/RescueSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/bars/ResourceBars.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"
#include "game/story/HGDecorateNewManager.h"
#include "game/story/HGSingleDecorationNew.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"

namespace {

// The trail paths serve twice, to load a trail and to release it when its flight ends, so both
// places must go on naming the same constant.
constexpr std::string_view kPaidTrail1 = "Assets/Res/Effects/Particle/UI/HelpScene/StarCollectParticle_Trial1";
constexpr std::string_view kPaidTrail2 = "Assets/Res/Effects/Particle/UI/HelpScene/StarCollectParticle_Trial2";
constexpr std::string_view kRewardWidget = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
constexpr std::string_view kShowLight = "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_ShowLight";
constexpr std::string_view kObtainedTrail1 = "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Trial3";
constexpr std::string_view kObtainedTrail2 = "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Trial4";
// Given to the trails and the light together with their children; the stars themselves keep the
// layer they were made with.
constexpr int kStarFlightLayer = 13;

// A star and its trails on their way; it owns nothing but what it moves.
struct StarFlight {
    // Either trail may be empty, since a low device gets no second one, and a node can go while
    // the flight is under way. MoveTo and the landing therefore test each reference before they
    // use it.
    Ref<Node> star, trail1, trail2;
    Vec3 start{0}, control{0}, end{0};

    void MoveTo(float t) const {
        const Vec3 at = BezierU::CalculateCubicBezierPoint(t, start, control, end);
        for (const Ref<Node>& item : {star, trail1, trail2})
            if (item) item->SetPosition(at);
    }
};

// The trail takes the star's present position and its layer before it is switched on, so its first
// particles don't appear at the place where it was loaded. It goes last among its siblings;
// LaunchStar then moves the star behind it in that order, which puts the star back on top.
void PlaceTrail(Ref<Node> trail, Ref<Node> star) {
    trail->SetPosition(star->Position());
    trail->SetAsLastSibling();
    RescueSceneUI::SetLayerRecursively(trail, kStarFlightLayer);
    trail->SetActive(true);
}

// Starts three motions of equal length on a star whose trails are in place: the spin, the scaling
// and the path. The lambdas share ownership of the flight, which keeps it alive after the loading
// callback that built it up has returned.
void LaunchStar(std::shared_ptr<StarFlight> flight, float duration, float endScale) {
    const Ref<Node> star = flight->star;
    star->SetAsLastSibling();
    // A plain rotation to 360 degrees would end where it began and show nothing; this mode makes
    // it a full turn.
    Tween::LocalRotate(star, {0, 0, 360}, duration, RotateMode::FastBeyond360);
    // The scaling is cut into thirds. A flight of 0.6 seconds from FlyStar grows the star from 0.8
    // to 1 in 0.2 seconds, holds it for 0.2, and shrinks it to 0.7 in the last 0.2.
    Tween::Sequence()
        .Append(Tween::Scale(star, 1, duration / 3))
        .AppendInterval(duration / 3)
        .Append(Tween::Scale(star, endScale, duration / 3))
        .SetTarget(star);
    Tween::Float(0, 1, duration, {flight, [flight](float t) { flight->MoveTo(t); }})
        .SetTarget(star)
        .OnComplete({flight, [flight] {
                         if (flight->star) {
                             flight->star->SetActive(false);
                             Destroy(flight->star);
                         }
                         // Stands outside the test below because the asset was loaded even if its
                         // node has gone since. LaunchStar is reached only after the first trail
                         // has loaded, so there is a load to give back.
                         ResU::UnloadAsset(kPaidTrail1);
                         if (flight->trail1) {
                             flight->trail1->SetActive(false);
                             Destroy(flight->trail1);
                         }
                         // Empty on a low device, where nothing was loaded under the second path
                         // and so nothing may be released. The delay captures the trail alone and
                         // has no owner, so it doesn't hang on the star that was just destroyed.
                         if (const Ref<Node> trail2 = flight->trail2) {
                             // Its particles fade out first.
                             Delay(1.5f, Unowned([trail2] {
                                       ResU::UnloadAsset(kPaidTrail2);
                                       if (trail2) {
                                           trail2->SetActive(false);
                                           Destroy(trail2);
                                       }
                                   }));
                         }
                     }});
}

}

// The cost is clamped as FlyStar clamps its number of stars, so a cost of 6 counts as 4 and gives
// 0.1 seconds, while 0 counts as 1 and gives 0.15. A full volley thus leaves faster than a smaller
// one.
float RescueSceneUI::StarGap(int cost) { return std::clamp(cost, 1, 4) == 4 ? 0.1f : 0.15f; }
float RescueSceneUI::StarMinFlight(int cost) { return std::clamp(cost, 1, 4) == 4 ? 0.3f : 0.5f; }

// Accepts an empty node and does nothing with it, so callers needn't test first.
void RescueSceneUI::SetLayerRecursively(Ref<Node> go, int layer) {
    if (go) go->SetLayer(layer, true);
}

// The payload holds, in this order, the button's position, the task's id and its cost. The routine
// launches the stars one by one, waits for the last flight, plays the decoration and then moves
// the story on to its next task. It suspends several times, so whatever it needs from before the
// flight is read at the top.
Routine RescueSceneUI::FlyStar(Payload args) {
    forbidTouchObj->SetActive(true);
    if (starBar) starBar->Refresh();
    const Vec3 button = args.Get<Vec3>(0);
    const int id = args.Get<int>(1);
    const int cost = args.Get<int>(2);
    // No more than four stars fly, whatever the price: a cost of 7 sends four, at 0, 0.1, 0.2 and
    // 0.3 seconds, and a cost of 2 sends two, at 0 and 0.15.
    const int count = std::clamp(cost, 1, 4);
    const float gap = StarGap(cost), minFlight = StarMinFlight(cost);
    const Vec3 end(button.x, button.y, 0);
    Vec3 start = starFlyPosNode->Position();
    // Start, control and end all lie at depth zero, so the star stays in one plane even if the
    // counter and the button don't.
    start.z = 0;
    // The control point has the button's x and half the height between the two ends. From (0, 8)
    // to (6, 2) it is (6, 5), so the path bulges sideways instead of running straight.
    const Vec3 control(end.x, (start.y + end.y) / 2, 0);

    // Played once here for the first star and once in the loop for each later one, which makes one
    // counter animation per star.
    if (starBar) starBar->PlayGenStarAnimation();
    // This answer and the count below are taken once, before the first wait. The hits, the touch
    // block and the progress bar then work from the same values even if the record changes during
    // the flight.
    const bool allDone = PlayerData::GetHelpGameData().IsCurSceneHadDecoratedFinished(-1);
    const int finished = PlayerData::GetHelpGameData().GetHadDecoratedCount();
    const bool managed = IHGDecorateManagerEx::Exist(decorateManager);
    if (managed) {
        if (const Ref<HGSingleDecorationNew> decoration = decorateManager->GetNewDecoration(id))
            decoration->PreloadBeforShow(nullptr);
    }
    const Ref<Node> flyParent = starFlyParent ? starFlyParent : node;
    float lastFlight = 0;
    for (int i = 0; i < count; ++i) {
        AudioMgr::PlaySound("MainScene/SFX_StarFly");
        const Ref<Node> copy = Instantiate(starFlyPosNode, flyParent);
        copy->SetActive(true);
        copy->SetPosition(start);
        copy->SetLocalScale(0.8f);
        const float planar = glm::distance(Vec2(start), Vec2(end));
        // Twenty units a second, but never quicker than the minimum: 15 units take 0.75 seconds,
        // while 4 units would take 0.2 and are raised to 0.5, or to 0.3 for a full volley. Start
        // and end are the same for each star, so the last flight's length holds for them all.
        lastFlight = std::max(planar / 20, minFlight);
        FlyOneStarAction(copy, lastFlight, start, control, end, 0.7f);
        const bool isLast = i == count - 1;
        // The hit is timed from here and not from the end of the star's tween, so the button
        // responds even when a trail loads late or not at all. The flags are captured by value
        // because the loop has moved on by then.
        Delay(node, lastFlight, {this, [this, id, isLast, allDone] { OnStarHit(id, isLast, allDone); }});
        if (!isLast) {
            if (starBar) starBar->PlayGenStarAnimation();
            co_await Seconds(gap);
        }
    }
    // The manager may have gone while the routine was suspended, so its existence is tested anew
    // after the waits and not taken from the earlier answer.
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->TryPreloadRoleChangeParticle(id);
    // Touch comes back once the last star has been launched, before it lands. When the whole scene
    // is done the block stays on, and this routine doesn't lift it.
    if (!allDone) forbidTouchObj->SetActive(false);
    co_await Seconds(lastFlight);
    co_await WaitForSecondsU::GetWaitByFrameCount(15);
    if (starBar) starBar->Refresh();
    // The manager answers with the length of its animation in seconds, and the old role's cheer
    // and the progress bar wait that long.
    if (IHGDecorateManagerEx::Exist(decorateManager)) co_await Seconds(decorateManager->PlayDecorationAction(id));
    if (IHGDecorateManagerEx::Exist(decorateManager)) decorateManager->PlayOldRoleHappyAni();
    RefreshHelpProgress(true, finished);
    if (!allDone && IHGDecorateManagerEx::Exist(decorateManager)) {
        // Task 1001 is the one whose button the opening talk also holds back; it alone takes the
        // delayed way to its successor.
        if (id == 1001)
            decorateManager->ShowNextDecorateDelay(2);
        else
            decorateManager->ShowNextDecorate(true, false);
    }
    co_await Seconds(0.2f);
}

// Runs once per star at its expected landing. Three stars send the button 1, 1 and 2, so only the
// last one asks for the final form of hiding.
void RescueSceneUI::OnStarHit(int id, bool isLast, bool allDone) {
    AudioMgr::PlaySound("MainScene/SFX_StarHit");
    if (IHGDecorateManagerEx::Exist(decorateManager))
        decorateManager->HideCurDecorationBtn(isLast ? 2 : 1, id, allDone);
}

// Returns the flight's length at once, or 0 without a star, while the flight itself begins only
// after the trails have loaded. A caller that waits for the returned time is therefore not waiting
// for the load.
float RescueSceneUI::FlyOneStarAction(Ref<Node> starNode, float duration, Vec3 startPos, Vec3 controlPos, Vec3 endPos,
                                      float endScale) {
    if (!starNode) return 0;
    const Ref<Node> flyParent = starFlyParent ? starFlyParent : node;
    starNode->SetActive(true);
    // Fades the star in over 0.05 seconds, which hides the jump from the counter; a star without a
    // group simply appears.
    if (const Ref<CanvasGroup> group = starNode->GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        Tween::Fade(group, 1, 0.05f);
    }
    auto flight = std::make_shared<StarFlight>(StarFlight{starNode, {}, {}, startPos, controlPos, endPos});
    const bool low = DeviceU::IsLowDevice();
    ResU::Instantiate(
        kPaidTrail1, flyParent,
        {this, [this, flight, flyParent, duration, endScale, low](const std::string& path, Ref<Node> trail1) {
             // The star may have been destroyed during the load. A trail with nothing to follow is
             // removed, and the load is given back here because no landing will do it.
             if (!trail1 || !flight->star) {
                 ResU::UnloadAsset(path);
                 if (trail1) Destroy(trail1);
                 return;
             }
             AddNeedUnloadPath(path);
             flight->trail1 = trail1;
             PlaceTrail(trail1, flight->star);
             // A low device flies with one trail, so the launch needn't wait for a second load.
             if (low) return LaunchStar(flight, duration, endScale);
             // Let go after its fading, and with the screen should the scene end first.
             AddNeedUnloadPath(ResU::GetLoadAssetPath<Template>(kPaidTrail2));
             // Loaded inside the first trail's callback so that both are in place before the star
             // moves and neither has to catch up with it.
             ResU::Instantiate(kPaidTrail2, flyParent,
                               {this, [flight, duration, endScale](const std::string& path2, Ref<Node> trail2) {
                                    if (!trail2 || !flight->star) {
                                        ResU::UnloadAsset(path2);
                                        if (trail2) Destroy(trail2);
                                        return;
                                    }
                                    flight->trail2 = trail2;
                                    PlaceTrail(trail2, flight->star);
                                    LaunchStar(flight, duration, endScale);
                                }});
         }});
    return duration;
}

// ---- The star that a mini level won ----

void RescueSceneUI::PlayObtainStarFlyToDecorateBtn(Ref<Node> flyParent, Ref<Node> targetBtn, Callback<> onComplete) {
    // With nowhere to fly from or to, the callback is still run, because the caller's next step
    // hangs on it. The failing branches of OnObtainStarMade keep the same rule.
    if (!flyParent || !targetBtn) return onComplete();
    AddNeedUnloadPath(kRewardWidget);
    ResU::Instantiate(kRewardWidget, flyParent,
                      {this, [this, flyParent, targetBtn, onComplete](const std::string& path, Ref<Node> made) {
                           OnObtainStarMade(flyParent, targetBtn, onComplete, path, made);
                       }});
}

void RescueSceneUI::OnObtainStarMade(Ref<Node> flyParent, Ref<Node> targetBtn, Callback<> onComplete,
                                     const std::string& path, Ref<Node> made) {
    if (!made) {
        ResU::UnloadAsset(path);
        return onComplete();
    }
    AddNeedUnloadPath(path);
    const Ref<SingleReward> reward = made->GetComponent<SingleReward>();
    if (!reward) {
        Destroy(made);
        return onComplete();
    }
    // The widget can show several kinds of reward. Coins, items, endless items and their counts
    // are switched off first, so that the star is what remains.
    for (const Ref<Node>& part : {reward->normalCoin, reward->itemObj, reward->itemEndlessObj})
        if (part) part->SetActive(false);
    for (const Ref<TextLabelEx>& count : {reward->itemNumText, reward->lifeNumText, reward->coinNumText})
        ComponentEx::SetActive(count, false);
    ComponentEx::SetActive(reward->coinIcon, false);
    if (reward->starObj) reward->starObj->SetActive(true);
    made->SetLocalPosition(Vec3(0));
    made->SetLocalScale(1);
    // Taken after the widget has been centred in its parent; the light, the trails and the path
    // all start from this point.
    const Vec3 appear = made->Position();
    DelayedCall(0.2f, Unowned([] { AudioMgr::PlaySound("MainScene/SFX_PropAppear"); }));
    if (!DeviceU::IsLowDevice()) {
        Delay(made, 0.2f,
              {made, [made, flyParent, appear] {
                   ResU::Instantiate(kShowLight, flyParent,
                                     Unowned([made, flyParent, appear](const std::string& lightPath, Ref<Node> light) {
                                         ResU::UnloadAsset(lightPath);
                                         if (!light) return;
                                         light->SetPosition(appear);
                                         // Puts the light just under the widget. An index of 3
                                         // gives 2, and the lower bound keeps a widget that comes
                                         // first from asking for -1.
                                         if (made) light->SetSiblingIndex(std::max(0, made->SiblingIndex() - 1));
                                         RescueSceneUI::SetLayerRecursively(light, kStarFlightLayer);
                                         // Tied to the parent and not to the star, so the light
                                         // gets its full second even if the star lands and is
                                         // destroyed before that.
                                         Delay(flyParent, 1, Unowned([light] {
                                                   if (light) Destroy(light);
                                               }));
                                     }));
               }});
    }
    RunObtainStarFlySequence(reward, targetBtn, appear, onComplete);
}

namespace {

// State shared by the callbacks of one flight, each of which holds it alive. The first control
// point is filled in only when the opening bounce ends; the rest is set before the launch.
struct ObtainedFlight {
    Ref<SingleReward> reward;
    Ref<Node> star, icon, target, trail1, trail2;
    Vec3 appear{0}, control1{0}, control2{0}, end{0};
    Callback<> onComplete;
    // Set by the first landing, which makes later calls do nothing.
    bool landed = false;

    void MoveTo(float t) const {
        // The button's position is read at each step, so the star still meets it if the button
        // slides meanwhile. The stored end is used only when the button has gone.
        const Vec3 last = target ? target->Position() : end;
        const Vec3 at = BezierU::CalculateCubicBezierPoint(t, appear, control1, control2, last);
        for (const Ref<Node>& item : {star, trail1, trail2})
            if (item) item->SetPosition(at);
        // Shrinks from full size to 0.4 on arrival; halfway along the tween it is 0.7.
        if (star) star->SetLocalScale(1 - 0.6f * t);
        if (icon) icon->SetLocalAngle(360 * t);
    }

    void Land() {
        // A finished flight can come here twice, from the sequence's last callback and again from
        // its kill handler. The exchange reads the old value and sets the flag in one step, so the
        // cleaning up and the caller's callback happen once.
        if (std::exchange(landed, true)) return;
        if (star) star->SetActive(false);
        if (trail1) {
            trail1->SetActive(false);
            ResU::UnloadAsset(kObtainedTrail1);
            Destroy(trail1);
        }
        if (const Ref<Node> fading = trail2) {
            fading->SetActive(false);
            Delay(1.5f, Unowned([fading] {
                      if (fading) Destroy(fading);
                      ResU::UnloadAsset(kObtainedTrail2);
                  }));
        }
        // The reward's node is the star itself, so this has to follow the steps above that still
        // use it.
        if (reward) Destroy(reward->node);
        AudioMgr::PlaySound("MainScene/SFX_StarHit");
        // Comes last, so the caller goes on only after the star and its trails have been put away.
        onComplete();
    }
};

void PlaceObtainedTrail(Ref<Node> trail, Vec3 at) {
    trail->SetPosition(at);
    // First among the siblings keeps the trail under the star, so the star needn't be raised again
    // as it is for a paid one.
    trail->SetAsFirstSibling();
    RescueSceneUI::SetLayerRecursively(trail, kStarFlightLayer);
    trail->SetActive(true);
}

void LaunchObtained(std::shared_ptr<ObtainedFlight> flight) {
    const Ref<Node> star = flight->star;
    const float gap = std::abs(flight->appear.y - flight->end.y);
    // The bounce takes 0.12 + 0.08 + 0.08 seconds and the pause 0.16333, so the flight starts
    // after about 0.44 seconds and lands at about 1.29. The star comes in at 0.17 of its size,
    // overshoots to 1.15, dips to 0.86 and settles at 1.
    Tween::Sequence()
        .Append(Tween::Scale(star, 1.15f, 0.12f).SetEase(Ease::OutQuad))
        .Append(Tween::Scale(star, 0.86f, 0.08f).SetEase(Ease::OutQuad))
        .Append(Tween::Scale(star, 1, 0.08f).SetEase(Ease::InOutQuint))
        .AppendInterval(0.16333f)
        .AppendCallback({flight,
                         [flight, gap] {
                             // Must be set before the path tween takes its first step. With a star
                             // at (0, 0) and a button ten units below, the gap is 10 and the point
                             // is (4, 1): to the right and slightly up, so the star swings out
                             // before it falls.
                             flight->control1 =
                                 Vec3(flight->appear.x + 4, flight->appear.y + 0.1f * gap, flight->appear.z);
                             if (flight->reward)
                                 Delay(flight->reward->node, 0.45f,
                                       Unowned([] { AudioMgr::PlaySound("MainScene/Star_Collect", false, true); }));
                         }})
        .Append(Tween::Float(0, 1, 0.85f, {flight, [flight](float t) { flight->MoveTo(t); }}).SetEase(Ease::InQuad))
        .AppendCallback({flight, [flight] { flight->Land(); }})
        .OnKill({flight, [flight] { flight->Land(); }}) // the task waits for it, even when the star is gone
        .SetTarget(star);
}

}

void RescueSceneUI::RunObtainStarFlySequence(Ref<SingleReward> reward, Ref<Node> targetBtn, Vec3 appearPos,
                                             Callback<> onComplete) {
    auto flight = std::make_shared<ObtainedFlight>();
    flight->reward = reward;
    flight->star = reward->node;
    flight->icon = reward->starIconImg ? reward->starIconImg->node : Ref<Node>();
    flight->target = targetBtn;
    flight->appear = appearPos;
    const Vec3 button = targetBtn->Position();
    // Keeps the star's own depth, so only x and y come from the button.
    flight->end = Vec3(button.x, button.y, appearPos.z);
    const float gap = std::abs(appearPos.y - flight->end.y);
    // Two units right of the button and 30 percent of the gap below its end point. With the button
    // at (0, -10) and a gap of 10 this gives (2, -13), so the star dips past the button and comes
    // back up to it.
    flight->control2 = Vec3(flight->end.x + 2, flight->end.y - 0.3f * gap, appearPos.z);
    flight->onComplete = std::move(onComplete);
    flight->star->SetLocalScale(0.17f);
    if (reward->root) reward->root->SetActive(true);
    if (reward->animator) reward->animator->SetTrigger("idle");
    if (DeviceU::IsLowDevice()) return LaunchObtained(flight);

    const Ref<Node> parent = flight->star->Parent();
    ResU::Instantiate(kObtainedTrail1, parent, Unowned([flight, parent](const std::string& path, Ref<Node> trail1) {
                          if (!trail1) {
                              ResU::UnloadAsset(path);
                              // Trails are only ornament here: if the first fails the second isn't
                              // tried, and the star flies all the same so that the callback is
                              // reached.
                              return LaunchObtained(flight);
                          }
                          flight->trail1 = trail1;
                          PlaceObtainedTrail(trail1, flight->appear);
                          ResU::Instantiate(kObtainedTrail2, parent,
                                            Unowned([flight](const std::string& path2, Ref<Node> trail2) {
                                                if (!trail2)
                                                    ResU::UnloadAsset(path2);
                                                else
                                                    PlaceObtainedTrail(trail2, flight->appear);
                                                // May be empty after a failed load; the flight tests
                                                // it at each use.
                                                flight->trail2 = trail2;
                                                LaunchObtained(flight);
                                            }));
                      }));
}
