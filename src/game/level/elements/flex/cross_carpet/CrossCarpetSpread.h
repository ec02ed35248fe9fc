// The carpet that a cross carpet rolls out. A scan, when the cross carpet goes, books the hits of its row and column
// and holds their drops; 0.27 s later four rolls set out from its cell, hitting and carpeting a cell every 0.1 s.
// Nothing holds the spread but the calls it has scheduled.
#pragma once

#include "game/core/DirectionType.h"
#include "game/level/board/ElementSprite.h"

#include <memory>

class MapGrid;
class SkySprite;

class CrossCarpetSpread : public std::enable_shared_from_this<CrossCarpetSpread> {
public:
    static constexpr float kStepTime = 0.1f;

    static void Active(int elementIndex);

    // What the scan of one direction found, in the order of its cells.
    struct Way {
        DirectionType dir{};
        std::vector<Ref<ElementSprite>> tilesToExplode; // the element to hit in each cell, or none
        std::vector<int> tilesToExplode_Pos;
        std::vector<int> temp_Skip_Pos; // cells that get neither carpet nor a hit
        bool explodeHit = false;        // it stopped at a biscuit
        std::vector<Ref<SkySprite>> skySpriteList;
        bool IsSkipped(int cell) const;
    };

    // The scan and the rolls, for a test.
    static void ExplodByDir(const MapGrid* start, Way& way, std::vector<Ref<SkySprite>>& skies,
                            ElementList& bombComboRemoveDuplicateList);

private:
    explicit CrossCarpetSpread(int elementIndex) : origin(elementIndex) {}
    void CompletByDir(Way& way);
    void Hit(size_t index, Way& way);
    static void LayCarpet(int cell, DirectionType dir);

    int origin;
    std::array<Way, 4> ways;
};
