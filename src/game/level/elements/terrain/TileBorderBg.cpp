#include "game/level/elements/terrain/TileBorderBg.h"

#include "engine/render/SpriteRenderer.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"

FIELDS(TileBorderBg, REQUIRED(innerCorners), REQUIRED(longLines), REQUIRED(shortLines), REQUIRED(halfLines),
       REQUIRED(outCorners));

namespace {

bool IsVineGrid(const MapGrid* grid) { return grid && SkySpriteU::IsVine(grid->elementIndex); }
// Missing, or overgrown itself: the border does not run towards it.
bool IsEmptyGrid(const MapGrid* grid) { return !grid || IsVineGrid(grid); }

void Show(const Ref<SpriteRenderer>& piece, bool shown) { piece->node->SetActive(shown); }

}

void TileBorderBg::RefreshCoverBorder(int elementIndex) {
    using enum DirectionType;
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return;
    const auto vine = [grid](DirectionType side) { return IsVineGrid(grid->Neighbor(side)); };
    const auto empty = [grid](DirectionType side) { return IsEmptyGrid(grid->Neighbor(side)); };
    const bool u = !empty(Up), d = !empty(Down), l = !empty(Left), r = !empty(Right);
    const bool ul = !empty(LeftUp), ur = !empty(RightUp), dl = !empty(LeftDown), dr = !empty(RightDown);

    Show(innerCorners.at(0), l && u);
    Show(innerCorners.at(1), r && u);
    Show(innerCorners.at(2), d && l);
    Show(innerCorners.at(3), d && r);

    Show(longLines.at(0), !l && !r && d && dl && dr);
    Show(longLines.at(1), !u && !d && l && ul && dl);
    Show(longLines.at(2), !l && !r && u && ul && ur);
    Show(longLines.at(3), !u && !d && r && ur && dr);

    // A side's short line stops short of each end where the border turns the corner beside it.
    Show(shortLines.at(0), d && (r || !dr) && (l || !dl));
    Show(shortLines.at(1), l && (u || !ul) && (d || !dl));
    Show(shortLines.at(2), u && (l || !ul) && (r || !ur));
    Show(shortLines.at(3), r && (u || !ur) && (d || !dr));

    Show(halfLines.at(0), !l && d && dl && (r || !dr));
    Show(halfLines.at(1), !r && d && dr && (l || !dl));
    Show(halfLines.at(2), !u && l && ul && (d || !dl));
    Show(halfLines.at(3), !d && l && dl && (u || !ul));
    Show(halfLines.at(4), !l && u && ul && (r || !ur));
    Show(halfLines.at(5), !r && u && ur && (l || !ul));
    Show(halfLines.at(6), !u && r && ur && (d || !dr));
    Show(halfLines.at(7), !d && r && dr && (u || !ur));

    const bool self = IsVineGrid(grid);
    SetOutCorner(outCorners.at(0), 4, !ul, !u, !l, true, vine(LeftUp), vine(Up), vine(Left), false);
    SetOutCorner(outCorners.at(1), 3, !u, !ur, true, !r, vine(Up), vine(RightUp), self, false);
    SetOutCorner(outCorners.at(2), 2, !l, true, !dl, !d, vine(Left), self, vine(LeftDown), false);
    SetOutCorner(outCorners.at(3), 1, true, !r, !d, !dr, self, vine(Right), vine(Down), false);
}

void TileBorderBg::SetOutCorner(Ref<Node> outCorner, int index, bool isEmpty_1, bool isEmpty_2, bool isEmpty_3,
                                bool isEmpty_4, bool isVine_1, bool isVine_2, bool isVine_3, bool) {
    const std::array empties{isEmpty_1, isEmpty_2, isEmpty_3, isEmpty_4};
    if (std::ranges::count(empties, true) != 3) {
        outCorner->SetActive(false);
        return;
    }
    // Of the vines round one vertex only the first in reading order draws its corner.
    const std::array vinesBefore{false, isVine_1, isVine_1 || isVine_2, isVine_1 || isVine_2 || isVine_3};
    outCorner->SetActive(!vinesBefore.at(index - 1));
    if (!outCorner->ActiveSelf()) return;
    // Turned towards the one free cell.
    constexpr float kTowardsFree[] = {180, 90, -90, 0};
    const auto free = std::ranges::find(empties, false) - empties.begin();
    outCorner->SetLocalAngle(kTowardsFree[free]);
}
