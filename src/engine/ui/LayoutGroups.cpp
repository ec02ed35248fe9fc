/*
 * Measures and places the children of rows, columns and grids. Wish reports what a group needs
 * along an axis, and Arrange, called for the horizontal axis and then the vertical, puts the
 * children there through Place. Both draw on the same Items list and the same measuring helpers,
 * so what is asked for and what is laid out agree. Offsets run from the left or top edge until
 * Place turns them into anchored positions.
 */
#include "engine/ui/LayoutGroups.h"

FIELDS(LayoutGroup, FIELD(padding), FIELD(align), FIELD(reverse));
FIELDS(LineLayout, FIELD(spacing), FIELD(controlWidth), FIELD(controlHeight), FIELD(expandWidth), FIELD(expandHeight));
FIELDS(RowLayout);
FIELDS(ColumnLayout);
FIELDS(GridLayout, FIELD(cellSize), FIELD(spacing), FIELD(columns), FIELD(rows), FIELD(columnByColumn),
       FIELD(bottomUp));

namespace {

int DivideRoundingUp(int count, int divisor) { return (count + divisor - 1) / divisor; }

}

std::vector<Node*> LayoutGroup::Items() const {
    std::vector<Node*> items;
    for (const Ref<Node>& child : node->ChildSpan()) {
        const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
        const bool ignored = element && element->Enabled() && element->IsIgnored();
        if (child->ActiveSelf() && !ignored) items.push_back(child.Get());
    }
    if (reverse) std::ranges::reverse(items);
    return items;
}

float LayoutGroup::PaddingAlong(LayoutAxis axis) const {
    return axis == kHorizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::InnerSize(LayoutAxis axis) const { return node->Size()[axis] - PaddingAlong(axis); }

float LayoutGroup::AlignedStart(LayoutAxis axis, float size) const {
    return (axis == kHorizontal ? padding.left : padding.top) + (InnerSize(axis) - size) * AlignmentShare(axis);
}

float LayoutGroup::AlignmentShare(LayoutAxis axis) const {
    // Relies on ChildAlignment listing three rows of three: Right is 5, so 5 % 3 = 2 gives 1
    // across and 5 / 3 = 1 gives 0.5 down.
    const int step = axis == kHorizontal ? int(align) % 3 : int(align) / 3;
    return float(step) / 2;
}

void LayoutGroup::Place(Node& item, LayoutAxis axis, float start, float size) {
    constexpr Vec2 kTopLeft{0, 1};
    Vec2 newSize = item.Size();
    newSize[axis] = size;
    Vec2 position = item.AnchoredPosition();
    // y grows upwards from the top-left anchor: start 20, size 50 and a pivot at 0.5 give -20 - 25
    // = -45.
    position[axis] = axis == kHorizontal ? start + size * item.Pivot().x : -start - size * (1 - item.Pivot().y);
    item.SetAnchors(kTopLeft, kTopLeft);
    item.SetSizeDelta(newSize);
    item.SetAnchoredPosition(position);
}

LayoutWish LineLayout::ItemWish(const Node& item, LayoutAxis axis) const {
    LayoutWish wish;
    if (Controls(axis)) {
        wish = Layout::WishOf(item, axis);
    } else {
        const float size = SizeFitter::FittedSize(item, axis);
        wish = {size, size, 0};
    }
    if (axis == kHorizontal ? expandWidth : expandHeight) wish.flexible = std::max(wish.flexible, 1.f);
    return wish;
}

LayoutWish LineLayout::Wish(LayoutAxis axis) const {
    const std::vector<Node*> items = Items();
    const bool along = axis == MainAxis();
    const auto combine = [along](float total, float item) { return along ? total + item : std::max(total, item); };
    LayoutWish total{0, 0, 0};
    for (const Node* item : items) {
        const LayoutWish wish = ItemWish(*item, axis);
        total = {combine(total.min, wish.min), combine(total.preferred, wish.preferred),
                 combine(total.flexible, wish.flexible)};
    }
    // size() is unsigned, so without the empty check zero items would wrap to a huge gap.
    const float gaps = along && !items.empty() ? spacing * float(items.size() - 1) : 0;
    const float extra = PaddingAlong(axis) + gaps;
    return {total.min + extra, total.preferred + extra, total.flexible};
}

void LineLayout::Arrange(LayoutAxis axis) {
    if (axis == MainAxis()) {
        ArrangeAlong(axis);
    } else {
        ArrangeAcross(axis);
    }
}

void LineLayout::ArrangeAlong(LayoutAxis axis) {
    const LayoutWish total = Wish(axis);
    const float available = node->Size()[axis];
    // How far the room reaches from minimum to preferred: totals of 100 and 200 in a width of 150
    // give 0.5, so an item with 50 and 100 gets 75.
    const float comfort = Math::InverseLerp(total.min, total.preferred, available);
    const float spare = total.flexible > 0 ? std::max(available - total.preferred, 0.f) : 0;
    // The totals include the padding, which AlignedStart allows for itself, so it is taken off
    // here.
    float start = AlignedStart(axis, Math::Lerp(total.min, total.preferred, comfort) + spare - PaddingAlong(axis));

    for (Node* item : Items()) {
        const LayoutWish wish = ItemWish(*item, axis);
        const float share = spare > 0 ? spare * wish.flexible / total.flexible : 0;
        const float room = Math::Lerp(wish.min, wish.preferred, comfort) + share;
        const float size = Controls(axis) ? room : wish.preferred;
        // An uncontrolled child keeps its size and is aligned within its room.
        Place(*item, axis, start + (room - size) * AlignmentShare(axis), size);
        start += room + spacing;
    }
}

void LineLayout::ArrangeAcross(LayoutAxis axis) {
    for (Node* item : Items()) {
        const LayoutWish wish = ItemWish(*item, axis);
        const float most =
            Controls(axis) && wish.flexible > 0 ? InnerSize(axis) : std::min(wish.preferred, InnerSize(axis));
        // The minimum wins over the inner size, so a child may stick out past the padding.
        const float size = std::max(wish.min, most);
        Place(*item, axis, AlignedStart(axis, size), size);
    }
}

void GridLayout::SetColumns(int count) {
    Change(columns, count);
    Change(rows, 0);
}

void GridLayout::SetRows(int count) {
    Change(rows, count);
    Change(columns, 0);
}

Vec2Int GridLayout::Shape(int itemCount) const {
    // Leaves before the divisions and the clamp, whose upper bound would be below 1.
    if (itemCount == 0) return {0, 0};
    if (columns <= 0 && rows > 0) return {DivideRoundingUp(itemCount, rows), std::min(rows, itemCount)};
    constexpr float kRoundingSlack = 0.001f;
    // The last column has no gap after it, hence the added spacing: 320 with cells of 100 and gaps
    // of 10 gives 330 / 110 = 3. The slack saves a column when rounding lands just under 3.
    const int fitting =
        Math::FloorToInt((InnerSize(kHorizontal) + spacing.x) / (cellSize.x + spacing.x) + kRoundingSlack);
    const int across = Math::Clamp(columns > 0 ? columns : fitting, 1, itemCount);
    return {across, DivideRoundingUp(itemCount, across)};
}

float GridLayout::Span(LayoutAxis axis, int cells) const {
    return cells > 0 ? float(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0;
}

LayoutWish GridLayout::Wish(LayoutAxis axis) const {
    const float size = Span(axis, Shape(int(Items().size()))[axis]) + PaddingAlong(axis);
    const bool reflows = axis == kHorizontal && columns <= 0 && rows <= 0;
    // A free grid can shrink to one column and grow with spare width; its height then follows from
    // the width, which Shape reads.
    return {reflows ? cellSize.x + PaddingAlong(axis) : size, size, reflows ? 1.f : 0.f};
}

void GridLayout::Arrange(LayoutAxis axis) {
    const std::vector<Node*> items = Items();
    const Vec2Int shape = Shape(int(items.size()));
    const float start = AlignedStart(axis, Span(axis, shape[axis]));
    for (int i = 0; i < int(items.size()); ++i) {
        // In a shape of 3 by 2, item 4 goes to (1, 1) row by row and to (2, 0) column by column.
        Vec2Int cell = columnByColumn ? Vec2Int(i / shape.y, i % shape.y) : Vec2Int(i % shape.x, i / shape.x);
        if (bottomUp) cell.y = shape.y - 1 - cell.y;
        Place(*items[i], axis, start + float(cell[axis]) * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}
