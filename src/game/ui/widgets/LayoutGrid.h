// Small layouts that place a node's active children when they are asked to, on a canvas or in the world.
#pragma once

#include "engine/scene/Component.h"

// Lines of `lineCount` items. A line runs downwards, or with `vertical` to the right.
class LayoutGrid : public Component {
public:
    void ResetPosition();

    bool vertical = false;
    int lineCount = 1;
    bool center = true; // centres the lines, but not the items of a line
    float width = 1;    // between lines
    float height = 1;   // between the items of a line
    bool right = false; // these two mirror it
    bool bottom = false;
    Vec3 offset{0};
    bool autoGrid = false; // lays out every frame

protected:
    void OnUpdate() override;

    COMPONENT(LayoutGrid, Component);
};

// One line at a fixed step, centred. Vertically, the first child is the lowest.
class LayoutGridCenter : public Component {
public:
    NESTED_ENUM(SortType, H, V);

    void ResetPosition();

    float width = 1;
    SortType type = SortType::H;

    COMPONENT(LayoutGridCenter, Component);
};

// Edge to edge by their widths, rightwards from the origin.
class LayoutGridAutoSize : public Component {
public:
    void ResetPosition(bool animation);

protected:
    void OnEnable() override { ResetPosition(true); }

    COMPONENT(LayoutGridAutoSize, Component);
};

// Margins for a child of a LayoutCenter_Horizontal.
class LayoutGridSpace : public Component {
public:
    bool enableLeft = true;
    float left = 0;
    bool enableRight = true;
    float right = 0;

    COMPONENT(LayoutGridSpace, Component);
};

// A centred row that shrinks its children when they do not fit.
class LayoutCenter_Horizontal : public Component {
public:
    void RefreshAndSetPosition();

protected:
    void OnEnable() override;

private:
    Routine RefreshNextFrame();

    COMPONENT(LayoutCenter_Horizontal, Component);
};
