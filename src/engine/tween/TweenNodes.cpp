// The tweens of nodes and of what they show.
#include "engine/render/Drawable.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "engine/tween/Timeline.h"

namespace {

// A value of a scene object, reached through its getter and setter.
template <auto Getter, auto Setter>
struct SceneProperty {
    // `auto` returns a copy even if the getter gives a reference, so callers may change the result
    // freely.
    static auto Get(const auto& object) { return (object.*Getter)(); }
    static void Set(auto& object, auto value) { (object.*Setter)(value); }
};

// Animates one component of a vector property and presents it as a plain float, so PropertyDriver
// needs no case for axes.
template <class Property, int Axis>
struct SceneAxis {
    static float Get(const Node& node) { return Property::Get(node)[Axis]; }
    static void Set(Node& node, float value) {
        // The whole vector is read afresh at each write, so the other axes keep what others gave
        // them. With the node at (3, 5, 0), writing 7 to axis 0 gives (7, 5, 0). This is why MoveX
        // and MoveY can run on one node together.
        auto vector = Property::Get(node);
        vector[Axis] = value;
        Property::Set(node, vector);
    }
};

using SetNodeVec3 = void (Node::*)(Vec3);
using WorldPlace = SceneProperty<&Node::Position, static_cast<SetNodeVec3>(&Node::SetPosition)>;
using LocalPlace = SceneProperty<&Node::LocalPosition, static_cast<SetNodeVec3>(&Node::SetLocalPosition)>;
using AnchoredPlace = SceneProperty<&Node::AnchoredPosition, &Node::SetAnchoredPosition>;
using NodeSizeDelta = SceneProperty<&Node::SizeDelta, &Node::SetSizeDelta>;
using NodeScale = SceneProperty<&Node::LocalScale, static_cast<SetNodeVec3>(&Node::SetLocalScale)>;

// Drives one property of one scene object. The steps of Apply are split into Blend and Write so
// that a derived driver can alter the value in between, as JumpDriver does.
template <class Property, class Target, class T>
class PropertyDriver : public TweenDriver {
public:
    PropertyDriver(Ref<Target> target, T to) : target(target), to(to) {}

    bool Orphaned() const override { return !target; }
    // A relative `to` is replaced by the absolute end value, so this must run once per driver: a
    // second run would add the start value again.
    void Begin(bool relative) override {
        if (target) from = Property::Get(*target);
        if (relative) to = from + to;
    }
    void Apply(float progress) override { Write(Blend(progress)); }

protected:
    T Blend(float progress) const { return BlendForTween(from, to, progress); }
    void Write(T value) const {
        // The object may be destroyed while the tween still lives, so it is looked up at each
        // write, and the write is dropped when it is gone.
        if (Target* object = target.Get()) Property::Set(*object, value);
    }

private:
    Ref<Target> target;
    T from{}, to;
};

// Adds a row of equal arcs in y to the straight way of PropertyDriver.
template <class Place>
class JumpDriver final : public PropertyDriver<Place, Node, Vec3> {
public:
    // With zero jumps the arc would stay flat, so at least one is made.
    JumpDriver(Ref<Node> node, Vec3 to, float height, int jumps)
        : PropertyDriver<Place, Node, Vec3>(node, to), height(height), jumps(std::max(jumps, 1)) {}

    void Apply(float progress) override {
        // Splits the way into `jumps` equal parts and gives the place within the present one, from
        // 0 to 1.
        const float arc = Math::Repeat(progress * jumps, 1);
        // The parabola is 0 at both ends of a jump and reaches `height` in its middle. For height
        // 2 and two jumps, progress 0.25 gives arc 0.5 and a rise of 4 * 2 * 0.5 * 0.5 = 2. At
        // progress 1 the rise is 0, so the node lands on `to`. `this->` is needed because the base
        // depends on a template parameter.
        this->Write(this->Blend(progress) + Vec3(0, 4 * height * arc * (1 - arc), 0));
    }

private:
    float height;
    int jumps;
};

// Only Property is named by callers; Target and T follow from the arguments. So `to` must have the
// type that the property blends in: float for an axis, Vec3 or Vec2 for a whole place.
template <class Property, class Target, class T>
Tween TweenProperty(Ref<Target> target, T to, float seconds) {
    if (!target) return {};
    // SetTarget takes the same object as the driver, which lets KillAll, CompleteAll and
    // IsTweening find the tween by it.
    return Timeline::Create(std::make_unique<PropertyDriver<Property, Target, T>>(target, to), seconds)
        .SetTarget(target);
}

// The ease is set to linear so that each jump takes the same time; under the default OutQuad the
// first would be the quickest. A SetEase by the caller comes later and replaces it.
template <class Place>
Tween TweenJump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds) {
    if (!node) return {};
    auto driver = std::make_unique<JumpDriver<Place>>(node, to, height, jumps);
    return Timeline::Create(std::move(driver), seconds).SetEase(Ease::Linear).SetTarget(node);
}

// Passes the property as a pair of callbacks to ShakeValue, which knows nothing of nodes; hence
// the check before it and the SetTarget after it. The node is given as the owner of both
// callbacks.
template <class Property>
Tween TweenShake(Ref<Node> node, float seconds, const Shake& shake) {
    if (!node) return {};
    return Tween::ShakeValue({node, [node] { return Property::Get(*node); }},
                             {node, [node](Vec3 value) { Property::Set(*node, value); }}, seconds, shake)
        .SetTarget(node);
}

}

Tween Tween::Move(Ref<Node> node, Vec3 to, float seconds) { return TweenProperty<WorldPlace>(node, to, seconds); }
// Leaves y and z free for other tweens, while Move writes all three at each step.
Tween Tween::MoveX(Ref<Node> node, float to, float seconds) {
    return TweenProperty<SceneAxis<WorldPlace, 0>>(node, to, seconds);
}
Tween Tween::MoveY(Ref<Node> node, float to, float seconds) {
    return TweenProperty<SceneAxis<WorldPlace, 1>>(node, to, seconds);
}
Tween Tween::LocalMove(Ref<Node> node, Vec3 to, float seconds) { return TweenProperty<LocalPlace>(node, to, seconds); }
Tween Tween::LocalMoveX(Ref<Node> node, float to, float seconds) {
    return TweenProperty<SceneAxis<LocalPlace, 0>>(node, to, seconds);
}
Tween Tween::LocalMoveY(Ref<Node> node, float to, float seconds) {
    return TweenProperty<SceneAxis<LocalPlace, 1>>(node, to, seconds);
}
Tween Tween::AnchoredMove(Ref<Node> node, Vec2 to, float seconds) {
    return TweenProperty<AnchoredPlace>(node, to, seconds);
}
Tween Tween::AnchoredMoveX(Ref<Node> node, float to, float seconds) {
    return TweenProperty<SceneAxis<AnchoredPlace, 0>>(node, to, seconds);
}
Tween Tween::AnchoredMoveY(Ref<Node> node, float to, float seconds) {
    return TweenProperty<SceneAxis<AnchoredPlace, 1>>(node, to, seconds);
}
Tween Tween::Resize(Ref<Node> node, Vec2 sizeDelta, float seconds) {
    return TweenProperty<NodeSizeDelta>(node, sizeDelta, seconds);
}
Tween Tween::Scale(Ref<Node> node, Vec3 to, float seconds) { return TweenProperty<NodeScale>(node, to, seconds); }
Tween Tween::ScaleX(Ref<Node> node, float to, float seconds) {
    return TweenProperty<SceneAxis<NodeScale, 0>>(node, to, seconds);
}
Tween Tween::ScaleY(Ref<Node> node, float to, float seconds) {
    return TweenProperty<SceneAxis<NodeScale, 1>>(node, to, seconds);
}

// Goes through the quaternion callbacks of Rotation instead of a SceneProperty, since the way
// taken depends on `mode` and not on a plain blend. Rotation sets no target, so it is set here.
Tween Tween::Rotate(Ref<Node> node, Vec3 degrees, float seconds, RotateMode mode) {
    if (!node) return {};
    return Rotation({node, &Node::Rotation}, {node, &Node::SetRotation}, degrees, seconds, mode).SetTarget(node);
}

// All angles are relative to the parent, so WorldAxisAdd here turns about the parent's axes.
Tween Tween::LocalRotate(Ref<Node> node, Vec3 degrees, float seconds, RotateMode mode) {
    if (!node) return {};
    return Rotation({node, &Node::LocalRotation}, {node, &Node::SetLocalRotation}, degrees, seconds, mode)
        .SetTarget(node);
}

Tween Tween::Jump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds) {
    return TweenJump<WorldPlace>(node, to, height, jumps, seconds);
}

Tween Tween::LocalJump(Ref<Node> node, Vec3 to, float height, int jumps, float seconds) {
    return TweenJump<LocalPlace>(node, to, height, jumps, seconds);
}

// Shakes the local position, so a moving parent still carries the node along. The rest position is
// read once at the start, so other changes to the node's local position are overwritten while it
// shakes.
Tween Tween::ShakePosition(Ref<Node> node, float seconds, const Shake& shake) {
    return TweenShake<LocalPlace>(node, seconds, shake);
}
// Offsets are added to the scale and do not multiply it: a scale of 2 with an offset of 0.1 shows
// 2.1.
Tween Tween::ShakeScale(Ref<Node> node, float seconds, const Shake& shake) {
    return TweenShake<NodeScale>(node, seconds, shake);
}

// Strength is an offset of the Euler angles. The default strength has no z part, so a shake about
// z needs one given.
Tween Tween::ShakeRotation(Ref<Node> node, float seconds, const Shake& shake) {
    return TweenShake<SceneProperty<&Node::LocalEulerAngles, &Node::SetLocalEulerAngles>>(node, seconds, shake);
}

// The tween's target is the drawable, so KillAll with its node does not find it.
Tween Tween::Fade(Ref<Drawable> drawable, float alpha, float seconds) {
    return TweenProperty<SceneProperty<&Drawable::Alpha, &Drawable::SetAlpha>>(drawable, alpha, seconds);
}

Tween Tween::Fade(Ref<CanvasGroup> group, float alpha, float seconds) {
    return TweenProperty<SceneProperty<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>>(group, alpha, seconds);
}

// Takes the whole colour as the goal, so the alpha of `to` counts as well; Fade is the one that
// leaves the tint out.
Tween Tween::Tint(Ref<Drawable> drawable, Color to, float seconds) {
    return TweenProperty<SceneProperty<&Drawable::GetColor, &Drawable::SetColor>>(drawable, to, seconds);
}
