// Finds the matches on the board: runs of three or more, squares of four, and two runs that cross.
#pragma once

#include "game/level/board/ElementSprite.h"

#include <span>

class MapGrid;

// Tian is a square, with or without a run through it. Corss covers the T and the L as well.
ENUM(MatchType, H, V, Tian, Corss);

// A run of pieces of one colour along a row or a column.
struct MatchLine {
    ElementList elementSpriteList;

    int Length() const { return int(elementSpriteList.size()); }
};

struct MatchInfo {
    MatchType matchType{};
    FlexElementType flexType{}; // of its first coloured piece
    int hLength = 0;            // of its runs; 0 where it has none
    int vLength = 0;
    ElementList elementSpriteList; // each piece once

    // For a match that a swap would make: the piece that completes it, and the column and row where that has to go.
    Ref<ElementSprite> moveTile;
    int moveX = -1;
    int moveY = -1;

    // The length of a straight match, else 0.
    int RunLength() const { return matchType == MatchType::H ? hLength : matchType == MatchType::V ? vLength : 0; }
    // None for a run of three.
    SpecialElementType Special() const;
};

// A list of matches whose records are used again, so that a search allocates nothing once it has warmed up.
class MatchList {
public:
    MatchInfo& Add();
    void Clear() { count = 0; }
    std::span<const MatchInfo> All() const { return {records.data(), count}; }

private:
    std::vector<MatchInfo> records;
    size_t count = 0;
};

namespace CorssMatchDetector {

// Every match on the board. Valid until the next call.
std::span<const MatchInfo> DetectMatches();
// Adds the match, if any, that the plain piece of that cell is in.
void DetectMatch(int tileIndex, MatchList& matches);

}

// Quick tests of whether a cell's piece is in a match. With `needHasJewel`, only one that holds a plain piece counts.
namespace MatchU {

bool HasMatch(const MapGrid* cell, bool needHasJewel);
bool HasHorizontalMatch(const MapGrid* cell, bool needHasJewel);
bool HasVerticalMatch(const MapGrid* cell, bool needHasJewel);
bool HasTianMatch(const MapGrid* cell, bool needHasJewel);

}
