// Moves its node by an offset on short screens, less on taller ones and not at all from 2400 design units up.
#pragma once

#include "engine/scene/Component.h"

class AutoFitPosition final : public Component {
public:
    Vec2 _originPos{0};
    Vec2 _offset{0};

    // Where the node stands at a design height.
    static Vec2 PositionFor(Vec2 origin, Vec2 offset, float designHeight);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Ref<Node> rect;
    COMPONENT(AutoFitPosition, Component);
};
