// The check of a level with moving frames that every cell can be supplied with pieces: it plays the frames through
// every layout they reach and follows the pieces from the entrances in each.
#include <deque>
#include <set>

#include "game/core/DebugEx.h"
#include "game/core/QVConst.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/MovingFrameU.h"

namespace {

bool IsEntranceTile(const TileConfig* tile) {
    return tile && (tile->tileType == TileType::Enter || tile->tileType == TileType::MagicBox);
}

// These makers count as sources of pieces in the constructor, but FindEntrancePairs does not treat
// them as entrances, so two in one column are no error.
bool IsEntranceExempt(const ElementConfig* cell) {
    using enum BarrierElementType;
    if (!cell) return false;
    for (const BarrierElementType maker :
         {BreadMachine, BedsideTable1, BedsideTable2, BedsideTable3, TopHat, SnowCannon})
        if (cell->barrierType == maker) return true;
    return false;
}

// Two kinds of index run through the class. A tile is named by the cell it has in the level config
// and keeps that name while a frame carries it; a position is a place on the board. They are equal
// for fixed tiles and part company once a frame moves. The value -1 stands for none in both.
class FrameEntranceCheck {
public:
    explicit FrameEntranceCheck(LevelConfig& level) : _level(level), _cols(level.mapCol) {
        const int count = level.mapGridCount();
        // The first listed index is the top left corner of the visible window: 20 on nine columns
        // gives column 2, row 2. An empty list puts the window at 0.
        const int screen = level.mapScreenElementIndexList.empty() ? 0 : level.mapScreenElementIndexList.front();
        const CellRect window{screen % _cols, screen / _cols, QVConst::kChesskScreenCol, QVConst::kChesskScreenRow};
        _fixedCells.assign(count, -1);
        _cells.assign(count, -1);
        _owners.assign(count, -1);
        _inScreen.assign(count, false);
        _segments.assign(count, -1);
        _positions.assign(count, -1);
        _portalExits.assign(count, -1);
        _portalEntries.assign(count, -1);
        _activePortals.assign(count, false);
        _initialTargets.assign(count, -1);
        _dropTargets.assign(count, -1);
        _sources.assign(count, false);
        _affectedCells.assign(count, false);
        _supplied.assign(count, false);
        for (int i = 0; i < count; ++i) {
            const TileConfig* tile = Tile(i);
            _inScreen[i] = window.Contains(i % _cols, i / _cols);
            if (!tile) continue;
            _fixedCells[i] = _positions[i] = i;
            _sources[i] = IsEntranceTile(tile) || IsEntranceExempt(level.GetElementConfig(i));
        }
        for (const MovingFrameConfig& frame : level.movingFrameList) {
            // States are kept in the order of movingFrameList, which lets BuildBoard find the
            // config of a state by its index.
            _states.push_back({frame.startIndex, frame.direction});
            const CellRect rect = frame.GetRect(frame.startIndex, _cols);
            // What lies under a frame at the start belongs to the frame, so it is taken out of the
            // fixed tiles. BuildBoard puts it back wherever the frame stands.
            ForEach(rect, [&](int cell) { _fixedCells[cell] = -1; });
        }
        for (const PortalConfig& portal : level.portalConfigList) {
            const int enter = portal.enterElementIndex, exit = portal.exitElementIndex;
            // A portal is used only when both ends are on the board and have a tile; later lookups
            // of the exit's position rely on this.
            if (!level.IsOnBoard(enter) || !level.IsOnBoard(exit) || !Tile(enter) || !Tile(exit)) continue;
            _portalExits[enter] = exit;
            _portalEntries[exit] = enter;
        }
    }

    bool Run(std::vector<bool>& affectedCells) {
        const auto owner = [this](int position) { return _owners.at(position); };
        const auto open = [this](int position) { return _inScreen.at(position) && _cells.at(position) < 0; };
        BuildBoard();
        FindEntrancePairs();
        std::set<std::string> visited;
        for (bool initial = true;; initial = false) {
            // Supply adds up over the layouts, so a new supply can make an already seen layout
            // pass pieces further, and the visited ones are forgotten. If A and then B bring
            // something new, A and B are each played once more without gain, and the next repeat
            // ends the loop. It must end, because supply flags are never taken back and the
            // layouts are finite.
            if (FillReachableCells(initial)) visited.clear();
            if (!visited.insert(GetStateKey()).second) break;
            CheckEntrancePairs();
            MovingFrameU::FindFrameMoves(_level, _states, owner, open, _targets, _directions, _rejected);
            for (size_t i = 0; i < _states.size(); ++i) {
                _states[i].direction = _directions[i];
                // A rejected frame stays where it is but still takes its new direction, which
                // makes this a different state for GetStateKey.
                if (!_rejected[i]) _states[i].startIndex = _targets[i];
            }
            BuildBoard();
        }
        // The spreading waits until the loop has ended, as layouts add marks right up to then.
        ExpandAffectedCells();
        affectedCells = _affectedCells;
        return ReportErrors();
    }

private:
    // A tile of type None is answered as null, so callers test for a usable tile in one step.
    TileConfig* Tile(int cell) const {
        TileConfig* tile = _level.GetTileConfig(cell);
        return tile && tile->tileType != TileType::None ? tile : nullptr;
    }

    // The rectangle is not clipped, so it must lie within the board.
    void ForEach(CellRect rect, auto visit) const {
        for (int row = rect.y; row < rect.y + rect.height; ++row)
            for (int col = rect.x; col < rect.x + rect.width; ++col) visit(row * _cols + col);
    }

    void BuildBoard() {
        _cells = _fixedCells;
        // Ownership is rebuilt from nothing, or cells a frame has left would still count as
        // framed. _positions needs no such reset, since the tiles a frame carries get a new entry
        // on each call.
        std::ranges::fill(_owners, -1);
        for (int i = 0; i < std::ssize(_states); ++i) {
            const MovingFrameConfig& frame = _level.movingFrameList[i];
            ForEach(frame.GetRect(_states[i].startIndex, _cols), [&](int position) {
                _owners[position] = i;
                // A frame that began at 20 and now starts at 22 has at position 32 the tile 20 +
                // (32 - 22) = 30.
                const int carried = frame.startIndex + (position - _states[i].startIndex);
                if (!_level.IsOnBoard(carried) || !Tile(carried)) return;
                _cells[position] = carried;
                _positions[carried] = position;
            });
        }
    }

    std::string GetStateKey() const {
        std::string key;
        for (const MovingFrameState& state : _states) {
            // Four bytes for the start, lowest first, and one for the direction: 258 gives 2, 1,
            // 0, 0. The fixed width keeps two layouts from sharing a key without separators. The
            // direction belongs in it because it affects the next move.
            for (int shift = 0; shift < 32; shift += 8) key += char((state.startIndex >> shift) & 0xFF);
            key += char(state.direction);
        }
        return key;
    }

    void FindEntrancePairs() {
        for (int col = 0; col < _cols; ++col) {
            std::vector<int> run;
            for (int row = 0; row < _level.mapRow; ++row) {
                const int tile = _cells[row * _cols + col];
                if (tile < 0) {
                    run.clear();
                    continue;
                }
                if (!IsEntranceTile(Tile(tile))) continue;
                // An entrance is paired with all those above it in the same unbroken run.
                // Entrances in rows 0, 2 and 5 without a gap give three pairs, while a gap starts
                // a new run.
                for (const int earlier : run) _entrancePairs.emplace_back(earlier, tile);
                run.push_back(tile);
            }
        }
    }

    // Each filled position gets the topmost position of its vertical run as its segment. On nine
    // columns, cells 13, 22 and 31 in one run all get 13.
    void CheckEntrancePairs() {
        for (int col = 0; col < _cols; ++col) {
            int top = -1;
            for (int row = 0; row < _level.mapRow; ++row) {
                const int position = row * _cols + col;
                if (_cells[position] < 0)
                    top = -1;
                else if (top < 0)
                    top = position;
                _segments[position] = _cells[position] < 0 ? -1 : top;
            }
        }
        // A pair is dropped for good as soon as one layout separates its two entrances. What is
        // left at the end was joined in all the layouts played.
        std::erase_if(_entrancePairs, [&](const std::pair<int, int>& pair) {
            return _segments[_positions[pair.first]] != _segments[_positions[pair.second]];
        });
    }

    // Takes a position and answers with the tile beside it, or -1 if that place is off the board,
    // outside the window or empty. Testing the column stops a step right from 8 on nine columns
    // from landing on 9, the start of the next row.
    int GetScreenCell(int position, DirectionType direction) const {
        int row = position / _cols, col = position % _cols;
        switch (direction) {
        case DirectionType::Up: --row; break;
        case DirectionType::Down: ++row; break;
        case DirectionType::Left: --col; break;
        case DirectionType::Right: ++col; break;
        default: return -1;
        }
        if (col < 0 || col >= _cols || row < 0 || row >= _level.mapRow) return -1;
        const int next = row * _cols + col;
        return _inScreen[next] ? _cells[next] : -1;
    }

    int GetDropTarget(int tile) const {
        // An active portal replaces the ordinary way on. If its exit is out of the window, pieces
        // go nowhere rather than to the neighbour.
        if (_activePortals[tile]) {
            const int exit = _portalExits[tile];
            return _inScreen[_positions[exit]] ? exit : -1;
        }
        const DirectionType direction = Tile(tile)->moveToDirection;
        const int next = GetScreenCell(_positions[tile], direction);
        // The neighbour must take pieces from the same direction in which this tile sends them.
        if (next < 0 || Tile(next)->moveFromDirection != direction) return -1;
        // A tile that is the exit of an active portal is fed by that portal, so its neighbour does
        // not feed it as well.
        return _portalEntries[next] >= 0 && _activePortals[_portalEntries[next]] ? -1 : next;
    }

    void Mark(int tile) {
        if (tile >= 0) _affectedCells[tile] = true;
    }

    // Marks tiles whose supply a frame can disturb: a framed tile, the fixed tile under it, and a
    // portal exit on screen whose entry is framed or sends pieces down onto a carried tile.
    void MarkFrameContacts(int tile, int position) {
        const int exit = _portalExits[tile];
        const int below = GetScreenCell(position, DirectionType::Down);
        const bool framed = _owners[position] >= 0;
        if (framed) {
            Mark(tile);
            if (below >= 0 && _fixedCells[below] >= 0) Mark(below);
        }
        if (exit < 0) return;
        // A tile that is present but has no fixed cell of its own is one that a frame carries.
        const bool fallsOn = below >= 0 && _fixedCells[below] < 0 && Tile(tile)->moveToDirection == DirectionType::Down;
        if (_inScreen[_positions[exit]] && (framed || fallsOn)) Mark(exit);
    }

    bool FillReachableCells(bool initial) {
        const int count = int(_positions.size());
        // Portals are settled for all tiles in a pass of their own, because GetDropTarget also
        // asks about the portal that leads to the neighbour.
        for (int tile = 0; tile < count; ++tile) {
            if (_positions[tile] < 0 || !Tile(tile)) continue;
            const bool downward = Tile(tile)->moveToDirection == DirectionType::Down;
            // A tile that moves pieces down uses its portal only while nothing lies below it on
            // screen; in other directions the portal is always active.
            _activePortals[tile] =
                _portalExits[tile] >= 0 && (!downward || GetScreenCell(_positions[tile], DirectionType::Down) < 0);
        }
        bool supplied = false;
        std::deque<int> queue;
        for (int tile = 0; tile < count; ++tile) {
            const int position = _positions[tile];
            if (position < 0 || !Tile(tile)) continue;
            const int target = _inScreen[position] ? GetDropTarget(tile) : -1;
            _dropTargets[tile] = target;
            // The first layout is the yardstick. When a later one sends pieces elsewhere, both the
            // new target and the former one are marked.
            if (initial) {
                _initialTargets[tile] = target;
            } else if (target != _initialTargets[tile]) {
                Mark(target);
                Mark(_initialTargets[tile]);
            }
            // A tile outside the window neither gains nor passes on supply in this layout, but
            // keeps what it gained before.
            if (!_inScreen[position]) continue;
            MarkFrameContacts(tile, position);
            if (_sources[tile] && !_supplied[tile]) supplied = _supplied[tile] = true;
            // Tiles supplied in earlier layouts are queued as well, so their pieces can follow the
            // targets of this one.
            if (_supplied[tile]) queue.push_back(tile);
        }
        while (!queue.empty()) {
            const int target = _dropTargets[queue.front()];
            queue.pop_front();
            // Skipping supplied targets also ends the walk when drop targets form a circle.
            if (target < 0 || _supplied[target]) continue;
            supplied = _supplied[target] = true;
            queue.push_back(target);
        }
        return supplied;
    }

    // Spreads the marks along the drop targets of the first layout and, between fixed tiles on
    // screen, one row up and down until nothing new is reached. A carried tile passes its mark on
    // only through its first target.
    void ExpandAffectedCells() {
        std::deque<int> queue;
        for (int tile = 0; tile < std::ssize(_affectedCells); ++tile)
            if (_affectedCells[tile]) queue.push_back(tile);
        const auto mark = [&](int tile) {
            if (tile < 0 || _affectedCells[tile]) return;
            _affectedCells[tile] = true;
            queue.push_back(tile);
        };
        while (!queue.empty()) {
            const int tile = queue.front();
            queue.pop_front();
            mark(_initialTargets[tile]);
            if (_fixedCells[tile] < 0) continue;
            for (const int other : {tile - _cols, tile + _cols})
                if (other >= 0 && other < std::ssize(_fixedCells) && _inScreen[other] && _fixedCells[other] >= 0)
                    mark(other);
        }
    }

    bool ReportErrors() const {
        bool sound = true;
        for (const auto& [upper, lower] : _entrancePairs) {
            DebugEx::LogErrorFormat("entrence error 多个入口，elementIndex:{0}, {1}", upper, lower);
            sound = false;
        }
        for (int col = 0; col < _cols; ++col) {
            bool inRun = false;
            for (int row = 0; row < _level.mapRow; ++row) {
                const int tile = row * _cols + col;
                // A lack of supply counts only for affected tiles; others without supply are
                // passed over.
                const bool unsupplied = _affectedCells[tile] && !_supplied[tile];
                // One message stands for a whole vertical run. If rows 2 to 4 of column 5 lack
                // supply on nine columns, only index 23 is logged.
                if (unsupplied && !inRun) {
                    DebugEx::LogErrorFormat("col:{0} elementIndex:{1} entrence error 缺少入口或传送门补位", col, tile);
                    sound = false;
                }
                inRun = unsupplied;
            }
        }
        return sound;
    }

    LevelConfig& _level;
    int _cols;
    std::vector<MovingFrameState> _states;
    std::vector<int> _targets;
    std::vector<DirectionType> _directions;
    std::vector<bool> _rejected;
    // _fixedCells, _cells, _owners and _segments are indexed by position, the remaining lists here
    // by tile.
    std::vector<int> _fixedCells, _cells, _owners, _segments, _positions, _portalExits, _portalEntries, _initialTargets,
        _dropTargets;
    // _inScreen goes by position, the other four by tile. _affectedCells and _supplied only ever
    // gain marks, while _activePortals is worked out again for each layout.
    std::vector<bool> _inScreen, _activePortals, _sources, _affectedCells, _supplied;
    std::vector<std::pair<int, int>> _entrancePairs;
};

}

namespace MovingFrameU {

bool CheckFrameEntrances(LevelConfig& level, std::vector<bool>& affectedCells) {
    // The checker lives for this one call, so nothing carries over to the next. affectedCells is
    // replaced whether the check passes or fails.
    return FrameEntranceCheck(level).Run(affectedCells);
}

}
