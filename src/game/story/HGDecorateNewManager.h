// The decorations of the first story room, which the rescue scene shows behind its boards.
#pragma once

#include "engine/scene/Component.h"

class HGDecorateNewManager final : public Component {
public:
    // The room has been placed and its assets are in.
    void OnPreloadReady();
    // The scene that shows the room is closing.
    void ExitHelpModule();

    COMPONENT(HGDecorateNewManager, Component);
};
