/*
 * Hands delayed calls on to the engine's delays, lending a shared node, made when first asked for
 * and again once its reference tests empty, to calls that name none.
 */
#include "game/core/motion/TweenCallU.h"

namespace TweenCallU {

Ref<Node> Instance() {
    static Ref<Node> _instance;
    if (!_instance) _instance = Node::Create("TweenCallObj");
    return _instance;
}

DelayHandle DelayCall(float delay, Callback<> callback) { return Delay(Instance(), delay, callback); }
DelayHandle DelayCall(Ref<Node> go, float delay, Callback<> callback) { return Delay(go, delay, callback); }
void CancelCall(DelayHandle ld, bool callOnComplete) { callOnComplete ? ld.Complete() : ld.Cancel(); }

void CancelCall(Ref<Node> go) {
    if (go) CancelDelays(go);
}

}
