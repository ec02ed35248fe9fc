// The path of a toy conveyor: the belt that the conveyor toys ride, one cell further after every move.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/DirectionType.h"

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class GridIndexMap;
class LineSpliceTool;

class ToyConveyorBelt : public std::enable_shared_from_this<ToyConveyorBelt> {
public:
    // `list` names the start cell, every cell where the path turns and the end cell, in travel order; a belt that
    // ends where it starts is a closed loop. A list of every cell of the path works just as well.
    ToyConveyorBelt(const std::vector<int>& list, int groupIdx);

    const std::vector<int>& list() const { return _list; }
    int groupIdx() const { return _groupIdx; }
    bool isCycle() const { return _isCycle; }
    // Every cell of the path in travel order, each once.
    const std::vector<int>& elementIndexList() const { return _elementIndexList; }
    void elementIndexList(std::vector<int> cells) { _elementIndexList = std::move(cells); }

    // The cell after `elementIndex`; the last cell of an open belt is followed by the first.
    int GetNextIndex(int elementIndex) const;
    // Only the last cell of an open belt: a toy that leaves it comes back in at the start.
    bool IsEndIndex(int elementIndex) const;
    // The way a toy on that cell travels; the end of an open belt carries on its last run.
    DirectionType GetMoveDir(int elementIndex) const;
    DirectionType GetFirstEnterDir() const;

    // The entrance and the exit, just inside the outer edges of the first and last cells: a toy that wraps round
    // is hidden beyond the exit and shown past the entrance.
    Ref<Node> GetPortEnterObj();
    Ref<Node> GetPortExitObj();
    // Draws the track under its cells.
    void Refresh();
    // The same on the editor's board, on each cell's own view; a belt held by a shared_ptr.
    void Refresh_Editor();
    // Takes away the track and the ports; the belt is not used again.
    void Dispose();
    bool disposed() const { return _disposed; }
    // Hangs the track and the ports on the frames that carry their cells, for a frame's slide.
    void AttachFrameVisuals();
    // Follows the cells that a frame's slide has moved.
    void RemapFrame(GridIndexMap& shift);

private:
    int PositionOf(int elementIndex) const;

    std::vector<int> _list;
    int _groupIdx = -1;
    std::vector<int> _elementIndexList;
    bool _isCycle = false;
    bool _disposed = false;
    bool _editorPieces = false; // made for the editor's board rather than taken from the level's pool
    std::map<int, Ref<Node>> pieceDic;
    Ref<Node> enterPoint, exitPoint;
};

// The track under one cell: four corner quarters, a bend, and the mark of the entrance or the exit.
class ToyConveyorBeltPiece final : public Component {
public:
    Ref<LineSpliceTool> groudTool;
    Ref<Node> portObj; // with children "u", "d", "l" and "r"

    void SetData(const std::vector<int>& pieceList, bool isCycle, int idx);
    void SetPortDirect(DirectionType direct);

    COMPONENT(ToyConveyorBeltPiece, Component);
};

// How the track under one cell of a belt is drawn: each corner quadrant's 2 by 2 block (left-up, right-up,
// left-down, right-down; a full block hides the quadrant), the bend drawn in the right-down quadrant, and the side
// whose port mark shows.
struct BeltPieceTiles {
    std::array<std::array<bool, 4>, 4> quadrants{}; // LeftUp, RightUp, LeftDown, RightDown
    DirectionType lineCorner = DirectionType::None;
    DirectionType port = DirectionType::None;
    std::string_view error; // a track that no piece can draw, else empty
};

// The track of the cell at position `idx` of `pieceList`.
BeltPieceTiles TileBeltPiece(const std::vector<int>& pieceList, bool isCycle, int idx);

namespace ConveyorToyU {

// The running level's belts; a belt's place is its group index.
std::vector<std::shared_ptr<ToyConveyorBelt>>& Belts();
// Builds the level's belts, and draws those that still carry a toy with hit points.
void RefreshAllToyConveyorBelt();

// Adds a straight run to `cornerIndexList`: a run that goes on the way the last one went moves its last corner,
// any other turn adds a corner. An end that shares no row or column with the last corner changes nothing.
void AppendLine(std::vector<int>& cornerIndexList, int endIndex);

// ---- In the level editor ----
// Lays a belt from `startIndex` along a row or a column, or carries on the open belt that ends there, closing it
// when it comes back to its start; false, with a notice, when the run is refused.
bool Add_Edit(int startIndex, int endIndex);
// Draws every belt of the edited level again, toys or not.
void UpdateSprite_Edit();

// Whether `tileIndex` lies on the straight run from `from` to `to`, both ends included.
bool LineContains(int from, int to, int tileIndex);

// The belt one of whose runs holds `tileIndex`, or -1 when the cell lies on none.
int FindBelt(const std::vector<std::vector<int>>& belts, int tileIndex);

} // namespace ConveyorToyU
