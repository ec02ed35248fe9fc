// Delayed calls that are bound to a node: dropped when it is destroyed, but not when it is hidden or pooled.
#pragma once

#include "engine/scene/Delay.h"
#include "engine/scene/Node.h"

namespace TweenCallU {

// The holder of the calls that have no node of their own. It ends with its scene, and is made again on demand.
Ref<Node> Instance();

DelayHandle DelayCall(float delay, Callback<> callback);
DelayHandle DelayCall(Ref<Node> go, float delay, Callback<> callback);

// With `callOnComplete`, a call that is still pending runs now.
void CancelCall(DelayHandle ld, bool callOnComplete);
void CancelCall(Ref<Node> go);

}
