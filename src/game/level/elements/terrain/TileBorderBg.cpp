/*
 * Chooses which ready-made border pieces of one cell are shown, from its eight neighbours alone. A
 * neighbour counts as free when it exists and has no vine. The inner corners and the lines follow
 * straight from those eight flags, while each outer corner goes through SetOutCorner, which looks
 * at the four cells round one vertex. Nothing is kept between calls, so a cell has to be refreshed
 * again whenever a neighbour gains or loses its vine.
 */
#include "game/level/elements/terrain/TileBorderBg.h"

#include "engine/render/SpriteRenderer.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/layers/LayerRegistries.h"

FIELDS(TileBorderBg, REQUIRED(_tile_Corner_Inter1), REQUIRED(_tile_Corner_Inter2), REQUIRED(_tile_Corner_Inter3),
       REQUIRED(_tile_Corner_Inter4), REQUIRED(_tile_Line_L1), REQUIRED(_tile_Line_L2), REQUIRED(_tile_Line_L3),
       REQUIRED(_tile_Line_L4), REQUIRED(_tile_Line_S1), REQUIRED(_tile_Line_S2), REQUIRED(_tile_Line_S3),
       REQUIRED(_tile_Line_S4), REQUIRED(_tile_Line_M1L), REQUIRED(_tile_Line_M1R), REQUIRED(_tile_Line_M2U),
       REQUIRED(_tile_Line_M2D), REQUIRED(_tile_Line_M3L), REQUIRED(_tile_Line_M3R), REQUIRED(_tile_Line_M4U),
       REQUIRED(_tile_Line_M4D), REQUIRED(_outCorner_1), REQUIRED(_outCorner_2), REQUIRED(_outCorner_3),
       REQUIRED(_outCorner_4));

namespace {

bool IsVineGrid(const MapGrid* grid) { return grid && SkySpriteU::IsVine(grid->elementIndex); }
// Missing, or overgrown itself: the border does not run towards it.
bool IsEmptyGrid(const MapGrid* grid) { return !grid || IsVineGrid(grid); }

void Show(const Ref<SpriteRenderer>& piece, bool shown) { piece->node->SetActive(shown); }

}

// Does not test that the cell itself is overgrown; it is treated as not free either way.
void TileBorderBg::RefreshCoverBorder(int elementIndex) {
    using enum DirectionType;
    const MapGrid* grid = MapGridU::GetLiveGrid(elementIndex);
    if (!grid) return;
    const auto vine = [grid](DirectionType side) { return IsVineGrid(grid->Neighbor(side)); };
    const auto empty = [grid](DirectionType side) { return IsEmptyGrid(grid->Neighbor(side)); };
    // True means free here, the opposite of `empty`.
    const bool u = !empty(Up), d = !empty(Down), l = !empty(Left), r = !empty(Right);
    const bool ul = !empty(LeftUp), ur = !empty(RightUp), dl = !empty(LeftDown), dr = !empty(RightDown);

    // Two free sides that meet at a vertex make the border turn inside this cell.
    Show(_tile_Corner_Inter1, l && u);
    Show(_tile_Corner_Inter2, r && u);
    Show(_tile_Corner_Inter3, d && l);
    Show(_tile_Corner_Inter4, d && r);

    // Each free side shows exactly one of its long, short or two half lines; a side that is not
    // free shows none. An end runs to the cell's edge when the next side is not free but the
    // diagonal is. With d, dl and dr free and l and r not, both ends run on: L1. Make dr not free
    // and only the left end does: M1L.
    Show(_tile_Line_L1, !l && !r && d && dl && dr);
    Show(_tile_Line_L2, !u && !d && l && ul && dl);
    Show(_tile_Line_L3, !l && !r && u && ul && ur);
    Show(_tile_Line_L4, !u && !d && r && ur && dr);

    // A side's short line stops short of each end where the border turns the corner beside it.
    Show(_tile_Line_S1, d && (r || !dr) && (l || !dl));
    Show(_tile_Line_S2, l && (u || !ul) && (d || !dl));
    Show(_tile_Line_S3, u && (l || !ul) && (r || !ur));
    Show(_tile_Line_S4, r && (u || !ur) && (d || !dr));

    Show(_tile_Line_M1L, !l && d && dl && (r || !dr));
    Show(_tile_Line_M1R, !r && d && dr && (l || !dl));
    Show(_tile_Line_M2U, !u && l && ul && (d || !dl));
    Show(_tile_Line_M2D, !d && l && dl && (u || !ul));
    Show(_tile_Line_M3L, !l && u && ul && (r || !ur));
    Show(_tile_Line_M3R, !r && u && ur && (l || !ul));
    Show(_tile_Line_M4U, !u && r && ur && (d || !dr));
    Show(_tile_Line_M4D, !d && r && dr && (u || !ur));

    const bool self = IsVineGrid(grid);
    SetOutCorner(_outCorner_1, 4, !ul, !u, !l, true, vine(LeftUp), vine(Up), vine(Left), false);
    SetOutCorner(_outCorner_2, 3, !u, !ur, true, !r, vine(Up), vine(RightUp), self, false);
    SetOutCorner(_outCorner_3, 2, !l, true, !dl, !d, vine(Left), self, vine(LeftDown), false);
    SetOutCorner(_outCorner_4, 1, true, !r, !d, !dr, self, vine(Right), vine(Down), false);
}

// The last flag has no name because no cell of the block comes after the fourth.
void TileBorderBg::SetOutCorner(Ref<Node> outCorner, int index, bool isEmpty_1, bool isEmpty_2, bool isEmpty_3,
                                bool isEmpty_4, bool isVine_1, bool isVine_2, bool isVine_3, bool) {
    const std::array empties{isEmpty_1, isEmpty_2, isEmpty_3, isEmpty_4};
    // Three cells that are not free leave exactly one that is, so the search below is sure to find
    // it.
    if (std::ranges::count(empties, true) != 3) {
        outCorner->SetActive(false);
        return;
    }
    // Of the vines round one vertex only the first in reading order draws its corner.
    const std::array vinesBefore{false, isVine_1, isVine_1 || isVine_2, isVine_1 || isVine_2 || isVine_3};
    // `index` must be 1 to 4. With only the bottom-right cell free and vines on the other three,
    // the top-left one draws (index 1), and the top-right one (index 2) sees a vine before it and
    // hides.
    outCorner->SetActive(!vinesBefore.at(index - 1));
    if (!outCorner->ActiveSelf()) return;
    // Turned towards the one free cell.
    constexpr float kTowardsFree[] = {180, 90, -90, 0};
    const auto free = std::ranges::find(empties, false) - empties.begin();
    outCorner->SetLocalAngle(kTowardsFree[free]);
}
