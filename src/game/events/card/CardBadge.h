// The badge that a player wears: a card-collection badge or a ladder badge, with its light sweep.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

class CardBadge final : public Component {
public:
    // Draws the badge; done(false) when it cannot.
    void Refresh(int badgeId, int regionId, bool isShowLight, Callback<bool> done);

    COMPONENT(CardBadge, Component);
};
