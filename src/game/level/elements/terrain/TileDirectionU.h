// Paths along which pieces run another way than down, as the level editor lays them: key points tapped one after
// another in a row or a column, the route drawn while it is laid, and an arrow on every cell of each stored route.
#pragma once

#include <string>

#include "engine/core/Ref.h"

class Node;
struct TileConfig;

namespace TileDirectionU {

// Whether a key point may follow the last one: in its row or column, over tiles only, both ends included.
bool CheckAddKeyPoint_Editor(int lastKeyPoint, int currentKeyPoint);
// The route being laid: its key points and the lines between them.
void DrawTileDirection_Editor();
// The arrows of every stored route.
void UpdateSprite_Edit();
// The arrow of one cell for the way pieces come in and go out; nothing for a pair no route gives.
void SetMoveDirectionObj_Editor(const TileConfig& tileConfig, Ref<Node> parentTrans);
void OnLoad(Ref<Node> pathObj);

} // namespace TileDirectionU
