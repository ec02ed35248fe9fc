// Small motions of the board's pieces: the shadow under a collected one, and the merge into a special.
#pragma once

#include "game/level/board/ElementSprite.h"

namespace ElementCollectAnimU {

// The shadow is the goal's own picture, unless `sprite` gives another.
void ElementShadowAnim(Ref<Node> collectElementObj, LevelCollectType collectType, Vec3 startPos, Vec3 controlPoint,
                       Vec3 endPos, float time, Sprite sprite = {});
// Moves the node along the curve at the pace of the level's goal flights.
Tween FlyAlong(Ref<Node> flier, Vec3 startPos, Vec3 controlPoint, Vec3 endPos, float time);
// Tips it over and back during such a flight.
void Tilt(Ref<Node> flier, float time);

}

namespace EffectMergeAnimU {

// Pulls the other plain pieces onto the one where the special forms. Answers how long that takes.
float OtherMaterialElementAnim_B(Ref<ElementSprite> mainMaterial, const ElementList& materialElementList);
void PreWarm();

}
