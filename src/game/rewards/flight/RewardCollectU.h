// Flies a reward that a window shows to its place on the home screen.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/kinds/ItemId.h"

namespace RewardCollectU {

// Missing in a level, and without a home screen.
Ref<Node> GetTarget(ItemId itemId);
// For a life, a booster or a profile item that is shown `fromSize` wide. It is hidden when it lands.
void Collect(Ref<Node> obj, ItemId itemId, float fromSize, Callback<> callback);
// Without `content` the coins appear on the scene's own screen.
void CollectCoin(Vec3 position, int coinCount, Ref<Node> content, Callback<> callback);
void FlyPropToTarget(Ref<Node> obj, Ref<Node> target, Vec2 targetInnerOffset, float fromSize, float endScale,
                     Callback<> callback);

}
