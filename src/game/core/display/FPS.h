// The frame-rate display of development builds.
#pragma once

#include "engine/scene/Component.h"

// Shows the average frame rate of each short interval on a label.
class Label;

class FPS : public Component {
public:
    float updateTimeT = 0.1f;
    Ref<Node> canvas;
    Ref<Label> fpsText;

protected:
    void OnStart() override;

private:
    void OnUpdate() override;

    int framesCount = 0;
    float accumTime = 0;
    // Starts at zero, so the first update already shows a figure.
    float leftTime = 0;

    COMPONENT(FPS, Component);
};
