// The board's background. A TileBg holds every piece that a cell could need (its square, corners and edge lines) and
// shows those that its neighbours call for. A board that never changes shape has them all combined into one mesh.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "game/core/DirectionType.h"

class MapGrid;
class SpriteRenderer;

class MeshCombine : public Object {
public:
    Ref<Node> levelGrid;
    Mesh meshData;
    bool Ready = false; // the mesh's node has been made, or has failed to load

    // Adds a piece of a TileBg that stands at its cell.
    void SetData(Ref<Node> parent, Ref<SpriteRenderer> sp);
    // Shows what has been added.
    void CombineMesh();
    void Reset();

private:
    void SetCombineMeshGrid(const std::string& path, Ref<Node> grid);
};

class TileBg : public Component {
public:
    // Clockwise from the top-left corner, and from the top side.
    static constexpr int kCorners = 4;

    Ref<SpriteRenderer> Tile_Center;
    Ref<SpriteRenderer> OuterCorner(int corner) const { return outerCorners.at(corner); }
    Ref<SpriteRenderer> InnerCorner(int corner) const { return innerCorners.at(corner); }
    // Whether it draws the board's border along that side: a line, or an outer corner at one of its ends.
    bool ShowsBorderOn(DirectionType side) const;

    // Adds the cell's pieces to the mesh.
    void genTileBgAndBorder1(int tileIndex, MeshCombine& meshCombine);
    // Shows them itself, minding moving frames and, with `hasVine`, running the border round the vines.
    void genTileBgAndBorder2(int tileIndex, bool hasVine);
    void RefreshByVine(int elementIndex) { genTileBgAndBorder2(elementIndex, true); }

private:
    using Pieces = std::vector<Ref<SpriteRenderer>>;

    struct Surroundings {
        std::array<bool, kCorners> sideEmpty{};
        std::array<bool, kCorners> cornerEmpty{};
    };

    static Surroundings Look(const MapGrid& grid, const std::function<bool(const MapGrid*)>& isEmpty);
    Pieces ChooseFilled(const Surroundings& around, int cornersDrawnByFrames) const;
    Pieces ChooseEmpty(const Surroundings& around, const MapGrid* grid) const;
    // Takes the colour and the sorting orders for that cell.
    void Prepare(const MapGrid& grid);

    std::vector<Color> tileColors; // taken in turn, for a chequered board
    Pieces outerCorners;
    Pieces innerCorners; // drawn in a hole
    // For each side. A line runs on into the next cell at neither end, at its clockwise start, at its end, or at both.
    Pieces shortLines, startLines, endLines, longLines;
    bool isFrameBg = false;

    COMPONENT(TileBg, Component);
};
