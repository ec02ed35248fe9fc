/*
 * Places nodes by other nodes. The followers work in OnLateUpdate and return early while a node
 * they need is unset. The tip shifter reacts instead to being enabled and to changes of its parent
 * or rect, and the last type only looks up a node by item id.
 */
#include "game/core/follow/Followers.h"

FIELDS(LocalBind, FIELD(target), FIELD(localPos));
FIELDS(LocalFollow, FIELD(followParent), FIELD(localPos), FIELD(fixedFollow), FIELD(target), FIELD(fixedFollowActive),
       FIELD(fixedFollowLocalScale), FIELD(fixedFollowActiveInHierarchy));
FIELDS(PositionFollow, FIELD(_target), FIELD(_offset), FIELD(_followX), FIELD(_followY), FIELD(_followZ),
       FIELD(_useSmooth), FIELD(_smoothSpeed), FIELD(_resetOnSelfHide));
FIELDS(LocalRect, FIELD(_targetRect));
FIELDS(UpdateAnchorPosYInRect, FIELD(rect), FIELD(paddingWidth));
FIELDS(UIFlyPos, FIELD(head), FIELD(heart), FIELD(goldCoin), FIELD(diamond), FIELD(happyPos), FIELD(scene), FIELD(fish),
       FIELD(home), FIELD(decorate), FIELD(setting), FIELD(diamondNewPos), FIELD(tournamentPos));

void LocalBind::OnEnable() {
    // Places the target before showing it, so that it does not appear at its old spot.
    Push(true);
    if (target) target->SetActive(true);
}

void LocalBind::OnDisable() {
    if (target) target->SetActive(false);
}

void LocalBind::Push(bool force) {
    if (!target) return;
    if (force || !Math::Approximately(node->Position(), recordPos)) {
        recordPos = node->Position();
        target->SetPosition(node->TransformPoint(localPos));
    }
    // With w at 0 the matrix leaves out the translation, so an unrotated node of world scale 2
    // gives (2, 2, 2).
    const Vec3 scale(node->WorldMatrix() * Vec4(1, 1, 1, 0));
    if (force || !Math::Approximately(scale, recordScale)) {
        recordScale = scale;
        const Ref<Node> parent = target->Parent();
        // Treats the scale as an offset from the parent's position: under an unrotated parent of
        // scale 2, a world scale of 4 becomes a local 2.
        target->SetLocalScale(parent ? parent->InverseTransformPoint(parent->Position() + scale) : scale);
    }
}

void LocalFollow::SetData(Ref<Node> parent, Vec3 point) {
    followParent = parent;
    localPos = point;
}

void LocalFollow::OnEnable() {
    if (!target) target = node;
}

void LocalFollow::OnDisable() {
    if (!fixedFollow) followParent = nullptr;
}

void LocalFollow::OnLateUpdate() {
    // Hiding its own node makes it forget the parent midway.
    const Ref<Node> parent = followParent;
    if (!parent || !target) return;
    const bool parentIsShown = parent->ActiveInHierarchy();
    // Comes before the parent is dropped below, because later frames would return early and leave
    // the target showing.
    if (fixedFollowActiveInHierarchy || (fixedFollowActive && target != node)) target->SetActive(parentIsShown);
    if (fixedFollowLocalScale && !Math::Approximately(target->LocalScale(), parent->LocalScale()))
        target->SetLocalScale(parent->LocalScale());
    if (parentIsShown || fixedFollow)
        target->SetPosition(parent->TransformPoint(localPos));
    else
        followParent = nullptr;
}

Ref<PositionFollow> PositionFollow::SetTarget(Ref<Node> target) {
    _target = target;
    return this;
}

Ref<PositionFollow> PositionFollow::SetOffset(Vec3 offset) {
    _offset = offset;
    return this;
}

Ref<PositionFollow> PositionFollow::SetFollowAxis(bool x, bool y, bool z) {
    _followX = x;
    _followY = y;
    _followZ = z;
    return this;
}

Ref<PositionFollow> PositionFollow::SetSmooth(bool useSmooth, float speed) {
    _useSmooth = useSmooth;
    _smoothSpeed = speed;
    return this;
}

Ref<PositionFollow> PositionFollow::SetResetOnSelfHide(bool reset) {
    _resetOnSelfHide = reset;
    return this;
}

void PositionFollow::OnDisable() {
    // SetSmooth(false) restores the default speed as well. The option clears itself, so each reuse
    // must ask for the reset again.
    if (_resetOnSelfHide)
        SetTarget(nullptr)
            ->SetOffset(Vec3(0))
            ->SetFollowAxis(true, true, true)
            ->SetSmooth(false)
            ->SetResetOnSelfHide(false);
}

void PositionFollow::OnLateUpdate() {
    if (!_target) return;
    const Vec3 here = node->Position(), there = _target->Position() + _offset;
    // An axis that is not followed aims at where it already is, so smoothing leaves it alone. At
    // speed 10, a frame of 0.02 s covers a fifth of the remaining way.
    const Vec3 goal(_followX ? there.x : here.x, _followY ? there.y : here.y, _followZ ? there.z : here.z);
    node->SetPosition(_useSmooth ? Math::Lerp(here, goal, _smoothSpeed * Time::Delta()) : goal);
}

void LocalRect::Refresh() {
    if (!_targetRect) return;
    _targetRect->SetPosition(node->Position());
    _targetRect->SetSizeDelta(node->SizeDelta());
}

void UpdateAnchorPosYInRect::UpdateRect() {
    if (!rect || !node->Parent()) return;
    // The parent's x has to count from the middle of the frame. In a frame 1000 wide with padding
    // 20 the limit is 480, so a tip 300 wide under a parent at 400 reaches 550 and is moved by
    // -70. If both sides stick out, the right one decides.
    const float middle = node->Parent()->AnchoredPosition().x;
    const float halfWidth = node->Size().x / 2;
    const float limit = rect->Size().x / 2 - paddingWidth;
    const float overRight = middle + halfWidth - limit, overLeft = -limit - (middle - halfWidth);
    node->SetAnchoredPosition({overRight > 0 ? -overRight : std::max(overLeft, 0.f), node->AnchoredPosition().y});
}

Ref<Node> UIFlyPos::GetTargetByItem(int itemId) const {
    switch (itemId) {
    case 1: return diamond;
    case 2: return goldCoin;
    case 3: return fish;
    default: return home;
    }
}
