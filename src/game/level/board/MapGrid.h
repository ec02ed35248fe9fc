// One cell of the running board: what stands in it, its locks and timers, and its links to other cells.
//
// A cell is live when it lies in the current screen and is no hole. The getters named like fields (upGrid) answer only
// live cells; those that start with Get are the raw links. Cells last as long as the board: whatever acts later keeps
// the index, not the pointer.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/data/CellConfig.h"

class CoverSprite;
class GroundSprite;
class SkySprite;
class SurroundSprite;
class TileBg;

// Any bit stops swaps and matches. Any but Sky also stops falls and hits, and keeps the board from being calm.
ENUM(TileLockType, None = 0, Sky = 1, CreatElement = 2, ElementAttack = 4, ElementCollect = 8, ClearElement = 32,
     MoveElement = 64, Other = -2147483648);
ENUM_FLAGS(TileLockType);

// The part of a cell that a moving frame carries along.
struct CellContent {
    Ref<GroundSprite> groundSprite;
    Ref<ElementSprite> elementSprite;
    Ref<SurroundSprite> surroundSprite;
    Ref<CoverSprite> coverSprite;
    Ref<SkySprite> skySprite;

    Ref<ElementSprite> fillingElement;  // falling, with this cell as its target
    Ref<ElementSprite> passingElement;  // falling through, on its way to a further cell
    Ref<ElementSprite> AimingByElement; // the next to arrive

    TileLockType lockType = TileLockType::None; // changed through SkySpriteU
    int birthQueueIndex = 0;                    // births in a row at this entrance
    bool isPlaneCarpetLock = false;             // claimed by a plane that will lay carpet

    Time::Moment recordDropTime = 0; // not refilled before this time and a short pause
    Time::Moment recordCreatTime = 0;
    float nextCreatInterval = 0;
    Time::Moment recordDropLockTime = 0;
    bool dropLockAlways = false;
};

class MapGrid : public CellContent {
public:
    struct FrameContent {
        explicit FrameContent(const MapGrid& grid) : content(grid) {}
        void ApplyTo(MapGrid& grid) const { static_cast<CellContent&>(grid) = content; }

        CellContent content;
    };

    MapGrid(int row, int col, int elementIndex, TileConfig* tileConfig);
    MapGrid(const MapGrid&) = delete;

    int row;
    int col;
    int elementIndex;
    TileConfig* tileConfig = nullptr; // the level's own record
    Ref<TileBg> gridBg;               // only on boards whose background is drawn cell by cell
    bool isNullGrid = false;          // a hole
    bool isEnter = false;
    bool isExit = false;
    bool isInCurrentMap = false;
    DirectionType moveFrom{}; // how falling pieces move as they enter
    DirectionType moveTo{};   // and as they leave
    DirectionType hitDir{};   // of the side hit that is landing right now

    // Takes the tile that a frame has moved here, and forgets its portals.
    void ApplyFrameTile(TileConfig* config);
    void SetInCurrentMap(bool inMap) { isInCurrentMap = inMap; }
    void SetHitDir(DirectionType direction) { hitDir = direction; }

    bool isInMapNotNullGrid() const { return isInCurrentMap && !isNullGrid; }
    bool HasLayerAbove() const { return skySprite || coverSprite || surroundSprite; }
    bool lockDrop() const;
    bool IsInDroping() const { return fillingElement || passingElement || AimingByElement; }

    // Null for anything but the eight directions.
    MapGrid* GetLink(DirectionType direction) const {
        return IsBetween(direction, DirectionType::Up, DirectionType::RightDown) ? links[int(direction) - 1] : nullptr;
    }
    void SetLink(DirectionType direction, MapGrid* grid) { links.at(int(direction) - 1) = grid; }
    MapGrid* GetDirectGrid4(DirectionType direction) const {
        return direction <= DirectionType::Right ? GetLink(direction) : nullptr;
    }
    MapGrid* Neighbor(DirectionType direction) const { return InMapGrid(GetLink(direction)); }

    MapGrid* upGrid() const { return Neighbor(DirectionType::Up); }
    MapGrid* downGrid() const { return Neighbor(DirectionType::Down); }
    MapGrid* leftGrid() const { return Neighbor(DirectionType::Left); }
    MapGrid* rightGrid() const { return Neighbor(DirectionType::Right); }
    MapGrid* leftUpGrid() const { return Neighbor(DirectionType::LeftUp); }
    MapGrid* rightUpGrid() const { return Neighbor(DirectionType::RightUp); }
    MapGrid* leftDownGrid() const { return Neighbor(DirectionType::LeftDown); }
    MapGrid* rightDownGrid() const { return Neighbor(DirectionType::RightDown); }
    int upElementIndex() const { return InMapElementIndex(upGrid()); }
    int downElementIndex() const { return InMapElementIndex(downGrid()); }
    int leftElementIndex() const { return InMapElementIndex(leftGrid()); }
    int rightElementIndex() const { return InMapElementIndex(rightGrid()); }

    void SetPortalData_Enter(MapGrid* exit) { portalExit = exit; }
    void SetPortalData_Exit(MapGrid* enter) { portalEnter = enter; }
    MapGrid* portalExitGrid() const { return InMapGrid(portalExit); }
    MapGrid* portalEnterGrid() const { return InMapGrid(portalEnter); }
    int portalEnterIndex() const { return InMapElementIndex(portalEnter); }
    // An entry whose pieces fall straight on into a live cell does not act as a portal.
    bool isPortalEnter() const { return portalExit && (moveTo != DirectionType::Down || !downGrid()); }
    bool isPortalExit() const { return portalEnter && portalEnter->isPortalEnter(); }

    // Tells the skies round this cell that something has struck it.
    void OnGridEffectSides(ElementEffectType effectType, ElementEffectSubType subType) const;
    // Hands everything in the cell back to its pool.
    void ReleaseData();

private:
    static MapGrid* InMapGrid(MapGrid* grid) { return grid && grid->isInMapNotNullGrid() ? grid : nullptr; }
    static int InMapElementIndex(MapGrid* grid) { return InMapGrid(grid) ? grid->elementIndex : -1; }

    std::array<MapGrid*, 8> links{};
    MapGrid* portalExit = nullptr;
    MapGrid* portalEnter = nullptr;
};

namespace MapGridEx {

inline bool IsNullOrOutMapOrNullGrid(const MapGrid* grid) { return !grid || !grid->isInMapNotNullGrid(); }
inline bool IsTileLock(const MapGrid* grid) { return grid->lockType > TileLockType::None; }
inline bool HasNoSkyTileLock(const MapGrid* grid) { return grid->lockType > TileLockType::Sky; }
bool IsSkyLock_CantDrop(const MapGrid* grid);
inline bool IsTileLock_CantDrop(const MapGrid* grid) { return HasNoSkyTileLock(grid) || IsSkyLock_CantDrop(grid); }
// Whether its element is of that colour and free to match.
bool IsMatchType(const MapGrid* grid, int matchType);
// Whether its layers and locks let an element fall, or be swapped. These two take null.
bool IsCanDropStatus(const MapGrid* grid);
bool IsCanExchangeStatus(const MapGrid* grid);

}
