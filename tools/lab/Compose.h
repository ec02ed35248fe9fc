// Composes campaign levels from hand-drawn board outlines and symmetric obstacle motifs, which are data files
// (tools/lab/compose/). A level's number and the seed choose the draw, so the same plan always gives the same level.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using ComposeGrid = std::vector<std::vector<std::string>>; // rows of words, one a cell

struct ComposeShape {
    std::string name;
    std::string idea; // "An hourglass"
    ComposeGrid rows; // '.' a cell, '_' a hole
};

// Letters mark where the kinds go: 'a' the first kind's weakest word and 'A' its strongest, 'b' and 'c' the same for
// the second and third, 'M' the top-left cell of a large object two by two and 'W' of one three by three. A kind
// that starts at an edge takes no mark.
// Any other word but '.' stands as it is (a bomb '*').
struct ComposeMotif {
    std::string name;
    std::string idea; // "{a} ring the middle"
    ComposeGrid rows; // drawn over the middle of the outline
};

struct ComposeKind {
    std::string name;
    std::string noun;                    // "crates"
    std::string goal;                    // "WoodBox", "Spread Carpet"
    int each = 0;                        // a count for the goal, so many for every cell of the kind
    int most = 0;                        // more cells than this crowd the board (0: no cap)
    std::vector<std::string> cells;      // the words of its cells, weakest first; none for a large object
    std::vector<std::string> group;      // the statement that joins each patch of its cells into one group ("cabinets")
    std::string line;                    // the statement that makes each upright run of its marks a line ("column")
    int shortest = 2;                    // the fewest marks of a run that make a line
    std::string large;                   // the statement that places one ("milk")
    std::vector<std::string> largeWords; // the words after its cell ("neon b2 FourColor Red")
    std::string holds;                   // a kind of cell that needs one of these for each of its own ("JigsawPiece")
    std::vector<std::string> apart;      // kinds that it never shares a level with ("ChainLock")
    int size = 2;                        // a large object's width and height
    bool corners = false;                // its statement names two corners, not one cell ("slab b2-c3")
    std::string cannonArea;              // a pair of snow cannons aims at this area of the top: "FirstArea"
    std::string edge, edgePiece;         // a piece that starts at the "top" or "bottom" of every other column
    std::string exits;                   // it leaves by exits in every column: "bottom" or "top"
    std::string terrain;                 // laid round the motif: a "belt" looping round it, or "portals" over a drop
    std::string stand;                   // stood where the motif left room: a mirrored pair of "punch" boxes at the
                                         // foot, of "gacha" machines or of "origami" sheets at the sides; a "train"
                                         // along a free row; "toys" riding a belt round the motif
};

struct ComposeData {
    std::vector<ComposeShape> shapes;
    std::vector<ComposeMotif> motifs;
    std::map<std::string, ComposeKind> kinds;
};

// Reads shapes.txt, motifs.txt and kinds.txt. Throws with the file and line of a mistake.
ComposeData ReadComposeData(const std::string& folder);

// A line of the plan: "64 Hard WoodBox,IceCube r 20" (the level, its mark, its kinds, and any goal of its own).
// "draw=2" before the goal passes over the first two boards that would do, for a level that played badly.
struct ComposePlan {
    int level = 0;
    std::string difficulty = "Normal";
    std::vector<std::string> kinds;
    int draw = 0;
    std::string extraGoal;
    int moves = 30; // until the level is tuned
};
std::vector<ComposePlan> ReadComposePlan(const std::string& file);

// The text of the level: its idea on the first line. `campaign` holds the text of every other level by number; the
// board repeats none of them, and its outline differs from both of its neighbours'. Throws if no draw will do.
std::string ComposeLevel(const ComposeData& data, const ComposePlan& plan, const std::map<int, std::string>& campaign,
                         uint64_t seed);

// Whether a board of this outline shows as many pieces of the motif as its idea counts ("three little diamonds"):
// each piece of the counted mark must keep a third of its cells on the outline at least. True of an idea that counts
// nothing.
bool BoardShowsWhatTheMotifCounts(const ComposeShape& shape, const ComposeMotif& motif);

// The composed levels of the campaign whose first line still counts pieces of their motif that the board lacks.
std::vector<int> LevelsThatShowLessThanTheySay(const ComposeData& data, const std::map<int, std::string>& campaign);
