// The super colour's progress ring: wins in a row towards a colour power-up.
#pragma once

#include "engine/scene/Component.h"

class SuperColorBtn final : public Component {
public:
    void Init();
    // A time of 0 sets it at once, -1 animates it in the ring's own time.
    void SetProgress(int current, int total, float progressAnimTime, bool isNeedComplete, Callback<> callback,
                     bool playCompleteEffect);
    void OnClickBtn(Ref<Node> from);
    // The ball.
    Ref<Node> superColorObj;

    COMPONENT(SuperColorBtn, Component);
};
