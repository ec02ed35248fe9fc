// Which cells lie in a moving frame, and where the frames are while they slide.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class MapGrid;
class Node;
class TileBg;

namespace MovingFrameU {

bool IsMoving();
// The frame that a cell lies in, or -1.
int GetOwner(int elementIndex);
bool CanDropInto(int source, int target);
Vec3 GetOffset(int elementIndex);
Vec3 GetWorldOffset(Ref<Node> target, int frameIndex);
Vec3 ToParentPos(Ref<Node> target, Vec3 position);
// Lets the node ride with the frame of that cell.
void Attach(Ref<Node> target, int elementIndex);

bool CanJoinBg(const MapGrid* first, const MapGrid* second);
bool IsBgEmpty(const MapGrid* grid, const MapGrid* neighbor);
// A bit for each outer corner that the frames draw themselves, clockwise from the top left.
int GetFixedOuters(const MapGrid* grid);
void RefreshStaticCorners(MapGrid* grid, Ref<TileBg> background);

}
