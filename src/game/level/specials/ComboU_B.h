// The motions of the specials in a swap. Positions are in the world.
#pragma once

#include "game/level/specials/SpecialSprite.h"

ENUM(ArcType, BezierQuadratic, BezierCubic, SineOffset, EllipseArc);

namespace ComboU_B {

// A curve that bulges to one side of the straight way, and how the thing on it swells.
struct Arc {
    Vec3 fromPos{0};
    Vec3 toPos{0};
    ArcType arcType = ArcType::EllipseArc;
    float arcAmplitude = 0.3f;
    bool rightSide = true;
    float scalePeak = 1; // half way
    float scaleNormal = 1;
    float scaleTrend = 0; // gained over the whole way
    float stopAt = 1;     // the share of the way that is travelled

    Vec3 PositionAt(float t) const;
    float ScaleAt(float t) const;
};

Vec3 BezierQuadratic(Vec3 p0, Vec3 p1, Vec3 p2, float t);
Vec3 BezierCubic(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
void MoveArc(Ref<Node> target, const Arc& arc, float duration, Callback<> onComplete = {});

// Two specials jump past each other, draw back and collide, in 0.8 s. `element1` is dragged from `tileIndex1`.
void PlayExchange(Ref<SpecialSprite> element1, Ref<SpecialSprite> element2, int tileIndex1, int tileIndex2,
                  Callback<> callback);
// Its two halves: one piece passes in front, the other behind.
void MoveAbove(Ref<SpecialSprite> element, int fromIndex, int toIndex, bool rightSide);
void MoveBelow(Ref<SpecialSprite> element, int fromIndex, int toIndex, bool rightSide);

}
