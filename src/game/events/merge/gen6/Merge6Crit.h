// A lucky generator tap's staging: the gift box that rides on the arriving food and breaks open just before it lands,
// and the text that pops up over the cell once it has.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class BindParticle;
class CanvasGroup;
class Particles;
class TextLabelEx;

class Merge6CritGiftBox final : public Component {
public:
    // --- Linked in the piece's template. ---
    Ref<Node> _iconGo;
    Ref<BindParticle> _breakParticleBind;
    Ref<Particles> _lightParticle;
    Ref<Particles> _backLightParticle;

    void SetIconActive(bool active);
    void PlayLight();
    void PlayBreakFx();
    void PlayBackLight();

    // On a food flying `flightSeconds` to its cell: the box stands in for the food's picture, lights 0.1 s before
    // the landing and breaks 0.05 s later, the picture back; meanwhile the whole piece grows from nothing.
    void StageFlight(Ref<Node> itemIcon, Ref<Node> piece, float flightSeconds);

private:
    COMPONENT(Merge6CritGiftBox, Component);
};

class Merge6CriticalTextPop final : public Component {
public:
    // --- Linked in the template: one text a lucky level. ---
    Ref<TextLabelEx> _criticalText1;
    Ref<TextLabelEx> _criticalText2;
    Ref<CanvasGroup> _canvasGroup;

    // The pop lasts this long; its end calls back.
    static constexpr float kDuration = 1.6f;

    // Nothing for a level of 0 or less.
    void PlayCriticalTextAnim(int critLevel, Vec3 worldPosition, Callback<> onEnd);

private:
    COMPONENT(Merge6CriticalTextPop, Component);
};
