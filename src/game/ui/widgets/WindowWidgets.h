// Small pieces that windows place on their templates.
#pragma once

#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"

class CountdownText;

// The hand of the clock beside a countdown: a quarter turn at the start of each second.
class ClockCtrl final : public Component {
public:
    // Degrees about z at that moment.
    static float HandAngle(int64_t nowMs);

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<CountdownText> m_textTime;
    Ref<Node> m_pointer;

    COMPONENT(ClockCtrl, Component);
};

// Every scroll view reports the start of a drag (onBeginDrag).
using ScrollRectWithDragEvent = ScrollView;
// Draws nothing, but catches touches.
using Empty4Raycast = HitArea;
