#include "lab/MergePlay.h"

#include "engine/core/Strings.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/BaseAlert.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr ActivityType kBoards[] = {ActivityType::Merge,  ActivityType::Merge2, ActivityType::Merge3,
                                    ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6};
// A board opens within a few seconds once its download is here.
constexpr float kOpening = 10;

// The board window on top, its rules' board and its cells' nodes.
struct BoardOnTop {
    std::string window;
    MergeCore::Board* board = nullptr;
    std::function<Ref<Node>(int)> cell;
    bool playable = false;
    bool guideRunning = false;
};

template <class View>
bool Take(const Ref<BaseAlert>& window, BoardOnTop& top) {
    const Ref<View> view = window.As<View>();
    if (!view) return false;
    top.board = &view->Board();
    top.cell = [view](int grid) -> Ref<Node> {
        // A board that scrolls may hold more cells than it shows.
        try {
            const auto cell = view->CellAt(grid);
            return cell ? cell->node : Ref<Node>();
        } catch (const std::out_of_range&) {
            return {};
        }
    };
    top.playable = view->IsPlayable();
    top.guideRunning = view->GuideRunning();
    return true;
}

std::optional<BoardOnTop> BoardIn(const Driver& driver, const std::string& name) {
    const Ref<BaseAlert> window = driver.Window(name);
    if (!window) return {};
    BoardOnTop top{.window = name};
    if (Take<MergeBoxBoard>(window, top) || Take<Merge3View>(window, top) || Take<Merge4View>(window, top) ||
        Take<Merge5View>(window, top) || Take<Merge6View>(window, top))
        return top;
    return {};
}

std::optional<BoardOnTop> TopBoard(const Driver& driver) {
    const std::vector<std::string> names = driver.PopupNames();
    if (names.empty()) return {};
    return BoardIn(driver, names.back());
}

// The board highest among the windows, under others maybe: its tutorial holds its cells over its own mask.
std::optional<BoardOnTop> HighestBoard(const Driver& driver) {
    const std::vector<std::string> names = driver.PopupNames();
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        if (std::optional<BoardOnTop> board = BoardIn(driver, *name)) return board;
    return {};
}

}

std::span<const ActivityType> MergePlay::Boards() { return kBoards; }

bool MergePlay::OnABoard(const Driver& driver) { return TopBoard(driver).has_value(); }

bool MergePlay::BoardOpen(const Driver& driver) {
    return std::ranges::any_of(driver.PopupNames(),
                               [&](const std::string& name) { return BoardIn(driver, name).has_value(); });
}

bool MergePlay::Open(Driver& driver, ActivityType board) {
    if (!Driver::IsHomePresented() || BoardOpen(driver) || PlayerData::GetActivityData().IsActivityClosed(board))
        return false;
    if (const Ref<Node> button = driver.Find(Format("MainSceneUI/{0}Btn", board));
        button && driver.ReachablePoint(button))
        driver.Tap(button);
    else
        MergeEntry::OpenBoard(board);
    const double end = Time::RealNow() + kOpening;
    while (!OnABoard(driver) && Time::RealNow() < end && Faults::Count() == 0) driver.Step(10);
    return OnABoard(driver);
}

bool MergePlay::Move(Driver& driver, SeededRandom& chance, const std::function<void(std::string)>& note) {
    // Cells that a window over the board hides are out of reach, and left alone.
    const std::optional<BoardOnTop> top = HighestBoard(driver);
    if (!top || !top->playable) return false;
    // Now and then one of the board's own buttons, which a tap of any control seldom finds among the many cells: its
    // boxes, orders, stages and passes, and the gift chains that sell more.
    if (chance.Next(4) == 0 && top->board == TopBoard(driver).value_or(BoardOnTop{}).board) {
        std::vector<Ref<Node>> buttons = driver.ReachableControls();
        std::erase_if(buttons, [&](const Ref<Node>& control) {
            const std::string path = control->Path();
            return path.find("/" + top->window + "/") == std::string::npos || control->Name().starts_with("Cell") ||
                   path.find("_GM") != std::string::npos;
        });
        if (!buttons.empty()) {
            const Ref<Node> button = buttons[chance.Next(buttons.size())];
            if (const std::optional<Vec2> point = driver.ReachablePoint(button)) {
                note(Format("tap {0}", button->Path()));
                driver.TapAt(*point);
                return true;
            }
        }
    }
    const MergeCore::Board& board = *top->board;
    const auto pointOf = [&](int grid) -> std::optional<Vec2> {
        const Ref<Node> cell = top->cell(grid);
        return cell ? driver.ReachablePoint(cell) : std::nullopt;
    };
    std::vector<std::pair<int, int>> merges;
    std::vector<int> items;
    for (int from = 0; from < board.Size(); ++from) {
        if (board.At(from).token.IsEmpty() || board.At(from).underCloud) continue;
        items.push_back(from);
        if (!board.CanDrag(from)) continue;
        for (int to = 0; to < board.Size(); ++to)
            if (to != from && board.WouldMerge(from, to) && board.AcceptsDrop(from, to, top->guideRunning))
                merges.emplace_back(from, to);
    }
    // Mostly a merge, when there is one: that is what a board is played for.
    if (!merges.empty() && chance.Next(4) != 0) {
        const auto [from, to] = merges[chance.Next(merges.size())];
        const std::optional<Vec2> start = pointOf(from), end = pointOf(to);
        if (start && end) {
            note(Format("merge Cell{0} onto Cell{1}", from, to));
            driver.Drag(*start, *end);
            return true;
        }
    }
    if (items.empty()) return false;
    const int grid = items[chance.Next(items.size())];
    const std::optional<Vec2> point = pointOf(grid);
    if (!point) return false;
    note(Format("tap Cell{0} x2", grid));
    // The first tap selects the item, the second uses it.
    driver.TapAt(*point);
    driver.Step(chance.Next(5, 20));
    driver.TapAt(*point);
    return true;
}
