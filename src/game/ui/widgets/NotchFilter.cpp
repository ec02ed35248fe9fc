#include "game/ui/widgets/NotchFilter.h"

#include "engine/scene/Node.h"
#include "game/core/ScreenU.h"

#include <cmath>

FIELDS(NotchFilter, FIELD(m_filterType), FIELD(m_designAnchoredPosY), FIELD(m_designOffsetMaxY));

void NotchFilter::OnCreate() {
    // Unless the template names them, the rectangle as it is made is the design; a copy carries them over.
    if (std::isnan(m_designAnchoredPosY)) m_designAnchoredPosY = node->AnchoredPosition().y;
    if (std::isnan(m_designOffsetMaxY)) m_designOffsetMaxY = node->OffsetMax().y;
    Apply(ScreenU::GetNotchHeight());
}

void NotchFilter::Apply(int notchHeight) {
    const float n = float(notchHeight);
    switch (m_filterType) {
    case NotchFilterType::Position:
        node->SetAnchoredPosition(Vec2(node->AnchoredPosition().x, m_designAnchoredPosY - n));
        break;
    case NotchFilterType::OffsetMax: node->SetOffsetMax(Vec2(node->OffsetMax().x, m_designOffsetMaxY - n)); break;
    case NotchFilterType::None: break;
    }
}
