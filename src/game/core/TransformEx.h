// Node operations that tolerate a missing node.
#pragma once

#include "engine/scene/Node.h"

namespace TransformEx {

inline void SetActive(Ref<Node> trans, bool active) {
    if (trans) trans->SetActive(active);
}

// Where `localPos` lies under a node with this position, rotation and scale.
inline Vec3 GetTransformPos(Vec3 pos, Quat rotation, Vec3 scale, Vec3 localPos) {
    return pos + rotation * (scale * localPos);
}

template <class T>
Ref<T> TryAddCompenent(Ref<Node> trans) {
    return trans ? trans->GetOrAddComponent<T>() : nullptr;
}

}
