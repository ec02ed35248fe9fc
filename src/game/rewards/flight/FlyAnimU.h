// Flights along curves, for anything on the board or in a window. Positions are in the world.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Animator;
class ObjectPool;
class Skeleton;

// An arc that bends to one side of the straight way.
struct ArcFlight {
    float arcHeight = 3; // of a flight as long as maxDistance; a shorter one bends less
    float bias = 0.5f;   // where along the way the bend lies
    Callback<> onComplete;
    float delayTime = 0;
    int forceDirFlag = 0; // bends right above 0, left below 0, and otherwise upwards
    std::string setId;
    bool needAutoFitTime = true; // the duration is that of a path as long as maxDistance
    float minTime = 0;
    float maxDistance = 16;
    Ease ease = Ease::InQuad;
    Curve animCurve;               // in place of the ease
    Vec3 shadowOffset{50, -50, 0}; // at the top of the flight, in the shadow's parent
};

struct ViaFlight {
    float viaT = 0.5f; // the share of the way at which it passes the point
    float arcHeight = 3;
    float bias = 0.2f;
    Callback<> onVia;
    Callback<> onComplete;
    float maxDistance = 16;
    Ease ease = Ease::InOutSine;
};

// The parts of a spinning coin. Only the mover is needed.
struct FlyingCoin {
    Ref<Node> mover;
    Ref<Node> root;
    Ref<Animator> animator;
    Ref<Skeleton> coinSpine;
    Ref<Skeleton> coinShadowSpine;
};

struct CoinFlight {
    bool applyStartPositionJitter = false;
    bool applySpineFadeIn = false;
    Callback<> onArrive;
    bool deactivateMoverOnArrive = true;
    Callback<> playArriveSound; // in place of the stock one
};

struct ItemBurst {
    // With the item's number and the item, which is now the callee's to hand back.
    Callback<int, Ref<Node>> onEachItemArrived;
    int forceDirFlag = 0;
    float randomOffsetHalfExtent = 50;
    float initialScale = 0.68f;
    float flyTimeScale = 0.000147f; // seconds for each unit of the way
    float flyTimeBias = 0.3f;
    Curve itemShowScaleEase;
};

namespace FlyAnimU {

// Over a peak above the higher end, at a steady pace. Throws unless the duration and the height are positive.
Tween PlayPeakFly(Ref<Node> flyTrans, Vec3 startPos, Vec3 endPos, float duration, float arcHeight = 3,
                  Callback<> onComplete = {}, float delayTime = 0, std::string setId = {});
Tween PlayArcFlyVia(Ref<Node> flyTrans, Vec3 startPos, Vec3 viaPos, Vec3 endPos, float duration,
                    const ViaFlight& flight = {});

// These two run to their end and call back even if the node is destroyed on the way.
void PlayArcFly(Ref<Node> flyTrans, Vec3 startPos, Vec3 endPos, float duration, const ArcFlight& flight = {});
// Never slower than `duration`. The shadow and the part that swells may be missing.
void PlayArcFlyWithShadow(Ref<Node> flyTrans, Ref<Node> shadowTrans, Ref<Node> scaleTrans, Vec3 startPos, Vec3 endPos,
                          float duration, const ArcFlight& flight = {});
void PlayScaleEffect(Ref<Node> flyTrans, Ref<Node> scaleTrans, float duration, bool isLeft, float delayTime);

// Dips, and then rises into the target, which may move.
void PlayCoinRewardBezierToTarget(const FlyingCoin& coin, Ref<Node> target, const CoinFlight& flight);
// The pool's clones are SingleReward cells. Each arrival reports coinCount / flyCount.
void StartNormalGoldCoinBurstFromPool(Ref<Component> runner, Ref<ObjectPool> coinPool, int coinCount,
                                      Vec3 startPosition, Ref<Node> flyTarget, int flyCount,
                                      Callback<> onLastCoinArrived = {}, Callback<int> onEachCoinArrived = {});

void PlayFlyBurstItems(Ref<Node> startTrans, Ref<Node> targetTrans, int count, Ref<ObjectPool> objectPool,
                       const ItemBurst& burst = {});
// Finds the child "IconRoot", and its child whose name has "ShadowIcon" in it.
bool TryResolveFlyBurstShadowAndScale(Ref<Node> root, Ref<Node>& shadow, Ref<Node>& scaleNode);

}

namespace MergeAnimU {

// A short press and release.
void PlayCommonScaleAnim(Ref<Node> trans);

}
