// A card pack with its count, as the reward tips and line cells show it; a tap on it explains the pack.
#pragma once

#include "engine/scene/Component.h"

class CardPackItemWithNum final : public Component {
    COMPONENT(CardPackItemWithNum, Component);
};
