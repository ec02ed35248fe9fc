// These wipe the trails, or the particles, below a node when it is hidden, so that a pooled effect does not come
// back with a streak from where it last was.
#pragma once

#include "engine/particles/Particles.h"
#include "engine/render/MeshRenderer.h"

template <class Effect>
class ClearedWhenHidden : public Component {
protected:
    void OnCreate() override { trailArr = node->GetComponentsInChildren<Effect>(); }
    void OnDisable() override {
        for (const Ref<Effect>& effect : trailArr)
            if (effect) effect->Clear();
    }

private:
    std::vector<Ref<Effect>> trailArr;
};

class TrailHideClear final : public ClearedWhenHidden<TrailRenderer> {
    COMPONENT(TrailHideClear, Component);
};

class TrailHideClear_Particle final : public ClearedWhenHidden<Particles> {
    COMPONENT(TrailHideClear_Particle, Component);
};
