// Automatic layout. Nodes say what size they would like, groups share their rectangle out among their
// children, and fitters size a node to its own wish. Widths are settled before heights, so wrapped text
// can answer for the width it was given. It all happens late in a frame in which something changed.
#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

// 0 is horizontal and 1 vertical, so that an axis indexes a Vec2.
using LayoutAxis = int;
inline constexpr LayoutAxis kHorizontal = 0;
inline constexpr LayoutAxis kVertical = 1;

// Along one axis. A negative value is left to the node's other sources.
struct LayoutWish {
    float min = -1;
    float preferred = -1;
    float flexible = -1; // its share of the room to spare
};

namespace Layout {

// For each value, the source of highest priority holds, and among equals the largest. A graphic counts as
// a source of priority 0, unless it is the backdrop of a group. Never negative.
LayoutWish WishOf(const Node& node, LayoutAxis axis);
inline float PreferredWidth(const Node& node) { return WishOf(node, kHorizontal).preferred; }
inline float PreferredHeight(const Node& node) { return WishOf(node, kVertical).preferred; }

// Changes of size, text, children and activity call this by themselves.
void MarkDirty(Node& node);
// Lays the node out now, with whatever else is waiting, so that sizes and positions can be read.
void Rebuild(Node& node);
// Runs each frame before drawing.
void RebuildDirty();
int RebuildCount();

}

// A component that has a say in its node's layout.
class LayoutSource : public Component {
public:
    virtual LayoutWish Wish(LayoutAxis) const { return {}; }
    virtual int LayoutPriority() const { return 0; }
    void OnFieldsChanged() override { MarkLayoutDirty(); }

protected:
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
    void OnRectChanged() override { MarkLayoutDirty(); }
    void MarkLayoutDirty() { Layout::MarkDirty(*node); }

    template <class T>
    void Change(T& member, const std::type_identity_t<T>& value) {
        if (member == value) return;
        member = value;
        MarkLayoutDirty();
    }

    COMPONENT(LayoutSource, Component);
};

// Overrides its node's wishes, or takes the node out of its parent's layout.
class LayoutElement : public LayoutSource {
public:
    bool IsIgnored() const { return ignore; }
    void SetIgnored(bool value) { Change(ignore, value); }
    void SetMinWidth(float value) { Change(minWidth, value); }
    void SetMinHeight(float value) { Change(minHeight, value); }
    float PreferredWidth() const { return preferredWidth; }
    void SetPreferredWidth(float value) { Change(preferredWidth, value); }
    float PreferredHeight() const { return preferredHeight; }
    void SetPreferredHeight(float value) { Change(preferredHeight, value); }
    void SetFlexibleWidth(float value) { Change(flexibleWidth, value); }
    void SetFlexibleHeight(float value) { Change(flexibleHeight, value); }

    LayoutWish Wish(LayoutAxis axis) const override;
    int LayoutPriority() const override { return priority; }

private:
    bool ignore = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int priority = 1;

    COMPONENT(LayoutElement, LayoutSource);
};

ENUM(SizeFit, None, Min, Preferred);

// Gives its node the size that the node wishes for.
class SizeFitter : public LayoutSource {
public:
    void SetHorizontal(SizeFit value) { Change(horizontal, value); }
    void SetVertical(SizeFit value) { Change(vertical, value); }

    // The size that a node has along an axis once its fitter, if it has one, has acted.
    static float FittedSize(const Node& node, LayoutAxis axis);

private:
    SizeFit horizontal = SizeFit::None;
    SizeFit vertical = SizeFit::None;

    COMPONENT(SizeFitter, LayoutSource);
};
