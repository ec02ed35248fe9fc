// Every template can be cloned, and has the clips, events, children and texts that the code relies on.
#include "lab/ContentCheck.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/animation/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/render/Groups.h"
#include "engine/scene/Template.h"
#include "game/ui/text/TextLabelEx.h"

namespace {

// An Animator is asked first, so on a node that has both components the Skeleton's clips are not
// looked at. The result is null when the node has neither, and the callers below must allow for
// that; the pointer carries no ownership.
const ClipSet* ClipsOn(const Node& node) {
    if (const Ref<Animator> animator = node.GetComponent<Animator>()) return &animator->Clips();
    if (const Ref<Skeleton> skeleton = node.GetComponent<Skeleton>()) return &skeleton->Clips();
    return nullptr;
}

class TemplateCheck {
public:
    explicit TemplateCheck(std::string path) : path(std::move(path)) {}

    // Looks at one node only; the caller brings it each node of the copy in turn. The node is read
    // and not changed, so the order of the visits does not matter.
    void Visit(Node& node) const {
        for (const Ref<Component>& component : node.ComponentSpan()) {
            const auto [type, object] = component->Reflect();
            type.ForEachField(object,
                              [&](BoundField field) { CheckTargets(*field.field, field.Type(), field.Address()); });
            // The first pass follows each field to the nodes it refers to, while this one takes
            // the fields of the Self role, whose expected names are looked for on the component's
            // own node.
            type.ForEachField(
                object, [&](BoundField self) { CheckExpectations(*self.field, node); }, Field::Role::Self);
        }
        if (const Ref<TextLabelEx> label = node.GetComponent<TextLabelEx>())
            ContentCheck::ExpectText(label->TextId(), path);
        if (const ClipSet* clips = ClipsOn(node)) {
            CheckClipTargets(*clips, node);
            CheckFadesBehindGroups(*clips, node);
        }
    }

private:
    // The nodes that a field leads to: through a reference, a template, or a list of those.
    void CheckTargets(const Field& field, const ValueType& type, void* value) const {
        if (field.clips.empty() && field.events.empty() && field.children.empty()) return;
        // A list hands each element back to this method with the same field, so a field holding
        // three references has its names looked for on three nodes.
        for (size_t i = 0; i < type.Size(value); ++i) CheckTargets(field, *type.Element(), type.At(value, i));
        // A Template is held in the field by value, so its root node is the target; other types
        // give the object they refer to. A component then stands for the node it sits on.
        const Ref<Object> target =
            type.TypeId() == typeid(Template) ? static_cast<Template*>(value)->Root().Get() : type.GetObject(value);
        const Ref<Node> node = target.Is<Component>() ? target.As<Component>()->node : target.As<Node>();
        // A field that leads to no node is passed over, so an unfilled reference brings no fault
        // here.
        if (node) CheckExpectations(field, *node);
    }

    void CheckExpectations(const Field& field, Node& node) const {
        const auto missing = [&](const char* kind, std::string_view name) {
            Fault("{0}: \"{1}\" ({2}) lacks the {3} \"{4}\"", path, node.Name(), field.name, kind, name);
        };
        const ClipSet* clips = ClipsOn(node);
        // A node without clips gets an empty list instead of an early return, so each clip and
        // event the field expects is still named as lacking.
        const std::vector<ClipSet::Entry> all = clips ? clips->All() : std::vector<ClipSet::Entry>();
        for (const std::string_view name : field.clips) {
            // Code may start a clip by its name or its trigger, so either one answers: a clip
            // named "Open" with the trigger "show" satisfies both "Open" and "show".
            const auto answers = [&](const ClipSet::Entry& clip) {
                return clip->name == name || clip->trigger == name;
            };
            if (std::ranges::none_of(all, answers)) missing("clip", name);
        }
        for (const std::string_view name : field.events) {
            // The count is used as a yes or no: one clip of the set that carries the event is
            // enough, whichever clip it is.
            const auto fires = [&](const ClipSet::Entry& clip) {
                return std::ranges::count(clip->events, name, &ClipEvent::name);
            };
            if (std::ranges::none_of(all, fires)) missing("event", name);
        }
        for (const std::string_view name : field.children) {
            if (!node.Find(name)) missing("child", name);
        }
    }

    // A clip's alpha tints its target, which cannot show through a CanvasGroup held at 0: a node that starts hidden
    // that way needs a clip that raises the group's own alpha.
    void CheckFadesBehindGroups(const ClipSet& clips, Node& node) const {
        // The channel that drives the group's alpha may sit in another clip of the same set than
        // the fade, but it must be written with the same target text. A fade of "Panel" in one
        // clip is answered by a "CanvasGroup.alpha" channel on "Panel" in another.
        const auto raisesGroup = [&](const ClipChannel& fade) {
            return std::ranges::any_of(clips.All(), [&](const ClipSet::Entry& clip) {
                return std::ranges::any_of(clip->channels, [&](const ClipChannel& channel) {
                    return channel.property == ClipProperty::Field && channel.field == "CanvasGroup.alpha" &&
                           channel.target == fade.target;
                });
            });
        };
        for (const ClipSet::Entry& clip : clips.All()) {
            for (const ClipChannel& channel : clip->channels) {
                if (channel.property != ClipProperty::Alpha || raisesGroup(channel)) continue;
                // One target text can lead to several nodes, and each is judged by its own group.
                for (const Ref<Node>& target : Rig::Targets(&node, channel.target)) {
                    const Ref<CanvasGroup> group = target->GetComponent<CanvasGroup>();
                    // The alpha read here is the one the template starts with, since the copy was
                    // only just made. A group at 0.5 passes, one at 0 goes on to the fault.
                    if (!group || group->Alpha() > 0) continue;
                    Fault("{0}: the clip \"{1}\" fades \"{2}\" in, but its CanvasGroup holds it at alpha 0", path,
                          clip->name, target->Name());
                }
            }
        }
    }

    void CheckClipTargets(const ClipSet& clips, Node& node) const {
        for (const ClipSet::Entry& clip : clips.All()) {
            for (const ClipChannel& channel : clip->channels) {
                // An empty target is accepted without a search, and one ending in "*" may match no
                // node at all. Any other target must lead to at least one node, searched from the
                // node that holds the clips.
                if (channel.target.empty() || channel.target.ends_with('*') ||
                    !Rig::Targets(&node, channel.target).empty())
                    continue;
                Fault("{0}: the clip \"{1}\" moves \"{2}\", which is not there", path, clip->name, channel.target);
            }
        }
    }

    std::string path;
};

}

CONTENT_CHECK(Templates) {
    for (const std::string& path : Assets::List("template")) {
        Guard(path, [&] {
            // The checks work on a copy, which is destroyed before the next template is loaded, so
            // copies do not pile up over the whole list.
            const Ref<Node> copy = InstantiateInactive(Template::Load(path));
            copy->ForEachInSubtree(true, [check = TemplateCheck(path)](Node& node) { check.Visit(node); });
            DestroyNow(copy);
        });
    }
}
