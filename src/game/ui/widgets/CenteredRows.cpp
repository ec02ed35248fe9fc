/*
 * Measures the listed items from left to right, collecting their centres from a left edge of 0,
 * and then shifts them all by half the total width. The row is therefore centred on its parent's
 * origin, given items with centred pivots.
 */
#include "game/ui/widgets/CenteredRows.h"

#include "game/ui/text/TextLabelEx.h"

FIELDS(LayoutGridCenter_ImageText, FIELD(space), FIELD(btnItemList), FIELD(ignoreInactive));
FIELDS(LayoutGridCenter_Image_SpaceText, FIELD(_spaceList));

namespace {

constexpr float kAbsentWidth = 0.001f;

float ShownWidth(const Node& item) {
    float width = item.SizeDelta().x;
    // A pending font change is applied first, since it alters the preferred width measured below.
    if (const Ref<TextLabelEx> localised = item.GetComponent<TextLabelEx>(); localised && localised->FontUpdate()) {
        localised->RefreshStyle(false);
    }
    if (const Ref<Label> label = item.GetComponent<Label>()) width = std::min(width, label->PreferredWidth());
    return width * item.LocalScale().x;
}

}

void LayoutGridCenter_ImageText::OnEnable() { StartRoutine(RefreshNextFrame()); }

Routine LayoutGridCenter_ImageText::RefreshNextFrame() {
    co_await NextFrame();
    RefreshAndSetPosition();
}

void LayoutGridCenter_ImageText::RefreshAndSetPosition() {
    std::vector<std::pair<Node*, float>> centers;
    float edge = 0;
    for (const Ref<Node>& item : btnItemList) {
        if (!item || (ignoreInactive && !item->ActiveSelf())) continue;
        const float shown = ShownWidth(*item);
        // An item of no width takes no gap but still counts in the index passed to GapBefore.
        const float width = shown > kAbsentWidth ? shown : 0;
        if (width > 0 && edge > 0) edge += GapBefore(int(centers.size()));
        centers.emplace_back(item.Get(), edge + width / 2);
        edge += width;
    }
    // Widths 40 and 60 with a space of 10 total 110: the centres 20 and 80 become -35 and 25.
    for (const auto& [item, center] : centers) {
        const Vec3 position = item->LocalPosition();
        item->SetLocalPosition({center - edge / 2, position.y, position.z});
    }
}

float LayoutGridCenter_Image_SpaceText::GapBefore(int index) const {
    // With spaces 5 and 8, index 1 gets 5, and 2 and 3 get 8. The index is at least 1 here, as a
    // gap needs an item before it.
    return _spaceList.empty() ? space : float(_spaceList.at(std::min(index, int(_spaceList.size())) - 1));
}
