/*
 * Applies clips to the nodes below a host. Bind resolves each channel to the nodes it targets, and
 * every such node has one Part that all clips of this rig share. Add gathers blendable properties
 * in the part's pose, and Show writes the sum to the nodes and resets it, so it has to follow the
 * Adds of a step. Active, Art and Field go to the node directly from Add. RestoreSetup takes back
 * poses, sprites and active states.
 */
#include "engine/animation/Rig.h"

#include <algorithm>

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/particles/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace {

constexpr std::string_view kBodyName = "body";

constexpr size_t Slot(ClipProperty property) { return static_cast<size_t>(property); }

Sprite SpriteOn(const Node& node) {
    // An Image comes before a SpriteRenderer here and in ShowSpriteOn, so reading and writing
    // concern the same component.
    if (const Ref<Image> image = node.GetComponent<Image>()) return image->GetSprite();
    const Ref<SpriteRenderer> renderer = node.GetComponent<SpriteRenderer>();
    return renderer ? renderer->GetSprite() : Sprite();
}

void ShowSpriteOn(const Node& node, const Sprite& sprite) {
    if (const Ref<Image> image = node.GetComponent<Image>())
        image->SetSprite(sprite);
    else if (const Ref<SpriteRenderer> renderer = node.GetComponent<SpriteRenderer>())
        renderer->SetSprite(sprite);
    else
        Fault("A clip changes the art of {0}, which shows none", node.Path());
}

void WriteClipField(const Node& node, std::string_view path, std::string_view text) {
    const size_t dot = path.find('.');
    const Class* wanted = Class::Find(path.substr(0, dot));
    for (const Ref<Component>& component : node.ComponentSpan()) {
        const auto [type, object] = component->Reflect();
        const BoundField field =
            wanted && type.IsA(*wanted) ? type.FindField(object, path.substr(dot + 1)) : BoundField();
        if (!field) continue;
        const bool whole = field.Type().GetKind() == ValueType::Kind::Integer;
        // A blended number arrives as text such as 2.6, which is rounded to 3 for an integer
        // field. Text that is no number counts as 0.
        const std::string rounded =
            whole ? std::to_string(Math::RoundToInt(Strings::ParseFloat(text).value_or(0))) : "";
        if (field.Type().Parse(field.Address(), whole ? rounded : text)) {
            component->NoteChange();
            return component->OnFieldsChanged();
        }
    }
    Fault("A clip cannot set {0} of {1} to '{2}'", path, node.Path(), text);
}

}

Ref<Node> Rig::FindBelow(Ref<Node> root, std::string_view nameOrPath) {
    std::vector<Ref<Node>> open = {root};
    // The search goes level by level, so a match near the root wins over a deeper one. The list
    // grows during the walk, hence the index.
    for (size_t i = 0; i < open.size(); ++i) {
        const Node& node = *open[i];
        if (const Ref<Node> found = node.Find(nameOrPath)) return found;
        open.insert(open.end(), node.ChildSpan().begin(), node.ChildSpan().end());
    }
    return {};
}

std::vector<Ref<Node>> Rig::Targets(Ref<Node> root, std::string_view target) {
    if (target == ".") return {root};
    if (target == "*") return root->Children();
    if (target.empty()) {
        const Ref<Node> body = root->Find(kBodyName);
        return {body ? body : root};
    }
    const bool eachChild = target.ends_with("/*");
    const Ref<Node> found = FindBelow(root, eachChild ? target.substr(0, target.size() - 2) : target);
    if (!found) return {};
    return eachChild ? found->Children() : std::vector{found};
}

bool Rig::IsInterface(const Node& node) {
    // One SpriteRenderer anywhere below makes the node part of the world, even under a canvas.
    return !node.GetComponentInChildren<SpriteRenderer>(true) &&
           (node.GetComponentInChildren<Graphic>(true) || Canvas::RootOf(node));
}

size_t Rig::PartOf(Ref<Node> node) {
    const auto found = std::ranges::find(parts, node, &Part::node);
    if (found != parts.end()) return found - parts.begin();
    // The unit is settled when a node is first bound: offsets apply as they are in an interface
    // and are scaled down to world units elsewhere. An index is returned because `parts` may move
    // when it grows.
    parts.push_back({.node = node, .unit = IsInterface(*node) ? 1 : 1 / kDesignUnitsPerWorldUnit});
    return parts.size() - 1;
}

std::vector<Rig::Binding> Rig::Bind(const Clip& clip) {
    std::vector<Binding> bindings;
    std::vector<Ref<Node>> nodes;
    const std::string* target = nullptr;
    for (const ClipChannel& channel : clip.channels) {
        // Neighbouring channels with the same target share one search, and one fault if it finds
        // nothing.
        if (!target || *target != channel.target) {
            target = &channel.target;
            nodes = Targets(host.node, *target);
            if (nodes.empty()) Fault("Clip '{0}' of {1} finds no '{2}'", clip.name, host.node->Path(), *target);
        }
        // The last of the staggered targets must be done when the clip is, so all of them hurry if need be.
        const float span = channel.to - channel.from;
        const float room = clip.length - channel.from - channel.stagger * (nodes.size() - 1.f);
        // In a clip of 2 seconds, a channel from 0 to 1 with a stagger of 0.5 over four nodes
        // leaves the last one 0.5 seconds, so all run at pace 2. The floor of 0.01 avoids dividing
        // by zero.
        const float pace = channel.stagger > 0 && !clip.loop && room < span ? span / std::max(room, 0.01f) : 1;
        for (size_t i = 0; i < nodes.size(); ++i)
            bindings.push_back({&channel, PartOf(nodes[i]), channel.stagger * i, pace});
    }
    return bindings;
}

void Rig::Add(const Clip& clip, Bindings& bindings, const Moment& moment) {
    if (!bindings) bindings = Bind(clip);
    // Showing a node runs its hooks, which may reset these bindings.
    for (size_t i = 0; bindings && i < bindings->size(); ++i) {
        Binding& binding = (*bindings)[i];
        const ClipChannel& channel = *binding.channel;
        float time = moment.time - binding.lag;
        // In a loop, a target whose lag has not passed yet shows the end of the turn before
        // instead of waiting at its first key.
        if (moment.loops && time < 0) time = Math::Repeat(time, clip.length);
        if (binding.pace != 1) time = channel.from + (time - channel.from) * binding.pace;

        // This and the next comparison rely on the order of ClipProperty: X to Flash add up,
        // ScaleX to Blue multiply, and the rest overwrite.
        if (channel.property >= ClipProperty::Active) {
            if (moment.overwrite && parts[binding.part].node) Overwrite(binding, time);
            continue;
        }
        float& value = parts[binding.part].pose[Slot(channel.property)];
        if (channel.property < ClipProperty::ScaleX)
            value += channel.ValueAt(time) * moment.weight;
        else
            value *= std::lerp(1.f, channel.ValueAt(time), moment.weight);
    }
}

void Rig::Overwrite(Binding& binding, float time) {
    const ClipChannel& channel = *binding.channel;
    Part& part = parts[binding.part];
    if (channel.property == ClipProperty::Field && channel.keys.front().text.empty())
        return WriteClipField(*part.node, channel.field, Format("{0}", channel.ValueAt(time)));

    const int index = channel.KeyAt(time);
    if (std::exchange(binding.writtenKey, index) == index || index < 0) return;
    const ClipKey& key = channel.keys[index];
    if (channel.property == ClipProperty::Active) return SetActive(part.node, key.value != 0);
    if (channel.property == ClipProperty::Field) return WriteClipField(*part.node, channel.field, key.text);

    part.sprite.Given(SpriteOn(*part.node));
    part.sprite.written = Sprite::Load(key.text);
    ShowSpriteOn(*part.node, *part.sprite.written);
}

void Rig::SetActive(Ref<Node> node, bool active) {
    Part& part = parts[PartOf(node)];
    part.active.Given(node->ActiveSelf());
    part.active.written = active;
    node->SetActive(active);
}

void Rig::Emit(std::string_view target) {
    for (const Ref<Node>& node : Targets(host.node, target)) {
        if (const Ref<Particles> particles = node->GetComponentInChildren<Particles>(true)) {
            node->SetActive(true);
            particles->Play();
            return;
        }
    }
    Fault("A clip of {0} finds no particles in '{1}'", host.node->Path(), target);
}

void Rig::Show() {
    for (Part& part : parts) {
        if (part.node && (part.pose != kRest || part.shown != kRest)) {
            ShowTransform(part);
            ShowTint(part);
        }
        part.shown = std::exchange(part.pose, kRest);
    }
}

void Rig::ShowTransform(Part& part) {
    using enum ClipProperty;
    Node& node = *part.node;
    const auto posed = [&](ClipProperty p) { return part.pose[Slot(p)]; };
    const auto moves = [&](ClipProperty p) {
        return posed(p) != kRest[Slot(p)] || part.shown[Slot(p)] != kRest[Slot(p)];
    };

    if (moves(X) || moves(Y)) {
        const Vec2 found = node.AnchoredPosition();
        node.SetAnchoredPosition(Vec2(part.x.Given(found.x), part.y.Given(found.y)) +
                                 Vec2(posed(X), posed(Y)) * part.unit);
        part.x.written = node.AnchoredPosition().x;
        part.y.written = node.AnchoredPosition().y;
    }
    if (moves(ScaleX) || moves(ScaleY)) {
        const Vec3 found = node.LocalScale();
        part.scaleX.written = part.scaleX.Given(found.x) * posed(ScaleX);
        part.scaleY.written = part.scaleY.Given(found.y) * posed(ScaleY);
        node.SetLocalScale(Vec3{*part.scaleX.written, *part.scaleY.written, found.z});
    }
    if (moves(Rotation)) {
        Vec3 angles = node.LocalEulerAngles();
        part.angle.written = angles.z = part.angle.Given(angles.z) + posed(Rotation);
        node.SetLocalEulerAngles(angles);
    }
}

void Rig::ShowTint(Part& part) {
    using enum ClipProperty;
    const Color color{part.pose[Slot(Red)], part.pose[Slot(Green)], part.pose[Slot(Blue)],
                      Math::Clamp01(part.pose[Slot(Alpha)])};
    const float flash = Math::Clamp01(part.pose[Slot(Flash)]);
    if (!part.tint) part.tint = part.node->GetComponent<TintGroup>(); // a clone brings one along
    if (!part.tint && color == Color::White() && flash == 0) return;
    if (!part.tint) part.tint = part.node->AddComponent<TintGroup>();
    part.tint->color = color;
    part.tint->flash = flash;
}

void Rig::RestoreSetup() {
    Show();
    for (size_t i = 0; i < parts.size(); ++i) {
        const Ref<Node> node = parts[i].node;
        const auto sprite = std::exchange(parts[i].sprite, {});
        const auto active = std::exchange(parts[i].active, {});
        if (node && sprite.written && SpriteOn(*node) == sprite.written) ShowSpriteOn(*node, sprite.rest);
        // A clip that put away the node it plays on meant it to stay away: showing it again would bring back what
        // the clip faded out, at full strength.
        const bool hidHost = node == host.node && active.written == false;
        if (node && node->ActiveSelf() == active.written && !hidHost) node->SetActive(active.rest);
    }
}
