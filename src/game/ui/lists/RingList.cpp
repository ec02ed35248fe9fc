/*
 * Shows a list of any length with about as many cells as fit the view. BuildLayout works out a
 * place for each data index, and whenever the content has moved or the list is dirty, OnUpdate has
 * Refill park the cells that left the view and reuse them for the indices that entered it.
 * mScrollItemList holds the cells on show as an unbroken run of rising indices, which the filling
 * at both ends relies on. Glides and skips only change the scroll position and the target; the
 * rows follow through Refill.
 */
#include "game/ui/lists/RingList.h"

#include "engine/core/Lists.h"

FIELDS(RingList, FIELD(mMovement), FIELD(cellSpace), FIELD(cellItemCount), FIELD(cellItemSpace), FIELD(firstOffset),
       FIELD(lastOffset), FIELD(mSpeed), FIELD(smoothEndMulti), FIELD(mItemTemplate), FIELD(mEndItem),
       FIELD(mDragEffect), FIELD(dragMoveItemCount), FIELD(mMinScrollIcon), FIELD(mMaxScrollIcon), FIELD(mDragMoreTips),
       FIELD(mSortSiblingIndexOpen), FIELD(mSiblingStartIdx), FIELD(IsReSelectEventOpen), FIELD(mIsMultiSelect),
       FIELD(mSelectIndex));

namespace {

constexpr float kSmallestCell = 5;
// Parked rows stay active out here, so that scrolling switches nothing on or off.
constexpr float kParkingPlace = 10000;
constexpr int kMostCellsPerPass = 51;
// Distances from the target of a glide.
constexpr float kHastenWithin = 500;
constexpr float kRestingWithin = 5;
constexpr float kArrivedWithin = 2;

}

void RingList::InitComponent() {
    // A content that is set marks the list as prepared, so other methods can call this freely.
    if (content) return;
    content = GetScrollRect()->Content();
    if (!mItemTemplate) mItemTemplate = content->Find("template");
    if (!mItemTemplate) Fail("The list {} has no row template", node->Path());
    SetArchorAndPivot();
    ListenToArrows();
    mItemTemplate->SetActive(false);
    if (mDragMoreTips) mDragMoreTips->SetActive(false);
}

void RingList::SetArchorAndPivot() {
    const ListAxis axis = Axis();
    GetScrollRect()->SetVertical(axis.vertical);
    GetScrollRect()->SetHorizontal(!axis.vertical);

    // Read before the anchors change. Along the list the new anchors coincide, so the size delta
    // is the length itself; across it they span the parent, so a delta of 0 fills its breadth.
    const float length = axis.Length(content->Size());
    content->SetAnchors(axis.vertical ? Vec2(0, 1) : Vec2(0, 0), axis.vertical ? Vec2(1, 1) : Vec2(0, 1));
    content->SetPivot({0, 1});
    content->SetSizeDelta(axis.Size(length, 0));

    // Moves an anchor or pivot to the start of the list's direction and keeps its other
    // coordinate: in a vertical list (0.5, 0.5) becomes (0.5, 1).
    const auto atStart = [&](Vec2 fraction) { return axis.vertical ? Vec2(fraction.x, 1) : Vec2(0, fraction.y); };
    const float rowLength = axis.Length(mItemTemplate->Size());
    mItemTemplate->SetAnchors(atStart(mItemTemplate->AnchorMin()), atStart(mItemTemplate->AnchorMax()));
    mItemTemplate->SetPivot(atStart(mItemTemplate->Pivot()));
    mItemTemplate->SetSizeDelta(axis.Size(rowLength, axis.Breadth(mItemTemplate->SizeDelta())));
}

void RingList::Init(int size, SetRingCellData cellAction, float tipCd) {
    setCellAction = std::move(cellAction);
    hideTipsCd = tipCd;
    initTime = Time::Now();
    mSuppressScrollTips = false;
    dataSize = std::max(size, 0);
    ResetLayout();
}

void RingList::ResetLayout() {
    InitComponent();
    SetArchorAndPivot();
    ParkAll();
    // The content may not have moved, and OnUpdate would then skip the refill that brings the rows
    // back.
    m_Dirty = true;
    BuildLayout();
}

void RingList::ClearData() {
    mCachePosList.clear();
    dataSize = 0;
}

void RingList::OnDestroy() {
    // Parking calls OnRecycle on the rows in view, which is where they release what they loaded.
    ParkAll();
    DestroyComponent();
}

void RingList::DestroyComponent() {
    listeners = {};
    if (GetScrollRect()) SetScrollCallback({});
    ClearData();
}

void RingList::SetScrollCallback(Callback<> onscroll) {
    if (!onscroll) return GetScrollRect()->onValueChanged.Clear();
    GetScrollRect()->OnValueChanged(Unowned([onscroll] { onscroll(); }));
}

void RingList::BuildLayout() {
    const ListAxis axis = Axis();
    // The floor keeps a template without a size from giving rows that take up no room.
    const Vec2 cell = glm::max(mItemTemplate->Size(), Vec2(kSmallestCell));
    const Vec2 pitch = cell + axis.Size(float(cellSpace), float(cellItemSpace));
    const auto slot = [&](int index) {
        const float column = float(index % Columns()) - float(Columns() - 1) / 2;
        return axis.Point(axis.Along(Vec2(firstOffset)) + float(index / Columns()) * axis.Length(pitch),
                          column * axis.Breadth(pitch));
    };

    mCachePosList.clear();
    for (int index = 0; index < dataSize; ++index) {
        const Vec2 start = slot(index);
        mCachePosList.push_back({start.x, start.y, start.x + cell.x, start.y - cell.y, index});
    }
    if (dataSize == 0) return;
    content->SetSize(axis.Size(std::abs(EndOf(dataSize - 1)) + lastOffset, axis.Breadth(content->Size())));
    if (!mEndItem) return;
    const Vec2 next = slot(dataSize);
    // The end item takes the next free slot, but stands in the middle when it opens a new line.
    // With three columns, 7 items put it in column 1 and 6 items centre it.
    mEndItem->SetAnchoredPosition(dataSize % Columns() == 0 ? axis.Point(axis.Along(next), 0) : next);
}

const RingList::CachePosition* RingList::GetItemCacheInfo(int index) const {
    return Lists::HasIndex(mCachePosList, index) ? &mCachePosList[index] : nullptr;
}

float RingList::StartOf(int index) const { return Axis().Along(mCachePosList.at(index).Start()); }

float RingList::EndOf(int index) const { return Axis().Along(mCachePosList.at(index).End()); }

float RingList::GetContentPosOffset(int idx, float offset) const {
    if (!GetItemCacheInfo(idx)) return 0;
    const float sign = Axis().vertical ? 1 : -1;
    const float wanted = CentredOn(idx) + offset * sign;
    // Answers how far the limits push the content from the wanted scroll: in a vertical list, a
    // wanted -100 is held at 0 and gives 100. The last index is measured against the end of the
    // scroll instead.
    return ((idx == dataSize - 1 ? EndLimit() : Math::Clamp(wanted, 0, EndLimit())) - wanted) * sign;
}

int RingList::GetShowLines() {
    // A line that only partly fits counts: a view of 1050 with rows of 90 and a gap of 10 gives
    // 11.
    return Math::CeilToInt(ViewLength() / (Axis().Length(GetItemTemplate()->Size()) + float(cellSpace)));
}

Ref<Node> RingList::GetItemTemplate() {
    InitComponent();
    return mItemTemplate;
}

Ref<RingCell> RingList::getTemplateScrollItem() {
    if (mTemplateScrollItem) return mTemplateScrollItem;
    mTemplateScrollItem = GetItemTemplate()->GetComponent<RingCell>();
    if (mTemplateScrollItem) mTemplateScrollItem->InitComponent();
    return mTemplateScrollItem;
}

Ref<RingCell> RingList::CreateCell() {
    const Ref<Node> row = InstantiateInactive(mItemTemplate, content);
    row->SetLocalScale(1);
    row->SetActive(true);
    // Without a living factory, the clone's own RingCell is used, or a plain one is added.
    const Ref<RingCell> cell = setCellAction.IsAlive() ? setCellAction(row) : row->GetOrAddComponent<RingCell>();
    cell->InitComponent();
    // Set once for each cell, as it keeps its callbacks through all later reuse.
    cell->SetSelectCallback({this, &RingList::OnToggleClick});
    cell->SetClickCallback({this, &RingList::OnElementClick});
    return cell;
}

Ref<RingCell> RingList::TakeCell(int index) {
    if (mCacheItemQueue.empty()) mCacheItemQueue.push_back(CreateCell());
    const Ref<RingCell> cell = mCacheItemQueue.front();
    mCacheItemQueue.pop_front();
    const Vec2 place = mCachePosList.at(index).Start();
    cell->node->SetActive(true);
    // A row that fails to draw must still take its slot, or every frame would clone another.
    Guard("list row", [&] { cell->UpdateIndex(index); });
    // Set again after drawing, because an override of UpdateIndex may not store the index, or may
    // have failed before it did.
    cell->SetScrollDataIndex(index);
    cell->SetPointXY(place.x, place.y);
    return cell;
}

void RingList::Park(Ref<RingCell> cell) {
    if (!cell) return;
    // Runs while the cell still has its data index, so an override can use it to tell what to
    // release.
    cell->OnRecycle();
    cell->SetScrollDataIndex(-1);
    cell->SetPointXY(kParkingPlace, kParkingPlace);
    mCacheItemQueue.push_back(cell);
}

void RingList::ParkAll() {
    for (const Ref<RingCell>& cell : std::exchange(mScrollItemList, {})) Park(cell);
    mCurrentShowIndex = 0;
    // This also drops a glide under way, without calling moveComplete.
    mScrollToIndex = -1;
}

void RingList::Refill() {
    InitComponent();
    const bool movedBack = Scroll() < -Axis().Along(mCacheContentPos);
    bool changed = movedBack ? FillForward() : FillBackward();
    // The second pass runs whatever the first answered, so both ends are trimmed and filled.
    changed |= movedBack ? FillBackward() : FillForward();
    m_Dirty = false;
    if (!changed) return;
    UpdateSelectionMarks();
    UpdateArrows();
}

bool RingList::FillForward() {
    bool changed = false;
    // Cells whose index no longer has a position, as after the data shrank, are parked along with
    // those wholly before the view.
    while (!mScrollItemList.empty() && (!GetItemCacheInfo(StartIndex()) || EndOf(StartIndex()) < Scroll())) {
        Park(mScrollItemList.front());
        mScrollItemList.pop_front();
        changed = true;
    }
    for (int added = 0; added < kMostCellsPerPass; ++added) {
        const int next = mScrollItemList.empty() ? FirstIndexInView() : EndIndex() + 1;
        if (next >= dataSize) break;
        // Filling may stop only where a line begins, so a line is completed even past the view's
        // end: with three columns it can stop at 6, but not at 7 or 8.
        if (next % Columns() == 0 && (next == 0 ? 0 : StartOf(next)) >= Scroll() + ViewLength()) break;
        mScrollItemList.push_back(TakeCell(next));
        changed = true;
    }
    return changed;
}

// With no cell left there is no index to count back from, and FillForward must start the run
// again.
bool RingList::FillBackward() {
    bool changed = false;
    while (!mScrollItemList.empty() &&
           (!GetItemCacheInfo(EndIndex()) || StartOf(EndIndex()) > Scroll() + ViewLength())) {
        Park(mScrollItemList.back());
        mScrollItemList.pop_back();
        changed = true;
    }
    // The row before comes while the first leaves a gap at the view's start, and a row is always filled whole.
    for (int added = 0; added < kMostCellsPerPass && !mScrollItemList.empty(); ++added) {
        const int first = StartIndex();
        if (first <= 0) break;
        const float start = GetItemCacheInfo(first) ? StartOf(first) : 0;
        // True while the first cell isn't in column 0: with three columns, index 4 still needs 3
        // before it, while index 3 begins its line.
        const bool rowGoesOn = Columns() >= 2 && (first - 1) % Columns() < Columns() - 1;
        if (start <= Scroll() && !rowGoesOn) break;
        mScrollItemList.push_front(TakeCell(first - 1));
        changed = true;
    }
    return changed;
}

// The first row that starts, or whose gap after it ends, strictly inside the view; 0 when none does.
int RingList::FirstIndexInView() const {
    const float viewStart = Scroll(), viewEnd = Scroll() + ViewLength();
    const auto inside = [&](float along) { return along > viewStart && along < viewEnd; };
    for (const CachePosition& position : mCachePosList) {
        const int index = position.dataIndex;
        if (inside(StartOf(index)) || inside(EndOf(index) + float(cellSpace))) return index;
    }
    return 0;
}

void RingList::OnUpdate() {
    if (!content) return;
    // Comes before the position is compared, so the rows follow a glide in the same frame.
    Glide();
    const Vec2 position = content->AnchoredPosition();
    if (!m_Dirty && Math::Approximately(position.x, mCacheContentPos.x) &&
        Math::Approximately(position.y, mCacheContentPos.y)) {
        // At rest, the arrows are hidden once, after hideTipsCd seconds without movement;
        // isCheckBtns remembers that it's done.
        if (mIsMoving || isCheckBtns || Time::Now() - mMoveEndTime < hideTipsCd) return;
        isCheckBtns = true;
        return HideArrows();
    }
    mCacheContentPos = position;
    isCheckBtns = false;
    mMoveEndTime = Time::Now();
    Refill();
    UpdateArrows();
    listeners.valueChange();
}

void RingList::Glide() {
    if (mScrollToIndex < 0) {
        mIsMoving = false;
        return;
    }
    // Worked out afresh each frame, so a glide follows a changed layout. An index past the data
    // leads to the end.
    const float target = mScrollToIndex < dataSize ? ScrollTargetOf(mScrollToIndex) : EndLimit();
    const float nearness = Math::Clamp01(1 - std::abs(target - Scroll()) / kHastenWithin);
    // Each step is a share of the distance left, which would drag near the target, so the speed
    // rises there: at a distance of 250 and a smoothEndMulti of 3 it is doubled.
    const float share = Time::Delta() * mSpeed * Math::Lerp(1, std::max(smoothEndMulti, 1.f), nearness);
    Axis().SetScroll(*content, Math::Lerp(Scroll(), target, share));

    const float remaining = std::abs(target - Scroll());
    if (remaining < kRestingWithin) mIsMoving = false;
    // The target is cleared before the listener is called, so the listener can start another
    // glide.
    if (remaining <= kArrivedWithin) listeners.moveComplete(std::exchange(mScrollToIndex, -1));
}

void RingList::SkipToIndex(int index) {
    // Must come first, since it resets mCurrentShowIndex and ends any glide.
    ParkAll();
    if (dataSize <= 0) return;
    if (!GetItemCacheInfo(index)) index = dataSize - 1;
    Axis().SetScroll(*content, ScrollTargetOf(index));
    // The target's cell begins the run, and Refill extends it both ways.
    mScrollItemList.push_back(TakeCell(index));
    mCurrentShowIndex = index;
    SuppressArrows();
    Refill();
    // The refill marks the rows only when it adds to this one.
    if (GetShowCount() == 1) UpdateSelectionMarks();
}

void RingList::SkipToEnd() {
    InitComponent();
    SkipToLast();
    // If this differs from where the skip left the content, the next OnUpdate sees the move and
    // refills.
    content->SetAnchoredPosition(Axis().Point(-EndLimit(), 0));
}

bool RingList::MoveToIndex(int index, bool isAutoMove) {
    if (isAutoMove) mAutoMoveTime = Time::Now();
    // Nothing moves yet: Glide takes the steps from OnUpdate, and treats a negative index as no
    // target.
    mCurrentShowIndex = mScrollToIndex = index;
    mIsMoving = true;
    mMoveEndTime = 0;
    isCheckBtns = mSuppressScrollTips = false;
    listeners.moveStart(index);
    return true;
}

void RingList::StopMovement() {
    // Cleared as well as the scroll view's own movement, or Glide would go on pulling the content.
    mScrollToIndex = -1;
    mIsMoving = false;
    GetScrollRect()->StopMovement();
}

void RingList::Refresh() {
    // Goes over a copy, since a cell's redraw may change the list of cells on show.
    for (const Ref<RingCell>& cell : std::deque(mScrollItemList)) cell->Refresh();
}

void RingList::ResetAll() {
    for (const Ref<RingCell>& cell : std::deque(mScrollItemList)) cell->ResetState();
}

void RingList::SetState(int state) {
    for (const Ref<RingCell>& cell : std::deque(mScrollItemList)) cell->SetState(state);
}

void RingList::UpdateItemDataAtIndex(int index) {
    // A row out of view needs nothing here, as TakeCell draws it from its data when it comes in.
    if (const Ref<RingCell> cell = GetItemAt(index); cell && cell->node->ActiveSelf()) cell->Refresh();
}

Ref<RingCell> RingList::GetItemAt(int dataIndex) const {
    for (const Ref<RingCell>& cell : mScrollItemList)
        if (cell->ScrollDataIndex() == dataIndex) return cell;
    return {};
}
