// On a row: lays its children out from the right in a right-to-left language, so that a word and the number beside
// it read in that language's order.
#pragma once

#include "engine/scene/Component.h"

class ReadingOrderRow final : public Component {
public:
    void OnStart() override;

private:
    void Apply();

    COMPONENT(ReadingOrderRow, Component);
};
