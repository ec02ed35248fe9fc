// The loading screen of a level in the one-on-one race.
#pragma once

#include "engine/scene/Component.h"

class OneOnOneVsLoading final : public Component {
public:
    void ShowStartAni(Callback<bool> callback);
    void ShowFinishAni(Callback<> callback);

    COMPONENT(OneOnOneVsLoading, Component);
};
