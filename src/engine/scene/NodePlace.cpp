// A node's transform and rectangle. World matrices are worked out on demand, rectangles at once.
#include "engine/scene/Node.h"

// The anchored position follows the local one, so a later ResolveRect arrives at this same place.
// With an anchor point at x = -50, a local x of -20 is stored as an anchored x of 30.
void Node::SetLocalPosition(Vec3 value) {
    anchoredPosition = Vec2(value) - AnchorPoint();
    if (std::exchange(localPosition, value) != value) Moved();
}

void Node::SetLocalScale(Vec3 value) {
    if (std::exchange(localScale, value) != value) Moved();
}

void Node::SetLocalEulerAngles(Vec3 value) {
    if (std::exchange(localEulerAngles, value) != value) Moved();
}

void Node::SetPosition(Vec3 value) { SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value); }

Quat Node::Rotation() const {
    const Quat inherited = parent ? parent->Rotation() : Quat(1, 0, 0, 0);
    return localEulerAngles == Vec3(0) ? inherited : inherited * LocalRotation();
}

// World rotation is the parent's times the local one, so the parent's inverse goes on the left.
void Node::SetRotation(Quat value) { SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value); }

Vec3 Node::WorldScale() const { return parent ? parent->WorldScale() * localScale : localScale; }

void Node::Moved() {
    NoteChange();
    InvalidateWorld();
}

// A stale node has only stale descendants, so the walk can stop at the first.
void Node::InvalidateWorld() {
    if (std::exchange(worldIsStale, true)) return;
    for (const Ref<Node>& child : children) child->InvalidateWorld();
}

const Mat4& Node::WorldMatrix() const {
    if (!worldIsStale) return worldMatrix;
    // Scaling the columns of the rotation makes scale act first, then rotation, then translation.
    Mat4 local = localEulerAngles == Vec3(0) ? Mat4(1) : glm::mat4_cast(LocalRotation());
    for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale[axis];
    local[3] = Vec4(localPosition, 1);
    // Asking the parent first brings every ancestor up to date before this node is.
    // InvalidateWorld relies on that: below a stale node nothing may be fresh.
    worldMatrix = parent ? parent->WorldMatrix() * local : local;
    worldIsStale = false;
    ++worldVersion;
    return worldMatrix;
}

uint32_t Node::WorldVersion() const {
    // Works out any pending change first, so that the version counts it. Several moves between two
    // reads add only one.
    WorldMatrix();
    return worldVersion;
}

Vec3 Node::TransformPoint(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }

// Level by level rather than through the inverse matrix, which one zero scale would spoil on every axis.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // Undoes the ancestors' transforms first, then position, rotation and scale. Under no parent,
    // at x = 10 with scale 2 and no rotation, world x = 14 gives 2.
    Vec3 point = (parent ? parent->InverseTransformPoint(world) : world) - localPosition;
    if (localEulerAngles != Vec3(0)) point = glm::inverse(LocalRotation()) * point;
    for (int axis = 0; axis < 3; ++axis) point[axis] = localScale[axis] != 0 ? point[axis] / localScale[axis] : 0;
    return point;
}

Rect Node::WorldRect() const {
    // Inverted infinities let the first corner set both bounds. All four corners are needed, since
    // rotation can make any of them the extreme.
    Vec2 min(INFINITY), max(-INFINITY);
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec2 point = TransformPoint(Vec3(rect.Min() + corner * rect.Size(), 0));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromCorners(min, max);
}

// With anchors 0.25 and 0.75 across a parent 200 wide the span is 100, so a width of 120 is stored
// as a delta of 20.
void Node::SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }

void Node::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    ResolveRect();
}

void Node::SetPivot(Vec2 value) {
    pivot = value;
    ResolveRect();
}

void Node::SetAnchoredPosition(Vec2 value) {
    anchoredPosition = value;
    ResolveRect();
}

void Node::SetSizeDelta(Vec2 value) {
    sizeDelta = value;
    ResolveRect();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    // The size delta comes first because the position depends on it. Offsets of 10 and -10 give a
    // delta of -20 and, with the pivot at 0.5, an anchored position of 0.
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
    ResolveRect();
}

void Node::StretchOverParent() {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    SetOffsets(Vec2(0), Vec2(0));
}

Vec2 Node::AnchorSpan() const { return parent ? parent->rect.Size() * (anchorMax - anchorMin) : Vec2(0); }

// Where the pivot lies, in the parent's space, when the anchored position is zero.
Vec2 Node::AnchorPoint() const {
    return parent ? parent->rect.Min() + parent->rect.Size() * (anchorMin + (anchorMax - anchorMin) * pivot) : Vec2(0);
}

void Node::ResolveRect() {
    // Anchors place only x and y; z is carried over.
    const Vec3 position(AnchorPoint() + anchoredPosition, localPosition.z);
    if (std::exchange(localPosition, position) != position) Moved();

    const Vec2 size = AnchorSpan() + sizeDelta;
    // Puts the pivot at the origin: 100 by 40 with pivot (0.5, 0) starts at (-50, 0).
    const Rect resolved{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    // Children hang from this rectangle, not from the node's position, so a mere move ends here.
    // The new rectangle must be stored before they read it below.
    if (std::exchange(rect, resolved) == resolved) return;
    NoteChange();
    // Goes by index and rereads the size, because hooks notified further down may change the list.
    for (size_t i = 0; i < children.size(); ++i) children[i]->ResolveRect();
    Notify(&Component::OnRectChanged);
    if (parent) parent->Notify(&Component::OnChildRectChanged);
}
