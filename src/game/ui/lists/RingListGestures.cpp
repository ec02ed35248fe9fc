// What the player does to a RingList beyond scrolling it: stepping drags, the two arrows, and selection.
#include "engine/core/Lists.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/widgets/UIEventListener.h"

namespace {

// A release this far past the end also exceeds the smaller threshold, so both callbacks run,
// dragMore first.
constexpr float kDragMoreDistance = 50;
constexpr float kDragToEndDistance = -1;
// An arrow goes to the selected item first when that lies at least this far in its direction.
constexpr float kSelectionDistance = 5;
// The arrows stay away for this long after Init and after an automatic move.
constexpr float kArrowQuietSeconds = 1;
constexpr float kSmallestOverhang = 2;
// As a fraction of the scrolling range.
constexpr float kAtTheEdge = 0.001f;

}

// A stepping drag moves the list once, here at its start; later motion adds no steps. Spring
// leaves the scrolling to the scroll view and drops both indexes to -1, as the list is no longer
// being sent to an item.
void RingList::OnBeginDrag(const PointerEvent& event) {
    mSuppressScrollTips = false;
    listeners.beginDrag();
    if (mDragEffect == DragEffect::Spring) {
        mCurrentShowIndex = mScrollToIndex = -1;
        return;
    }
    if (mDragEffect == DragEffect::OneByOne) dragMoveItemCount = 1;
    // Disabled before the step, so the scroll view does not pull the content while the list glides
    // to the item.
    SetScrollRectEnable(false);
    StepBy(Axis().Along(event.delta) < 0 ? dragMoveItemCount : -dragMoveItemCount);
}

void RingList::OnDrag(const PointerEvent& event) {
    if (Axis().Length(event.delta) < 0) listeners.dragBack();
}

void RingList::OnEndDrag(const PointerEvent&) {
    if (mDragEffect == DragEffect::OneByOne) SetScrollRectEnable(true);
    const float pastTheEnd = Scroll() - EndLimit();
    if (pastTheEnd > kDragMoreDistance) listeners.dragMore();
    if (pastTheEnd > kDragToEndDistance) listeners.dragToEnd();
}

void RingList::OnDragOnePage(bool isForword) {
    if (mDragEffect == DragEffect::PageByPage) StepBy(isForword ? dragMoveItemCount : -dragMoveItemCount);
}

// A step that would leave the data is dropped, not shortened: with 10 items, current index 8 and a
// step of 3, index 11 has no cache entry and nothing moves.
void RingList::StepBy(int items) {
    if (GetItemCacheInfo(mCurrentShowIndex + items)) MoveToIndex(mCurrentShowIndex + items);
}

void RingList::ShowMoreTips(bool value) {
    if (!mDragMoreTips) return;
    if (!value) return mDragMoreTips->SetActive(false);
    if (dataSize == 0 || SpareLength() <= kSmallestOverhang) return;
    mDragMoreTips->SetActive(true);
    mDragMoreTips->SetAnchoredPosition(
        Axis().Point(EndOf(dataSize - 1), Axis().Across(mDragMoreTips->AnchoredPosition())));
}

void RingList::SetMinMaxScrollIcon(Ref<Node> minIcon, Ref<Node> maxIcon) {
    // The old icons lose their handlers before the new ones are stored; otherwise a replaced arrow
    // would still move this list.
    for (const Ref<Node>& previous : {mMinScrollIcon, mMaxScrollIcon})
        if (previous) previous->GetOrAddComponent<UIEventListener>()->onDown = {};
    mMinScrollIcon = minIcon;
    mMaxScrollIcon = maxIcon;
    ListenToArrows();
}

void RingList::ListenToArrows() {
    if (mMinScrollIcon)
        mMinScrollIcon->GetOrAddComponent<UIEventListener>()->onDown = {this, [this] { OnArrowPressed(false); }};
    if (mMaxScrollIcon)
        mMaxScrollIcon->GetOrAddComponent<UIEventListener>()->onDown = {this, [this] { OnArrowPressed(true); }};
}

void RingList::OnArrowPressed(bool towardsEnd) {
    const float sign = towardsEnd ? 1 : -1;
    // Positive when the selection lies in the arrow's direction. With the content at 100 and the
    // selection's target at 300, the end arrow gets 200 and stops at the selection, while the
    // start arrow gets -200 and goes to item 0. If the list was already sent to the selection, the
    // press goes on to the end.
    const float distance = GetItemCacheInfo(mSelectIndex) ? (ScrollTargetOf(mSelectIndex) - Scroll()) * sign : 0;
    if (distance > kSelectionDistance && mScrollToIndex != mSelectIndex) {
        MoveToIndex(mSelectIndex);
    } else {
        MoveToIndex(towardsEnd ? dataSize - 1 : 0);
    }
}

void RingList::UpdateArrows() {
    const bool quiet = Time::Now() - std::max(initTime, mAutoMoveTime) < kArrowQuietSeconds;
    if (mSuppressScrollTips || quiet || isCheckBtns || m_Dirty) return;
    const bool scrolls = SpareLength() > kSmallestOverhang;
    // With 1000 units of range, the start arrow shows beyond 1 and the end arrow below 999, so a
    // tiny remainder at an edge does not keep an arrow showing.
    ShowArrow(mMinScrollIcon, scrolls && Scroll() > kAtTheEdge * SpareLength());
    ShowArrow(mMaxScrollIcon, scrolls && Scroll() < (1 - kAtTheEdge) * SpareLength());
}

void RingList::ShowArrow(Ref<Node> icon, bool show) {
    if (!icon || icon->ActiveSelf() == show) return;
    // A live callback replaces the hiding: the icon is not deactivated here, so while it stays
    // active each further hide calls the callback again.
    if (!show && mTipDisableCallback.IsAlive()) return mTipDisableCallback(icon);
    icon->SetActive(show);
}

void RingList::HideArrows() {
    ShowArrow(mMinScrollIcon, false);
    ShowArrow(mMaxScrollIcon, false);
}

void RingList::SuppressArrows() {
    mSuppressScrollTips = true;
    HideArrows();
}

void RingList::SetSelectIndex(int index) {
    mSelectIndex = index;
    if (index < 0 && mIsMultiSelect) mSelectList.clear();
    UpdateSelectionMarks();
}

void RingList::SetSelectIndexList(std::vector<int> list) {
    mSelectList = std::move(list);
    UpdateSelectionMarks();
}

void RingList::RemoveSelectIndex(int index) {
    Lists::Remove(mSelectList, index);
    UpdateSelectionMarks();
}

void RingList::OnToggleClick(Ref<RingCell> cell) {
    const int index = cell->ScrollDataIndex();
    // Asked after the change is made, so the callback already reads the new selection; a false
    // answer then puts the old one back.
    const auto vetoed = [&] { return listeners.toggle.IsAlive() && !listeners.toggle(index); };
    if (mIsMultiSelect) {
        const auto flip = [&] {
            if (!Lists::Remove(mSelectList, index)) mSelectList.push_back(index);
        };
        flip();
        if (vetoed()) flip();
    } else {
        if (index == mSelectIndex && !IsReSelectEventOpen) return;
        const int previous = std::exchange(mSelectIndex, index);
        if (vetoed()) mSelectIndex = previous;
    }
    UpdateSelectionMarks();
}

void RingList::UpdateSelectionMarks() {
    int siblingIndex = mSiblingStartIdx;
    // Walks a copy, so the loop stays valid if SetSelect leads to a change in the visible rows.
    for (const Ref<RingCell>& cell : std::deque(mScrollItemList)) {
        if (!cell) continue;
        const int index = cell->ScrollDataIndex();
        cell->SetSelect(mIsMultiSelect ? Lists::Contains(mSelectList, index) : index == mSelectIndex);
        if (mSortSiblingIndexOpen) cell->node->SetSiblingIndex(siblingIndex++);
    }
}
