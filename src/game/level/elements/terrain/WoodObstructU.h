// Walls between cells.
#pragma once

namespace WoodObstructU {

bool CheckObstructBetweenTwoIndex(int elementIndex1, int elementIndex2);

}
