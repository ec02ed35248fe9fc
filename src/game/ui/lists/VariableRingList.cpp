/*
 * Lays out a scrolling list lazily and gives cells only to the items around the view, reusing the
 * cells that scroll away. A change marks the layout stale from some item on; BuildForView then
 * cuts the stale groups and appends new ones, and UpdateVisibleCells matches the cells to the
 * result. UpdateImmediately runs both steps at once, while OnLateUpdate runs them once a frame
 * when needed. The scroll position is not stored here but read from the content node, so resizing
 * the content and clamping the position go together.
 */
#include "game/ui/lists/VariableRingList.h"

#include "engine/core/Log.h"

FIELDS(VariableRingList, FIELD(mItemTemplate), FIELD(mMovement), FIELD(cellItemCount), FIELD(groupSpacing),
       FIELD(itemSpacing), FIELD(paddingStart), FIELD(paddingEnd), FIELD(crossAxisAlignment), FIELD(contentExtentMode),
       FIELD(extraVisibleGroupCount), FIELD(progressiveBuildAheadViewportCount), FIELD(snapOnEndDrag),
       FIELD(defaultSnapAlign), FIELD(scrollAnimationSpeed), FIELD(resetPositionOnReload), FIELD(keepSelectionVisible));

namespace {

// The glide covers a share of the remaining distance each frame and would only creep towards its
// target, so it jumps the last half unit.
constexpr float kAnimationEndsWithin = 0.5f;

bool SameVector(Vec2 a, Vec2 b) { return Math::Approximately(a.x, b.x) && Math::Approximately(a.y, b.y); }

bool RefuseList(std::string_view reason) {
    Log::Error(reason);
    return false;
}

}

// The public calls that need the nodes come through here first, so the list can be used before
// OnCreate. A failure leaves mInitialized false, and the next call tries again.
bool VariableRingList::Initialize() {
    if (mInitialized) return true;
    mScrollRect = node->GetComponent<ScrollView>();
    if (!mScrollRect) return RefuseList("VariableRingList requires ScrollRect.");
    content = mScrollRect->Content();
    if (!content) return RefuseList("VariableRingList requires ScrollRect.content.");
    if (!mItemTemplate) mItemTemplate = content->Find("template");
    if (!mItemTemplate && content->ChildCount() > 0) mItemTemplate = content->Child(0);
    if (!mItemTemplate) return RefuseList("VariableRingList cannot find item template.");

    mScrollRect->SetVertical(Axis().vertical);
    mScrollRect->SetHorizontal(!Axis().vertical);
    AnchorTopLeft(*mItemTemplate);
    AnchorTopLeft(*content);
    mItemTemplate->SetActive(false);
    mCachedViewportSize = mScrollRect->Viewport()->Size();
    mCachedTemplateSize = TemplateSize();
    // Scrolling only raises a flag; the cells are matched in OnLateUpdate, so several scroll
    // events in one frame cost one pass.
    mScrollRect->OnValueChanged({this, [this] { mViewDirty = true; }});
    return mInitialized = true;
}

// An unchanged count is taken as replaced data and makes the whole layout stale. Otherwise the
// items below the smaller count keep their layout: going from 10 to 15 marks from 10. Cells that
// stay visible are not bound again here; RefreshAll does that.
void VariableRingList::SetDataCount(int count) {
    if (!Initialize()) return;
    count = std::max(count, 0);
    const int previous = std::exchange(mDataCount, count);
    MarkDirtyFrom(previous == count ? 0 : std::min(previous, count));
    // An empty list gives -1, which means no selection. The selection callback is not told of this
    // change.
    mSelectedIndex = std::min(mSelectedIndex, count - 1);
    if (resetPositionOnReload) {
        mAnimationTargetMainAxis.reset();
        mScrollRect->StopMovement();
        SetPosition(0);
    }
    UpdateImmediately();
}

void VariableRingList::SetCellBinder(Callback<Ref<RingCell>, int> binder) {
    mCellBinder = std::move(binder);
    RebindAll();
}

void VariableRingList::SetItemSizeProvider(Query<Vec2, int> sizeProvider) {
    mItemSizeProvider = std::move(sizeProvider);
    InvalidateLayoutFrom(0);
}

void VariableRingList::SetItemVisualOffsetProvider(Query<float, int> provider) {
    mItemVisualOffsetProvider = std::move(provider);
    InvalidateLayoutFrom(0);
}

// Only marks the layout; the next build, at the latest in OnLateUpdate, applies the mode.
void VariableRingList::SetContentExtentMode(ContentExtentMode mode) {
    if (std::exchange(contentExtentMode, mode) != mode) MarkDirtyFrom(0);
}

void VariableRingList::UpdateImmediately() {
    if (!Initialize()) return;
    BuildForView();
    UpdateVisibleCells();
}

void VariableRingList::RefreshAll() {
    InvalidateLayoutFrom(0);
    RebindAll();
}

void VariableRingList::RefreshItem(int index, bool sizeChanged) {
    if (index < 0 || index >= mDataCount) return;
    if (sizeChanged) InvalidateLayoutFrom(index);
    // Looked up after the relayout, which may have given this item a cell or taken it away.
    if (const Ref<RingCell> cell = GetVisibleCell(index)) Bind(cell, index);
}

void VariableRingList::InvalidateLayoutFrom(int index) {
    MarkDirtyFrom(index);
    UpdateImmediately();
}

void VariableRingList::ResetAll() {
    // This and the other loops over the cells walk a copy of the map, because code run by a cell
    // may change mVisibleItems and invalidate the iterators.
    for (const auto& [index, cell] : std::map(mVisibleItems)) cell->ResetState();
}

void VariableRingList::OnLateUpdate() {
    if (!Initialize()) return;
    const Vec2 viewportSize = mScrollRect->Viewport()->Size();
    if (!SameVector(viewportSize, mCachedViewportSize) || !SameVector(TemplateSize(), mCachedTemplateSize)) {
        mCachedViewportSize = viewportSize;
        mCachedTemplateSize = TemplateSize();
        MarkDirtyFrom(0);
    }
    // The order matters: the glide moves the view, the layout grows to reach the new position, and
    // then the cells are chosen from it.
    if (mAnimationTargetMainAxis) Animate();
    BuildForView();
    if (mViewDirty || !SameVector(content->AnchoredPosition(), mLastContentPosition)) UpdateVisibleCells();
}

// --- Layout ---

float VariableRingList::ClampPosition(float position) const {
    // With content 1000 long and a view of 300 the range is 0 to 700. Content no longer than the
    // view can only stand at 0.
    return Math::Clamp(position, 0, std::max(Axis().Length(content->Size()) - ViewLength(), 0.f));
}

void VariableRingList::SetPosition(float position) {
    Axis().SetScroll(*content, ClampPosition(position));
    mViewDirty = true;
}

// A side that is not positive becomes 1, so that items falling back on the template still have a
// length and a breadth.
Vec2 VariableRingList::TemplateSize() const {
    const Vec2 size = mItemTemplate->Size();
    return {size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1};
}

Vec2 VariableRingList::ItemSize(int index) const {
    Vec2 size{0};
    if (mItemSizeProvider.IsAlive()) Guard("list item size", [&] { size = mItemSizeProvider(index); });
    return {size.x > 0 ? size.x : mCachedTemplateSize.x, size.y > 0 ? size.y : mCachedTemplateSize.y};
}

// Keeps the earliest stale item. With 5 pending, a call with 8 leaves 5 and a call with 2 makes it
// 2. With nothing pending, the data count is the upper bound.
void VariableRingList::MarkDirtyFrom(int index) {
    mLayoutDirtyStartIndex = Math::Clamp(index, 0, std::min(mLayoutDirtyStartIndex.value_or(mDataCount), mDataCount));
}

float VariableRingList::LayoutTarget() const {
    // A visual offset can bring an item into view from anywhere, so with a provider every item
    // must be laid out for VisibleRange to test it.
    if (contentExtentMode == ContentExtentMode::FullDataCount || mItemVisualOffsetProvider.IsAlive())
        return kEverything;
    // A glide must find its target laid out, or the content would end before it.
    const float position = std::max(Position(), mAnimationTargetMainAxis.value_or(0));
    // At position 500 with a view of 300 and 2 views ahead, the layout must reach 500 + 300 * 3 =
    // 1400. A setting below 1 counts as 1.
    return position + ViewLength() * float(1 + std::max(progressiveBuildAheadViewportCount, 1));
}

void VariableRingList::BuildForView() {
    const bool mustGrow = int(mItemLayouts.size()) < mDataCount &&
                          (mGroupLayouts.empty() || mGroupLayouts.back().mainEnd < LayoutTarget());
    if (mLayoutDirtyStartIndex || mustGrow) RebuildLayout(-1, LayoutTarget());
}

// The index must lie within the data, which the callers check. Afterwards mItemLayouts holds that
// item.
void VariableRingList::BuildUpTo(int index) {
    if (mLayoutDirtyStartIndex || index >= int(mItemLayouts.size())) RebuildLayout(index, LayoutTarget());
    // With a view's length beyond it, the item can be given any alignment.
    const float beyond = mItemLayouts.at(index).mainEnd + ViewLength();
    if (int(mItemLayouts.size()) < mDataCount && mGroupLayouts.back().mainEnd < beyond) RebuildLayout(index, beyond);
}

// Cuts the stale tail, then appends groups until both the required item and the required position
// are covered or the data ends. An index of -1 asks for no particular item.
void VariableRingList::RebuildLayout(int requiredIndex, float requiredPosition) {
    if (const std::optional<int> stale = std::exchange(mLayoutDirtyStartIndex, std::nullopt)) {
        // Groups are kept whole or not at all, since one item can change the length of its group.
        // With 3 items a group and item 7 stale, 7 / 3 = 2 groups stay and items 6 and up are laid
        // out again.
        const size_t keptGroups = *stale / std::max(cellItemCount, 1);
        mGroupLayouts.resize(std::min(mGroupLayouts.size(), keptGroups));
        // Keeps the two vectors in step: the item layouts end exactly where the last group ends,
        // and AppendGroup takes their size as its first index.
        mItemLayouts.resize(mGroupLayouts.empty() ? 0 : mGroupLayouts.back().endIndex + 1);
    }
    while (int(mItemLayouts.size()) < mDataCount) {
        if (!mGroupLayouts.empty() && mGroupLayouts.back().endIndex >= requiredIndex &&
            mGroupLayouts.back().mainEnd >= requiredPosition)
            break;
        AppendGroup();
    }
    SizeContent();
    // Clamps the position to the new content length, which may have shrunk, and raises mViewDirty
    // so that the cells follow the new layout.
    SetPosition(Position());
}

// Needs at least one item not yet laid out. The items of a group share one start along the axis
// and lie side by side across it; the longest sets the group's end.
void VariableRingList::AppendGroup() {
    const ListAxis axis = Axis();
    const int first = int(mItemLayouts.size());
    const float start = mGroupLayouts.empty() ? std::max(paddingStart, 0.f)
                                              : mGroupLayouts.back().mainEnd + std::max(groupSpacing, 0.f);
    // The last group may be short: with 8 items, 3 a group and first 6, endIndex is min(9, 8) - 1
    // = 7.
    GroupLayoutInfo group{first, std::min(first + std::max(cellItemCount, 1), mDataCount) - 1, start, start, 0};
    for (int index = first; index <= group.endIndex; ++index) {
        const Vec2 size = ItemSize(index);
        // Added before the item is placed, so the gap lies between items only. Two items 100 broad
        // with a spacing of 10 start at 0 and 110 and make a group 210 broad.
        if (index > first) group.crossSize += std::max(itemSpacing, 0.f);
        mItemLayouts.push_back({start, start + axis.Length(size), group.crossSize, size});
        group.crossSize += axis.Breadth(size);
        group.mainEnd = std::max(group.mainEnd, mItemLayouts.back().mainEnd);
    }
    if (crossAxisAlignment == CrossAxisAlignment::Center) {
        // A group 210 broad in a view of 300 moves in by 45, and one broader than the view stays
        // at 0. Each group is centred by itself, a short last one too.
        const float margin = std::max(axis.Breadth(mScrollRect->Viewport()->Size()) - group.crossSize, 0.f) / 2;
        for (int index = first; index <= group.endIndex; ++index) mItemLayouts[index].crossStart += margin;
    }
    mGroupLayouts.push_back(group);
}

void VariableRingList::SizeContent() {
    Vec2 size{0};
    if (!mGroupLayouts.empty()) {
        // The end padding belongs after the last item, so it waits until all the data is laid out.
        // Until then the content ends at the last group built and grows as the view advances.
        const float padding = int(mItemLayouts.size()) == mDataCount ? std::max(paddingEnd, 0.f) : 0;
        size = Axis().Size(mGroupLayouts.back().mainEnd + padding,
                           std::ranges::max(mGroupLayouts, {}, &GroupLayoutInfo::crossSize).crossSize);
    }
    content->SetSize(glm::max(size, mScrollRect->Viewport()->Size()));
}

// --- Cells ---

std::pair<int, int> VariableRingList::VisibleRange() const {
    if (mGroupLayouts.empty()) return {-1, -1};
    const float viewStart = Position();
    const float viewEnd = viewStart + ViewLength();
    const int lastGroup = int(mGroupLayouts.size()) - 1;
    const int extra = std::max(extraVisibleGroupCount, 0);
    // Both searches rely on groups that ascend along the axis. With groups 100 long, no spacing
    // and a view from 250 to 550, two groups end before the view and six have begun by its end, so
    // groups 2 to 5 are in view; one extra group on each side makes it 1 to 6.
    const int before =
        int(std::ranges::lower_bound(mGroupLayouts, viewStart, {}, &GroupLayoutInfo::mainEnd) - mGroupLayouts.begin());
    const int begun =
        int(std::ranges::upper_bound(mGroupLayouts, viewEnd, {}, &GroupLayoutInfo::mainStart) - mGroupLayouts.begin());
    int first = mGroupLayouts[std::max(std::min(before, lastGroup) - extra, 0)].startIndex;
    int last = mGroupLayouts[std::min(std::max(begun - 1, 0) + extra, lastGroup)].endIndex;

    // Shifted items are tested one by one and can only widen the range. It stays contiguous, so
    // items between a far shifted one and the view get cells as well.
    for (int index = 0; mItemVisualOffsetProvider.IsAlive() && index < int(mItemLayouts.size()); ++index) {
        const float offset = VisualOffset(index);
        if (mItemLayouts[index].mainEnd + offset < viewStart || mItemLayouts[index].mainStart + offset > viewEnd)
            continue;
        first = std::min(first, index);
        last = std::max(last, index);
    }
    return {first, last};
}

void VariableRingList::UpdateVisibleCells() {
    // Recorded before any callback runs, so a move or a change made during this pass is noticed by
    // the next OnLateUpdate.
    mLastContentPosition = content->AnchoredPosition();
    mViewDirty = false;
    const auto [first, last] = VisibleRange();
    for (const auto& [index, cell] : std::map(mVisibleItems)) {
        if (index >= first && index <= last) continue;
        mVisibleItems.erase(index);
        cell->OnRecycle();
        // A pooled cell has index -1, by which OnCellSelected and OnCellClicked ignore it. Cells
        // are pooled before new ones are taken, so this pass can already reuse them.
        cell->SetScrollDataIndex(-1);
        cell->node->SetActive(false);
        mItemPool.push_back(cell);
    }
    // A binder may change the data, and the layout with it.
    for (int index = std::max(first, 0); index <= last && index < int(mItemLayouts.size()); ++index) {
        // A copy, because a reference into the vector would dangle if Bind led to a new layout.
        const ItemLayoutInfo layout = mItemLayouts[index];
        Ref<RingCell> cell = GetVisibleCell(index);
        if (!cell) {
            cell = TakeCell();
            // Entered before binding, so that GetVisibleCell finds the cell while its binder runs.
            mVisibleItems[index] = cell;
            Bind(cell, index);
        }
        // Done for cells that were already shown too, since a new layout may move or resize them
        // without binding them again.
        cell->node->SetSize(layout.size);
        cell->node->SetAnchoredPosition(Axis().Point(layout.mainStart + VisualOffset(index), layout.crossStart));
    }
    if (first == mFirstVisibleIndex && last == mLastVisibleIndex) return;
    // Stored before the callback, which can then read the new range from the list. An empty list
    // reports -1 and -1.
    mFirstVisibleIndex = first;
    mLastVisibleIndex = last;
    mVisibleRangeChangedCallback(first, last);
}

Ref<RingCell> VariableRingList::TakeCell() {
    if (!mItemPool.empty()) {
        const Ref<RingCell> cell = mItemPool.back();
        mItemPool.pop_back();
        cell->node->SetActive(true);
        return cell;
    }
    const Ref<Node> row = InstantiateInactive(mItemTemplate, content);
    row->SetName(mItemTemplate->Name() + "_Item");
    row->SetActive(true);
    Ref<RingCell> cell;
    Guard("list cell factory", [&] { cell = mCellFactory(row); });
    if (!cell) cell = row->GetOrAddComponent<RingCell>();
    cell->InitComponent();
    // Attached once in a cell's life. The handlers ask the cell for its present index, because the
    // cell will show other items later.
    cell->SetClickCallback({this, [this, cell] { OnCellClicked(cell); }});
    cell->SetSelectCallback({this, &VariableRingList::OnCellSelected});
    return cell;
}

// The index and the selection are set first, so the drawing code can rely on both.
void VariableRingList::Bind(Ref<RingCell> cell, int index) {
    cell->SetScrollDataIndex(index);
    cell->SetSelect(index == mSelectedIndex);
    Guard("list cell binder", [&] { mCellBinder.IsAlive() ? mCellBinder(cell, index) : cell->UpdateIndex(index); });
}

void VariableRingList::RebindAll() {
    for (const auto& [index, cell] : std::map(mVisibleItems)) Bind(cell, index);
}

Ref<RingCell> VariableRingList::GetVisibleCell(int index) const {
    const auto found = mVisibleItems.find(index);
    return found == mVisibleItems.end() ? nullptr : found->second;
}

// --- Scrolling and selection ---

float VariableRingList::TargetOf(int index, ScrollAlign align) const {
    // The item must already be laid out; at() throws otherwise.
    const ItemLayoutInfo& item = mItemLayouts.at(index);
    switch (align) {
    case ScrollAlign::Start: return ClampPosition(item.mainStart);
    // For an item from 400 to 500 in a view of 300, Start gives 400, Center (900 - 300) / 2 = 300
    // and End 200. From position 220, Nearest picks 200. It weighs only these three places, so an
    // item in full view may still move.
    case ScrollAlign::Center: return ClampPosition((item.mainStart + item.mainEnd - ViewLength()) / 2);
    case ScrollAlign::End: return ClampPosition(item.mainEnd - ViewLength());
    case ScrollAlign::Nearest: break;
    }
    const auto distance = [this](float target) { return std::abs(target - Position()); };
    return std::ranges::min(
        {TargetOf(index, ScrollAlign::Start), TargetOf(index, ScrollAlign::Center), TargetOf(index, ScrollAlign::End)},
        {}, distance);
}

// More than a query: it may lay out further groups and resize the content to reach the item.
float VariableRingList::GetScrollTarget(int index, ScrollAlign align) {
    if (index < 0 || index >= mDataCount) return 0;
    BuildUpTo(index);
    return TargetOf(index, align);
}

float VariableRingList::GetItemMainStart(int index) {
    if (index < 0 || index >= mDataCount) return 0;
    BuildUpTo(index);
    return mItemLayouts[index].mainStart;
}

void VariableRingList::ScrollToIndex(int index, ScrollAlign align, bool animated) {
    if (mDataCount == 0) return;
    const float target = GetScrollTarget(Math::Clamp(index, 0, mDataCount - 1), align);
    // Ends the scroll view's own motion, which would otherwise work against the new position.
    mScrollRect->StopMovement();
    // An animated call only stores the target for OnLateUpdate to approach; an immediate one also
    // drops a glide under way.
    mAnimationTargetMainAxis = animated ? std::optional(target) : std::nullopt;
    if (animated) return;
    SetPosition(target);
    UpdateImmediately();
}

void VariableRingList::Animate() {
    // Clamped again each frame, since the content may have changed size after the target was set.
    const float target = ClampPosition(*mAnimationTargetMainAxis);
    const float position =
        Math::Lerp(Position(), target, 1 - std::exp(-Time::UnscaledDelta() * std::max(scrollAnimationSpeed, 1.f)));
    const bool arrived = std::abs(position - target) <= kAnimationEndsWithin;
    if (arrived) mAnimationTargetMainAxis.reset();
    SetPosition(arrived ? target : position);
}

void VariableRingList::SnapToClosest(ScrollAlign align, bool animated) {
    if (mDataCount == 0) return;
    // Brings the visible range and the layout up to date, as TargetOf is called for each item in
    // that range. On a tie the lower index wins.
    UpdateImmediately();
    const auto distance = [&](int index) { return std::abs(TargetOf(index, align) - Position()); };
    int closest = mFirstVisibleIndex;
    for (int index = closest + 1; index <= mLastVisibleIndex; ++index)
        if (distance(index) < distance(closest)) closest = index;
    ScrollToIndex(closest, align, animated);
}

void VariableRingList::OnBeginDrag(const PointerEvent&) {
    // Drops the glide, so that it does not pull against the finger.
    mAnimationTargetMainAxis.reset();
    mBeginDragCallback();
}

void VariableRingList::OnEndDrag(const PointerEvent&) {
    if (snapOnEndDrag) SnapToClosest(defaultSnapAlign, true);
}

// Any negative index clears the selection, and one past the end selects the last item. With notify
// set, the callback runs even if the selection did not change, and gets the clamped index.
void VariableRingList::SetSelectedIndex(int index, bool notify) {
    index = Math::Clamp(index, -1, mDataCount - 1);
    if (std::exchange(mSelectedIndex, index) != index) {
        for (const auto& [shown, cell] : std::map(mVisibleItems)) cell->SetSelect(shown == index);
        if (keepSelectionVisible && index >= 0) ScrollToIndex(index, ScrollAlign::Nearest, true);
    }
    if (notify) mSelectionChangedCallback(index);
}

void VariableRingList::OnCellSelected(Ref<RingCell> cell) {
    if (cell->ScrollDataIndex() >= 0) SetSelectedIndex(cell->ScrollDataIndex(), true);
}

void VariableRingList::OnCellClicked(Ref<RingCell> cell) {
    // Read once at the start, because the selection callback may rebind or recycle the cell. The
    // click then reports the item that was pressed, after the selection.
    const int index = cell->ScrollDataIndex();
    if (index < 0) return;
    SetSelectedIndex(index, true);
    mCellClickCallback(index);
}
