// Moves a panel down by the height of the screen's notch: its place, or its top edge, as authored less the notch.
#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

#include <limits>

ENUM(NotchFilterType, None, OffsetMax, Position);

class NotchFilter : public Component {
public:
    NotchFilterType m_filterType = NotchFilterType::None;
    // The rectangle as authored; read from it when it is made, unless given.
    float m_designAnchoredPosY = std::numeric_limits<float>::quiet_NaN();
    float m_designOffsetMaxY = std::numeric_limits<float>::quiet_NaN();

    void Apply(int notchHeight);

protected:
    void OnCreate() override;

private:
    COMPONENT(NotchFilter, Component);
};
