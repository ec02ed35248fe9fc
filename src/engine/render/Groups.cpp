/*
 * Works out what groups need from the node tree: bounds are gathered from the drawables below,
 * permission to interact from the groups above.
 */
#include "engine/render/Groups.h"

FIELDS(SortingGroup, FIELD(sortingOrder));
FIELDS(DrawableGroup);
FIELDS(TintGroup, FIELD(color), FIELD(flash));
FIELDS(CanvasGroup, FIELD(alpha), FIELD(blocksRaycasts), FIELD(interactable), FIELD(ignoreParentGroups));

Rect DrawableGroup::LocalBounds() const {
    const Mat4 toLocal = glm::inverse(node->WorldMatrix());
    std::optional<Rect> all;
    for (const Ref<Drawable>& part : node->GetComponentsInChildren<Drawable>()) {
        // Groups have no shape but their parts', and asking this one again would never end.
        if (part.Is<DrawableGroup>()) continue;
        const Rect one = TransformedBounds(part->LocalBounds(), toLocal * part->node->WorldMatrix());
        all = all ? Rect::FromCorners(glm::min(all->Min(), one.Min()), glm::max(all->Max(), one.Max())) : one;
    }
    return all.value_or(Rect{});
}

bool CanvasGroup::AllowInteraction(const Node& node) {
    const Ref<CanvasGroup> group = node.GetComponent<CanvasGroup>();
    // The nearest enabled group that refuses, or that ignores its parents, settles it; otherwise
    // the search climbs.
    if (group && group->Enabled() && (!group->interactable || group->ignoreParentGroups)) return group->interactable;
    return !node.Parent() || AllowInteraction(*node.Parent());
}
