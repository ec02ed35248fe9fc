// Where the screen draws a node and its lines, and what of it shows.
#include "lab/eyes/Geometry.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/os/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/render/Masks.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/tween/Timeline.h"
#include "engine/ui/Pointer.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/windows/BaseAlert.h"

#include <functional>
#include <limits>

namespace Eyes {

// Steps are matched from the last to the first, and nodes between them may be left out: {"Shop",
// "Buy"} fits Shop/Panel/Buy. The last step must name the node itself. There must be at least one
// step, since back() is read first.
bool MatchesPath(Ref<Node> node, std::span<const std::string> steps) {
    const auto isNamed = [&](const std::string& step) {
        return node->Name() == step || node->Name() == step + "(Clone)";
    };
    if (!isNamed(steps.back())) return false;
    size_t left = steps.size() - 1;
    // A match takes one from `left` and a miss takes nothing. Taking the nearest ancestor that
    // fits leaves the most ancestors for the steps still to find.
    for (node = node->Parent(); node && left > 0; node = node->Parent()) left -= isNamed(steps[left - 1]);
    return left == 0;
}

// Intermediate nodes are dropped, so two nodes of one window can share a short path. A window's
// own node, or a root outside any window, gives its bare name.
std::string ShortPath(Ref<Node> node) {
    const Ref<BaseAlert> window = node->GetComponentInParent<BaseAlert>();
    const Ref<Node> owner = window ? window->node : node->Parent();
    return owner && owner != node ? owner->Name() + "/" + node->Name() : node->Name();
}

Rect ScreenRectOf(Ref<Node> node) {
    const ScreenView view = ScreenView::Of(*node);
    const Rect world = node->WorldRect();
    return Rect::FromCorners(view.ToScreen(Vec3(world.Min(), 0)), view.ToScreen(Vec3(world.Max(), 0)));
}

Rect WholeScreen() { return Rect::FromCorners({0, 0}, Display::Size()); }

Rect ScreenRectOfLines(const Label& label) {
    const ScreenView view = ScreenView::Of(*label.node);
    // Starting from the opposite extremes lets the first corner set both bounds.
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const PlacedLine& line : label.Layout().lines) {
        for (const Vec2 corner : {Vec2(line.left, line.bottom), Vec2(line.right, line.top)}) {
            const Vec2 seen = view.ToScreen(label.node->TransformPoint(Vec3(corner, 0)));
            min = glm::min(min, seen);
            max = glm::max(max, seen);
        }
    }
    return Rect::FromCorners(min, max);
}

// Each group is tested by itself, so one at zero anywhere above is enough. A node scaled to
// nothing across counts too. The label's or picture's own alpha is not read here.
bool IsFadedOut(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
        if ((group && group->Alpha() <= 0) || node->LocalScale().x == 0) return true;
    }
    return false;
}

std::vector<Ref<Node>> MasksAbove(Ref<Node> node) {
    std::vector<Ref<Node>> masks;
    for (Ref<Node> above = node; above; above = above->Parent()) {
        // A mask clips what stands below it, so the node's own mask is passed over.
        const Ref<RectMask> mask = above == node ? nullptr : above->GetComponent<RectMask>();
        if (mask && mask->Enabled()) masks.push_back(above);
        // Tested after the mask is taken: an Unmasked node that also carries a mask still clips
        // its tree, and an Unmasked node asked about directly has no masks at all.
        if (above->GetComponent<Unmasked>()) break;
    }
    return masks;
}

Rect ShownRectOfLines(const Label& label) {
    Rect shown = ScreenRectOfLines(label);
    for (const Ref<Node>& node : MasksAbove(label.node)) {
        const Rect window = ScreenRectOf(node);
        const Vec2 low = glm::max(shown.Min(), window.Min()), high = glm::min(shown.Max(), window.Max());
        // Without the inner max, a miss would turn the rectangle inside out. Lines at 0 to 50
        // under a mask at 80 to 120 give low 80 and high 50; high is raised to 80, an empty
        // rectangle that further masks keep empty.
        shown = Rect::FromCorners(low, glm::max(low, high));
    }
    return shown;
}

std::vector<Rect> ShownInkBoxes(const Label& label) {
    const ScreenView view = ScreenView::Of(*label.node);
    std::vector<Rect> windows;
    for (const Ref<Node>& mask : MasksAbove(label.node)) windows.push_back(ScreenRectOf(mask));
    std::vector<Rect> shown;
    for (const Rect& box : label.InkBoxes()) {
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        // All four corners are needed for a turned label. At 45 degrees, the lower left and upper
        // right corners of a square box lie one above the other, and those two alone would give no
        // width.
        for (const Vec2 corner : {box.Min(), box.Max(), Vec2(box.x, box.Max().y), Vec2(box.Max().x, box.y)}) {
            const Vec2 seen = view.ToScreen(label.node->TransformPoint(Vec3(corner, 0)));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
        for (const Rect& window : windows) {
            low = glm::max(low, window.Min());
            high = glm::min(high, window.Max());
        }
        if (high.x > low.x && high.y > low.y) shown.push_back(Rect::FromCorners(low, high));
    }
    return shown;
}

Ref<Node> WindowShowingAgain(const Label& copy, const Label& text) {
    if (copy.Text() != text.Text()) return nullptr;
    const Rect a = ScreenRectOfLines(copy), b = ScreenRectOfLines(text);
    if (glm::any(glm::greaterThan(glm::abs(a.Min() - b.Min()), Vec2(2))) ||
        glm::any(glm::greaterThan(glm::abs(a.Max() - b.Max()), Vec2(2))))
        return nullptr;
    // Masks that both texts stand under, such as a shared list's, are passed over. If no mask is
    // the copy's alone, the result is null and the pair remains two texts that overlap.
    for (const Ref<Node>& mask : MasksAbove(copy.node))
        if (!text.node->IsChildOf(mask)) return mask;
    return nullptr;
}

bool IsOpaque(const Label& label) {
    if (label.Alpha() < 1) return false;
    for (Ref<Node> node = label.node; node; node = node->Parent()) {
        const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
        if (group && group->Alpha() < 1) return false;
    }
    return true;
}

bool IsUnmasked(Ref<Node> node, Vec2 screenPoint) {
    return std::ranges::all_of(MasksAbove(node),
                               [&](Ref<Node> mask) { return ScreenRectOf(mask).Contains(screenPoint); });
}

// Nested groups multiply: a half-faded group inside another gives 0.25. With no group above, the
// result is 1.
float GroupAlpha(Ref<Node> node) {
    float alpha = 1;
    for (; node; node = node->Parent())
        if (const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    return alpha;
}

float OpacityAt(const Image& image, Vec2 screenPoint) {
    if (!IsUnmasked(image.node, screenPoint)) return 0;
    // The point goes back through the picture's own view, so it can be compared with a text that
    // another camera or canvas draws.
    const Vec3 world = ScreenView::Of(*image.node).ToWorld(screenPoint);
    return image.OpacityAt(Vec2(image.node->InverseTransformPoint(world))) * GroupAlpha(image.node);
}

Hidden HiddenBy(const Image& picture, const Label& label) {
    int hidden = 0, all = 0;
    bool part = false;
    const ScreenView view = ScreenView::Of(*label.node);
    // Points taken along the line in the label's own space, so that a turned text (a segment's count on a wheel) is
    // sampled on its letters, not across the box that holds it on the screen.
    const auto onScreen = [&](float x, float y) { return view.ToScreen(label.node->TransformPoint(Vec3(x, y, 0))); };
    for (const PlacedLine& line : label.Layout().lines) {
        const float length = glm::length(onScreen(line.right, line.bottom) - onScreen(line.left, line.bottom));
        const float height = glm::length(onScreen(line.left, line.top) - onScreen(line.left, line.bottom));
        // The step is chosen in screen pixels, a sixteenth of nothing less than 3, then turned
        // into the label's units. The floor under `length` prevents a division by zero.
        const float step = std::max(3.0f, height / 6) / std::max(1e-3f, length) * (line.right - line.left);
        int points = 0, covered = 0;
        for (float y : {0.3f, 0.5f, 0.7f}) {
            for (float x = line.left + step / 2; x < line.right && step > 0; x += step) {
                const Vec2 point = onScreen(x, line.bottom + (line.top - line.bottom) * y);
                // Points that the label's masks cut away count neither as covered nor as seen, so
                // the shares are of the visible text.
                if (!IsUnmasked(label.node, point)) continue;
                ++points;
                covered += OpacityAt(picture, point) > 0.6f;
            }
        }
        hidden += covered;
        all += points;
        // Two points are required because on a very short line a single one could already make a
        // sixteenth.
        part |= points > 0 && covered * 16 >= points && covered >= 2;
    }
    // Whole is judged over all the lines together, Part by any one line. Without `all > 0`, a
    // label masked away entirely would pass as Whole, since 0 >= 0.
    if (all > 0 && hidden * 8 >= all * 7) return Hidden::Whole;
    return part ? Hidden::Part : Hidden::Nothing;
}

// The set holds bare addresses for comparison and keeps nothing alive, so gather it afresh for
// each check.
std::set<const Object*> MovingTargets() {
    std::set<const Object*> targets;
    const std::function<void(const Timeline&)> add = [&](const Timeline& timeline) {
        if (const Object* target = timeline.target.Get()) targets.insert(target);
        for (const Timeline::Item& item : timeline.items)
            if (const Timeline* inner = Timeline::Of(item.tween)) add(*inner);
    };
    // Only root timelines are filtered; whatever is nested in one that passes is added. Endless
    // ones are left out, or a picture that pulses forever would be excused forever.
    const auto running = [](const Timeline& t) { return t.alive && !t.paused && !t.complete && !t.IsEndless(); };
    for (const Tween& tween : Timeline::Roots(running))
        if (const Timeline* timeline = Timeline::Of(tween)) add(*timeline);
    return targets;
}

// A tween may target a node or one of its components, so both are looked up at every level.
bool IsOnTheMove(Ref<Node> node, const std::set<const Object*>& moving) {
    for (; node; node = node->Parent()) {
        if (moving.contains(node.Get())) return true;
        for (const Ref<Component>& component : node->ComponentSpan()) {
            if (moving.contains(component.Get())) return true;
            const Ref<Animator> clips = component.As<Animator>();
            if (clips && clips->IsActiveAndEnabled() && !clips->CurrentState().empty() && clips->NormalizedTime() < 1)
                return true;
            // A skeleton's clip on its first turn: a bolt that strikes and is gone.
            if (const Ref<Skeleton> rig = component.As<Skeleton>(); rig && rig->IsActiveAndEnabled()) {
                const TrackEntryPtr clip = rig->Current();
                // A looping track does not count here, even on its first turn; IsPlayedByARig
                // accepts it.
                if (clip && !clip->Loops() && !clip->IsComplete()) return true;
            }
        }
    }
    return false;
}

std::vector<Ref<Label>> VisibleLabels() {
    std::vector<Ref<Label>> labels = Scenes::FindAll<Label>();
    // The label's own rectangle decides, not its lines, and masks are not consulted: a row
    // scrolled out of its list can still be returned. LayoutProblems looks for texts wholly past
    // the edge in a separate walk.
    std::erase_if(labels, [](Ref<Label> label) {
        if (!label->IsActiveAndEnabled() || label->Text().empty() || label->Alpha() <= 0) return true;
        const Rect place = ScreenRectOf(label->node);
        return IsFadedOut(label->node) || !(WholeScreen().Overlaps(place) || WholeScreen().Contains(place.Center()));
    });
    return labels;
}

// The result is empty when the page stands directly under the window's node or its parent has no
// fitter; callers then skip the frame check.
Ref<Node> WindowFrame(const Ref<Node>& part) {
    const Ref<BaseAlert> alert = part->GetComponentInParent<BaseAlert>();
    if (!alert || !alert->rootObj) return {};
    const Ref<Node> fitted = alert->rootObj->Parent();
    if (!fitted || fitted == alert->node || !fitted->GetComponent<AspectScaleFitter>()) return {};
    return fitted;
}

bool IsPlayedByARig(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        const Ref<Skeleton> rig = node->GetComponent<Skeleton>();
        if (rig && rig->IsActiveAndEnabled() && rig->Current()) return true;
    }
    return false;
}

// One enabled press handler is enough, and a node with several is listed once. Faded, masked and
// off-screen controls stay in, so callers must sort those out themselves.
std::vector<Ref<Node>> ActiveControls() {
    std::vector<Ref<Node>> controls;
    Scenes::World()->ForEachInSubtree(false, [&](Node& node) {
        const auto handlesPresses = [](Ref<Component> c) { return c->IsActiveAndEnabled() && c.Is<PressHandler>(); };
        if (std::ranges::any_of(node.ComponentSpan(), handlesPresses)) controls.emplace_back(&node);
    });
    return controls;
}

}
