/*
 * Moves nodes along Bezier curves by running a float tween from 0 to 1 and placing the node at
 * each step. Side arcs go through SideArc, which fixes the bend, fits the time to the length and
 * starts the tween. The two burst functions take clones from a pool, stagger them by index and
 * launch each on one of the public flights. Coins return to their pool here on landing, while
 * burst items are handed to the caller's callback.
 */
#include "game/rewards/flight/FlyAnimU.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "game/core/BezierU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/rewards/SingleReward.h"

namespace {

using BezierU::CalculateCubicBezierPoint;

// Where a shadow lies in its parent while the thing is at rest.
constexpr Vec3 kRestingShadow{10, -10, 0};

// The unit vector across a way, on its upper side.
Vec3 AcrossWay(Vec3 way, int forceDirFlag) {
    // For a way of (4, 3) this gives (-0.6, 0.8). A flag above 0 mirrors it to (0.6, 0.8): still
    // of unit length, but no longer square to the way. On a level way x is 0, so the flag changes
    // nothing.
    Vec3 across = Math::Normalized(Vec3(-way.y, way.x, 0));
    if (across.y < 0) across = -across;
    if (forceDirFlag != 0) across.x = std::abs(across.x) * Math::Sign(float(forceDirFlag));
    return across;
}

// A template because ArcFlight and ViaFlight share these field names but no base.
template <class Flight>
Vec3 BendPoint(Vec3 start, Vec3 end, const Flight& flight, int forceDirFlag) {
    const Vec3 way = end - start;
    // With the default height of 3 and maxDistance of 16, a way of 8 bends by 1.5, and ways beyond
    // 16 stay at 3.
    const float height = flight.arcHeight * Math::Clamp01(glm::length(way) / flight.maxDistance);
    return start + way * Math::Clamp01(flight.bias) + AcrossWay(way, forceDirFlag) * height;
}

struct SideArc {
    SideArc(Vec3 start, Vec3 end, const ArcFlight& flight)
        : start(start), control(BendPoint(start, end, flight, flight.forceDirFlag)), end(end) {}

    float TimeFor(float duration, const ArcFlight& flight, float longest) const {
        if (!flight.needAutoFitTime) return duration;
        // Measures the two legs through the control point, which is never shorter than the curve.
        // A level way of 8 with a bend of 1.5 measures about 8.54, so a duration of 1 s for 16
        // units becomes about 0.53 s.
        const float length = glm::distance(start, control) + glm::distance(control, end);
        return Math::Clamp(length / flight.maxDistance * duration, flight.minTime, longest);
    }

    void Fly(Ref<Node> flier, float time, const ArcFlight& flight, Callback<float> alongside = {}) const {
        // Placed now, because the tween may still wait out its delay.
        flier->SetPosition(start);
        // Copies the whole arc, since the SideArc is a local of the caller and is gone before the
        // first step. PlayArcFly passes no `alongside`, so the call relies on an empty Callback
        // doing nothing.
        const auto place = [*this, flier, alongside](float t) {
            flier->SetPosition(CalculateCubicBezierPoint(t, start, control, end));
            alongside(t);
        };
        // The curve is set after the ease because it is meant to replace it.
        const Tween tween = Tween::Float(0, 1, time, {flier, place}).SetEase(flight.ease).SetEase(flight.animCurve);
        tween.SetDelay(flight.delayTime).OnComplete(flight.onComplete);
        if (!flight.setId.empty()) tween.SetId(flight.setId);
    }

    Vec3 start, control, end;
};

void FadeBackIn(Ref<Drawable> drawable, float alpha, float seconds) {
    if (!drawable) return;
    drawable->SetAlpha(0);
    Tween::Fade(drawable, alpha, seconds);
}

Vec3 JitterWithin(float halfExtent) {
    return {VisualRandom::Range(-halfExtent, halfExtent), VisualRandom::Range(-halfExtent, halfExtent), 0};
}

// Coin and shadow get the same phase and so turn together, while different coins are out of step.
void SpinFrom(Ref<Skeleton> figure, std::string_view clip, float phase) {
    if (!figure) return;
    figure->Play(clip, true);
    figure->Advance(phase);
}

// `arrived` runs before the coin goes back to its pool.
void LaunchBurstCoin(Ref<ObjectPool> pool, Vec3 position, Ref<Node> target, Callback<> arrived) {
    const Ref<Node> coin = pool->ApplyObject();
    const Ref<SingleReward> cell = coin ? coin->GetComponent<SingleReward>() : nullptr;
    // A coin that cannot fly still reports its arrival; otherwise a burst whose last coin failed
    // would never tell its caller that it is over.
    if (!cell || !target) {
        if (coin) pool->ReturnObject(coin);
        return arrived();
    }
    const auto restShadow = [cell] {
        if (cell && cell->coinShadowSpine) cell->coinShadowSpine->node->SetLocalPosition(kRestingShadow);
    };
    // A pooled coin may come back with the shadow, scale or alpha of its last flight, so these are
    // reset before it is shown.
    restShadow();
    if (cell->root) cell->root->SetLocalScale(1);
    if (cell->canvasGroup) cell->canvasGroup->SetAlpha(1);
    coin->SetParent(pool->node, false);
    coin->SetPosition(position);

    const float phase = VisualRandom::Range(0, 23) / 60.f;
    SpinFrom(cell->coinSpine, "rotate", phase);
    SpinFrom(cell->coinShadowSpine, "rotate_shadow", phase);
    const auto land = [=] {
        restShadow();
        arrived();
        if (pool && coin) pool->ReturnObject(coin);
    };
    FlyAnimU::PlayCoinRewardBezierToTarget(
        {coin, cell->root, cell->animator, cell->coinSpine, cell->coinShadowSpine}, target,
        {.applyStartPositionJitter = true, .applySpineFadeIn = true, .onArrive = Unowned(land)});
}

void LaunchBurstItem(Ref<Node> item, int index, Vec3 start, Vec3 target, const ItemBurst& burst) {
    constexpr float kStagger = 4.0f / 60, kShowTime = 19.0f / 60, kHoverTime = 0.45f;
    item->SetActive(false);
    item->SetPosition(start);
    item->SetLocalScale(burst.initialScale);
    // The offset is in the parent's units, unlike the world position set above, and it also
    // flattens z to 0.
    item->SetLocalPosition(Vec3(Vec2(item->LocalPosition()), 0) + JitterWithin(burst.randomOffsetHalfExtent));
    Tween::Scale(item, 1, kShowTime)
        .SetDelay(index * kStagger)
        .SetEase(burst.itemShowScaleEase)
        .OnStart({item, [item] { item->SetActive(true); }});

    // Measured after the offset and in the parent's units, which flyTimeScale is tuned for: by
    // default 1000 units take 0.147 + 0.3 = 0.447 s.
    const float distance = glm::distance(item->Parent()->InverseTransformPoint(target), item->LocalPosition());
    const float duration = distance * burst.flyTimeScale + burst.flyTimeBias;
    // Item 3 begins to grow at 0.2 s, is full size at about 0.52 s and leaves at 0.65 s. Since
    // kHoverTime is longer than kShowTime, growing ends before the flight begins.
    const ArcFlight flight{.onComplete = Unowned([=, arrived = burst.onEachItemArrived] { arrived(index, item); }),
                           .delayTime = index * kStagger + kHoverTime,
                           .forceDirFlag = burst.forceDirFlag,
                           .minTime = 0.4f};
    Ref<Node> shadow, scaleNode;
    if (!FlyAnimU::TryResolveFlyBurstShadowAndScale(item, shadow, scaleNode))
        return FlyAnimU::PlayArcFly(item, item->Position(), target, duration, flight);
    // PlayScaleEffect leaves this node shrunk, so a reused item has to be reset.
    scaleNode->SetLocalScale(1);
    FlyAnimU::PlayArcFlyWithShadow(item, shadow, scaleNode, item->Position(), target, duration, flight);
}

}

namespace FlyAnimU {

Tween PlayPeakFly(Ref<Node> flyTrans, Vec3 startPos, Vec3 endPos, float duration, float arcHeight,
                  Callback<> onComplete, float delayTime, std::string setId) {
    if (!flyTrans) return nullptr;
    if (duration <= 0) Fail("duration: 飞行时长必须大于 0");
    if (arcHeight <= 0) Fail("arcHeight: 控制点上抬距离必须大于 0");
    Vec3 control = (startPos + endPos) / 2.f;
    // For ends at heights 2 and 5 and an arcHeight of 3, the control point lies at 8. It pulls the
    // curve up but is not itself on it.
    control.y = std::max(startPos.y, endPos.y) + arcHeight;

    const auto place = [=](float t) { flyTrans->SetPosition(CalculateCubicBezierPoint(t, startPos, control, endPos)); };
    place(0);
    const Tween flight = Tween::Float(0, 1, duration, {flyTrans, place}).SetEase(Ease::Linear).SetTarget(flyTrans);
    if (!setId.empty()) flight.SetId(std::move(setId));
    return flight.SetDelay(delayTime).OnComplete(std::move(onComplete));
}

Tween PlayArcFlyVia(Ref<Node> flyTrans, Vec3 startPos, Vec3 viaPos, Vec3 endPos, float duration,
                    const ViaFlight& flight) {
    if (!flyTrans) return nullptr;
    flyTrans->SetPosition(startPos);
    // Kept off 0 and 1, where the division by 3uv² below would be by zero.
    const float u = Math::Clamp(flight.viaT, 0.05f, 0.95f), v = 1 - u;
    // When the via point is the end, the second leg has no direction to bend from, so the flight
    // becomes a straight line. onVia is still called once t reaches u.
    const bool isStraight = glm::distance(viaPos, endPos) < 0.001f;
    const Vec3 control2 = BendPoint(viaPos, endPos, flight, 0);
    // Solved so that the curve is at the via point when t is u.
    const Vec3 control1 =
        (viaPos - v * v * v * startPos - u * u * u * endPos - 3 * u * u * v * control2) / (3 * u * v * v);

    const auto place = [=, onVia = flight.onVia, viaReached = false](float t) mutable {
        flyTrans->SetPosition(isStraight ? Math::Lerp(startPos, endPos, t)
                                         : CalculateCubicBezierPoint(t, startPos, control1, control2, endPos));
        // Steps may jump over u, so the test is "at or past", and the flag keeps it to one call.
        // As u is at most 0.95, the last step at t = 1 still triggers it.
        if (t >= u && !std::exchange(viaReached, true)) onVia();
    };
    return Tween::Float(0, 1, duration, {flyTrans, place})
        .SetEase(flight.ease)
        .SetTarget(flyTrans)
        .OnComplete(flight.onComplete);
}

void PlayArcFly(Ref<Node> flyTrans, Vec3 startPos, Vec3 endPos, float duration, const ArcFlight& flight) {
    if (!flyTrans) return;
    const SideArc arc(startPos, endPos, flight);
    // No upper limit here: a path longer than maxDistance takes more than `duration`.
    arc.Fly(flyTrans, arc.TimeFor(duration, flight, std::numeric_limits<float>::max()), flight);
}

void PlayArcFlyWithShadow(Ref<Node> flyTrans, Ref<Node> shadowTrans, Ref<Node> scaleTrans, Vec3 startPos, Vec3 endPos,
                          float duration, const ArcFlight& flight) {
    if (!flyTrans) return;
    if (shadowTrans) {
        shadowTrans->SetLocalPosition(kRestingShadow);
        if (const auto image = shadowTrans->GetComponent<Image>()) {
            Tween::CompleteAll(image); // or a fade that is still running would leave it pale for good
            FadeBackIn(image, image->Alpha(), 0.1f);
        }
    }
    // By default the offset is (30, -30) at t = 0.25, (50, -50) halfway and (25, -25) at 0.75. It
    // ends at zero, right under the landed thing, not at the resting place.
    const auto placeShadow = [shadowTrans, farthest = flight.shadowOffset](float t) {
        shadowTrans->SetLocalPosition(t < 0.5f ? Math::Lerp(kRestingShadow, farthest, 2 * t)
                                               : Math::Lerp(farthest, Vec3(0), 2 * t - 1));
    };
    const SideArc arc(startPos, endPos, flight);
    const float time = arc.TimeFor(duration, flight, duration);
    // placeShadow does not check for null itself; pairing it with shadowTrans is what allows a
    // missing shadow.
    arc.Fly(flyTrans, time, flight, {shadowTrans, placeShadow});
    if (scaleTrans)
        PlayScaleEffect(flyTrans, scaleTrans, time, AcrossWay(endPos - startPos, flight.forceDirFlag).x < 0,
                        flight.delayTime);
}

// Swells and leans for 60% of the time, then shrinks and straightens for 40%. The scale is read at
// the call, before the delay: from 1 the part goes to 1.3 and ends at 0.8, not back at 1.
void PlayScaleEffect(Ref<Node> flyTrans, Ref<Node> scaleTrans, float duration, bool isLeft, float delayTime) {
    const float scale = flyTrans->LocalScale().x, rise = 0.6f * duration, fall = 0.4f * duration;
    Tween::Sequence()
        .Append(Tween::Scale(scaleTrans, scale * 1.3f, rise))
        .Join(Tween::Rotate(flyTrans, {0, 0, isLeft ? 15 : -15}, rise))
        .Append(Tween::Scale(scaleTrans, scale * 0.8f, fall).SetEase(Ease::InQuad))
        .Join(Tween::Rotate(flyTrans, Vec3(0), fall))
        .SetDelay(delayTime);
}

void PlayCoinRewardBezierToTarget(const FlyingCoin& coin, Ref<Node> target, const CoinFlight& flight) {
    constexpr float kHoverTime = 0.28f;
    const Ref<Node> mover = coin.mover;
    if (!mover || !target) return;
    if (flight.applyStartPositionJitter) mover->SetPosition(mover->Position() + JitterWithin(0.7f));
    mover->SetLocalScale(0.3f);
    if (coin.root) coin.root->SetActive(true);
    if (coin.animator) coin.animator->SetTrigger("idle");
    Tween::Scale(mover, 1.05f, 0.3f);
    if (flight.applySpineFadeIn && coin.coinSpine && coin.coinShadowSpine) {
        for (const Ref<Skeleton>& figure : {coin.coinSpine, coin.coinShadowSpine}) {
            figure->SetColor(Color::White());
            FadeBackIn(figure, 1, 0.2f);
        }
    }

    // `start` is read after the jitter. `end` follows the target and keeps its last place if the
    // target is destroyed, so the coin still has somewhere to land.
    const auto place = [mover, target, start = mover->Position(), end = target->Position()](float t) mutable {
        if (target) end = target->Position();
        end.z = start.z;
        // The first control point lies below the start and causes the dip: with the end 10 units
        // above, the coin is about 0.9 under its start at t = 0.1.
        mover->SetPosition(CalculateCubicBezierPoint(t, start, start + Vec3(-1, -5, 0), end, end));
    };
    const auto arrive = [mover, flight] {
        if (flight.playArriveSound)
            flight.playArriveSound();
        else
            AudioMgr::PlaySound("Common/SFX_CoinFlyColumn", false, true);
        if (flight.deactivateMoverOnArrive && mover) mover->SetActive(false);
        // Comes last, so a callback may put the mover back in its pool without this code touching
        // it afterwards.
        flight.onArrive();
    };
    Tween::Float(0, 1, 1, {mover, place}).SetEase(Ease::InCubic).SetDelay(kHoverTime).OnComplete(Unowned(arrive));

    if (!coin.coinShadowSpine) return;
    // 0.28 + 0.3 + 0.5 + 0.2 = 1.28 s, the hover plus the one-second flight, so the shadow is home
    // as the coin lands. Change these times together.
    Tween::Sequence()
        .AppendInterval(kHoverTime)
        .Append(Tween::LocalMove(coin.coinShadowSpine->node, 3.f * kRestingShadow, 0.3f))
        .AppendInterval(0.5f)
        .Append(Tween::LocalMove(coin.coinShadowSpine->node, kRestingShadow, 0.2f));
}

void StartNormalGoldCoinBurstFromPool(Ref<Component> runner, Ref<ObjectPool> coinPool, int coinCount,
                                      Vec3 startPosition, Ref<Node> flyTarget, int flyCount,
                                      Callback<> onLastCoinArrived, Callback<int> onEachCoinArrived) {
    if (!runner || !coinPool || !flyTarget) return;
    for (int i = 0; i < flyCount; ++i) {
        const auto arrived = [=] {
            // The last coin is told by its index, which works because launches are evenly spaced
            // and flights equally long. Its onLastCoinArrived comes before its own
            // onEachCoinArrived.
            if (i + 1 == flyCount) onLastCoinArrived();
            // Whole division: 100 coins in 8 flights report 12 each, 96 in sum. With a flyCount of
            // 0 the loop does not run and neither callback is called.
            onEachCoinArrived(coinCount / flyCount);
        };
        const auto launch = [=] {
            // Heard over a board that a level has hidden, as the coins' landing is.
            if (i == 0) AudioMgr::PlaySound("MainScene/Coin_Collect", false, true);
            LaunchBurstCoin(coinPool, startPosition, flyTarget, Unowned(arrived));
        };
        Delay(runner->node, i * 0.1f, {coinPool, launch});
    }
}

void PlayFlyBurstItems(Ref<Node> startTrans, Ref<Node> targetTrans, int count, Ref<ObjectPool> objectPool,
                       const ItemBurst& burst) {
    if (!startTrans || !targetTrans || !objectPool) return;
    // Both positions are read at launch, so a target that moves later is not followed. If the pool
    // gives no item, that index is skipped and its arrival is not reported.
    for (int i = 0; i < count; ++i)
        if (const Ref<Node> item = objectPool->ApplyObject())
            LaunchBurstItem(item, i, startTrans->Position(), targetTrans->Position(), burst);
}

bool TryResolveFlyBurstShadowAndScale(Ref<Node> root, Ref<Node>& shadow, Ref<Node>& scaleNode) {
    shadow = nullptr;
    scaleNode = root->Find("IconRoot");
    if (!scaleNode) return false;
    // Names are folded to lower case first, so the text sought must be lower case too. The first
    // match wins.
    for (const Ref<Node>& child : scaleNode->ChildSpan())
        if (!shadow && Strings::Contains(Strings::FoldCase(child->Name()), "shadowicon")) shadow = child;
    return bool(shadow);
}

}

void MergeAnimU::PlayCommonScaleAnim(Ref<Node> trans) {
    if (!trans) return;
    // The scale found here is the one restored, so the node should be at rest when this is called.
    const float scale = trans->LocalScale().x;
    Tween::Scale(trans, 0.85f * scale, 0.1f).OnComplete({trans, [=] { Tween::Scale(trans, scale, 0.1f); }});
}
