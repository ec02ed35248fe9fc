// The moving frames of the running level: which cells they own, where they go next, and how their pictures slide.
//
// A step moves the cells' contents at once. The pictures then hang under carriers, which start at the old place and
// run down to no offset.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/data/ObjectConfigs.h"

class MapGrid;
class Node;
class TileBg;

struct MovingFrameState {
    int startIndex = 0;        // its top-left cell now
    DirectionType direction{}; // tried first at the next step
};

// What an interrupted level keeps of its frames.
struct MovingFrameCache {
    bool pending = false;                 // the player has moved since the frames last did
    std::vector<MovingFrameState> states; // one for each frame of the level
};

namespace MovingFrameU {

void Init(int gridCount, MovingFrameCache cache);
void Dispose();
// Without states outside a level.
MovingFrameCache& Cache();

// ---- Owners ----
// The frame that a cell lies in, or -1.
int GetOwner(int elementIndex);
void SetOwner(int elementIndex, int frameIndex);
void ClearOwners();
void SetFrameRect(int frameIndex, CellRect rect);
CellRect GetFrameRect(int frameIndex);

// ---- The search for the next step ----
using OwnerOf = std::function<int(int elementIndex)>;
// Whether a frame may slide over a cell that no frame owns.
using IsOpen = std::function<bool(int elementIndex)>;
// Fills one entry for each state, and answers whether any frame can move. A frame that is blocked turns back.
bool FindFrameMoves(const LevelConfig& level, const std::vector<MovingFrameState>& states, const OwnerOf& owner,
                    const IsOpen& open, std::vector<int>& targets, std::vector<DirectionType>& directions,
                    std::vector<bool>& rejected);
// Its top-left cell after one step from `source`, or -1.
int GetFrameTarget(const LevelConfig& level, const MovingFrameConfig& frame, int source, int frameIndex,
                   DirectionType direction, const OwnerOf& owner, const IsOpen& open);

// Plays the frames through every layout they reach, and answers whether every cell whose supply depends on them gets
// pieces in some layout and no two entrances always feed one run of tiles (each fault is logged). `affectedCells`
// marks the cells whose supply depends on the frames.
bool CheckFrameEntrances(LevelConfig& level, std::vector<bool>& affectedCells);

// ---- In the level editor ----
// A frame over the rectangle of two cells, moving the way the editor has chosen; refused with the check's notice when
// the level's frames no longer fit.
void Add_Edit(int start, int end);
// The wall on the cell, else the first frame over it.
void Remove_Edit(int index);
// Every cell of the rectangle becomes a hole that no frame enters; refused when any lies in a frame.
void AddWall_Edit(int start, int end);
void ClearWall_Edit(int index);
// Draws every frame with the way it moves, and every wall.
void UpdateSprite_Edit();
void Clear_Edit();
void CreateFrameView(const MovingFrameConfig& config);
// A word centred between two cells of the editor's board.
Ref<Node> CreateLabel(int start, int end, std::string_view content);
Ref<Node> CreateWallView(int index);
std::string GetFrameDirection(DirectionType direction);
Vec3 GetGridPosition(int index);

// ---- The slide ----
// The offset is the frame's old place less its new one.
void Begin(int frameIndex, Vec3 offset);
// Lets the node ride with the frame of that cell.
void Attach(Ref<Node> target, int elementIndex);
void Advance(float progress);
void Finish();
bool IsMoving();
// During a slide, and after it until nothing is left to fall.
bool IsSettling();
void UpdateSettling();

// Whether the cell is sliding just now.
bool IsInputLocked(int elementIndex);
bool CanDropInto(int source, int target);
Vec3 GetOffset(int elementIndex);
Vec3 GetWorldOffset(Ref<Node> target, int frameIndex);
// A board position as the local position of a node that may hang under a carrier.
Vec3 ToParentPos(Ref<Node> target, Vec3 position);

// ---- Which pictures join ----
// Whether two frames slide past each other along a common side.
bool IsSideSeparated(int frameIndex, int otherIndex);
bool CanJoinBg(const MapGrid* first, const MapGrid* second);
bool CanJoinVisual(const MapGrid* grid, const MapGrid* neighbor);
bool IsBgEmpty(const MapGrid* grid, const MapGrid* neighbor);

// ---- Corner art ----
// A corner mask has a bit for each corner of a cell, clockwise from the top left: 1, 2, 4 and 8.
// Forgets the corner art of the last level, and makes room for that many cells.
void ResetCorners(int gridCount);
// Once the backgrounds stand: the concave corners that still ground draws along the frames' paths are drawn from then
// on by copies under `root`, which never moves. With `hasVine`, a cell under a vine counts as empty.
void InitStaticCorners(Ref<Node> root, bool hasVine, const std::vector<MovingFrameConfig>& configs, int mapCol);
// After each redraw of a background: its copies in the band of a frame's path.
void RefreshStaticCorners(MapGrid* grid, Ref<TileBg> background);
// Before a shift: the holes' concave corners that the slide must keep drawn, and the outer corners that meet them.
void CaptureFixedCorners(const std::vector<bool>& rejected);
// Once the cells have their new owners.
void AddFixedCorners();
// Once the slide is over.
void KeepFixedCorners();
// The outer corners that the background of the cell keeps back, because a hole beside it draws its corner there.
int GetFixedOuters(const MapGrid* grid);
// Whether the end of a frame's edge on that cell meets a concave corner: the cell beyond its `normal` side is empty,
// and the one past that towards `end` is joinable ground.
bool HasEdgeCorner(int index, DirectionType normal, DirectionType end);

}
