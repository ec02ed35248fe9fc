/*
 * Collects the nodes whose layout is out of date and lays them out in rounds. MarkDirty climbs to
 * the outermost node concerned and queues it; RebuildDirty, run as a frame step or through
 * Rebuild, sorts the queue by depth and has RebuildTree arrange each active root, all widths
 * before any heights. Fitters and line groups take their sizes from WishOf. layoutInProgress names
 * the root being arranged, and stops both re-entry and the marks that arranging it causes.
 */
#include "engine/ui/Layout.h"

#include "engine/core/Frame.h"
#include "engine/core/Lists.h"
#include "engine/render/Graphic.h"
#include "engine/ui/LayoutGroups.h"

#include <climits>

FIELDS(LayoutSource);
FIELDS(LayoutElement, FIELD(ignore), FIELD(minWidth), FIELD(minHeight), FIELD(preferredWidth), FIELD(preferredHeight),
       FIELD(flexibleWidth), FIELD(flexibleHeight), FIELD(priority));
FIELDS(SizeFitter, FIELD(horizontal), FIELD(vertical));

namespace {

constexpr int kMostLayoutRounds = 16;

struct RankedWish {
    // A higher priority replaces the value even with a smaller one: 80 at priority 0, then 50 at
    // priority 1, leaves 50. A further 60 at priority 1 makes it 60. Negative offers leave both
    // value and priority alone.
    void Offer(float offered, int offeredPriority) {
        if (offered < 0 || offeredPriority < priority) return;
        value = offeredPriority > priority ? offered : std::max(value, offered);
        priority = offeredPriority;
    }

    float value = 0;
    int priority = INT_MIN;
};

template <class T>
T* EnabledOn(const Node& node) {
    T* component = node.GetComponent<T>().Get();
    return component && component->Enabled() ? component : nullptr;
}

int DepthOf(const Ref<Node>& node) { return node ? 1 + DepthOf(node->Parent()) : 0; }

std::vector<Ref<Node>> dirtyLayouts;
const Node* layoutInProgress = nullptr;
int layoutRebuilds = 0;

void ArrangeTree(Node& node, LayoutAxis axis) {
    // The fitter acts first because the group shares out the size that the node has by then.
    if (EnabledOn<SizeFitter>(node)) {
        Vec2 size = node.Size();
        size[axis] = SizeFitter::FittedSize(node, axis);
        node.SetSize(size);
    }
    LayoutGroup* group = EnabledOn<LayoutGroup>(node);
    // The descent ends here; a layout beneath a node without a group is a root of its own.
    if (!group) return;
    group->Arrange(axis);
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i)->ActiveSelf()) ArrangeTree(*node.Child(i), axis);
    }
}

// Stable, and without the buffer that a stable sort takes for the few roots of a frame.
void SortByDepth(std::vector<Ref<Node>>& roots) {
    constexpr size_t kFewRoots = 32;
    if (roots.size() > kFewRoots) {
        std::ranges::stable_sort(roots, {}, DepthOf);
        return;
    }
    // The strict comparison never swaps equals, which is what keeps this stable.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t k = i; k > 0 && DepthOf(roots[k]) < DepthOf(roots[k - 1]); --k) std::swap(roots[k], roots[k - 1]);
}

void RebuildTree(Node& root) {
    layoutInProgress = &root;
    // Runs on an exception too; otherwise the stale pointer would make later calls of RebuildDirty
    // return at once.
    const ScopeExit done([] { layoutInProgress = nullptr; });
    ++layoutRebuilds;
    ArrangeTree(root, kHorizontal);
    ArrangeTree(root, kVertical);
}

void RebuildLayouts() { Layout::RebuildDirty(); }

[[maybe_unused]] const auto layoutEar = Graphic::onPreferredSizeChanged = Layout::MarkDirty;

}

FRAME_STEP(Layout, RebuildLayouts);

namespace Layout {

LayoutWish WishOf(const Node& node, LayoutAxis axis) {
    RankedWish min;
    RankedWish preferred;
    RankedWish flexible;
    for (const Ref<Component>& component : node.ComponentSpan()) {
        const Ref<LayoutSource> source = component.As<LayoutSource>();
        if (!source || !source->Enabled()) continue;
        const LayoutWish wish = source->Wish(axis);
        min.Offer(wish.min, source->LayoutPriority());
        preferred.Offer(wish.preferred, source->LayoutPriority());
        flexible.Offer(wish.flexible, source->LayoutPriority());
    }
    if (const Graphic* graphic = EnabledOn<Graphic>(node); graphic && !EnabledOn<LayoutGroup>(node)) {
        preferred.Offer(axis == kHorizontal ? graphic->PreferredWidth() : graphic->PreferredHeight(), 0);
    }
    // The minimum wins: a minimum of 120 with a preferred 100 wishes for 120.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void MarkDirty(Node& node) {
    Node* root = &node;
    while (root->Parent() && EnabledOn<LayoutGroup>(*root->Parent())) root = root->Parent().Get();
    // Placing children reports changed rectangles, and without this check the root would queue
    // itself again in each round.
    if (root == layoutInProgress) return;
    if (EnabledOn<LayoutGroup>(*root) || EnabledOn<SizeFitter>(*root)) Lists::AddUnique(dirtyLayouts, Ref(root));
}

void Rebuild(Node& node) {
    MarkDirty(node);
    RebuildDirty();
}

// Outer layouts go first, since they size the inner ones. That may dirty more, which the next round takes.
void RebuildDirty() {
    if (layoutInProgress) return;
    // The two lists trade their room, so that a label that changes every second costs no allocation.
    thread_local std::vector<Ref<Node>> spare;
    // Roots still dirty after the last round stay queued for the next call, so layouts that keep
    // upsetting each other cannot hang the frame.
    for (int round = 0; round < kMostLayoutRounds && !dirtyLayouts.empty(); ++round) {
        std::vector<Ref<Node>> roots = std::move(spare);
        roots.clear();
        roots.swap(dirtyLayouts);
        SortByDepth(roots);
        for (const Ref<Node>& root : roots) {
            // An outer root may have queued this one again earlier in the round; its turn has
            // come, so it needs no second pass.
            Lists::Remove(dirtyLayouts, root);
            if (root && root->ActiveInHierarchy()) Guard("layout", [&] { RebuildTree(*root); });
        }
        roots.clear();
        spare = std::move(roots);
    }
}

int RebuildCount() { return layoutRebuilds; }

}

LayoutWish LayoutElement::Wish(LayoutAxis axis) const {
    if (axis == kHorizontal) return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

float SizeFitter::FittedSize(const Node& node, LayoutAxis axis) {
    const SizeFitter* fitter = EnabledOn<SizeFitter>(node);
    const SizeFit fit = !fitter ? SizeFit::None : axis == kHorizontal ? fitter->horizontal : fitter->vertical;
    // A group switched off leaves its children where they stand, so the size that holds them stays too.
    const LayoutGroup* group = node.GetComponent<LayoutGroup>().Get();
    if (fit == SizeFit::None || (group && !group->Enabled())) return node.Size()[axis];
    const LayoutWish wish = Layout::WishOf(node, axis);
    return fit == SizeFit::Min ? wish.min : wish.preferred;
}
