// A team's badge: its background and its icon.
#pragma once

#include "engine/scene/Component.h"

class TeamBadge final : public Component {
public:
    void Init(int badge);

    COMPONENT(TeamBadge, Component);
};
