// The recycling list for items of different sizes. Items are packed into groups (the rows of a vertical list), and
// only as much of the list is laid out as the view comes near.
#pragma once

#include "engine/ui/ScrollView.h"
#include "game/ui/lists/ListAxis.h"
#include "game/ui/lists/RingCell.h"

#include <map>

class VariableRingList final : public Component, public DragHandler {
public:
    using Movement = ListMovement;
    NESTED_ENUM(ScrollAlign, Start, Center, End, Nearest);
    NESTED_ENUM(CrossAxisAlignment, Start, Center);
    NESTED_ENUM(ContentExtentMode, FullDataCount, Progressive);

    void SetDataCount(int count);
    void SetCellFactory(RingCellFactory factory) { mCellFactory = std::move(factory); }
    // Without a binder, a cell draws itself through UpdateIndex.
    void SetCellBinder(Callback<Ref<RingCell>, int> binder);
    // A side that is not positive takes the template's.
    void SetItemSizeProvider(Query<Vec2, int> sizeProvider);
    // Shifts single items along the axis, for animations.
    void SetItemVisualOffsetProvider(Query<float, int> provider);
    void SetContentExtentMode(ContentExtentMode mode);
    void SetSelectionChangedCallback(Callback<int> callback) { mSelectionChangedCallback = std::move(callback); }
    void SetCellClickCallback(Callback<int> callback) { mCellClickCallback = std::move(callback); }
    void SetVisibleRangeChangedCallback(Callback<int, int> callback) {
        mVisibleRangeChangedCallback = std::move(callback);
    }
    void SetBeginDragCallback(Callback<> callback) { mBeginDragCallback = std::move(callback); }

    void UpdateImmediately();
    void RefreshAll();
    void RefreshItem(int index, bool sizeChanged = false);
    void InvalidateLayoutFrom(int index);
    void ResetAll();

    void ScrollToIndex(int index, ScrollAlign align, bool animated);
    void SnapToClosest(ScrollAlign align, bool animated);
    // Distances from the start of the content; 0 for an index outside the data.
    float GetScrollTarget(int index, ScrollAlign align);
    float GetItemMainStart(int index);
    void SetSelectedIndex(int index, bool notify);

    // Missing unless that item has a cell.
    Ref<RingCell> GetVisibleCell(int index) const;
    Ref<RingCell> GetItemAt(int dataIndex) const { return GetVisibleCell(dataIndex); }
    int DataCount() const { return mDataCount; }
    int SelectedIndex() const { return mSelectedIndex; }
    int FirstVisibleIndex() const { return mFirstVisibleIndex; }
    int LastVisibleIndex() const { return mLastVisibleIndex; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    // The content's child "template", or else its first child, unless another is named.
    Ref<Node> mItemTemplate;
    Movement mMovement = Movement::Vertical;
    int cellItemCount = 1;
    float groupSpacing = 0;
    float itemSpacing = 0;
    float paddingStart = 0;
    float paddingEnd = 0;
    CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::Start;
    ContentExtentMode contentExtentMode = ContentExtentMode::Progressive;
    // Groups that get cells beyond each edge of the view.
    int extraVisibleGroupCount = 1;
    int progressiveBuildAheadViewportCount = 2;
    bool snapOnEndDrag = false;
    ScrollAlign defaultSnapAlign = ScrollAlign::Nearest;
    float scrollAnimationSpeed = 12;
    bool resetPositionOnReload = true;
    bool keepSelectionVisible = false;

protected:
    void OnCreate() override { Initialize(); }
    void OnLateUpdate() override;

private:
    struct ItemLayoutInfo {
        float mainStart;
        float mainEnd;
        float crossStart;
        Vec2 size;
    };

    struct GroupLayoutInfo {
        int startIndex;
        int endIndex;
        float mainStart;
        float mainEnd;
        float crossSize;
    };

    static constexpr float kEverything = std::numeric_limits<float>::max();

    bool Initialize();
    ListAxis Axis() const { return ListAxis(mMovement); }
    float ViewLength() const { return Axis().Length(mScrollRect->Viewport()->Size()); }
    float ClampPosition(float position) const;
    float Position() const { return std::max(Axis().Scroll(*content), 0.f); }
    void SetPosition(float position);
    Vec2 TemplateSize() const;
    Vec2 ItemSize(int index) const;
    float VisualOffset(int index) const { return mItemVisualOffsetProvider(index); }

    void MarkDirtyFrom(int index);
    // How far the view needs the layout to reach.
    float LayoutTarget() const;
    void BuildForView();
    void BuildUpTo(int index);
    void RebuildLayout(int requiredIndex, float requiredPosition);
    void AppendGroup();
    void SizeContent();

    void UpdateVisibleCells();
    std::pair<int, int> VisibleRange() const;
    Ref<RingCell> TakeCell();
    void Bind(Ref<RingCell> cell, int index);
    void RebindAll();
    void OnCellSelected(Ref<RingCell> cell);
    void OnCellClicked(Ref<RingCell> cell);
    float TargetOf(int index, ScrollAlign align) const;
    void Animate();

    RingCellFactory mCellFactory;
    Callback<Ref<RingCell>, int> mCellBinder;
    Query<Vec2, int> mItemSizeProvider;
    Query<float, int> mItemVisualOffsetProvider;
    Callback<int> mSelectionChangedCallback;
    Callback<int> mCellClickCallback;
    Callback<int, int> mVisibleRangeChangedCallback;
    Callback<> mBeginDragCallback;

    Ref<ScrollView> mScrollRect;
    Ref<Node> content;
    std::vector<ItemLayoutInfo> mItemLayouts;
    std::vector<GroupLayoutInfo> mGroupLayouts;
    std::map<int, Ref<RingCell>> mVisibleItems;
    std::vector<Ref<RingCell>> mItemPool;
    Vec2 mCachedViewportSize{0};
    Vec2 mCachedTemplateSize{0};
    Vec2 mLastContentPosition{kEverything};
    bool mInitialized = false;
    bool mViewDirty = true;
    // The first item whose layout is stale.
    std::optional<int> mLayoutDirtyStartIndex = 0;
    std::optional<float> mAnimationTargetMainAxis;
    int mDataCount = 0;
    int mSelectedIndex = -1;
    int mFirstVisibleIndex = -1;
    int mLastVisibleIndex = -1;

    COMPONENT(VariableRingList, Component);
};
