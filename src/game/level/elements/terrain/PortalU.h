// Portals: a piece that leaves the entry cell comes out of the exit cell, wherever that lies.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/DirectionType.h"

class Grid_Item;
class Node;
struct PortalConfig;

namespace PortalU {

// How far a portal's picture turns, in degrees, for the way the pieces run through its cell. The pictures are drawn
// for pieces falling down.
int GetPortalRotate(DirectionType direction);

// ---- In the level editor ----
inline constexpr char kPortalEnterPath[] = "Assets/Res/Prefabs/Element/Terrain/Portal/PortalEnter";
inline constexpr char kPortalExitPath[] = "Assets/Res/Prefabs/Element/Terrain/Portal/PortalExit";
// A portal from the first cell to the second, with the drag's line kept as its own.
void Add_Edit(Ref<Grid_Item> enter, Ref<Grid_Item> exit, Ref<Node> lineObj);
void RemovePortal_Edit(const PortalConfig& portalConfig);
void UpdateSprite_Edit();
void SetPortalEnterExit_Edit(const PortalConfig& portalConfig, Ref<Node> enterParent, Ref<Node> exitParent);
// The lines are drawn in the world: they follow the board as it scrolls.
void MovePortalLineWithScrollContent_Edit(Vec2 offsetDis);

} // namespace PortalU
