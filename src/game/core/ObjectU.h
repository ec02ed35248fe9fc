// Helpers for whole nodes.
#pragma once

#include "engine/scene/Node.h"

namespace ObjectU {

// At once, or else at the end of the frame.
inline void DestroyAllChild(Ref<Node> go, bool immediate = false) {
    for (const Ref<Node>& child : go->Children()) {
        if (immediate)
            DestroyNow(child);
        else
            Destroy(child);
    }
}

}
