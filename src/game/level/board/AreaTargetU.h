// Cells that throwers may aim at.
#pragma once

#include <vector>

namespace AreaTargetU {

// The cells of plain coloured gems with no sky, surround or cover on them, in board order.
std::vector<int> GetNormalJewelIndexList_NoSky_NoSurround_NoCover();
// The cells through which new pieces come onto the board.
std::vector<int> GetEntrenceGirdList();

}
