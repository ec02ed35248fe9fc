// Duck roads in the level editor: drawn by dragging along a row or a column, carried on from their last point.
#include "engine/core/Lists.h"
#include "game/core/ElementU.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/duck/Duck.h"
#include "game/ui/messages/TipMgr.h"

namespace DuckU {

namespace {

// Returns nothing, so callers can write `return Warn(...)` to show the notice and leave before the
// road list changes.
void Warn(std::string_view notice) {
    if (const Ref<TipMgr> tips = TipMgr::Instance()) tips->ShowNotice(notice);
}

std::vector<int> Line(int from, int to) {
    std::vector<int> line;
    ElementU::GetLineBetweenTwoIndex(from, to, line);
    return line;
}

bool Shares(const std::vector<int>& a, const std::vector<int>& b) {
    return std::ranges::any_of(a, [&](int cell) { return Lists::Contains(b, cell); });
}

// Ducks at both ends, road pieces between them and on the turns.
void PaintRoad(const std::vector<int>& points) {
    // Writing `k + 1 < size` keeps the unsigned index from wrapping on an empty list, and gives a
    // one-point road no segments.
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        std::vector<int> between;
        ElementU::GetLineBetweenTwoIndex_WithoutFromTo(points[k], points[k + 1], between);
        EditorU::SetAreaBarrierType(between, BarrierElementType::DuckRoad);
    }
    // Needs at least one point. Painting the whole road again also turns a former end into road,
    // whether it now lies between two points or on a turn.
    EditorU::SetAreaBarrierType({points.front(), points.back()}, BarrierElementType::Duck);
    if (points.size() > 2)
        EditorU::SetAreaBarrierType(std::vector<int>(points.begin() + 1, points.end() - 1),
                                    BarrierElementType::DuckRoad);
}

} // namespace

void Add_Edit(int startIndex, int endIndex) {
    const bool sameRow = ElementU::GetRow(startIndex) == ElementU::GetRow(endIndex);
    const bool sameCol = ElementU::GetCol(startIndex) == ElementU::GetCol(endIndex);
    if (!sameRow && !sameCol) return Warn("鸭子只能放在一条直线上！");
    // A single cell shares both its row and its column with itself, so it passes the check above
    // and has to be caught here.
    if (startIndex == endIndex) return Warn("至少2格");
    CellGroups& roads = EditedLevel().duckGroupList;
    int extended = -1;
    for (size_t r = 0; r < roads.size(); ++r) {
        const std::vector<int>& points = roads[r];
        if (points.empty() || !Lists::Contains(points, startIndex)) continue;
        // Only the last point of a road can be carried on. A start on its first point or on a turn
        // is refused; a start between two points is caught by the segment check below.
        if (points.back() != startIndex) return Warn("这个位置鸭子已存在！");
        extended = int(r);
    }
    const std::vector<int> line = Line(startIndex, endIndex);
    for (size_t r = 0; r < roads.size(); ++r) {
        const std::vector<int>& points = roads[r];
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            // This segment holds the start cell by definition, so comparing it would refuse every
            // extension. Doubling back over it is caught by the direction check further down.
            if (int(r) == extended && k + 2 == points.size()) continue; // the segment that goes on
            if (Shares(Line(points[k], points[k + 1]), line)) return Warn("这个位置鸭子已存在！");
        }
    }
    if (extended < 0) {
        roads.push_back({startIndex, endIndex});
        return PaintRoad(roads.back());
    }
    std::vector<int>& points = roads.at(extended);
    if (points.size() >= 2) {
        const DirectionType last = ElementU::GetDirection4(points[points.size() - 2], points.back());
        const DirectionType next = ElementU::GetDirection4(startIndex, endIndex);
        if (next == DirectionU::getReverseDirection(last)) return Warn("鸭子续接不能重叠！");
        // Going straight on moves the last point, so points stay at ends and turns only: {3, 5}
        // carried on to 7 along the same row becomes {3, 7}, while a turn at 5 keeps it and adds
        // the new end.
        if (next == last)
            points.back() = endIndex;
        else
            points.push_back(endIndex);
    } else {
        points.push_back(endIndex);
    }
    PaintRoad(points);
}

void Remove_Edit(int elementIndex) {
    CellGroups& roads = EditedLevel().duckGroupList;
    for (size_t r = 0; r < roads.size(); ++r) {
        const std::vector<int> points = roads[r];
        std::vector<int> cells;
        // A turn belongs to two segments, so cells already collected are skipped.
        for (size_t k = 0; k + 1 < points.size(); ++k)
            for (const int cell : Line(points[k], points[k + 1]))
                if (!Lists::Contains(cells, cell)) cells.push_back(cell);
        if (!Lists::Contains(cells, elementIndex)) continue;
        roads.erase(roads.begin() + long(r));
        // The list holds the ends and turns as well as the cells between, so the whole road is
        // cleared. Returning at once also means the loop never goes on with an index shifted by
        // the erase.
        EditorU::SetAreaRandomType(cells);
        return;
    }
}

} // namespace DuckU
