/*
 * Shows a long grid of items with a small pool of nodes that are moved and redrawn as the content
 * scrolls. ReBuild lays everything out: it measures the viewport, works out the start position,
 * sizes the content and pool, then binds rows to indexes. After that, scrolling rebinds rows only
 * when the first line changes. Rows new to an index are drawn at once, while a forced redraw can
 * be queued and spread over frames. When the content slows down, an optional snap eases the
 * nearest line into place.
 */
#include "game/ui/lists/ScrollList.h"

FIELDS(ScrollList, FIELD(arrangement), FIELD(MaxPerLine), FIELD(itemSize), FIELD(rowSpace), FIELD(columuSpace),
       FIELD(horizontalAlign), FIELD(verticalAlign), FIELD(childAlign), FIELD(Child), FIELD(childLoaclScale),
       FIELD(startOffset), FIELD(contenOffset), FIELD(defaultStartIndex), FIELD(renderCountPerFrame), FIELD(IsSnap),
       FIELD(snapCenterTran), FIELD(snapSpeed), FIELD(snapInterval));

namespace {

const Vec2 kOutOfSight(1e6f);
constexpr float kSmallestSnap = 0.1f;

}

void ScrollList::OnCreate() {
    scrollRect = node->GetComponent<ScrollView>();
    content = scrollRect ? scrollRect->Content() : nullptr;
    if (!content) return;
    viewPort = scrollRect->Viewport()->Size();
    AnchorTopLeft(*content);
    scrollRect->OnValueChanged({this, &ScrollList::OnValueChanged});
}

// The extra line covers a view that cuts through a line at both edges: a viewport of 500 with a
// pitch of 120 gives 5 + 1 = 6.
int ScrollList::TotalCount() const { return Math::CeilToInt(Axis().Length(viewPort / Pitch())) + 1; }

int ScrollList::GetCurLineIndex() const {
    return Math::FloorToInt(std::max(Axis().Scroll(*content), 0.f) / Axis().Length(Pitch()));
}

bool ScrollList::IsMoving() const {
    const Vec2 speed = glm::abs(scrollRect->Velocity());
    return std::max(speed.x, speed.y) >= snapInterval;
}

Vec2 ScrollList::GridPosition(int index) const {
    return startPos + Axis().Point(float(index / PerLine()), float(index % PerLine())) * Pitch();
}

void ScrollList::ReBuild(bool backTop) {
    if (!content || !Child) return;
    viewPort = scrollRect->Viewport()->Size();
    scrollRect->StopMovement();
    // The order matters from here: the pool must be empty before it is refilled, and placing rows
    // and sizing the content both use the start position and margin that AlignChildren sets.
    ResetChildren();
    AlignChildren();
    SetChildCount(childCount);
    if (backTop) {
        BackTop();
    } else {
        // UpdateRectItem ignores lines before defaultStartIndex, so without the max a rebuild near
        // the top would redraw nothing.
        UpdateRectItem(std::max(GetCurLineIndex(), defaultStartIndex), true);
    }
    const bool scrolls = childCount >= TotalCount();
    Axis().vertical ? scrollRect->SetVertical(scrolls) : scrollRect->SetHorizontal(scrolls);
}

void ScrollList::ResetChildren() {
    items.clear();
    renderItemQueue.clear();
    // The nodes are kept as children, and CreateItem takes them up again by child index; those
    // beyond the new pool stay out of sight.
    for (const Ref<Node>& child : content->Children()) child->SetLocalPosition(kOutOfSight);
}

void ScrollList::AlignChildren() {
    // Reads the value as a cell of a 3 by 3 grid: 5 is column 2, row 1, which gives shares of 1
    // and 0.5 of the free space.
    const Vec2 share = Vec2(int(childAlign) % 3, int(childAlign) / 3) / 2.f;
    margin = share * (viewPort - Vec2(Extent(childCount).x, itemSize.y));
    if (childCount >= TotalCount()) margin.x = 0;

    const int alignment = Axis().vertical ? int(horizontalAlign) : int(verticalAlign);
    const float spare = Axis().Breadth(viewPort - Extent(PerLine()));
    startPos =
        Axis().Point(Axis().Length(margin), alignment == 0 ? Axis().Breadth(margin) : spare * float(alignment) / 2) +
        startOffset;
}

void ScrollList::SetChildCount(int value) {
    childCount = std::max(value, 0);
    if (!content) return;
    while (int(items.size()) < std::min(childCount, TotalCount() * PerLine())) CreateItem();

    const ListAxis axis = Axis();
    // Rounds up, so 7 items at 3 per line take 3 lines.
    const int lines = (childCount + PerLine() - 1) / PerLine();
    const float length = std::max(axis.Length(startOffset + contenOffset + margin + Extent(lines)), 0.f);
    content->SetSize(axis.Size(length, axis.Breadth(viewPort)));
    // Shorter content could leave the view past its new end, so the scroll is pulled back to the
    // limit.
    const float limit = length - axis.Length(viewPort);
    if (limit > 0 && axis.Scroll(*content) > limit) axis.SetScroll(*content, limit);
}

void ScrollList::CreateItem() {
    const int index = int(items.size());
    const bool reuses = index < content->ChildCount();
    const Ref<Node> item = reuses ? content->Child(index) : Instantiate(Child, content);
    if (!reuses) item->SetLocalScale(childLoaclScale);
    item->SetName(std::to_string(index));
    item->SetActive(true);
    // So that it does not move when the content grows.
    item->SetAnchors({0, 1}, {0, 1});
    item->SetLocalPosition(GridPosition(index));
    items.push_back({index, item});
}

void ScrollList::BackTop() {
    content->SetAnchoredPosition({0, 0});
    UpdateRectItem(defaultStartIndex, true);
}

void ScrollList::OnValueChanged() {
    if (GetCurLineIndex() != scrollLineIndex) UpdateRectItem(GetCurLineIndex(), false);
}

void ScrollList::UpdateRectItem(int firstLine, bool force) {
    if (firstLine < defaultStartIndex) return;
    scrollLineIndex = firstLine;
    const int startIndex = firstLine * PerLine();
    const int endIndex = std::min(PerLine() * (firstLine + TotalCount()), childCount);
    constexpr int kFree = -1;
    for (RenderItem& item : items) {
        if (item.index >= startIndex && item.index < endIndex) continue;
        item.index = kFree;
        item.transform->SetLocalPosition(kOutOfSight);
        // A draw still waiting for the old index must not reach the row after it is bound to
        // another.
        Unqueue(item.transform);
    }
    for (int index = startIndex; index < endIndex; ++index) {
        auto item = std::ranges::find(items, index, &RenderItem::index);
        const bool isNew = item == items.end();
        if (isNew) item = std::ranges::find(items, kFree, &RenderItem::index);
        if (item == items.end()) break;
        item->index = index;
        item->transform->SetLocalPosition(GridPosition(index));
        // A row that changes index is drawn now even when drawing is spread, so it never shows
        // another item's content while it waits.
        if (isNew || (force && renderCountPerFrame <= 0)) {
            onItemRender(index, item->transform);
        } else if (force) {
            Unqueue(item->transform);
            renderItemQueue.push_back(*item);
        }
    }
}

void ScrollList::Unqueue(Ref<Node> item) {
    std::erase_if(renderItemQueue, [&](const RenderItem& queued) { return queued.transform == item; });
}

void ScrollList::OnUpdate() {
    for (int drawn = 0; drawn < renderCountPerFrame && onItemRender && !renderItemQueue.empty(); ++drawn) {
        const RenderItem item = renderItemQueue.front();
        // Removed before the call, so a renderer that rebuilds the list and clears the queue does
        // no harm here.
        renderItemQueue.erase(renderItemQueue.begin());
        onItemRender(item.index, item.transform);
    }
}

void ScrollList::OnLateUpdate() {
    if (!IsSnap || !snapCenterTran || int(items.size()) <= PerLine() || IsMoving() || scrollRect->IsDragging()) return;
    const ListAxis axis = Axis();
    const auto distance = [&](const RenderItem& item) {
        return std::abs(axis.Along(Vec2(item.transform->Position() - snapCenterTran->Position())));
    };
    // Freed rows are parked far away, so the nearest one is a row that holds an index.
    const int line = std::ranges::min(items, {}, distance).index / PerLine();

    const float step = axis.Length(Pitch());
    const float wholeLines = axis.Length(Extent(TotalCount() - 1));
    const float target = float(line) * step - std::max(axis.Length(viewPort) - wholeLines, 0.f);
    // Covers a fraction of the remaining distance each frame, so the snap slows down as it nears
    // the target.
    const float scroll = Math::Lerp(axis.Scroll(*content), target, Time::Delta() * snapSpeed);
    if (std::abs(scroll) >= kSmallestSnap) axis.SetScroll(*content, scroll);
}
