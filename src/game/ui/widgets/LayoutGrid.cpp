/*
 * Places the active children of a node in grids, centred lines or packed rows. Each layout walks
 * the children through ForEachActiveChild, and those that centre or fit their content make a first
 * pass to count or measure it.
 */
#include "game/ui/widgets/LayoutGrid.h"

#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"

FIELDS(LayoutGrid, FIELD(vertical), FIELD(lineCount), FIELD(center), FIELD(width), FIELD(height), FIELD(right),
       FIELD(bottom), FIELD(offset), FIELD(autoGrid));
FIELDS(LayoutGridCenter, FIELD(width), FIELD(type));
FIELDS(LayoutGridAutoSize);
FIELDS(LayoutGridSpace, FIELD(enableLeft), FIELD(left), FIELD(enableRight), FIELD(right));
FIELDS(LayoutCenter_Horizontal);

namespace {

constexpr float kLineUpSeconds = 0.2f;

// The index counts active children only, so hidden ones leave no hole in the layout.
template <class Visit>
void ForEachActiveChild(const Node& parent, Visit visit) {
    int index = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i)->ActiveSelf()) visit(*parent.Child(i), index++);
    }
}

int ActiveChildCount(const Node& parent) {
    int count = 0;
    ForEachActiveChild(parent, [&count](Node&, int) { ++count; });
    return count;
}

// Left and right.
std::pair<float, float> MarginsOf(const Node& child) {
    const Ref<LayoutGridSpace> space = child.GetComponent<LayoutGridSpace>();
    return {space && space->enableLeft ? space->left : 0, space && space->enableRight ? space->right : 0};
}

}

void LayoutGrid::OnUpdate() {
    if (autoGrid) ResetPosition();
}

void LayoutGrid::ResetPosition() {
    const int perLine = std::max(lineCount, 1);
    // Rounds up, so 7 children at 3 per line make 3 lines and, when centred, a middle of 1.
    const int lines = (ActiveChildCount(*node) + perLine - 1) / perLine;
    const float middle = center ? float(lines - 1) / 2 : 0;
    ForEachActiveChild(*node, [&](Node& child, int index) {
        const float across = width * (float(index / perLine) - middle);
        const float along = height * float(index % perLine);
        const Vec2 place = vertical ? Vec2(along, center ? across : -across) : Vec2(across, -along);
        child.SetLocalPosition(Vec3(right ? -place.x : place.x, bottom ? -place.y : place.y, 0) + offset);
    });
}

// Three children at a width of 100 land at -100, 0 and 100.
void LayoutGridCenter::ResetPosition() {
    const float middle = float(ActiveChildCount(*node) - 1) / 2;
    ForEachActiveChild(*node, [&](Node& child, int index) {
        const float place = (float(index) - middle) * width;
        child.SetLocalPosition({type == SortType::H ? place : 0, type == SortType::V ? place : 0, 0});
    });
}

void LayoutGridAutoSize::ResetPosition(bool animation) {
    float edge = 0;
    ForEachActiveChild(*node, [&](Node& child, int) {
        // An earlier move still running would pull the child away from its new place. This ends
        // the child's other tweens as well.
        Tween::KillAll(&child);
        // Children 100 and 60 wide get their centres at 50 and 130, which suits a centred pivot.
        // The edge advances by size, not by position, so moves in progress do not disturb it.
        const Vec3 place(edge + child.Size().x / 2, 0, 0);
        if (animation) {
            Tween::LocalMove(&child, place, kLineUpSeconds);
        } else {
            child.SetLocalPosition(place);
        }
        edge += child.Size().x;
    });
}

void LayoutCenter_Horizontal::OnEnable() {
    // Lays out at once, and again a frame later to take in sizes that change in between.
    RefreshAndSetPosition();
    StartRoutine(RefreshNextFrame());
}

Routine LayoutCenter_Horizontal::RefreshNextFrame() {
    co_await NextFrame();
    RefreshAndSetPosition();
}

void LayoutCenter_Horizontal::RefreshAndSetPosition() {
    const float room = node->Size().x;
    // Without width there is nothing to fit into, and a scale of 0 would make the children vanish.
    if (room == 0) return DebugEx::LogError("容器无可显示区域！");

    float total = 0;
    ForEachActiveChild(*node, [&total](Node& child, int) {
        const auto [left, right] = MarginsOf(child);
        total += left + child.Size().x + right;
    });
    // Shrinks but never enlarges: a total of 400 in a room of 300 gives 0.75 and starts at -150.
    // An empty row takes the first branch, so a total of 0 is never divided by.
    const float scale = total < room ? 1 : room / total;
    float edge = -std::min(total, room) / 2;
    ForEachActiveChild(*node, [&](Node& child, int) {
        const auto [left, right] = MarginsOf(child);
        child.SetLocalScale(Vec3(scale));
        // Margins shrink along with the children, which keeps the row exactly as wide as the room.
        // The height each child stands at is left alone.
        child.SetAnchoredPosition({edge + scale * (left + child.Size().x / 2), child.AnchoredPosition().y});
        edge += scale * (left + child.Size().x + right);
    });
}
