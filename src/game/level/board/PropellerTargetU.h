// Where a flying propeller lands. It scores cells as the plane does, but every query carries the propeller's aim, so
// that what other propellers in the air are already flying at counts with the hit points left for this one; and as a
// propeller may turn in flight, a new choice leaves its old cell out and can ask for a least worth of landing.
#pragma once

#include "game/level/board/ElementInterfaces.h"
#include "game/level/board/PlaneTargetU.h"

#include <utility>

class ElementSprite;

namespace PropellerTargetU {

// A cell and what landing there is worth.
using Candidate = std::pair<int, int>;

// Draws one of the best cells. With nothing worth a landing: cell 0 for a first choice, -1 when `previousIndex` is a
// cell that the propeller is turning away from. A first choice looks for its own jigsaw bonus; a new one keeps the
// bonus it is given.
Candidate SelectTarget(PlaneWeightType type, bool random, bool spreadCarpet, const PropellerAim& aim,
                       const Ref<ElementSprite>& jigsawBonus, int previousIndex, int minLandingWeight);
// A propeller made by a colour ball: a cell whose hit finishes an object of several cells if there is one, else any
// cell worth a hit.
Candidate SelectRandomTarget(bool spreadCarpet, const PropellerAim& aim, const Ref<ElementSprite>& jigsawBonus,
                             int previousIndex, int minLandingWeight);
void GetTargetTileList(PlaneWeightType type, std::vector<Candidate>& list, const PropellerAim& aim,
                       const Ref<ElementSprite>& jigsawBonus, bool spreadCarpet, int previousIndex,
                       int minLandingWeight);
// While a puzzle lacks one piece: a free jigsaw piece to fill it, one that a single hit frees first. Landing on it is
// worth more. All choices of one frame see the pieces in the same random order.
Ref<ElementSprite> SelectJigsawBonus(const PropellerAim& aim);

int GetLandingWeight(const MapGrid* grid, bool spreadCarpet, const PropellerAim& aim,
                     const Ref<ElementSprite>& jigsawBonus);
// The cell has lost its sky, but the sky's lock is still being lifted.
bool IsSkyRevealing(const MapGrid* grid);
bool CheckSingleWeightable(const MapGrid* grid, bool isSpreadCarpet, const PropellerAim& aim);
int GetTargetWeight_Single(const MapGrid* grid, bool isSpreadCarpet, const PropellerAim& aim,
                           const Ref<ElementSprite>& jigsawBonus);
int GetObjectWeight(const Ref<ElementSprite>& target, int tileIndex, const PropellerAim& aim);

// The cell's sky, else its cover, else its surround: what a landing hits first.
Ref<ElementSprite> GetUpperTarget(const MapGrid* grid);
// The element and the ground that a landing on the cell would hit; either may be none.
std::pair<Ref<ElementSprite>, Ref<ElementSprite>> GetAimedTargets(const MapGrid* grid, const PropellerAim& aim);
// Whether a landing there may only lay carpet.
bool CanAimCarpet(const MapGrid* grid, const PropellerAim& aim);

}
