/*
 * Animates two specials that circle each other, draw back and run together. PlayExchange lifts
 * both above their usual draw order and starts MoveAbove and MoveBelow, which each chain an
 * outward arc, half an arc back and a draw-back through completion callbacks. A separate delay
 * then starts the collision, so the stage times have to add up to it. Each stage adds to or takes
 * from the draw order, and EndJump takes off what is left, so a change to one lift must be matched
 * in the others.
 */
#include "game/level/specials/ComboU_B.h"

#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/ElementU.h"
#include "game/level/specials/SpecialBomb_B.h"
#include "game/level/specials/SpecialFx.h"
#include "game/level/specials/SpecialRowCol_B.h"

#include <numbers>

namespace ComboU_B {

namespace {

constexpr int kJumpLift = 12000;
constexpr int kFrontLift = 1600;
constexpr float kLean = 26;
constexpr float kSwell = 1.3f;
constexpr float kShrink = 0.8f;
constexpr float kOutTime = 0.2f;
constexpr float kBackTime = 0.1f;
constexpr float kDrawBackTime = 0.3f;
constexpr float kPi = std::numbers::pi_v<float>;

void Lean(Ref<SpecialSprite> element, float degrees, float seconds = kOutTime) {
    Tween::Rotate(element->node, {0, 0, degrees}, seconds).SetEase(Ease::Linear);
}

// Leans a rocket into its jump (1) or out of it (-1). Other pieces are left alone.
void LeanRocket(Ref<SpecialSprite> element, bool rightSide, float sign) {
    // `sign` is flipped for a vertical rocket on the right side and for a horizontal one on the
    // left, so each turns by 26 degrees one way on entry and the other way on exit.
    if (const auto rocket = element.As<SpecialRowCol_B>())
        Lean(element, rocket->IsHorizontal() == rightSide ? sign * kLean : -sign * kLean);
}

Arc Outward(Vec3 from, Vec3 to, float scalePeak, bool rightSide) {
    return {.fromPos = from, .toPos = to, .rightSide = rightSide, .scalePeak = scalePeak, .scaleTrend = 0.1f};
}

// Runs from `to` towards `from`. The way is reversed but `rightSide` is not, so the bulge falls on
// the other side and the two arcs form a loop. It starts at scale 1.1, where Outward ended (1 +
// 0.1), and stops at the top of the bulge.
Arc HalfWayBack(Vec3 from, Vec3 to, float scalePeak, bool rightSide) {
    Arc arc = Outward(to, from, scalePeak, rightSide);
    arc.scaleNormal = 1.1f;
    arc.stopAt = 0.5f;
    return arc;
}

void DrawBack(Ref<SpecialSprite> element, Vec3 to) {
    Tween::Scale(element->node, 1.2f, kDrawBackTime);
    Tween::Move(element->node, to, kDrawBackTime);
}

// The stretch ends together with the move, at 0.1625 + 0.0375 = 0.05 + 0.15 = 0.2 s, and lies
// along the line of the swap. Only the move is returned, for the caller to hang its completion on.
Tween Charge(Ref<SpecialSprite> element, Vec3 to, bool horizontal) {
    Tween::Scale(element->node, horizontal ? Vec3(1.35f, 1, 1) : Vec3(1, 1.35f, 1), 0.0375f)
        .SetDelay(0.1625f)
        .SetEase(Ease::Linear);
    return Tween::Move(element->node, to, 0.15f).SetDelay(0.05f).SetEase(Ease::InQuad);
}

// `lift` must be the sum of what the piece still carries. The tweens are killed before the angle
// and scale are reset, or one still running could overwrite them.
void EndJump(Ref<SpecialSprite> element, int lift) {
    element->AddOrder(-lift);
    Tween::KillAll(element->node);
    element->node->SetLocalAngle(0);
    element->node->SetLocalScale(1);
    element->ShowBgLight(false);
}

}

Vec3 Arc::PositionAt(float t) const {
    const Vec3 way = toPos - fromPos;
    // Two equal ends would make normalize divide by zero, so a way without length gets no
    // direction and hence no bulge.
    const Vec3 direction = glm::length(way) < 1e-5f ? Vec3(0) : glm::normalize(way);
    const Vec3 bulge = Vec3(direction.y, -direction.x, 0) * (rightSide ? arcAmplitude : -arcAmplitude);
    const Vec3 center = fromPos + way / 2.0f;
    switch (arcType) {
    case ArcType::EllipseArc: return center - way / 2.0f * std::cos(t * kPi) + bulge * std::sin(t * kPi);
    case ArcType::SineOffset: return fromPos + way * std::clamp(t, 0.0f, 1.0f) + bulge * std::sin(t * kPi);
    case ArcType::BezierCubic:
        return BezierU::CalculateCubicBezierPoint(t, fromPos, fromPos + way / 3.0f + bulge, toPos - way / 3.0f + bulge,
                                                  toPos);
    default: return BezierU::CalculateCubicBezierPoint(t, fromPos, center + bulge, toPos);
    }
}

// With scaleNormal 1, scalePeak 1.3 and scaleTrend 0.1, the scale is 1 at the start, 1 + 0.3 +
// 0.05 = 1.35 half way and 1.1 at the end.
float Arc::ScaleAt(float t) const {
    return scaleNormal + std::max(std::sin(t * kPi), 0.0f) * (scalePeak - scaleNormal) + t * scaleTrend;
}

void MoveArc(Ref<Node> target, const Arc& arc, float duration, Callback<> onComplete) {
    // The arc is captured by value, because the tween goes on after the caller's arc is gone.
    const auto place = [target, arc](float t) {
        target->SetPosition(arc.PositionAt(t));
        target->SetLocalScale(arc.ScaleAt(t));
    };
    target->SetLocalScale(arc.scaleNormal);
    Tween::Float(0, arc.stopAt, duration, {target, place})
        .SetEase(Ease::Linear)
        .SetTarget(target)
        .OnComplete(std::move(onComplete));
}

// Order matters for the lift: kFrontLift is added for the outward arc and taken off again for the
// way back, so the piece leaves here with no lift of its own. A bomb on the right side leans for
// 0.4 s, into the later stages, and stays tilted until EndJump; on the left it is straightened on
// the way back.
void MoveAbove(Ref<SpecialSprite> element, int fromIndex, int toIndex, bool rightSide) {
    const Vec3 from = ElementU::GetWorldPosByTileIndex(fromIndex), to = ElementU::GetWorldPosByTileIndex(toIndex);
    const bool isBomb = element.Is<SpecialBomb_B>();
    const auto drawBack = [=] {
        element->ShowBlackMask(false, 0.2f);
        DrawBack(element, from + 0.1f * (to - from));
    };
    const auto passBehind = [=] {
        element->AddOrder(-kFrontLift);
        if (isBomb && !rightSide) Lean(element, 0);
        LeanRocket(element, rightSide, -1);
        element->ShowBlackMask(true, 0.1f);
        MoveArc(element->node, HalfWayBack(from, to, kShrink, rightSide), kBackTime, {element, drawBack});
    };
    if (isBomb) Lean(element, kLean, rightSide ? 2 * kOutTime : kOutTime);
    LeanRocket(element, rightSide, 1);
    element->AddOrder(kFrontLift);
    MoveArc(element->node, Outward(from, to, kSwell, rightSide), kOutTime, {element, passBehind});
}

void MoveBelow(Ref<SpecialSprite> element, int fromIndex, int toIndex, bool rightSide) {
    const Vec3 from = ElementU::GetWorldPosByTileIndex(fromIndex), to = ElementU::GetWorldPosByTileIndex(toIndex);
    const bool isBomb = element.Is<SpecialBomb_B>();
    // This is away from the other piece, 0.9 of a cell beyond its own, to give it a run-up; the
    // piece from MoveAbove stays 0.1 of the way along.
    const auto drawBack = [=] { DrawBack(element, from + 0.9f * (from - to)); };
    const auto passInFront = [=] {
        // Unlike in MoveAbove, this lift is still on when the motion ends; the collision in
        // PlayExchange takes it off.
        element->AddOrder(kFrontLift);
        if (isBomb) Lean(element, rightSide ? 0 : kLean);
        LeanRocket(element, rightSide, 1);
        MoveArc(element->node, HalfWayBack(from, to, kSwell, rightSide), kBackTime, {element, drawBack});
    };
    if (isBomb && rightSide) Lean(element, kLean);
    LeanRocket(element, rightSide, -1);
    element->ShowBlackMask(true, 0.1f);
    Delay(0.1f, {element, [element] { element->ShowBlackMask(false, 0.2f); }});
    MoveArc(element->node, Outward(from, to, kShrink, rightSide), kOutTime, {element, passInFront});
}

void PlayExchange(Ref<SpecialSprite> element1, Ref<SpecialSprite> element2, int tileIndex1, int tileIndex2,
                  Callback<> callback) {
    using enum DirectionType;
    const Vec3 pos1 = ElementU::GetWorldPosByTileIndex(tileIndex1), pos2 = ElementU::GetWorldPosByTileIndex(tileIndex2);
    const DirectionType direction = ElementU::GetDirection4(tileIndex1, tileIndex2);
    const bool horizontal = direction == Left || direction == Right;
    const bool rightSide = direction == Right || direction == Up;
    if (DeviceU::IsHighDevice()) {
        SpecialFx::Play("Total/ElementExchangeLight_B", pos2, horizontal ? 90 : 0);
        SpecialFx::Play("Total/ItemSwapParticle", pos2);
    }
    for (const Ref<SpecialSprite>& element : {element1, element2}) {
        element->AddOrder(kJumpLift);
        element->ShowBgLight(true);
    }
    // Both get the same `rightSide` but travel opposite ways, so they bulge to opposite sides and
    // do not run through each other.
    MoveAbove(element1, tileIndex1, tileIndex2, rightSide);
    MoveBelow(element2, tileIndex2, tileIndex1, rightSide);

    const auto finish = [=] {
        // element1 gained kFrontLift again in the collision and element2 lost it, hence the
        // different sums. The callback comes last, so it finds both pieces upright and at scale 1.
        EndJump(element1, kJumpLift + kFrontLift);
        EndJump(element2, kJumpLift);
        callback();
    };
    const auto collide = [=] {
        element2->AddOrder(-kFrontLift);
        element1->AddOrder(kFrontLift);
        // With the cells at 0 and 1, element1 runs from 0.1 to 0.8 and element2 from 1.9 to 1.2,
        // so they meet around the cell that was swapped into.
        Charge(element1, pos1 + 0.8f * (pos2 - pos1), horizontal).OnComplete({element2, finish});
        Charge(element2, pos2 + 0.2f * (pos2 - pos1), horizontal);
    };
    // The 0.6 s is kOutTime + kBackTime + kDrawBackTime (0.2 + 0.1 + 0.3) and has to change with
    // them.
    Delay(element1->node, 0.6f, {element2, collide});
}

}
