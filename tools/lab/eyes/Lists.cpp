// Whether a finger reaches every row of the lists on show.
#include "lab/Driver.h"
#include "lab/eyes/Geometry.h"

#include "engine/core/Math.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/windows/BaseAlert.h"

using namespace Eyes;

namespace {

// Along a list's axis, in screen pixels from the bottom left: y for a list that scrolls up and down, x across.
struct ListAxis {
    int along;
    // Where a row begins, and where it ends, as the list reads: from the top down, or from the left.
    float Near(const Rect& rect) const { return along == 1 ? rect.Max().y : rect.Min().x; }
    float Far(const Rect& rect) const { return along == 1 ? rect.Min().y : rect.Max().x; }
    // Whether a comes before b as the list reads.
    bool Before(float a, float b) const { return along == 1 ? a > b : a < b; }
};

// Along the list's axis through its middle: the longest stretch at which a touch reaches the list itself (on the
// screen, inside its view, under nothing else), and how far its view runs at either end under another window, such as
// the home screen's tab bar.
struct ListReach {
    std::pair<float, float> reach;
    float underAtLow = 0, underAtHigh = 0;
    std::string under;
};

std::optional<ListReach> ReachOf(const ScrollView& list, const ListAxis& axis) {
    const Rect view = ScreenRectOf(list.Viewport());
    const Rect seen =
        Rect::FromCorners(glm::max(view.Min(), WholeScreen().Min()), glm::min(view.Max(), WholeScreen().Max()));
    if (seen.width <= 0 || seen.height <= 0) return std::nullopt;
    const Ref<BaseAlert> own = list.node->GetComponentInParent<BaseAlert>();
    const int across = 1 - axis.along;
    ListReach found;
    std::optional<std::pair<float, float>> best, run;
    const auto close = [&] {
        if (run && (!best || run->second - run->first > best->second - best->first)) best = run;
        run.reset();
    };
    constexpr float kStep = 4;
    const float low = seen.Min()[axis.along] + 1, high = seen.Max()[axis.along] - 1;
    std::optional<float> lastOwn;
    for (float at = low; at < high; at += kStep) {
        Vec2 point;
        point[axis.along] = at;
        point[across] = seen.Center()[across];
        const std::vector<Ref<Node>> hits = Pointer::HitsAt(point);
        const Ref<Node> front = hits.empty() ? nullptr : hits.front();
        const Ref<BaseAlert> window = front ? front->GetComponentInParent<BaseAlert>() : nullptr;
        if (front && window != own) {
            if (!lastOwn) found.underAtLow = at + kStep - low;
            found.under = ShortPath(front);
        } else {
            lastOwn = at;
        }
        if (!front || !front->IsChildOf(list.node)) {
            close();
            continue;
        }
        if (!run) run = std::pair(at, at);
        run->second = at;
    }
    close();
    if (!best) return std::nullopt;
    if (lastOwn) found.underAtHigh = std::max(0.0f, high - *lastOwn - kStep);
    found.reach = *best;
    return found;
}

// The rows of the content: its shown children that stand in it (a recycled row is parked far outside).
std::vector<Rect> RowsOf(const ScrollView& list) {
    std::vector<Rect> rows;
    const Ref<Node> content = list.Content();
    const Rect inContent = content->GetRect();
    for (int i = 0; i < content->ChildCount(); ++i) {
        const Ref<Node> row = content->Child(i);
        if (!row->ActiveSelf() || row->Size().x <= 0 || row->Size().y <= 0) continue;
        const Vec2 centre = Vec2(content->InverseTransformPoint(row->TransformPoint(Vec3(row->GetRect().Center(), 0))));
        if (!inContent.Contains(centre)) continue;
        rows.push_back(ScreenRectOf(row));
    }
    return rows;
}

}

std::vector<std::string> Driver::ListsOutOfReach() {
    std::vector<std::string> problems;
    std::vector<Ref<ScrollView>> lists = Scenes::FindAll<ScrollView>();
    std::erase_if(lists, [](Ref<ScrollView> list) {
        return !list->IsActiveAndEnabled() || !list->Content() || IsFadedOut(list->node) ||
               list->Horizontal() == list->Vertical();
    });
    for (const Ref<ScrollView>& list : lists) {
        if (!list) continue;
        const ListAxis axis{list->Vertical() ? 1 : 0};
        const std::optional<ListReach> found = ReachOf(*list, axis);
        if (!found || found->reach.second - found->reach.first < 40) continue;
        const std::string name = ShortPath(list->node);
        constexpr float kSlack = 6;
        // A list sized for the space between what stands over the screen's edges, such as a header and a tab bar.
        for (const float under : {found->underAtLow, found->underAtHigh})
            if (under > kSlack)
                problems.push_back(Format("{0}: its view runs {1} px under {2}", name, int(under), found->under));
        // In reading order: where the reach begins and where it ends.
        const std::pair<float, float>& reach = found->reach;
        const float first = axis.along == 1 ? reach.second : reach.first;
        const float last = axis.along == 1 ? reach.first : reach.second;
        const float middle = (first + last) / 2;
        const float across = ScreenRectOf(list->Viewport()).Center()[1 - axis.along];
        const auto pointAt = [&](float at) {
            Vec2 point;
            point[axis.along] = at;
            point[1 - axis.along] = across;
            return point;
        };
        const Ref<Node> content = list->Content();
        // A real drag must move a list whose rows run past its reach; then, so that a long list does not take a drag a
        // page, the content jumps to that end, and the finger pulls on past it, where the list springs back.
        const auto still = [&] {
            for (int i = 0; i < 12 && list && content; ++i) {
                const Vec2 before = content->AnchoredPosition();
                Wait(0.25f);
                if (!list || !content || glm::distance(before, content->AnchoredPosition()) < 0.5f) return;
            }
        };
        const auto dragTowards = [&](bool toTheEnd) {
            Drag(pointAt(Math::Lerp(middle, toTheEnd ? last : first, 0.7f)),
                 pointAt(Math::Lerp(middle, toTheEnd ? first : last, 0.7f)));
            still();
        };
        const auto driveTo = [&](bool toTheEnd) {
            const Vec2 before = content->AnchoredPosition();
            dragTowards(toTheEnd);
            if (!list || !content) return false;
            const bool moved = glm::distance(before, content->AnchoredPosition()) >= 1;
            // Normalised, (0, 0) shows the content's bottom left: the end of a list read downwards or rightwards.
            const float end = axis.along == 1 ? (toTheEnd ? 0.f : 1.f) : (toTheEnd ? 1.f : 0.f);
            // A list that lays out its rows as they come near grows as it goes: on until its content stops growing.
            for (int jump = 0; jump < 20 && list && content; ++jump) {
                const Vec2 size = content->Size();
                if (axis.along == 1)
                    list->SetVerticalNormalizedPosition(end);
                else
                    list->SetHorizontalNormalizedPosition(end);
                still();
                if (!list || !content || glm::distance(size, content->Size()) < 0.5f) break;
            }
            if (list && content) dragTowards(toTheEnd);
            return moved;
        };
        // What stands over a list may change as it scrolls, such as the player's own row pinned at its foot until the
        // list brings that row in: the reach is taken again at each end.
        const auto endOfReach = [&](bool atTheEnd) -> std::optional<float> {
            const std::optional<ListReach> now = list ? ReachOf(*list, axis) : std::nullopt;
            if (!now) return std::nullopt;
            return (atTheEnd == (axis.along == 1)) ? now->reach.first : now->reach.second;
        };
        const bool movedOn = driveTo(true);
        if (!list || !content) continue;
        std::vector<Rect> rows = RowsOf(*list);
        if (!rows.empty()) {
            const float edge = endOfReach(true).value_or(last);
            const Rect end = *std::ranges::max_element(
                rows, [&](const Rect& a, const Rect& b) { return axis.Before(axis.Far(a), axis.Far(b)); });
            if (axis.Before(edge + (axis.along == 1 ? -kSlack : kSlack), axis.Far(end)))
                problems.push_back(Format("{0}: its last row ends {1} px beyond the reach of a finger{2}", name,
                                          int(std::abs(axis.Far(end) - edge)),
                                          movedOn ? "" : ", and a drag does not scroll it"));
        }
        const bool movedBack = driveTo(false);
        if (!list || !content) continue;
        rows = RowsOf(*list);
        if (!rows.empty()) {
            const float edge = endOfReach(false).value_or(first);
            const Rect start = *std::ranges::min_element(
                rows, [&](const Rect& a, const Rect& b) { return axis.Before(axis.Near(a), axis.Near(b)); });
            if (axis.Before(axis.Near(start), edge + (axis.along == 1 ? kSlack : -kSlack)))
                problems.push_back(Format("{0}: its first row begins {1} px before the reach of a finger{2}", name,
                                          int(std::abs(axis.Near(start) - edge)),
                                          movedBack ? "" : ", and a drag does not scroll it"));
        }
    }
    return problems;
}
