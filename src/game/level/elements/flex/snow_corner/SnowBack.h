// The four quarters of a snowy outline round a group of cells, one piece of each per cell. Each is told whether its two
// side neighbours and the diagonal one between them belong to the group, shows the picture for that (outer corner,
// either straight edge, inner corner, or the inside) and moves itself into its corner of the cell.
#pragma once

#include "engine/scene/Component.h"

class SpriteRenderer;

class SnowBackCorner : public Component {
public:
    // Hides every picture, and shows the piece itself.
    void Reset();

protected:
    // The outer corner, the diagonal alone (never shown), the side edge, the upright edge, the inner corner and the
    // inside.
    using Pictures = std::array<Ref<SpriteRenderer>, 6>;
    virtual Pictures Own() const = 0;
    // `sx` and `sy` are the signs of the piece's corner.
    void Choose(bool side, bool upright, bool diagonal, float sx, float sy);

    COMPONENT(SnowBackCorner, Component);
};

class SnowBackLeftDown final : public SnowBackCorner {
public:
    void Init(bool left, bool down, bool leftDown) { Choose(left, down, leftDown, -1, -1); }

    Ref<SpriteRenderer> noneObj, leftDownObj, leftObj, downObj, left_down_obj, left_down_leftDown_obj;

protected:
    Pictures Own() const override {
        return {noneObj, leftDownObj, leftObj, downObj, left_down_obj, left_down_leftDown_obj};
    }

    COMPONENT(SnowBackLeftDown, SnowBackCorner);
};

class SnowBackLeftUp final : public SnowBackCorner {
public:
    void Init(bool left, bool up, bool leftUp) { Choose(left, up, leftUp, -1, 1); }

    Ref<SpriteRenderer> noneObj, leftUpObj, leftObj, upObj, left_up_obj, left_up_leftUp_obj;

protected:
    Pictures Own() const override { return {noneObj, leftUpObj, leftObj, upObj, left_up_obj, left_up_leftUp_obj}; }

    COMPONENT(SnowBackLeftUp, SnowBackCorner);
};

class SnowBackRightDown final : public SnowBackCorner {
public:
    void Init(bool right, bool down, bool rightDown) { Choose(right, down, rightDown, 1, -1); }

    Ref<SpriteRenderer> noneObj, rightDownObj, rightObj, downObj, right_down_obj, right_down_rightDown_obj;

protected:
    Pictures Own() const override {
        return {noneObj, rightDownObj, rightObj, downObj, right_down_obj, right_down_rightDown_obj};
    }

    COMPONENT(SnowBackRightDown, SnowBackCorner);
};

class SnowBackRightUp final : public SnowBackCorner {
public:
    void Init(bool right, bool up, bool rightUp) { Choose(right, up, rightUp, 1, 1); }

    Ref<SpriteRenderer> noneObj, rightUpObj, rightObj, upObj, right_up_obj, right_up_rightUp_obj;

protected:
    Pictures Own() const override { return {noneObj, rightUpObj, rightObj, upObj, right_up_obj, right_up_rightUp_obj}; }

    COMPONENT(SnowBackRightUp, SnowBackCorner);
};
