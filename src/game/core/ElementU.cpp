/*
 * Does the board's index arithmetic: neighbours, directions, lines and rectangles between cells,
 * and the ids of damaged elements. Directions and row/column steps convert into each other through
 * one table, kSteps, which StepOf reads forwards and DirectionOf searches backwards. Nearly all of
 * it depends on the shared MapCol, so SetMapSize must run before indexes are taken apart, and an
 * index means another cell once the width changes.
 */
#include "game/core/ElementU.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <unordered_map>

bool TwoConnectArea::isCross(TwoConnectArea other) const {
    const auto holds = [this](int index) { return index == firstTileIndex || index == secondTileIndex; };
    return holds(other.firstTileIndex) || holds(other.secondTileIndex);
}

namespace ElementU {
namespace {

struct Step {
    int rows;
    int cols;
};

// By DirectionType, None to RightDown.
constexpr Step kSteps[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// Has no range check: dir must lie between None and RightDown, as Horizontal (11) would read past
// the nine entries. The callers here make sure of that first.
Step StepOf(DirectionType dir) { return kSteps[static_cast<int>(dir)]; }

DirectionType DirectionOf(int rows, int cols) {
    // Clamping leaves nine possible pairs, and kSteps holds them all, so the search cannot fail. A
    // difference of -3 rows and 0 columns becomes {-1, 0}, entry 1, which is Up.
    const Step wanted{std::clamp(rows, -1, 1), std::clamp(cols, -1, 1)};
    const auto* found =
        std::ranges::find_if(kSteps, [&](Step step) { return step.rows == wanted.rows && step.cols == wanted.cols; });
    return static_cast<DirectionType>(found - kSteps);
}

bool IsStraight(DirectionType dir) { return dir >= DirectionType::Up && dir <= DirectionType::Right; }

template <size_t Count>
std::array<int, Count> Neighbours(int index) {
    std::array<int, Count> cells{};
    // The + 1 skips None, so the order of the cells is that of the enumerators from Up onwards.
    for (size_t i = 0; i < Count; ++i) cells[i] = GetIndexByDirection(index, static_cast<DirectionType>(i + 1));
    return cells;
}

void FillLine(int from, int to, bool withEnds, std::vector<int>& result) {
    if (from == to) return;
    result.clear();
    const DirectionType dir = GetDirection4(from, to);
    if (dir == DirectionType::None) return;
    // With MapCol 9, Up gives -9 and Right gives 1. The loop below ends only on meeting `to`
    // exactly, which holds because dir is straight and points there.
    const int stride = StepOf(dir).rows * MapCol + StepOf(dir).cols;
    if (withEnds) result.push_back(from);
    for (int index = from + stride; index != to; index += stride) result.push_back(index);
    if (withEnds) result.push_back(to);
}

} // namespace

void SetMapSize(int rows, int cols) {
    MapRow = rows;
    MapCol = cols;
    MapGridCount = rows * cols;
}

bool IsNear4(int index1, int index2) {
    // Rows and columns are compared because indexes alone mislead at the edges: with MapCol 9,
    // cells 8 and 9 are adjacent numbers but lie 1 row and 8 columns apart.
    return std::abs(GetRow(index1) - GetRow(index2)) + std::abs(GetCol(index1) - GetCol(index2)) == 1;
}

std::array<int, 4> GetNear4(int index) { return Neighbours<4>(index); }
std::array<int, 8> GetNear8(int index) { return Neighbours<8>(index); }

int GetIndexByDirection(int index, DirectionType dir, bool checkOutMap) {
    if (dir < DirectionType::Up || dir > DirectionType::RightDown) return -1;
    return GetIndex(GetRow(index) + StepOf(dir).rows, GetCol(index) + StepOf(dir).cols, checkOutMap);
}

DirectionType GetDirection4(int index1, int index2) {
    const DirectionType dir = GetDirection8(index1, index2);
    return IsStraight(dir) ? dir : DirectionType::None;
}

DirectionType GetDirection8(int index1, int index2) {
    return DirectionOf(GetRow(index2) - GetRow(index1), GetCol(index2) - GetCol(index1));
}

DirectionType GetCombineDir(DirectionType last, DirectionType next) {
    if (!IsStraight(last) || !IsStraight(next)) return DirectionType::None;
    // Opposite steps would add up to {0, 0} and give None, so the later one wins. Otherwise Up and
    // Right make RightUp, and Up twice is clamped back to Up.
    if (DirectionU::IsXiangFan(last, next)) return next;
    return DirectionOf(StepOf(last).rows + StepOf(next).rows, StepOf(last).cols + StepOf(next).cols);
}

void GetAreaBetweenTwoIndex(int index1, int index2, std::vector<int>& result, bool isHor) {
    const auto [top, bottom] = std::minmax({GetRow(index1), GetRow(index2)});
    const auto [left, right] = std::minmax({GetCol(index1), GetCol(index2)});
    const int rows = bottom - top + 1;
    const int cols = right - left + 1;
    result.clear();
    for (int i = 0; i < rows * cols; ++i) {
        // For 2 rows and 3 columns, i = 3 is the cell one row down and one column across with
        // isHor, and one row down in the first column without.
        result.push_back(isHor ? GetIndex(top + i % rows, left + i / rows, false)
                               : GetIndex(top + i / cols, left + i % cols, false));
    }
}

void GetLineBetweenTwoIndex(int from, int to, std::vector<int>& result) { FillLine(from, to, true, result); }

void GetLineBetweenTwoIndex_WithoutFromTo(int from, int to, std::vector<int>& result) {
    FillLine(from, to, false, result);
}

const std::string& GetVoIdByHp(const std::string& voId, int maxHp, int hp) {
    static const std::string none;
    static std::unordered_map<std::string, std::vector<std::string>> VoIdHpDicCatch;
    if (maxHp < 2 || hp < 1) return none;
    // The cache is filled on the first request for a voId. The reference handed out stays valid,
    // since unordered_map does not move its values when it grows and a filled list is not resized.
    std::vector<std::string>& idByHp = VoIdHpDicCatch[voId];
    if (idByHp.empty()) {
        // Slot 0 stays empty so that hp serves as the index. With maxHp 3, slots 1 and 2 are
        // filled, and an hp of 3 fails the bounds test below and gives the empty string.
        idByHp.resize(maxHp);
        for (int k = 1; k < maxHp; ++k) idByHp[k] = Strings::Replace(voId, std::to_string(maxHp), std::to_string(k));
    }
    return hp < std::ssize(idByHp) ? idByHp[hp] : none;
}

} // namespace ElementU
