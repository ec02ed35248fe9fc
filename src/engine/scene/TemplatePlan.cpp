/*
 * Turns a template's flat lists into bytes and back, and builds a live tree from them. Build works
 * in passes: nodes, then components, then field values, then sizes taken from pictures. Each pass
 * refers by index to what earlier passes made, so the order of the lists and of the passes
 * matters. Field values reach their place through FieldSlot, which follows a path of steps from a
 * component's reflected fields to a typed address, making list items, map entries and optional
 * values on the way.
 */
#include "engine/scene/TemplatePlan.h"

#include "engine/assets/Binary.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"

namespace {

Vec2 PlannedPair(const TemplatePlan::Pair& pair) { return {pair[0], pair[1]}; }

void PlaceAsPlanned(Node& node, const TemplatePlan::PlannedNode& planned) {
    const TemplatePlan::Placement& place = planned.place;
    node.SetTag(planned.tag);
    node.SetLayer(place.layer);
    node.SetActive(place.active != 0);
    // Only z is given here; the planned x and y go in through the anchored position at the end.
    node.SetLocalPosition(Vec3(0, 0, place.z));
    node.SetLocalScale(Vec3(PlannedPair(place.scale), 1));
    node.SetLocalAngle(place.angle);
    node.SetAnchors(PlannedPair(place.anchorMin), PlannedPair(place.anchorMax));
    node.SetPivot(PlannedPair(place.pivot));
    node.SetSizeDelta(PlannedPair(place.size));
    node.SetAnchoredPosition(PlannedPair(place.position));
}

// With one axis given, a plain picture keeps its shape; a nine-sliced one keeps its own length on the other.
void SizeToPicture(Node& node, const std::array<int, 2>& isOpen) {
    const Ref<Image> image = node.GetComponent<Image>();
    const Ref<SpriteRenderer> renderer = node.GetComponent<SpriteRenderer>();
    // An image wins over a sprite renderer when the node has both.
    const Sprite sprite = image ? image->GetSprite() : renderer ? renderer->GetSprite() : Sprite();
    Vec2 size = node.SizeDelta();
    if (sprite) {
        const Vec2 own = image ? sprite.DesignSize() : sprite.WorldSize();
        for (const int axis : {0, 1}) {
            const int other = 1 - axis;
            const bool keepsShape = !isOpen[other] && !sprite->border.Any() && node.AnchorMin() == node.AnchorMax();
            // A 200 by 100 picture with width 50 given and height open gets 100 * (50 / 200) = 25.
            // With both axes open the factor is 1, so it takes its own size. The other axis is
            // read only when it was given, never after this loop has changed it.
            if (isOpen[axis]) size[axis] = own[axis] * (keepsShape ? size[other] / own[other] : 1);
        }
        node.SetSizeDelta(size);
    }
    if (renderer && !(isOpen[0] && isOpen[1])) renderer->SetSize(size.y > 0 ? size : Vec2(size.x));
}

}

FieldSlot FieldSlot::Unwrapped() const {
    if (type->GetKind() != ValueType::Kind::Nullable) return *this;
    void* held = type->Held(address);
    // The slot takes on the inner type along with the address, and an empty holder is filled first
    // so that there is something to point at.
    return {type->Element(), held ? held : type->Emplace(address)};
}

FieldSlot FieldSlot::Enter(const std::string& step) const {
    // The address stays null until a step succeeds, so every kind of failure ends at the one check
    // below.
    FieldSlot inner{type->Element(), nullptr};
    if (type->GetKind() == ValueType::Kind::Record) {
        if (const BoundField field = type->RecordClass()->FindField(address, step))
            inner = {field->type, field.Address()};
    } else if (type->GetKind() == ValueType::Kind::List) {
        const size_t index = std::stoul(step);
        // Step "2" on an empty list grows it to three items. The size is asked again afterwards,
        // so a list that did not grow fails below instead of being read past its end.
        if (index >= type->Size(address)) type->Resize(address, index + 1);
        if (index < type->Size(address)) inner.address = type->At(address, index);
    } else if (type->GetKind() == ValueType::Kind::Map) {
        inner.address = type->Insert(address, step);
    }
    if (!inner.address) Fail("there is no field or item '{0}'", step);
    return inner.Unwrapped();
}

FieldSlot FieldSlot::Find(Component& component, const std::vector<std::string>& steps) {
    const auto [type, object] = component.Reflect();
    const BoundField field = type.FindField(object, steps.at(0));
    if (!field) Fail("{0} has no field '{1}'", type.Name(), steps[0]);
    FieldSlot slot = FieldSlot{field->type, field.Address()}.Unwrapped();
    // Steps "rows", "2", "label" lead to the field rows, its third item, then that item's field
    // label.
    for (size_t i = 1; i < steps.size(); ++i) slot = slot.Enter(steps[i]);
    return slot;
}

std::string TemplatePlan::Encode() const {
    BinaryWriter out;
    out.Count(nodes.size());
    for (const PlannedNode& node : nodes) out.Write(node.name).Write(node.tag).Write(node.place);
    out.Count(components.size());
    for (const PlannedComponent& component : components) out.Write(component.node).Write(component.className);
    out.Count(assignments.size());
    for (const Assignment& each : assignments)
        out.Write(each.component).Write(each.steps).Write(each.kind).Write(each.text).Write(each.target);
    return out.bytes;
}

TemplatePlan TemplatePlan::Decode(std::string_view bytes) {
    BinaryReader in(bytes);
    TemplatePlan plan;
    plan.nodes.resize(in.Count());
    // Braces evaluate their items from left to right, so the reads follow the order in which
    // Encode wrote them. Parentheses of a call would not promise that.
    for (PlannedNode& node : plan.nodes) node = {in.Text(), in.Text(), in.Read<Placement>()};
    plan.components.resize(in.Count());
    for (PlannedComponent& component : plan.components) component = {in.Read<int>(), in.Text()};
    plan.assignments.resize(in.Count());
    for (Assignment& each : plan.assignments) {
        each = {in.Read<int>(), in.List<std::string>(), in.Read<Assignment::Kind>(), in.Text(), in.Read<int>()};
    }
    return plan;
}

void TemplatePlan::Build(Ref<Node> root) const {
    std::vector<Ref<Node>> madeNodes;
    for (const PlannedNode& planned : nodes) {
        // The first planned node is the given root itself, so its planned name and its parent of
        // -1 go unused. Any later node needs a parent already made, or at() throws.
        madeNodes.push_back(madeNodes.empty() ? root : Node::Create(planned.name, madeNodes.at(planned.place.parent)));
        PlaceAsPlanned(*madeNodes.back(), planned);
    }

    std::vector<Ref<Component>> madeComponents;
    for (const PlannedComponent& planned : components) {
        const Class* type = Class::Find(planned.className);
        if (!type) Fail("there is no component {0}", planned.className);
        // All components exist before any value is set, so a reference may point at one later in
        // the list.
        madeComponents.push_back(madeNodes.at(planned.node)->AddComponent(*type));
    }

    for (const Assignment& each : assignments) {
        // Looked up afresh for each assignment, since growing a list may move the items that an
        // earlier address pointed at.
        const auto [type, address] = FieldSlot::Find(*madeComponents.at(each.component), each.steps);
        bool fits = true;
        switch (each.kind) {
        case Assignment::Kind::Text: fits = type->Parse(address, each.text); break;
        case Assignment::Kind::Clear: type->Clear(address); break;
        case Assignment::Kind::Node: fits = type->SetObject(address, madeNodes.at(each.target).Get()); break;
        case Assignment::Kind::Component: fits = type->SetObject(address, madeComponents.at(each.target).Get()); break;
        }
        if (!fits) Fail("the field '{0}' cannot take its value \"{1}\"", each.steps[0], each.text);
    }

    // Sizes come last because the picture is itself a component's field, known only once the
    // assignments are done.
    for (size_t i = 0; i < nodes.size(); ++i) SizeToPicture(*madeNodes[i], nodes[i].place.sizeIsOpen);
}
