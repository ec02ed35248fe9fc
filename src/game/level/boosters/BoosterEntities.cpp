/*
 * Plays the arrow and cannon pictures as timed chains that begin in OnEnable. The chains run on
 * delayed calls and a tween whose handles are kept in members: a step clears its handle as it
 * fires, and OnDisable cancels what is still pending. OnEnable puts the moving parts back to their
 * start, so one object can be switched off and on again. Only nodes and animations change here;
 * the hits on the board are timed separately by the line boosters' routines, so the two sets of
 * times must be kept in step.
 */
#include "game/level/boosters/BoosterEntities.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Groups.h"

FIELDS(HBoosterEntity, REQUIRED(target).Clips("active", "Disappear"), REQUIRED(arrow), OPTIONAL(meshRenderer));
FIELDS(VBoosterEntity, REQUIRED(cannon).Clips("active"), REQUIRED(cannonball), REQUIRED(fogEffect),
       REQUIRED(fireEffect));

namespace {

constexpr Vec3 kArrowStart{-14, 0, 0};
constexpr Vec3 kArrowEnd{-1.25f, 0, 0};
constexpr float kArrowFlight = 0.5f;
constexpr float kTargetHitAfterFire = 0.46f;
constexpr float kTargetGoneAfterHit = 0.29966667f;
constexpr int kGoneOrder = 13900;

constexpr Vec3 kBallStart{0, 2, 0};
constexpr Vec3 kBallEnd{0, 50, 0};
constexpr float kBallFlight = 2;

} // namespace

void HBoosterEntity::OnEnable() {
    arrow->SetActive(false);
    arrow->SetLocalPosition(kArrowStart);
    boosterTween = Delay(node, 0.1f, {this, &HBoosterEntity::StartFire});
}

void HBoosterEntity::StartFire() {
    boosterTween = {};
    arrow->SetActive(true);
    arrowTween = Tween::LocalMove(arrow, kArrowEnd, kArrowFlight).OnComplete({this, [this] {
                                                                                  arrowTween = {};
                                                                                  arrow->SetActive(false);
                                                                              }});
    // Counted from enabling, the arrow starts at 0.1 s, the target reacts at 0.56 s, the arrow is
    // hidden at 0.6 s and the target starts to disappear at about 0.86 s. The target thus reacts
    // 0.04 s before the arrow's flight ends.
    targetTween1 = Delay(node, kTargetHitAfterFire, {this, [this] {
                                                         targetTween1 = {};
                                                         target->SetTrigger("active");
                                                         targetTween2 =
                                                             Delay(node, kTargetGoneAfterHit,
                                                                   {this, [this] {
                                                                        targetTween2 = {};
                                                                        target->Play("Disappear");
                                                                        if (meshRenderer)
                                                                            meshRenderer->SetSortingOrder(kGoneOrder);
                                                                    }});
                                                     }});
}

void HBoosterEntity::OnDisable() {
    arrowTween.Kill();
    // The loop goes over pointers so that the members themselves are emptied. Without the
    // cancelling, a call left from this use could fire after the object was put away, or in the
    // middle of its next use. OnDestroy runs this again, by then on empty handles.
    for (DelayHandle* call : {&boosterTween, &targetTween1, &targetTween2}) {
        call->Cancel();
        *call = {};
    }
    arrowTween = {};
}

void VBoosterEntity::OnEnable() {
    cannonball->SetActive(false);
    cannonball->SetLocalPosition(kBallStart);
    fogEffect->SetActive(false);
    fireEffect->SetActive(false);
    // The cannon's node was switched off at the end of its last clip, so it has to be on again
    // before the clip is played.
    cannon->node->SetActive(true);
    cannon->Play("active")->completed.Add({this, [this] { cannon->node->SetActive(false); }});
    effectTween = Delay(node, 0.1f, {this, &VBoosterEntity::ShowFireEffect});
    // The ball leaves 1 s after enabling and flies for 2 s, so the object needs about 3 s to
    // finish its picture.
    boosterTween = Delay(node, 1, {this, &VBoosterEntity::StartFire});
}

void VBoosterEntity::ShowFireEffect() {
    effectTween = {};
    fireEffect->SetActive(true);
}

void VBoosterEntity::StartFire() {
    boosterTween = {};
    cannonball->SetActive(true);
    fogEffect->SetActive(true);
    ballTween =
        Tween::LocalMove(cannonball, kBallEnd, kBallFlight).OnComplete({this, [this] {
                                                                            ballTween = {};
                                                                            for (const Ref<Node>& part :
                                                                                 {cannon->node, cannonball, fogEffect})
                                                                                part->SetActive(false);
                                                                        }});
}

void VBoosterEntity::OnDisable() {
    ballTween.Kill();
    ballTween = {};
    for (DelayHandle* call : {&boosterTween, &effectTween}) {
        call->Cancel();
        *call = {};
    }
}
