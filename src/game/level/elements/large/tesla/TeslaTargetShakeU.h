// The shake of whatever a Tesla's spark has hit.
#pragma once

#include "engine/core/Ref.h"

class Node;

namespace TeslaTargetShakeU {

void Stop(Ref<Node> target, bool restorePosition);

}
