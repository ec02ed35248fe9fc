// Shadows of graphics and of particles.
#pragma once

#include "engine/render/Graphic.h"
#include "game/core/ColorU.h"

class Particles;

// A shadow in one of the named text colours; black for None.
class ShadowEx : public DropShadow {
public:
    void Refresh();

    TextColorType colorType = TextColorType::None;

protected:
    void OnStart() override { Refresh(); }

    COMPONENT(ShadowEx, DropShadow);
};

// Makes a second set of emitters, the shadow, emit exactly as the first does.
class AddParticleShadow : public Component {
public:
    Ref<Node> child0, child1;
    std::vector<Ref<Particles>> pArr, pShadowArr;

protected:
    void OnEnable() override;
    void OnDisable() override { ShowChildren(false); }

private:
    void ShowChildren(bool show) const;

    COMPONENT(AddParticleShadow, Component);
};

// A marker without behaviour.
class SpinePosePreview : public Component {
    COMPONENT(SpinePosePreview, Component);
};
