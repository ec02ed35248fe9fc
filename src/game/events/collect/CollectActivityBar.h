// The collect event's bar on the home screen, under the top bar: the event's stage, its progress, and the count that a
// won level brought flying into it.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

#include <string_view>

class CollectActivityBar final : public Component {
public:
    // Stops the count that is flying into the bar, leaving the bar as it was.
    void StopCollectPresentation();
    // Draws the bar afresh; `setResLock` holds the screen's assets while the bar loads its own.
    void SetData(Callback<std::string_view, bool> setResLock);
    // The count that the show window flew here joins the bar.
    void ShowAddNums(Ref<Node> number);
    // The bar's end, once its stage rewards have flown.
    void SetEndAni();

    COMPONENT(CollectActivityBar, Component);
};
