/*
 * Draws the background square and the border of board cells from what lies around them. Both ways
 * of drawing first call Prepare for colour and sorting, then Look for which neighbours are empty,
 * then ChooseFilled or ChooseEmpty for the pieces. genTileBgAndBorder1 bakes those pieces into a
 * MeshCombine, while genTileBgAndBorder2 switches the tile's own nodes on and off. SetData gathers
 * the vertices, and CombineMesh, called after it, makes the one node that shows them.
 */
#include "game/level/board/TileBg.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "game/level/board/MapGridU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

FIELDS(TileBg, REQUIRED(Tile_Center), FIELD(tileColors), FIELD(outerCorners), FIELD(innerCorners), FIELD(shortLines),
       FIELD(startLines), FIELD(endLines), FIELD(longLines));

namespace {

constexpr char kLevelGridPath[] = "Assets/Res/Prefabs/Element/Tile/Total/LevelGrid";

// Side k runs clockwise from corner k to corner k + 1.
constexpr DirectionType kBgSides[] = {DirectionType::Up, DirectionType::Right, DirectionType::Down,
                                      DirectionType::Left};
constexpr DirectionType kBgCorners[] = {DirectionType::LeftUp, DirectionType::RightUp, DirectionType::RightDown,
                                        DirectionType::LeftDown};

constexpr int Clockwise(int index) { return (index + 1) % TileBg::kCorners; }
constexpr int Anticlockwise(int index) { return (index + TileBg::kCorners - 1) % TileBg::kCorners; }

}

// Answers for the nodes that are active now. For Right, k is 1: the line lists are tried at 1,
// then outer corners 1 and 2, the ends of that side.
bool TileBg::ShowsBorderOn(DirectionType side) const {
    const auto k = std::ranges::find(kBgSides, side) - std::begin(kBgSides);
    if (k >= kCorners) return false;
    const auto shown = [](const Pieces& pieces, int index) {
        return index < std::ssize(pieces) && pieces[index] && pieces[index]->node->ActiveSelf();
    };
    for (const Pieces* lines : {&shortLines, &startLines, &endLines, &longLines})
        if (shown(*lines, int(k))) return true;
    return shown(outerCorners, int(k)) || shown(outerCorners, Clockwise(int(k)));
}

TileBg::Surroundings TileBg::Look(const MapGrid& grid, const std::function<bool(const MapGrid*)>& isEmpty) {
    Surroundings around;
    for (int k = 0; k < kCorners; ++k) {
        // Neighbor's result is passed on unchecked, so isEmpty has to accept null.
        around.sideEmpty[k] = isEmpty(grid.Neighbor(kBgSides[k]));
        around.cornerEmpty[k] = isEmpty(grid.Neighbor(kBgCorners[k]));
    }
    return around;
}

TileBg::Pieces TileBg::ChooseFilled(const Surroundings& around, int cornersDrawnByFrames) const {
    Pieces pieces = {Tile_Center};
    for (int k = 0; k < kCorners; ++k) {
        // Corner k lies between side k and the side before it: corner 0, top left, needs Up (0)
        // and Left (3) empty as well as its diagonal.
        const bool sticksOut = around.cornerEmpty[k] && around.sideEmpty[k] && around.sideEmpty[Anticlockwise(k)];
        // In the mask, bit k stands for corner k: 5 leaves out corners 0 and 2.
        if (sticksOut && !(cornersDrawnByFrames >> k & 1)) pieces.push_back(outerCorners.at(k));
    }
    for (int k = 0; k < kCorners; ++k) {
        if (!around.sideEmpty[k]) continue;
        // The border runs on past an end when the next cell along is filled and the diagonal
        // beyond is empty. With Up and the top-left diagonal empty and Left filled, startRunsOn
        // holds; if Right is empty, endRunsOn does not, and the piece is startLines[0].
        const bool startRunsOn = around.cornerEmpty[k] && !around.sideEmpty[Anticlockwise(k)];
        const bool endRunsOn = around.cornerEmpty[Clockwise(k)] && !around.sideEmpty[Clockwise(k)];
        const Pieces& lines = startRunsOn ? (endRunsOn ? longLines : startLines) : (endRunsOn ? endLines : shortLines);
        pieces.push_back(lines.at(k));
    }
    return pieces;
}

TileBg::Pieces TileBg::ChooseEmpty(const Surroundings& around, const MapGrid* grid) const {
    Pieces pieces;
    for (int k = 0; k < kCorners; ++k) {
        const int before = Anticlockwise(k);
        // An inner corner needs both sides that meet there filled; the diagonal does not matter.
        if (around.sideEmpty[k] || around.sideEmpty[before]) continue;
        if (!grid || MovingFrameU::CanJoinBg(grid->Neighbor(kBgSides[k]), grid->Neighbor(kBgSides[before])))
            pieces.push_back(innerCorners.at(k));
    }
    return pieces;
}

void TileBg::genTileBgAndBorder1(int tileIndex, MeshCombine& meshCombine) {
    const MapGrid* grid = MapGridU::GetMapGrid(tileIndex);
    if (!grid) return;
    // Must precede SetData, which copies the piece's colour into the vertices.
    Prepare(*grid);
    const Surroundings around = Look(*grid, MapGridEx::IsNullOrOutMapOrNullGrid);
    for (const auto& piece : grid->isInMapNotNullGrid() ? ChooseFilled(around, 0) : ChooseEmpty(around, nullptr))
        meshCombine.SetData(node, piece);
}

void TileBg::genTileBgAndBorder2(int tileIndex, bool hasVine) {
    MapGrid* grid = MapGridU::GetMapGrid(tileIndex);
    if (!grid) return;
    Prepare(*grid);
    const auto underVine = [&](const MapGrid* cell) { return hasVine && SkySpriteU::IsVine(cell->elementIndex); };
    const Surroundings around = Look(
        *grid, [&](const MapGrid* cell) { return !cell || MovingFrameU::IsBgEmpty(grid, cell) || underVine(cell); });
    const bool filled = grid->isInMapNotNullGrid() && !underVine(grid);
    const Pieces shown = filled ? ChooseFilled(around, MovingFrameU::GetFixedOuters(grid)) : ChooseEmpty(around, grid);

    Tile_Center->node->SetActive(filled);
    // Pieces that were not chosen are hidden too, so nothing stays from an earlier call.
    for (const Pieces* kind : {&outerCorners, &innerCorners, &shortLines, &startLines, &endLines, &longLines})
        for (const auto& piece : *kind) piece->node->SetActive(std::ranges::count(shown, piece) > 0);
    MovingFrameU::RefreshStaticCorners(grid, this);
}

void TileBg::Prepare(const MapGrid& grid) {
    const bool inFrame = MovingFrameU::GetOwner(grid.elementIndex) >= 0;
    // A frame's cells are plain, or their pattern would flip with each step it takes.
    if (!tileColors.empty()) Tile_Center->SetColor(tileColors[inFrame ? 0 : (grid.row + grid.col) % tileColors.size()]);
    // The raise is added to the current order, so it may happen only on entering or leaving a
    // frame; repeated, it would pile up.
    if (inFrame == isFrameBg) return;
    isFrameBg = inFrame;

    // A frame's squares slide over the still board's, and its border under it.
    const int raise = inFrame ? 2 : -2;
    for (const auto& piece : node->GetComponentsInChildren<SpriteRenderer>(true))
        piece->SetSortingOrder(piece->SortingOrder() + (piece == Tile_Center ? raise : -raise));
}

void MeshCombine::SetData(Ref<Node> parent, Ref<SpriteRenderer> sp) {
    if (!sp->GetSprite()) return;
    Mesh piece;
    sp->AddTo(piece);
    const Vec2 scale = parent->LocalScale();
    const Vec2 origin = Vec2(parent->LocalPosition()) + scale * Vec2(sp->node->LocalPosition());
    // Positions end up in the space of the tile's parent: with the tile at (3, 2), both scales 1,
    // no rotation and the piece at (-0.5, 0.5), a vertex at (0.1, 0) lands on (2.6, 2.5).
    for (Vertex& vertex : piece.vertices) {
        const Vec3 scaled(vertex.position * scale * Vec2(sp->node->LocalScale()), 0);
        vertex.position = origin + Vec2(sp->node->LocalRotation() * scaled);
        vertex.color = sp->GetColor();
    }
    meshData.Append(piece, Mat4(1));
}

void MeshCombine::CombineMesh() {
    const Ref<Node> parent = TilePool::Instance() ? TilePool::Instance()->node : nullptr;
    // Without a pool node the second way is taken, and SetCombineMeshGrid gets null.
    if (ILevelLogic::UsePreLoadRes && parent) {
        ResU::Instantiate(kLevelGridPath, parent, {this, &MeshCombine::SetCombineMeshGrid});
        return;
    }
    const Template source = ResU::LoadAsset<Template>(kLevelGridPath);
    SetCombineMeshGrid(kLevelGridPath, source && parent ? Instantiate(source, parent) : nullptr);
}

void MeshCombine::SetCombineMeshGrid(const std::string& path, Ref<Node> grid) {
    // Set before the null check, so that waiting on Ready also ends when the load fails.
    Ready = true;
    if (!grid) return ResU::UnloadAsset(path);
    if (ILevelLogic::Instance()) ILevelLogic::Instance()->AddUnloadRes(path);
    levelGrid = grid;
    // The vertices already carry each tile's place and scale, so the node must add none.
    grid->SetLocalScale(1);
    grid->SetLocalPosition(Vec3(0));
    grid->GetComponent<MeshRenderer>()->GetMesh() = meshData;
}

void MeshCombine::Reset() {
    if (levelGrid) ResU::UnloadAsset(kLevelGridPath);
    Destroy(std::exchange(levelGrid, nullptr));
    meshData.Clear();
}
