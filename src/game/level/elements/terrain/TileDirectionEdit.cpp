/*
 * Checks, draws and marks the routes of the level editor. A key point is accepted only along a
 * straight run of tiles. The arrows are rebuilt as a whole: UpdateSprite_Edit destroys the old
 * ones, raises a drawing number and asks for one arrow per routed cell, and
 * SetMoveDirectionObj_Editor finds the picture and turn in a table. Pictures arrive through
 * callbacks, which compare that number, so that a late one from an earlier drawing is not added to
 * the newer set.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/ElementU.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/TileDirectionU.h"
#include "game/resources/ResU.h"

namespace TileDirectionU {

namespace {

constexpr char kArrowFolder[] = "Assets/Res/Prefabs/LevelEditor/";

struct Arrow {
    // Both are ways of travel, not sides of the cell: Down then Right is a piece that falls in
    // from above and leaves to the right.
    DirectionType into;
    DirectionType outOf;
    const char* name;
    float turn; // counter-clockwise, in degrees
};

// Three pictures turned to the twelve ways a route can pass a cell.
constexpr Arrow kArrows[] = {
    {DirectionType::Right, DirectionType::Right, "TileDirection_Right", 0},
    {DirectionType::Right, DirectionType::Down, "TileDirection_RightDown", 0},
    {DirectionType::Right, DirectionType::Up, "TileDirection_UpLeft", -90},
    {DirectionType::Down, DirectionType::Right, "TileDirection_UpLeft", -180},
    {DirectionType::Down, DirectionType::Down, "TileDirection_Right", -90},
    {DirectionType::Down, DirectionType::Left, "TileDirection_RightDown", -90},
    {DirectionType::Left, DirectionType::Down, "TileDirection_UpLeft", -270},
    {DirectionType::Left, DirectionType::Left, "TileDirection_Right", -180},
    {DirectionType::Left, DirectionType::Up, "TileDirection_RightDown", -180},
    {DirectionType::Up, DirectionType::Right, "TileDirection_RightDown", -270},
    {DirectionType::Up, DirectionType::Left, "TileDirection_UpLeft", 0},
    {DirectionType::Up, DirectionType::Up, "TileDirection_Right", -270},
};

} // namespace

bool CheckAddKeyPoint_Editor(int lastKeyPoint, int currentKeyPoint) {
    const LevelConfig& level = EditedLevel();
    const int row1 = ElementU::GetRow(lastKeyPoint), col1 = ElementU::GetCol(lastKeyPoint);
    const int row2 = ElementU::GetRow(currentKeyPoint), col2 = ElementU::GetCol(currentKeyPoint);
    // A diagonal step shares neither row nor column and is refused.
    if (row1 != row2 && col1 != col2) return false;
    const bool alongRow = row1 == row2;
    // Sorted so that the loop runs upwards whichever way the route is laid: from column 5 back to
    // column 1, it checks columns 1 to 5.
    const int from = alongRow ? std::min(col1, col2) : std::min(row1, row2);
    const int to = alongRow ? std::max(col1, col2) : std::max(row1, row2);
    for (int step = from; step <= to; ++step)
        if (level.IsBare(alongRow ? ElementU::GetIndex(row1, step) : ElementU::GetIndex(step, col1))) return false;
    // The same cell given twice is a run of one cell and passes if it has a tile.
    return true;
}

// A route must be under way, since its config is read without a test.
void DrawTileDirection_Editor() {
    EditorDrawLineU::DrawPath(EditorMgr().tileDirectionConfig->keyPointIndexs, &LEMgr::tileDirectionDrawObjList);
}

void UpdateSprite_Edit() {
    LEMgr& mgr = EditorMgr();
    for (const Ref<Node>& arrow : mgr.tileDirectionPathObjList)
        if (arrow) Destroy(arrow);
    mgr.tileDirectionPathObjList.clear();
    // Raised before any new arrow is asked for, so that the new requests carry the new number and
    // those still pending no longer match.
    ++mgr.tileDirectionDrawing;
    LevelConfig& level = EditedLevel();
    for (const auto& [first, path] : level.tileDirectionDic) {
        if (!path) continue;
        for (const auto& [cell, into] : path->index_MoveDirection1) {
            const auto view = mgr.mapGridItemDic.find(cell);
            const TileConfig* tile = level.GetTileConfig(cell);
            // The arrow is chosen from the tile's own two directions, not from the `into` of the
            // route; a cell without a view or a tile is skipped.
            if (view != mgr.mapGridItemDic.end() && tile) SetMoveDirectionObj_Editor(*tile, view->second->tileTrans);
        }
    }
}

void SetMoveDirectionObj_Editor(const TileConfig& tileConfig, Ref<Node> parentTrans) {
    const auto arrow = std::ranges::find_if(kArrows, [&](const Arrow& way) {
        return way.into == tileConfig.moveFromDirection && way.outOf == tileConfig.moveToDirection;
    });
    // A reversal such as Right then Left is not in the table, so it gets no arrow.
    if (arrow == std::end(kArrows) || !parentTrans) return;
    const float turn = arrow->turn;
    const int drawing = EditorMgr().tileDirectionDrawing;
    ResU::Instantiate(std::string(kArrowFolder) + arrow->name, parentTrans,
                      Unowned([turn, drawing](const std::string& path, Ref<Node> made) {
                          // With no node to show, the asset is given back at once instead of being
                          // listed for the editor's later release.
                          if (!made) return ResU::UnloadAsset(path);
                          // An arrow of an earlier drawing that arrives late has no place.
                          if (!LEMgr::Instance() || EditorMgr().tileDirectionDrawing != drawing) return Destroy(made);
                          EditorMgr().AddUnloadRes(path);
                          // Puts the arrow in the list that the next UpdateSprite_Edit destroys;
                          // without this it would outlive its drawing.
                          OnLoad(made);
                          made->SetLocalAngle(made->LocalAngle() + turn);
                      }));
}

void OnLoad(Ref<Node> pathObj) {
    EditorMgr().tileDirectionPathObjList.push_back(pathObj);
    EditorOrderU::SetOrder(pathObj, OrderInLayer::TileDirection);
}

} // namespace TileDirectionU
