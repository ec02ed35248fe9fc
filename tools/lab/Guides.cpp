#include "lab/Guides.h"

#include "engine/animation/Clip.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "game/core/ElementU.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/level/tutorial/GuideView.h"
#include "game/story/HGGuideLayerAlert.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"
#include "lab/LevelPlay.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

namespace Guides {

namespace {

constexpr int kSwapFrames = 12, kDragFrames = 24;

constexpr Kind kLevelStepKinds[] = {
    {"None", "a tap on the dark, or the step's delay waited out"},
    {"CommonShow", "a tap on the dark, or the step's delay waited out"},
    {"Button", "a tap on its target control, which the step lifts above the dark"},
    {"Tile", "a swap of its two cells where its hand swipes, else a tap on its cell"},
    {"Tile_Area",
     "a tap on its cell, or, where it names none (a booster's), on a piece mid-board and then its neighbour"},
    {"OnlyShow", "a tap on the dark, or the step's delay waited out"},
    {"NewUserBTestBtn", "a tap on its target home button"},
};

constexpr Kind kGuideWindows[] = {
    {"GuideView", "its step, by the kind of its target"},
    {"MergeGuideAlert", "as a merge board's guide (and each window made from it): its hand's gesture, what it lifted "
                        "above its dark, or its dark"},
    {"HGGuideLayerAlert", "a tap on the button it lifts over the room"},
    {"BattlePassGuideAlert",
     "as a pop-up: it takes no back key while its steps run, and names no control that goes "
     "on, so each control it holds is tapped in turn",
     false},
    {"OneOnOneGuideAlert", "as a pop-up: a help page that the back key closes", false},
    {"LevelCupGuideAlert", "as a pop-up: a help page that the back key closes", false},
    {"LevelHamburgerCupGuideAlert",
     "as a pop-up: a help page whose parts pop in, closed by the back key once they have", false},
};

// The level's overlay, while it shows a step.
Ref<GuideView> LevelStep() {
    const Ref<GuideView> view = GuideView::usingGuide;
    if (!view || view->IsClosed() || !view->node->ActiveInHierarchy() || !view->CurrentStep()) return nullptr;
    return view;
}

// The top open window.
Ref<BaseAlert> TopWindow() {
    if (!UIMgr::Instance()) return nullptr;
    const std::vector<Ref<BaseAlert>>& windows = UIMgr::Instance()->AlertList();
    const auto top = std::ranges::find_if(windows.rbegin(), windows.rend(),
                                          [](const Ref<BaseAlert>& window) { return window && !window->IsClosed(); });
    return top == windows.rend() ? nullptr : *top;
}

// The controls that a guide window holds in reach, but for those it names: its dark, its skip.
std::vector<Ref<Node>> ControlsOf(const Driver& driver, const BaseAlert& window,
                                  std::initializer_list<Ref<Node>> except) {
    std::vector<Ref<Node>> controls;
    for (const Ref<Node>& control : driver.ReachableControls()) {
        if (!control->IsChildOf(window.node)) continue;
        if (std::ranges::any_of(
                except, [&](const Ref<Node>& left) { return left && (control == left || control->IsChildOf(left)); }))
            continue;
        controls.push_back(control);
    }
    return controls;
}

// The room's decoration guide, while it is the top window: it lifts the one button that goes on.
Ref<HGGuideLayerAlert> DecorationGuide() {
    const Ref<BaseAlert> top = TopWindow();
    return top ? top.As<HGGuideLayerAlert>() : nullptr;
}

// A merge board's guide window, while it is the top window or drawn over those above it in the list (the pass's
// second step, over the pass window it opened): a window that opened over it (a new item's page) goes first.
Ref<MergeGuideAlert> BoardGuide() {
    if (!UIMgr::Instance()) return nullptr;
    std::vector<Ref<BaseAlert>> above;
    for (auto each = UIMgr::Instance()->AlertList().rbegin(); each != UIMgr::Instance()->AlertList().rend(); ++each) {
        const Ref<BaseAlert>& window = *each;
        if (!window || window->IsClosed()) continue;
        const Ref<MergeGuideAlert> guide = window.As<MergeGuideAlert>();
        if (!guide) {
            above.push_back(window);
            continue;
        }
        const auto under = [&](const Ref<BaseAlert>& other) {
            return other->node->Parent() == guide->node->Parent() &&
                   other->node->SiblingIndex() < guide->node->SiblingIndex();
        };
        return std::ranges::all_of(above, under) ? guide : nullptr;
    }
    return nullptr;
}

Vec2 ScreenPoint(const Ref<Node>& space, Vec2 local) {
    return ScreenView::Of(*space).ToScreen(space->TransformPoint(Vec3(local, 0)));
}

// The cell that a step taking its taps anywhere on the board gets at its `tried`th try: one in the middle of the
// board, then each next one to its right, so that a booster that takes two cells gets neighbours.
std::optional<std::pair<int, int>> CellAnywhere(size_t tried) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || ElementU::MapRow <= 0 || ElementU::MapCol <= 0) return std::nullopt;
    std::vector<std::pair<int, int>> cells;
    const int middle = ElementU::MapRow / 2;
    for (int row = 0; row < ElementU::MapRow; ++row) {
        const int at = (middle + row) % ElementU::MapRow;
        for (int col = 0; col < ElementU::MapCol; ++col) {
            const int index = ElementU::GetIndex(at, col);
            if (level->GetElementSprite(index) && GuideMgr::CheckTileGuide(index)) cells.emplace_back(at, col);
        }
    }
    if (cells.empty()) return std::nullopt;
    const size_t first = std::min(cells.size() - 1, size_t(ElementU::MapCol / 2));
    return cells.at((first + tried) % cells.size());
}

void PassLevelStep(Driver& driver, const GuideView& view, size_t tried) {
    const GuideVo& step = *view.CurrentStep();
    switch (GuideTargetType(step.TargetType)) {
    case GuideTargetType::Button:
    case GuideTargetType::NewUserBTestBtn:
        if (!view.Target()) Fail("the tutorial {0} step {1} shows no target to tap", step.Id, step.Step);
        return driver.Tap(view.Target());
    case GuideTargetType::Tile:
    case GuideTargetType::Tile_Area: {
        const std::vector<int>& cells = GuideMgr::guideTiles;
        using ElementU::GetCol, ElementU::GetRow;
        if (GuideMgr::IsSwapTileGuide() && cells.size() >= 2)
            return LevelPlay::Swap(driver, GetRow(cells[0]), GetCol(cells[0]), GetRow(cells[1]), GetCol(cells[1]));
        if (!cells.empty()) return LevelPlay::TapCell(driver, GetRow(cells[0]), GetCol(cells[0]));
        const std::optional<std::pair<int, int>> cell = CellAnywhere(tried);
        if (!cell) Fail("the tutorial {0} step {1} waits for a tap on a board with no piece", step.Id, step.Step);
        return LevelPlay::TapCell(driver, cell->first, cell->second);
    }
    case GuideTargetType::None:
    case GuideTargetType::CommonShow:
    case GuideTargetType::OnlyShow:
        if (step.DelayTime >= 1) return driver.Wait(0.5f);
        return driver.Tap(view.bgButton->node);
    }
    Fail("the tutorial {0} step {1} has a kind of target the walk does not know: {2}", step.Id, step.Step,
         step.TargetType);
}

// The middles of the two cells that a board guide's frame holds, where it frames the two items of a merge: the
// drag its hand shows runs between them, from the one nearer the hand's start. Nothing for a frame round one cell.
std::optional<std::pair<Vec2, Vec2>> FrameEnds(const Driver& driver, const MergeGuideAlert& guide) {
    if (!guide.grid || !guide.grid->ActiveInHierarchy()) return std::nullopt;
    const Rect frame = driver.ScreenRectOf(guide.grid);
    const bool wide = frame.width >= frame.height;
    const float along = wide ? frame.width : frame.height, across = wide ? frame.height : frame.width;
    constexpr float kTwoCells = 1.5f;
    if (across <= 0 || along < across * kTwoCells) return std::nullopt;
    const Vec2 middle = frame.Center();
    const Vec2 half = wide ? Vec2((along - across) / 2, 0) : Vec2(0, (along - across) / 2);
    return std::pair{middle - half, middle + half};
}

// Where a guide's hand, moved along by the guide itself rather than by its clip (a drag into the store shown again
// and again), runs from and to: watched for a while, the place it jumps back from is where the drag ends, the one it
// jumps to where it begins. Nothing for a hand that stays where it is.
std::optional<std::pair<Vec2, Vec2>> WatchedRun(Driver& driver, const Ref<Node>& hand) {
    constexpr int kFrames = 90;
    constexpr float kMoved = 30;
    std::vector<Vec2> seen;
    for (int frame = 0; frame < kFrames && hand && hand->ActiveInHierarchy(); ++frame) {
        seen.push_back(ScreenPoint(hand, Vec2(0)));
        driver.Step();
    }
    if (seen.size() < 2) return std::nullopt;
    float extent = 0, jump = 0;
    size_t jumpAt = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        extent = std::max(extent, glm::distance(seen[i], seen.front()));
        if (const float step = glm::distance(seen[i], seen[i - 1]); step > jump) {
            jump = step;
            jumpAt = i;
        }
    }
    if (extent < kMoved || jump < extent / 2) return std::nullopt;
    return std::pair{seen[jumpAt], seen[jumpAt - 1]};
}

// A board's guide shows what it waits for: its hand drags (between the cells that its frame holds, where it frames
// two; or where the guide moves the hand itself) or taps there; else it lifted a control above its dark (the box, a
// board's button); else it explains, and its dark takes the tap that goes on. A hand that taps beside the lifted
// control it teaches (over an order, whose serve button is the way on) has it tapped at the next try, and each other
// lifted control in turn after that.
void PassBoardStep(Driver& driver, const MergeGuideAlert& guide, size_t tried) {
    const std::vector<Ref<Node>> lifted = ControlsOf(driver, guide, {guide.bgBtn, guide.skipBtn});
    if (const std::optional<Gesture> shown = HandShows(driver)) {
        Vec2 from = shown->from, to = shown->to;
        if (!shown->IsTap()) {
            if (const std::optional<std::pair<Vec2, Vec2>> ends = FrameEnds(driver, guide)) {
                const bool forward = glm::distance(from, ends->first) <= glm::distance(from, ends->second);
                from = forward ? ends->first : ends->second;
                to = forward ? ends->second : ends->first;
            }
            return driver.Drag(from, to, kDragFrames);
        }
        if (tried == 0 || lifted.empty()) return driver.TapAt(from);
        return driver.Tap(lifted.at((tried - 1) % lifted.size()));
    }
    if (!lifted.empty()) return driver.Tap(lifted.at(tried % lifted.size()));
    driver.Tap(guide.bgBtn);
}

}

std::optional<Gesture> HandShows(Driver& driver) {
    const Ref<MergeGuideAlert> guide = BoardGuide();
    if (!guide || !guide->hand || !guide->hand->ActiveInHierarchy()) return std::nullopt;
    const Ref<Skeleton> figure = guide->hand->GetComponentInChildren<Skeleton>();
    const ClipSet::Entry clip = figure ? figure->Clips().Find(figure->CurrentName()) : nullptr;
    const std::optional<Gesture> gesture = clip ? GestureOf(*clip) : Gesture{};
    if (!gesture)
        Fail("{0}'s hand plays \"{1}\", which no tap or straight drag plays", guide->node->Name(), clip->name);
    const Gesture onScreen{ScreenPoint(guide->hand, gesture->from), ScreenPoint(guide->hand, gesture->to)};
    if (!gesture->IsTap()) return onScreen;
    if (const std::optional<std::pair<Vec2, Vec2>> run = WatchedRun(driver, guide->hand))
        return Gesture{run->first, run->second};
    return onScreen;
}

std::span<const Kind> LevelStepKinds() { return kLevelStepKinds; }

std::span<const Kind> GuideWindowKinds() { return kGuideWindows; }

std::vector<std::pair<std::string, std::string>> GuideWindowsIn(std::string_view code) {
    std::vector<std::pair<std::string, std::string>> classes;
    const std::regex made(R"(\bclass\s+(\w+)\s+(?:final\s+)?:\s*public\s+(\w+))");
    for (auto each = std::cregex_iterator(code.data(), code.data() + code.size(), made); each != std::cregex_iterator();
         ++each)
        classes.emplace_back((*each)[1], (*each)[2]);
    return classes;
}

std::vector<std::string> StepKindsIn(std::string_view code) {
    std::vector<std::string> kinds;
    const std::regex opening(R"(enum\s+class\s+GuideTargetType\b[^{;]*\{)");
    std::match_results<std::string_view::const_iterator> found;
    if (!std::regex_search(code.begin(), code.end(), found, opening)) return kinds;
    const size_t from = size_t(found[0].second - code.begin());
    const size_t to = code.find('}', from);
    const std::string body(code.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
    const std::regex enumerator(R"(([A-Za-z_]\w*)\s*(=[^,]*)?(,|$))");
    for (auto each = std::sregex_iterator(body.begin(), body.end(), enumerator); each != std::sregex_iterator(); ++each)
        kinds.push_back((*each)[1]);
    return kinds;
}

std::optional<Gesture> GestureOf(const Clip& clip) {
    const ClipChannel* axes[2] = {nullptr, nullptr};
    for (const ClipChannel& channel : clip.channels) {
        if (!channel.target.empty()) continue;
        if (channel.property == ClipProperty::Rotation) return std::nullopt;
        if (channel.property == ClipProperty::X) axes[0] = &channel;
        if (channel.property == ClipProperty::Y) axes[1] = &channel;
    }
    const auto at = [&](float seconds) {
        return Vec2(axes[0] ? axes[0]->ValueAt(seconds) : 0, axes[1] ? axes[1]->ValueAt(seconds) : 0);
    };
    const Gesture gesture{at(0), at(clip.length)};
    // Every place on the way lies on the line from the one end to the other, between them; a clip that ends where it
    // began is a tap, whose finger only bobs as it presses.
    constexpr int kLooks = 32;
    constexpr float kSlack = 1, kBob = 40;
    const Vec2 way = gesture.to - gesture.from;
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    for (int look = 1; look < kLooks; ++look) {
        const Vec2 point = at(clip.length * float(look) / kLooks) - gesture.from;
        if (length < kSlack) {
            if (std::abs(point.x) > kBob || std::abs(point.y) > kBob) return std::nullopt;
            continue;
        }
        const float along = (point.x * way.x + point.y * way.y) / length;
        const float aside = std::abs(point.x * way.y - point.y * way.x) / length;
        if (aside > kSlack || along < -kSlack || along > length + kSlack) return std::nullopt;
    }
    return gesture;
}

std::string Standing(const Driver& driver) {
    if (const Ref<GuideView> view = LevelStep())
        return Format("GuideView {0}.{1}", view->CurrentStep()->Id, view->CurrentStep()->Step);
    if (const Ref<MergeGuideAlert> guide = BoardGuide())
        return Format("{0} {1}.{2}", guide->node->Name(), guide->guideType, guide->guideStep);
    if (const Ref<HGGuideLayerAlert> guide = DecorationGuide()) {
        const std::vector<Ref<Node>> lifted =
            ControlsOf(driver, *guide, {guide->closeBtn ? guide->closeBtn->node : nullptr});
        return Format("{0} {1}", guide->node->Name(), lifted.empty() ? std::string() : lifted.front()->Name());
    }
    return {};
}

bool Ready(const Driver& driver) {
    if (const Ref<GuideView> view = LevelStep()) return view->showReady;
    if (const Ref<HGGuideLayerAlert> guide = DecorationGuide())
        return !ControlsOf(driver, *guide, {guide->closeBtn ? guide->closeBtn->node : nullptr}).empty();
    // Between two steps a board's guide window stays open with nothing on show.
    const Ref<MergeGuideAlert> guide = BoardGuide();
    return guide && guide->rootObj && guide->rootObj->ActiveInHierarchy();
}

bool PassStep(Driver& driver, size_t tried) {
    if (!Ready(driver)) return false;
    if (const Ref<GuideView> view = LevelStep()) {
        PassLevelStep(driver, *view, tried);
    } else if (const Ref<HGGuideLayerAlert> guide = DecorationGuide()) {
        const std::vector<Ref<Node>> lifted =
            ControlsOf(driver, *guide, {guide->closeBtn ? guide->closeBtn->node : nullptr});
        driver.Tap(lifted.at(tried % lifted.size()));
    } else {
        PassBoardStep(driver, *BoardGuide(), tried);
    }
    return true;
}

}
