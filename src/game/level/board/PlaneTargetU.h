// Where a flying plane lands. Every live cell is scored by what lies on it, the cells of the best score are kept and
// one of them is drawn. The weights read each object's own lock count, so a hit point that another flight has
// already booked is not wanted twice; the aiming counts here only tell how many planes are on their way to a cell.
#pragma once

#include "game/level/board/ElementInterfaces.h"
#include "game/level/board/MapGrid.h"

#include <optional>
#include <vector>

// What the plane brings down on its cell.
ENUM(PlaneWeightType, Single, Row, Col, Bomb, Bee);

namespace PlaneTargetU {

// A cell whose element another action has locked may still be a single target.
inline bool isPlaneCanAtkSame = true;
// A cell whose element has no hit points left may still be chosen for what lies under it, and a single target's
// ground is claimed along with it.
inline bool isPlaneCanAtkSameIce = true;

// One of the best cells; cell 0 when there is none. `lockGround` tells whether its ground has been claimed too.
int GetTargetElement(int planeElementIndex, bool& lockGround, PlaneWeightType weightType);
// A plane made by a colour ball: a cell whose hit finishes an object of several cells if there is one, else any cell
// worth a hit. -1 when there is none.
int GetTargetElement_Random(int planeElementIndex, bool& lockGround);

void AddLock(int tileIndex);
void RemoveLock(int tileIndex);
int LockCount(int tileIndex);
void ClearAll();

void PreCheckMapWeight();
void GetPlaneTargetTileList(int planeElementIndex, PlaneWeightType type, std::vector<int>& list);
bool CheckPlaneSingleWeightable(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet);

int GetTargetWeight_Single(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet);
int GetTargetWeight_Row(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet, bool debugLog = false);
int GetTargetWeight_Col(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet);
int GetTargetWeight_Bomb(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet);
int GetTargetWeight_Bee(const MapGrid* grid, int planeElementIndex, bool isSpreadCarpet);

// How the cells that a carried rocket or bomb would strike are weighed: as a plane sees them, or as a propeller does,
// counting what the other propellers aim at.
class AreaWeigher {
public:
    virtual ~AreaWeigher() = default;
    virtual int Weigh(const MapGrid* grid, bool isSpreadCarpet) const = 0;
    virtual PropellerAim Aim() const { return {}; }
};

// What a landing on `grid` strikes. `centreWeight`, when known, is the landing cell's own, and stands for it unless
// carpet on the cell changes how it is weighed.
int RowWeight(const MapGrid* grid, bool isSpreadCarpet, const AreaWeigher& weigher, std::optional<int> centreWeight,
              bool debugLog = false);
int ColumnWeight(const MapGrid* grid, bool isSpreadCarpet, const AreaWeigher& weigher, std::optional<int> centreWeight);
int BombWeight(const MapGrid* grid, bool isSpreadCarpet, const AreaWeigher& weigher, std::optional<int> centreWeight);

bool CheckPlaneRangeWeightable(const MapGrid* grid, PropellerAim aim = {});
bool CheckBeeRangeWeightable(const MapGrid* grid);
// A row or column walk ends after this cell.
bool SpreadBreaked(const MapGrid* grid, PropellerAim aim = {});
// Whether the cell lies in the line that a punch box faces, where a hit is wasted.
bool GetPunchBoxWidget(int elementIndex);
// What lying above an exit adds to a cell: the goal pieces that a hit there lets fall out, as the aim leaves them.
int ExitBonus(const MapGrid* grid, bool isSkyCase, const PropellerAim& aim = {});
// The object of several cells that a hit on the cell strikes, if any: the sky's, the element, or the ground that the
// hit reaches through it (origami lies in no cell's ground slot).
Ref<ILargeElement> MultiCellObjectHit(const MapGrid* grid);
// Claims the ground, or the carpet still to be laid, of a chosen single target.
bool CheckLockGround(int elementIndex, bool isSpreadCarpet);

}
