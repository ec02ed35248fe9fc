// The pooled effects of the specials, by their names below the family's folder.
#pragma once

#include "game/level/board/FxPool.h"

namespace SpecialFx {

inline Ref<ObjectPool> Pool(std::string_view name) { return FxPool::Instance()->GetSpecialParticlePool(name); }

// Missing when there is no such effect.
inline Ref<Node> Play(Ref<ObjectPool> pool, Vec3 position, float degrees = 0) {
    const Ref<Node> effect = pool->ApplyObject(false);
    if (!effect) return nullptr;
    effect->SetPosition(position);
    effect->SetLocalAngle(degrees);
    effect->SetActive(true);
    return effect;
}

inline Ref<Node> Play(std::string_view name, Vec3 position, float degrees = 0) {
    return Play(Pool(name), position, degrees);
}

inline void WarmParticles(std::initializer_list<std::string_view> names, int count) {
    for (const std::string_view name : names) FxPool::Instance()->SetSpecialParticlePool(name, count);
}

}
