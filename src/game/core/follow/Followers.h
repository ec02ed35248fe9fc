// Components that keep one node placed by another, after each frame's own movement.
#pragma once

#include "engine/scene/Component.h"

// Pushes its target to a local point of this node whenever this node moves, gives it this node's world
// scale, and shows and hides it with itself.
class LocalBind : public Component {
public:
    Ref<Node> target;
    Vec3 localPos{0};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLateUpdate() override { Push(false); }
    void Push(bool force);

    Vec3 recordPos{0};
    Vec3 recordScale{0};

    COMPONENT(LocalBind, Component);
};

// Keeps its target (its own node by default) at a local point of another node, until that one is hidden.
class LocalFollow : public Component {
public:
    void SetData(Ref<Node> parent, Vec3 point = Vec3(0));

    Ref<Node> followParent;
    Vec3 localPos{0};
    bool fixedFollow = false; // go on following a hidden parent, and remember it while disabled
    Ref<Node> target;
    bool fixedFollowActive = false; // show and hide a target other than itself with the parent
    bool fixedFollowLocalScale = false;
    bool fixedFollowActiveInHierarchy = false; // show and hide any target with the parent

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLateUpdate() override;

    COMPONENT(LocalFollow, Component);
};

// Moves its own node after a target.
class PositionFollow : public Component {
public:
    // Each returns the component, so calls chain.
    Ref<PositionFollow> SetTarget(Ref<Node> target);
    Ref<PositionFollow> SetOffset(Vec3 offset);
    Ref<PositionFollow> SetFollowAxis(bool x, bool y, bool z);
    Ref<PositionFollow> SetSmooth(bool useSmooth, float speed = kDefaultSpeed);
    // For pooled effects: forget every setting when hidden.
    Ref<PositionFollow> SetResetOnSelfHide(bool reset);

protected:
    void OnDisable() override;

private:
    static constexpr float kDefaultSpeed = 10;

    void OnLateUpdate() override;

    Ref<Node> _target;
    Vec3 _offset{0};
    bool _followX = true;
    bool _followY = true;
    bool _followZ = true;
    bool _useSmooth = false;
    float _smoothSpeed = kDefaultSpeed;
    bool _resetOnSelfHide = false;

    COMPONENT(PositionFollow, Component);
};

// Gives another node this one's position and size.
class LocalRect : public Component {
public:
    void Refresh();

private:
    void OnLateUpdate() override { Refresh(); }

    Ref<Node> _targetRect;

    COMPONENT(LocalRect, Component);
};

// Shifts a tip sideways, so that it stays inside a frame however near the edge its parent is.
class UpdateAnchorPosYInRect : public Component {
public:
    void UpdateRect();

    Ref<Node> rect; // the frame
    float paddingWidth = 0;

protected:
    void OnEnable() override { UpdateRect(); }
    void OnParentChanged() override { UpdateRect(); }
    void OnRectChanged() override { UpdateRect(); }

    COMPONENT(UpdateAnchorPosYInRect, Component);
};

// The places on screen to which collected items fly.
class UIFlyPos : public Component {
public:
    Ref<Node> GetTargetByItem(int itemId) const;

    Ref<Node> head, heart, goldCoin, diamond, happyPos, scene, fish, home, decorate, setting, diamondNewPos,
        tournamentPos;

    COMPONENT(UIFlyPos, Component);
};
