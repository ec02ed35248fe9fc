// The place a screen keeps free for the console's strip. While it is shown, the strip (the GM button and the clock)
// stands over it instead of its own place low on the left, so that it covers none of the screen's own controls; when
// it goes, the strip goes back.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class ConsoleStripRoom final : public Component {
public:
    // The strip of the console that is open, if any.
    static Ref<Node> Strip();

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    Ref<Node> moved;
    Vec2 home{0};

    COMPONENT(ConsoleStripRoom, Component);
};
