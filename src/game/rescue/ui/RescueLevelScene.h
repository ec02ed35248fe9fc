// The rescue scene's own component: it puts the game into level mode once the first board is ready, and tidies up
// when the scene ends. A player who only decorates never builds a board, and it then just waits.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class RescueLevelScene final : public Component {
public:
    bool IsRealStarted() const { return realStarted; }

private:
    void OnStart() override;
    void OnDestroy() override;
    Routine WaitForBoard();
    void RealStart();

    bool realStarted = false;

    COMPONENT(RescueLevelScene, Component);
};
