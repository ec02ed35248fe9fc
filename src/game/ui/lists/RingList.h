// A list of any length that keeps only its visible rows alive. It sits beside a ScrollView, whose content holds the
// row template. The list has no data: its owner gives it a count, and each RingCell draws the index it is given.
//
//     list->Init(count);
//     list->SkipToIndex(current);
#pragma once

#include "engine/ui/ScrollView.h"
#include "game/ui/lists/ListAxis.h"
#include "game/ui/lists/RingCell.h"

#include <deque>

class RingList final : public Component, public DragHandler {
public:
    using Movement = ListMovement;
    using SetRingCellData = RingCellFactory;
    // A drag scrolls freely, or moves by one item, or by dragMoveItemCount.
    NESTED_ENUM(DragEffect, Spring, OneByOne, PageByPage);

    // An item's anchored position in the content, and its opposite corner.
    struct CachePosition {
        float startX = 0;
        float startY = 0;
        float endX = 0;
        float endY = 0;
        int dataIndex = 0;

        Vec2 Start() const { return {startX, startY}; }
        Vec2 End() const { return {endX, endY}; }
    };

    // Also for a new count. The content stays where it is, and rows appear in the next update. The arrows hide after
    // `tipCd` seconds of stillness.
    void Init(int size, SetRingCellData cellAction = {}, float tipCd = 3);
    void InitComponent();
    void DestroyComponent();
    void ResetLayout();
    // The visible rows stay until the next refill.
    void ClearData();
    void ForceUpdate() { Refill(); }

    // These jump, centring the item as far as the content allows, and fill the view at once.
    void SkipToIndex(int index);
    void SkipToLast() { SkipToIndex(dataSize - 1); }
    void SkipToEnd();
    // These glide. An index past the last item stands for the end of the content.
    bool MoveToIndex(int index, bool isAutoMove = false);
    void MoveToLast() { MoveToIndex(dataSize - 1); }
    void MoveToEnd(bool isAutoMove = false) { MoveToIndex(dataSize, isAutoMove); }
    void OnMoveForwardAndBack(int num) { MoveToIndex(Math::Clamp(GetFirstShowIndex() + num, 0, dataSize)); }
    void OnDragOnePage(bool isForword);
    void StopMovement();
    bool IsMoving() const { return mIsMoving; }

    // These pass the call to every visible row.
    void Refresh();
    void ResetAll();
    void SetState(int state);
    void UpdateItemDataAtIndex(int index);
    // Missing unless that row is visible.
    Ref<RingCell> GetItemAt(int dataIndex) const;

    int Size() const { return dataSize; }
    int GetFirstShowIndex() const { return mScrollItemList.empty() ? -1 : mScrollItemList.front()->ScrollDataIndex(); }
    int StartIndex() const { return std::max(GetFirstShowIndex(), 0); }
    int EndIndex() const { return mScrollItemList.empty() ? -1 : mScrollItemList.back()->ScrollDataIndex(); }
    int GetShowCount() const { return int(mScrollItemList.size()); }
    int GetShowLines();
    // The index that the list was last sent to.
    int CurrentShowIndex() const { return mCurrentShowIndex; }
    // Null outside the data.
    const CachePosition* GetItemCacheInfo(int index) const;
    // How far the content, shifted by `offset`, will stop short of centring that item.
    float GetContentPosOffset(int idx, float offset) const;

    Ref<ScrollView> GetScrollRect() const { return node->GetComponent<ScrollView>(); }
    void SetScrollRectEnable(bool enable) { GetScrollRect()->SetEnabled(enable); }
    float HorizontalNormalizedPosition() const { return GetScrollRect()->HorizontalNormalizedPosition(); }
    float VerticalNormalizedPosition() const { return GetScrollRect()->VerticalNormalizedPosition(); }
    Ref<Node> GetItemTemplate();
    Ref<RingCell> getTemplateScrollItem();

    void SetSelectIndex(int index);
    int GetSelectIndex() const { return mSelectIndex; }
    const std::vector<int>& GetSelectIndexList() const { return mSelectList; }
    void SetSelectIndexList(std::vector<int> list);
    void RemoveSelectIndex(int index);
    void SetMultiSelect(bool value) { mIsMultiSelect = value; }

    void SetMinMaxScrollIcon(Ref<Node> minIcon, Ref<Node> maxIcon);
    void ShowMoreTips(bool value);

    // Adds a listener to the scroll view; an empty one removes them all.
    void SetScrollCallback(Callback<> onscroll);
    void SetMoveStartCallback(Callback<int> callback) { listeners.moveStart = std::move(callback); }
    void SetMoveCompleteCallback(Callback<int> callback) { listeners.moveComplete = std::move(callback); }
    // After each refill that a movement caused.
    void SetValueChangeCallback(Callback<> callback) { listeners.valueChange = std::move(callback); }
    void SetClickCallback(Callback<> callback) { listeners.elementClick = std::move(callback); }
    // Asked on each change of selection; false undoes it.
    void SetToggleCallback(Query<bool, int> callback) { listeners.toggle = std::move(callback); }
    void SetBeginDragCallback(Callback<> callback) { listeners.beginDrag = std::move(callback); }
    // The pointer moved down, or to the left.
    void SetDragBackCallback(Callback<> callback) { listeners.dragBack = std::move(callback); }
    // A drag ended at the end of the content, or well past it.
    void SetDragToEndCallback(Callback<> callback) { listeners.dragToEnd = std::move(callback); }
    void SetDragMoreCallback(Callback<> callback) { listeners.dragMore = std::move(callback); }
    // Hides an arrow in the owner's way.
    void SetTipDisableCallback(Callback<Ref<Node>> callback) { mTipDisableCallback = std::move(callback); }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    // Set these before Init.
    Movement mMovement = Movement::Vertical;
    int cellSpace = 0;
    // Cells side by side in one row, and the gap between them.
    int cellItemCount = -1;
    int cellItemSpace = 0;
    // The coordinate of the first row (negative is further down), and the room after the last.
    float firstOffset = 0;
    float lastOffset = 0;
    float mSpeed = 6;
    // Above 1, it hastens the end of a glide.
    float smoothEndMulti = 1;
    // The content's child "template" unless another is named.
    Ref<Node> mItemTemplate;
    // Placed in the slot after the last item.
    Ref<Node> mEndItem;

    DragEffect mDragEffect = DragEffect::Spring;
    int dragMoveItemCount = 1;
    Ref<Node> mMinScrollIcon;
    Ref<Node> mMaxScrollIcon;
    Ref<Node> mDragMoreTips;
    // Keeps the visible rows in data order among their siblings, from that index on.
    bool mSortSiblingIndexOpen = false;
    int mSiblingStartIdx = 0;
    bool IsReSelectEventOpen = false;
    bool mIsMultiSelect = false;
    int mSelectIndex = 0;

protected:
    void OnCreate() override { InitComponent(); }
    void OnEnable() override { SuppressArrows(); }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Listeners {
        Callback<int> moveStart;
        Callback<int> moveComplete;
        Callback<> valueChange;
        Callback<> elementClick;
        Query<bool, int> toggle;
        Callback<> beginDrag;
        Callback<> dragBack;
        Callback<> dragToEnd;
        Callback<> dragMore;
    };

    // Layout. Distances are along the axis, from the content's start.
    ListAxis Axis() const { return ListAxis(mMovement); }
    int Columns() const { return std::max(cellItemCount, 1); }
    float ViewLength() const { return Axis().Length(node->Size()); }
    float Scroll() const { return Axis().Scroll(*content); }
    float SpareLength() const { return Axis().Length(content->Size()) - ViewLength(); }
    float EndLimit() const { return std::max(SpareLength(), 0.f); }
    float StartOf(int index) const;
    float EndOf(int index) const;
    float CentredOn(int index) const { return (StartOf(index) + EndOf(index) - ViewLength()) / 2; }
    float ScrollTargetOf(int index) const { return Math::Clamp(CentredOn(index), 0, EndLimit()); }
    void SetArchorAndPivot();
    void BuildLayout();

    // Rows.
    Ref<RingCell> TakeCell(int index);
    Ref<RingCell> CreateCell();
    void Park(Ref<RingCell> cell);
    void ParkAll();
    void Refill();
    bool FillForward();
    bool FillBackward();
    int FirstIndexInView() const;
    void Glide();

    // Gestures, arrows and selection.
    void StepBy(int items);
    void ListenToArrows();
    void OnArrowPressed(bool towardsEnd);
    void UpdateArrows();
    void ShowArrow(Ref<Node> icon, bool show);
    void HideArrows();
    void SuppressArrows();
    void OnToggleClick(Ref<RingCell> cell);
    void OnElementClick() { listeners.elementClick(); }
    void UpdateSelectionMarks();

    Ref<Node> content;
    SetRingCellData setCellAction;
    Listeners listeners;
    Callback<Ref<Node>> mTipDisableCallback;
    int dataSize = 0;
    std::vector<CachePosition> mCachePosList;
    // The visible rows in data order, and the parked ones.
    std::deque<Ref<RingCell>> mScrollItemList;
    std::deque<Ref<RingCell>> mCacheItemQueue;
    Ref<RingCell> mTemplateScrollItem;
    std::vector<int> mSelectList;

    int mCurrentShowIndex = 0;
    int mScrollToIndex = -1;
    bool mIsMoving = false;
    // Where the content was at the last update.
    Vec2 mCacheContentPos{std::numeric_limits<float>::max()};
    bool m_Dirty = false;

    float hideTipsCd = 3;
    // The arrows were hidden for stillness.
    bool isCheckBtns = false;
    bool mSuppressScrollTips = false;
    float initTime = 0;
    float mMoveEndTime = 0;
    float mAutoMoveTime = 0;

    COMPONENT(RingList, Component);
};
