/*
 * Turns the design height into a blend factor from 0 for _low to 1 for _high and writes the
 * flagged fields with it. OnUpdate compares heights each frame, so changed settings alone need a
 * call to Refresh.
 */
#include "game/ui/widgets/AutoFitRect.h"

#include "engine/os/Display.h"
#include "game/core/ScreenU.h"

FIELDS(AutoFitRect::RectValues, FIELD(position), FIELD(size), FIELD(scale), FIELD(rotation), FIELD(anchorMin),
       FIELD(anchorMax), FIELD(pivot));
FIELDS(AutoFitRect, FIELD(_mode), FIELD(_heightRange), FIELD(_threshold), FIELD(_fields), FIELD(_low), FIELD(_high));

void AutoFitRect::OnUpdate() {
    if (ScreenU::ds_height() != _lastHeight) Refresh();
}

float AutoFitRect::BlendAt(float height) const {
    if (_mode == AutoFitRectMode::Switch) return height > _threshold ? 1 : 0;
    // An empty or reversed range acts as a switch at its lower bound. Otherwise 2160 in a range of
    // 1920 to 2400 gives 0.5.
    if (_heightRange.y <= _heightRange.x) return height > _heightRange.x ? 1 : 0;
    return Math::InverseLerp(_heightRange.x, _heightRange.y, height);
}

void AutoFitRect::Refresh() {
    // Leaving before _lastHeight is stored lets OnUpdate try again on the next frame.
    if (Display::Width() < 1) return;
    _lastHeight = ScreenU::ds_height();
    const float t = BlendAt(float(_lastHeight));
    const auto blend = [this, t](auto RectValues::* value) { return Math::Lerp(_low.*value, _high.*value, t); };

    using enum AutoFitRectFields;
    if (HasFlag(_fields, AnchorMin)) node->SetAnchors(blend(&RectValues::anchorMin), node->AnchorMax());
    // Reads back the minimum just written above, so the two anchor flags work alone or together.
    if (HasFlag(_fields, AnchorMax)) node->SetAnchors(node->AnchorMin(), blend(&RectValues::anchorMax));
    if (HasFlag(_fields, Pivot)) node->SetPivot(blend(&RectValues::pivot));
    if (HasFlag(_fields, Position)) node->SetAnchoredPosition(blend(&RectValues::position));
    if (HasFlag(_fields, Size)) node->SetSizeDelta(blend(&RectValues::size));
    if (HasFlag(_fields, Scale)) node->SetLocalScale(blend(&RectValues::scale));
    if (HasFlag(_fields, Rotation)) node->SetLocalEulerAngles(blend(&RectValues::rotation));
}
