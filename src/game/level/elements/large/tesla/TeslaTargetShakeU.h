// The shake of whatever a Tesla's spark has reached. It runs from the hit until it is stopped: by the damage, by the
// end of the discharge, or when the element starts to fall or its move is stopped.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

class Node;

namespace TeslaTargetShakeU {

struct ShakeSnapshot {
    Vec3 localPosition;
    Vec3 localScale;
    Quat localRotation;
};

// Does nothing to a node that is already shaking.
void Play(Ref<Node> target);
// Puts scale and turn back; the place only with `restoreSnapshot`, so that a move keeps its own.
void Stop(Ref<Node> target, bool restoreSnapshot);
bool IsShaking(Ref<Node> target);
std::string GetTweenId(Ref<Node> target);

} // namespace TeslaTargetShakeU

// An element whose cells shake one by one, rather than its whole node.
struct ITeslaHitShake {
    virtual ~ITeslaHitShake() = default;
    // Null while the cell has nothing to shake, such as while it moves.
    virtual Ref<Node> GetTeslaHitShakeTransform(int gridIndex) = 0;
    virtual void StopTeslaHitShake(int gridIndex) = 0;
};
