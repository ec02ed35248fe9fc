#include "game/level/elements/barrier/conveyor_toy/ToyConveyorBelt.h"

#include "game/core/ElementU.h"

#include <algorithm>

ToyConveyorBelt::ToyConveyorBelt(const std::vector<int>& list, int groupIdx) : _list(list), _groupIdx(groupIdx) {
    _isCycle = _list.size() > 1 && _list.front() == _list.back();
    const auto listed = [&](int cell) { return std::ranges::find(_elementIndexList, cell) != _elementIndexList.end(); };
    std::vector<int> line;
    for (size_t k = 0; k + 1 < _list.size(); ++k) {
        line.clear();
        ElementU::GetLineBetweenTwoIndex(_list[k], _list[k + 1], line);
        if (line.empty()) continue;
        // A corner that two runs share, and the corner that closes a loop, are listed once.
        if (!listed(line.front())) _elementIndexList.push_back(line.front());
        _elementIndexList.insert(_elementIndexList.end(), line.begin() + 1, line.end() - 1);
        if (!listed(line.back())) _elementIndexList.push_back(line.back());
    }
}

int ToyConveyorBelt::PositionOf(int elementIndex) const {
    const auto found = std::ranges::find(_elementIndexList, elementIndex);
    return found == _elementIndexList.end() ? -1 : int(found - _elementIndexList.begin());
}

int ToyConveyorBelt::GetNextIndex(int elementIndex) const {
    const int position = PositionOf(elementIndex);
    if (position < 0) return -1;
    return _elementIndexList[(position + 1) % _elementIndexList.size()];
}

bool ToyConveyorBelt::IsEndIndex(int elementIndex) const {
    if (_isCycle) return false;
    const int position = PositionOf(elementIndex);
    return position >= 0 && position + 1 == std::ssize(_elementIndexList);
}

DirectionType ToyConveyorBelt::GetMoveDir(int elementIndex) const {
    const int position = PositionOf(elementIndex);
    if (position < 0 || _elementIndexList.size() < 2) return DirectionType::None;
    if (IsEndIndex(elementIndex)) return ElementU::GetDirection4(_elementIndexList[position - 1], elementIndex);
    return ElementU::GetDirection4(elementIndex, GetNextIndex(elementIndex));
}

DirectionType ToyConveyorBelt::GetFirstEnterDir() const {
    return _list.size() < 2 ? DirectionType::None : ElementU::GetDirection4(_list[0], _list[1]);
}

BeltPieceTiles TileBeltPiece(const std::vector<int>& pieceList, bool isCycle, int idx) {
    using enum DirectionType;
    BeltPieceTiles tiles;
    const int n = int(pieceList.size());
    if (idx < 0 || idx >= n) return tiles;
    const int cell = pieceList[idx];
    // The cell `steps` along the path, behind when negative, or -1 past the end of an open belt.
    const auto along = [&](int steps) {
        int position = idx + steps;
        if (isCycle) position = ((position % n) + n) % n;
        return position < 0 || position >= n ? -1 : pieceList[position];
    };
    std::array<bool, 9> flag{};
    std::array<std::array<bool, 9>, 9> link{};
    const auto at = [](DirectionType dir) { return size_t(dir); };
    for (int side : {-1, 1}) {
        const int near = along(side);
        if (near < 0 || near == cell) continue;
        const DirectionType s = ElementU::GetDirection4(cell, near);
        flag[at(s)] = true;
        const int second = along(2 * side);
        if (second < 0 || second == cell) continue;
        const DirectionType d = ElementU::GetDirection8(cell, second);
        if (d == s) continue;
        // The path turns at the neighbour.
        link[at(s)][at(d)] = true;
        if (d >= LeftUp) flag[at(d)] = true;
        const int third = along(3 * side);
        if (third >= 0 && third != cell && ElementU::IsNear4(cell, third))
            link[at(d)][at(ElementU::GetDirection4(cell, third))] = true; // and comes back beside this cell
    }
    const auto joined = [&](DirectionType quadrant, DirectionType side) {
        return flag[at(side)] || link[at(quadrant)][at(side)];
    };
    const auto block = [&](DirectionType quadrant, DirectionType vertical, DirectionType horizontal) {
        const bool v = joined(quadrant, vertical), h = joined(quadrant, horizontal), q = flag[at(quadrant)];
        switch (quadrant) {
        case LeftUp: return std::array{q, v, h, true};
        case RightUp: return std::array{v, q, true, h};
        case LeftDown: return std::array{h, true, q, v};
        default: return std::array{true, h, v, q};
        }
    };
    tiles.quadrants = {block(LeftUp, Up, Left), block(RightUp, Up, Right), block(LeftDown, Down, Left),
                       block(RightDown, Down, Right)};
    if (flag[at(RightDown)] && joined(RightDown, Right) && joined(RightDown, Down)) {
        if (flag[at(Right)] && flag[at(Down)]) {
            if (link[at(Down)][at(RightDown)])
                tiles.lineCorner = Left;
            else if (link[at(Right)][at(RightDown)])
                tiles.lineCorner = Up;
            else
                tiles.error = "错误：存在跨越式联通";
        } else if (flag[at(Down)]) {
            tiles.lineCorner = Down;
        } else if (flag[at(Right)]) {
            tiles.lineCorner = Right;
        } else {
            tiles.error = "错误：存在错误联通";
        }
    }
    if (!isCycle && n >= 2) {
        if (idx == 0)
            tiles.port = ElementU::GetDirection4(pieceList[1], pieceList[0]);
        else if (idx == n - 1)
            tiles.port = ElementU::GetDirection4(pieceList[n - 2], pieceList[n - 1]);
    }
    return tiles;
}

namespace ConveyorToyU {

void AppendLine(std::vector<int>& cornerIndexList, int endIndex) {
    if (cornerIndexList.empty()) return;
    const int last = cornerIndexList.back();
    const DirectionType run = ElementU::GetDirection4(last, endIndex);
    if (last == endIndex || run == DirectionType::None) return;
    const size_t count = cornerIndexList.size();
    if (count >= 2 && ElementU::GetDirection4(cornerIndexList[count - 2], last) == run)
        cornerIndexList.back() = endIndex;
    else
        cornerIndexList.push_back(endIndex);
}

bool LineContains(int from, int to, int tileIndex) {
    using namespace ElementU;
    const int row = GetRow(tileIndex), col = GetCol(tileIndex);
    const auto between = [](int value, int a, int b) { return std::min(a, b) <= value && value <= std::max(a, b); };
    if (GetRow(from) == GetRow(to) && GetRow(from) == row) return between(col, GetCol(from), GetCol(to));
    if (GetCol(from) == GetCol(to) && GetCol(from) == col) return between(row, GetRow(from), GetRow(to));
    return false;
}

int FindBelt(const std::vector<std::vector<int>>& belts, int tileIndex) {
    for (size_t belt = 0; belt < belts.size(); ++belt) {
        const std::vector<int>& corners = belts[belt];
        for (size_t k = 0; k + 1 < corners.size(); ++k)
            if (LineContains(corners[k], corners[k + 1], tileIndex)) return int(belt);
    }
    return -1;
}

} // namespace ConveyorToyU
