// A propeller and the special it carries circle round their common middle, each passing in front of the other: the
// one behind is drawn lower, smaller and a little dimmer.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Skeleton;
class SpecialSprite;

class PropellerCarryOrbit final : public Component {
public:
    static constexpr float AngularSpeed = 7.2378f; // radians a second
    static constexpr Color DimColor{0.85f, 0.85f, 0.85f, 1};

    Ref<Node> PlaneRoot() const { return _planeRoot; }
    void Play(Ref<Node> carry);
    void StopAndReset();
    void Apply(bool force);

private:
    void OnCreate() override { SetEnabled(false); }
    void OnUpdate() override;
    void SetMoveOrder(bool planeRaised, bool carryRaised);
    void ApplyDim(float planeIntensity, float carryIntensity);

    Ref<Node> _planeRoot;
    float _carryTiltMaxAngle = 5;
    Ref<Node> _carry;
    Ref<Skeleton> _planeSpine;
    Ref<SpecialSprite> _carrySprite;
    bool _planeOrderRaised = false;
    bool _carryOrderRaised = false;
    bool _planeFront = true;
    float _angle = 0;
    float _angularSpeed = 0;
    bool _running = false;

    COMPONENT(PropellerCarryOrbit, Component);
};
