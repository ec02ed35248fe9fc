// A recycling grid of equal items on a ScrollView, drawn by a callback in place of a row class. The owner sets
// onItemRender and the count, then calls ReBuild.
#pragma once

#include "engine/ui/ScrollView.h"
#include "game/ui/lists/ListAxis.h"

class ScrollList final : public Component {
public:
    using Arrangement = ListMovement;
    using OnItemRender = Callback<int, Ref<Node>>;
    NESTED_ENUM(HorizontalAlign, Left, Middle, Right);
    NESTED_ENUM(VerticalAlign, Top, Middle, Bottom);
    NESTED_ENUM(ChildAlign, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                LowerCenter, LowerRight);

    void ReBuild(bool backTop);
    int ChildCount() const { return childCount; }
    void SetChildCount(int value);
    void BackTop();
    // Empties the pool and moves the content's children out of sight.
    void ResetChildren();
    // The first visible line.
    int GetCurLineIndex() const;
    // The lines that have items: the visible ones and one more.
    int TotalCount() const;
    Ref<Node> ItemPar() const { return content; }
    bool IsMoving() const;

    OnItemRender onItemRender;
    Arrangement arrangement = Arrangement::Vertical;
    int MaxPerLine = 1;
    Vec2 itemSize{0};
    float rowSpace = 0;
    float columuSpace = 0;
    // Where the lines lie across the axis.
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    // Gives the margins.
    ChildAlign childAlign = ChildAlign::UpperLeft;
    Ref<Node> Child;
    Vec3 childLoaclScale{1};
    Vec2 startOffset{0};
    Vec2 contenOffset{0};
    // Lines before this one are never drawn.
    int defaultStartIndex = 0;
    // Above 0, a rebuild draws this many items a frame.
    int renderCountPerFrame = 0;
    // At rest, the line nearest to snapCenterTran glides to the start of the view.
    bool IsSnap = false;
    Ref<Node> snapCenterTran;
    float snapSpeed = 3;
    // The speed below which the list is at rest.
    float snapInterval = 5;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    struct RenderItem {
        int index;
        Ref<Node> transform;
    };

    ListAxis Axis() const { return ListAxis(arrangement); }
    int PerLine() const { return std::max(MaxPerLine, 1); }
    Vec2 Pitch() const { return glm::max(itemSize + Vec2(columuSpace, rowSpace), Vec2(1)); }
    // The size of a block of count by count items.
    Vec2 Extent(int count) const { return Pitch() * float(count) - Vec2(columuSpace, rowSpace); }
    Vec2 GridPosition(int index) const;
    void AlignChildren();
    void CreateItem();
    void OnValueChanged();
    void UpdateRectItem(int firstLine, bool force);
    void Unqueue(Ref<Node> item);

    Ref<ScrollView> scrollRect;
    Ref<Node> content;
    Vec2 viewPort{0};
    // Left and top.
    Vec2 margin{0};
    Vec2 startPos{0};
    int childCount = 0;
    int scrollLineIndex = 0;
    // The pool, each with the data index that it shows.
    std::vector<RenderItem> items;
    std::vector<RenderItem> renderItemQueue;

    COMPONENT(ScrollList, Component);
};
