// What the driver can tell about the screen: what stands where, what a touch reaches and what it reads. The checks
// of what is wrong with it are in eyes/.
#include "lab/Driver.h"
#include "lab/eyes/Geometry.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/Pointer.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

Ref<Node> Driver::Find(std::string_view path) const {
    // "Row#2": the second of the rows in reach, in the order of the tree, where rows of a list share their names.
    std::optional<int> place;
    if (const size_t hash = path.rfind('#'); hash != std::string_view::npos) {
        place = Strings::ParseInt(path.substr(hash + 1));
        if (!place || *place < 1) Fail("{0}: a place counts from 1", path);
        path = path.substr(0, hash);
    }
    const std::vector<std::string> steps = Strings::Split(path, '/');
    Ref<Node> found;
    const FrameHeldStill still;
    bool isInReach = false;
    int reached = 0;
    Scenes::World()->ForEachInSubtree(false, [&](Node& node) {
        if (!Eyes::MatchesPath(&node, steps)) return;
        const bool reachable = ReachablePoint(&node).has_value();
        if (place) {
            if (reachable && ++reached == *place) found = &node;
            return;
        }
        if (reachable || !isInReach) found = &node;
        isInReach |= reachable;
    });
    return found;
}

namespace {

// A button dips under the finger, and the release must land on it still: a point on the rim that the dip leaves bare
// reaches it on the press but clicks nothing. Whether it does so at a given size is down to the last bit of a float.
bool StillOnItPressed(Ref<Node> target, Vec2 point) {
    const Ref<ButtonEx> button = target ? target->GetComponent<ButtonEx>() : nullptr;
    const Ref<Node> dipping = button ? button->DippingNode() : nullptr;
    if (!dipping || button->DipScale() >= 1) return true;
    const Vec2 pivot = ScreenView::Of(*dipping).ToScreen(dipping->TransformPoint(Vec3(0)));
    const Rect rest = Eyes::ScreenRectOf(dipping);
    const float scale = button->DipScale();
    // A hair inside the edge as well, where the release would be decided by rounding.
    constexpr float kHair = 0.5f;
    const Vec2 one = pivot + (rest.Min() - pivot) * scale, other = pivot + (rest.Max() - pivot) * scale;
    return Rect::FromCorners(glm::min(one, other) + kHair, glm::max(one, other) - kHair).Contains(point);
}

}

Vec2 Driver::ScreenPointOf(Ref<Node> node) const { return ScreenRectOf(node).Center(); }

Rect Driver::ScreenRectOf(Ref<Node> node) const { return Eyes::ScreenRectOf(node); }

std::optional<Vec2> Driver::ReachablePoint(Ref<Node> node) const {
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    const FrameHeldStill still;
    const Rect place = ScreenRectOf(node);
    for (const Vec2 part : {Vec2(0.5f), Vec2(0.25f), Vec2(0.75f), Vec2(0.5f, 0.05f), Vec2(0.5f, 0.95f)}) {
        const Vec2 point = place.Min() + place.Size() * part;
        const std::vector<Ref<Node>> hits =
            Eyes::WholeScreen().Contains(point) ? Pointer::HitsAt(point) : decltype(hits)();
        if (hits.empty()) continue;
        const Ref<Node> target = Pointer::PressTargetAt(point);
        if (!StillOnItPressed(target, point)) continue;
        if (hits.front()->IsChildOf(node) || (target && node->IsChildOf(target))) return point;
    }
    return std::nullopt;
}

std::vector<Ref<Node>> Driver::ReachableControls() const {
    std::vector<Ref<Node>> controls = Eyes::ActiveControls();
    const FrameHeldStill still;
    std::erase_if(controls, [this](Ref<Node> control) {
        const std::optional<Vec2> point = ReachablePoint(control);
        return !point || Pointer::PressTargetAt(*point) != control;
    });
    return controls;
}

std::string Driver::TextOf(std::string_view node) const {
    const Ref<Node> found = Find(node);
    const Ref<Label> label = found ? found->GetComponentInChildren<Label>() : nullptr;
    if (!label) Fail("there is no label at {0}\n{1}", node, Describe());
    return label->Text();
}

bool Driver::Shows(std::string_view text) const {
    return std::ranges::any_of(Eyes::VisibleLabels(),
                               [&](Ref<Label> label) { return Strings::Contains(label->Text(), text); });
}

int Driver::PopupCount() const { return int(PopupNames().size()); }

std::vector<std::string> Driver::PopupNames() const {
    std::vector<std::string> names;
    if (!UIMgr::Instance()) return names;
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList())
        if (window && window->uiOrder >= UIOrder::Alert1) names.push_back(window->node->Name());
    return names;
}

std::vector<std::string> Driver::WindowsOnABareStage() const {
    const std::string_view scene = Scenes::Active() ? Scenes::Active()->Name() : std::string_view();
    for (const std::string_view name :
         {SceneName::kLaunch, SceneName::kMain, SceneName::kLevel, SceneName::kRescue, SceneName::kEditor})
        if (scene == name) return {};
    return PopupNames();
}

std::span<const std::string_view> Driver::GoOnControlNames() {
    // Then the claim of a finished event's window that hides its close (a cup's final place), and last a window's
    // tap-anywhere background: a completed set or an opened pack has nothing else to go on by.
    // The question before leaving an offer ("leave without the pass?") is answered by leaving: its close goes back to
    // the offer, whose close asks again.
    static constexpr std::string_view kGoOn[] = {
        "advertCloseBtn", "continueButton", "tapToContinueBtn", "getRewardBtn", "_quitBtn", "Close",     "closeBtn",
        "_closeBtn",      "btnTxt",         "_continueBtn",     "clainmBtn",    "claimBtn", "_claimBtn", "_bgBtn"};
    return kGoOn;
}

std::string Driver::Describe() const {
    std::vector<std::string> windows, controls, texts;
    if (UIMgr::Instance()) {
        for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList()) windows.push_back(window->node->Name());
    }
    for (const Ref<Node>& control : ReachableControls()) controls.push_back(Eyes::ShortPath(control));
    for (const Ref<Label>& label : Eyes::VisibleLabels()) texts.push_back('"' + label->Text() + '"');
    return Format("scene: {0}\nwindows: {1}\ncontrols: {2}\ntexts: {3}", Scenes::Active()->Name(),
                  Strings::Join(windows, " "), Strings::Join(controls, " "), Strings::Join(texts, " "));
}
