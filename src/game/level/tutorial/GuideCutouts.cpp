/*
 * Turns a target string into areas of board cells and finds where their joint outline has corners.
 * Make parses the entries, gathers all covered cells in one set, then looks at the neighbours of
 * each area's corner cells. Outer corners are flagged on the area; inner ones become joins, which
 * stand for uncovered cells in the bend.
 */
#include "engine/core/Strings.h"
#include "game/level/tutorial/GuideView.h"

#include <algorithm>
#include <map>
#include <set>

namespace GuideCutouts {
namespace {

using CellKey = std::pair<int, int>;

// An empty part counts as 0, so "3__2" gives 3, 0, 2. Any other part must begin with a number, or
// std::stoi throws.
std::vector<int> Numbers(std::string_view entry) {
    std::vector<int> numbers;
    for (const std::string& part : Strings::Split(entry, '_')) numbers.push_back(part.empty() ? 0 : std::stoi(part));
    return numbers;
}

Area AreaOf(std::string_view entry, bool isArea) {
    const std::vector<int> n = Numbers(entry);
    Area area;
    area.row = n.size() > 0 ? n[0] : 0;
    area.col = n.size() > 1 ? n[1] : 0;
    if (!isArea) {
        area.cells = {{area.row, area.col}};
        return area;
    }
    const int w = n.size() > 2 ? n[2] : 0, h = n.size() > 3 ? n[3] : 0;
    area.widthCells = w / kUnit;
    area.heightCells = h / kUnit;
    area.offsetX = (n.size() > 4 ? n[4] : 0) / kUnit;
    area.offsetY = (n.size() > 5 ? n[5] : 0) / kUnit;
    // An area smaller than a cell covers none.
    if (w < kUnit || h < kUnit) return area;
    // Row 2, column 3, two units wide, one high and without offsets gives first row 2 and first
    // column 4, so cells (2,4) and (2,5). Filling from the lowest row and column upwards puts the
    // top left cell in front and the bottom right one at the back, which Make relies on.
    const int firstRow = area.row + area.heightCells + area.offsetY - 1;
    const int firstCol = area.col + area.widthCells - area.offsetX - 1;
    for (int col = firstCol; col < firstCol + area.widthCells; ++col)
        for (int row = firstRow; row < firstRow + area.heightCells; ++row) area.cells.emplace_back(row, col);
    return area;
}

} // namespace

Plan Make(std::string_view target, bool areas) {
    Plan plan;
    for (const std::string& entry : Strings::Split(target, ','))
        if (!entry.empty()) plan.areas.push_back(AreaOf(entry, areas));
    std::set<CellKey> covered;
    for (const Area& area : plan.areas) covered.insert(area.cells.begin(), area.cells.end());
    const auto in = [&](int r, int c) { return covered.contains({r, c}); };
    // Maps a cell to its index in plan.joins, so several corners in one cell share an entry. An
    // index stays valid when the vector grows.
    std::map<CellKey, size_t> joinAt;
    const auto join = [&](int r, int c, int bit) {
        auto [place, isNew] = joinAt.try_emplace({r, c}, plan.joins.size());
        if (isNew) plan.joins.push_back({{r, c}, 0});
        plan.joins[place->second].corners |= bit;
    };
    for (Area& area : plan.areas) {
        // An area without cells has no front or back to read.
        if (area.cells.empty()) continue;
        const auto [r1, c1] = area.cells.front();
        const auto [r2, c2] = area.cells.back();
        // A corner is outer when neither side neighbour is covered. With (1,1), (2,1) and (2,2)
        // covered, cell (2,2) has its left and diagonal neighbours but nothing above, so the
        // uncovered (1,2) gets a bottom left join.
        if (!in(r1, c1 - 1) && !in(r1 - 1, c1)) {
            area.corners |= kTopLeft;
        } else if (in(r1, c1 - 1) && in(r1 - 1, c1 - 1) && !in(r1 - 1, c1)) {
            join(r1 - 1, c1, kBottomLeft);
        }
        if (!in(r1, c2 + 1) && !in(r1 - 1, c2)) {
            area.corners |= kTopRight;
        } else if (in(r1 - 1, c2 + 1) && in(r1, c2 + 1) && !in(r1 - 1, c2)) {
            join(r1 - 1, c2, kBottomRight);
        }
        if (!in(r2, c2 + 1) && !in(r2 + 1, c2)) {
            area.corners |= kBottomRight;
        } else if (in(r2, c2 + 1) && in(r2 + 1, c2 + 1) && !in(r2 + 1, c2)) {
            // The same bend seen from the cell above it: (1,1) in that example has (2,1) below and
            // (2,2) diagonally, and again marks (1,2). Setting the bit twice changes nothing.
            join(r2 + 1, c2, kTopRight);
        } else if (in(r2 + 1, c2 + 1) && !in(r2, c2 + 1)) {
            join(r2, c2 + 1, kBottomLeft);
        }
        if (!in(r2, c1 - 1) && !in(r2 + 1, c1)) {
            area.corners |= kBottomLeft;
        } else if (in(r2, c1 - 1) && in(r2 + 1, c1 - 1) && !in(r2 + 1, c1)) {
            join(r2 + 1, c1, kTopLeft);
        } else if (in(r2 + 1, c1 - 1) && !in(r2, c1 - 1)) {
            join(r2, c1 - 1, kBottomRight);
        }
    }
    return plan;
}

}
