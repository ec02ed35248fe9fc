// Rows, columns and grids. A group places its active children in sibling order, anchored to its top-left
// corner, and ignores their scale. Disabled, it leaves them where they are.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"

ENUM(ChildAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

class LayoutGroup : public LayoutSource {
public:
    const Insets& Padding() const { return padding; }
    void SetPadding(Insets value) { Change(padding, value); }
    void SetAlignment(ChildAlignment value) { Change(align, value); }
    // Last child first.
    void SetReversed(bool value) { Change(reverse, value); }

    virtual void Arrange(LayoutAxis) {}

protected:
    void OnChildrenChanged() override { MarkLayoutDirty(); }
    void OnChildRectChanged() override { MarkLayoutDirty(); }

    std::vector<Node*> Items() const;
    float PaddingAlong(LayoutAxis axis) const;
    float InnerSize(LayoutAxis axis) const;
    // How far from the left or the top something of this size starts, aligned inside the padding.
    float AlignedStart(LayoutAxis axis, float size) const;
    float AlignmentShare(LayoutAxis axis) const;
    static void Place(Node& item, LayoutAxis axis, float start, float size);

private:
    Insets padding;
    ChildAlignment align = ChildAlignment::Center;
    bool reverse = false;

    COMPONENT(LayoutGroup, LayoutSource);
};

// What rows and columns share. Children keep their own size along an axis unless the group controls it; then
// they get their minimum, what they prefer as far as there is room, and the rest by their flexible shares.
// Expanding gives every child a share.
class LineLayout : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Change(spacing, value); }
    void SetControlWidth(bool value) { Change(controlWidth, value); }
    void SetControlHeight(bool value) { Change(controlHeight, value); }
    void SetExpandWidth(bool value) { Change(expandWidth, value); }
    void SetExpandHeight(bool value) { Change(expandHeight, value); }

    LayoutWish Wish(LayoutAxis axis) const override;
    void Arrange(LayoutAxis axis) override;

protected:
    virtual LayoutAxis MainAxis() const { return kHorizontal; }

private:
    bool Controls(LayoutAxis axis) const { return axis == kHorizontal ? controlWidth : controlHeight; }
    LayoutWish ItemWish(const Node& item, LayoutAxis axis) const;
    void ArrangeAlong(LayoutAxis axis);
    void ArrangeAcross(LayoutAxis axis);

    float spacing = 0;
    bool controlWidth = false;
    bool controlHeight = false;
    bool expandWidth = false;
    bool expandHeight = false;

    COMPONENT(LineLayout, LayoutGroup);
};

class RowLayout : public LineLayout {
    COMPONENT(RowLayout, LineLayout);
};

class ColumnLayout : public LineLayout {
protected:
    LayoutAxis MainAxis() const override { return kVertical; }

    COMPONENT(ColumnLayout, LineLayout);
};

// Cells of one size, row by row. It has a fixed number of columns or of rows, or else as many columns as fit.
class GridLayout : public LayoutGroup {
public:
    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 value) { Change(cellSize, value); }
    Vec2 Spacing() const { return spacing; }
    void SetSpacing(Vec2 value) { Change(spacing, value); }
    int Columns() const { return columns; }
    void SetColumns(int count);
    int Rows() const { return rows; }
    void SetRows(int count);

    LayoutWish Wish(LayoutAxis axis) const override;
    void Arrange(LayoutAxis axis) override;

private:
    // Columns and rows in use.
    Vec2Int Shape(int itemCount) const;
    float Span(LayoutAxis axis, int cells) const;

    Vec2 cellSize{100};
    Vec2 spacing{0};
    int columns = 0;
    int rows = 0;
    bool columnByColumn = false;
    bool bottomUp = false;

    COMPONENT(GridLayout, LayoutGroup);
};
