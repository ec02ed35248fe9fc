// What hitting the cells of the running board is worth to its goals. It knows no kind of element: it goes by the
// weights that planes aim by, and by the roles that elements play.
#pragma once

#include "game/level/logic/MatchDetector.h"

class MapGrid;

// A dry run of one move: the hits are added up, and the board is not touched.
class HitTally {
public:
    float Worth() const { return worth; }

    // Whatever is hit from now on spreads carpet, if that cell has some.
    void PickUpCarpet(int cell);
    // A piece of a match that stands in `cell` after the swap. It also hits its neighbours.
    void Clear(Ref<ElementSprite> piece, int cell);
    // A hit by a special. It sets off a special that it finds there.
    void Strike(int cell);
    // Keeps a special that the move itself fires from being counted again.
    void Spend(Ref<ElementSprite> special) { spent.push_back(special); }

    void Fire(SpecialElementType type, int cell);
    void FireTogether(SpecialElementType first, SpecialElementType second, int cell);
    void ClearColor(int color);

private:
    void StrikeArea(int cell, int rowsOut, int colsOut);
    void StrikeLine(int cell, DirectionType direction);
    // A plane flies to wherever that does most, carrying a special or none.
    void Fly(SpecialElementType cargo);
    void HitCell(const MapGrid& grid, Ref<ElementSprite> element);
    void HitFromSide(const MapGrid& grid, int color);
    // Nothing once it has had all the hits it can use.
    float Take(Ref<ElementSprite> target, int weight);

    float worth = 0;
    bool carpet = false;
    ElementList hit, spent;
    std::vector<int> groundHit;
};

namespace BoardValues {

// For each cell, from 0 to 1: how near it lies to what the goals still need.
std::vector<float> Nearness();

}
