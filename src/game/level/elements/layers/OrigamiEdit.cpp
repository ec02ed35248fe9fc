// Origami in the level editor: a sheet over the square below and right of its top-left cell.
#include "engine/scene/Node.h"
#include "game/core/QVAssetPath.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/layers/Origami.h"
#include "game/resources/ResU.h"

void Origami::Init_Edit(const OrigamiConfig& config) {
    direction = config.direction;
    node->SetLocalAngle(float(GetRotateByDirection()));
}

namespace OrigamiU {

namespace {

// Cell centres lie 0, 1, 2 and 3 cells from the top-left one, so the middle is (0 + 3) / 2 = 1.5.
constexpr float kToMiddle = 1.5f; // the middle of its 4 x 4 square from its top-left cell, in cells

} // namespace

// Redraws from nothing: the old nodes go first, then each record asks for a new one. A node may
// arrive after the editor has closed or another redraw has begun, so the callback checks for both
// before it keeps anything.
void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    LEMgr& mgr = EditorMgr();
    for (const Ref<Node>& sheet : mgr.origamiList)
        if (sheet) Destroy(sheet);
    mgr.origamiList.clear();
    // Marks this pass. If pass 8 starts while nodes of pass 7 are still being made, those find 8
    // here and destroy themselves; otherwise the same sheet would be drawn twice.
    const int drawing = ++mgr.origamiDrawing;
    for (const auto& [leftUp, record] : EditedLevel().origamiDic) {
        if (!record) continue;
        const auto view = mgr.mapGridItemDic.find(record->leftUpIndex);
        // A record whose top-left cell has no view is left undrawn, but stays in the level.
        if (view == mgr.mapGridItemDic.end() || !view->second) continue;
        const Ref<Grid_Item> cell = view->second;
        const Vec3 scale = cell->groundTrans->LocalScale();
        const Vec2 size = cell->commonTrans->Size();
        ResU::Instantiate(QVAssetPath::GetPrefabFullPath(GroundType::Origami), cell->commonTrans,
                          Unowned([record, cell, drawing, scale, size](const std::string& path, Ref<Node> made) {
                              if (!made) return ResU::UnloadAsset(path);
                              if (!LEMgr::Instance() || EditorMgr().origamiDrawing != drawing) return Destroy(made);
                              EditorMgr().AddUnloadRes(path);
                              EditorClipU::SetClip(made);
                              made->SetLocalScale(scale);
                              // Rows run downwards, so y is negative.
                              made->SetLocalPosition(Vec3(kToMiddle * size.x, -kToMiddle * size.y, 0));
                              EditorU::LiftOverCells(made, cell);
                              if (const Ref<Origami> sheet = made->GetComponent<Origami>()) sheet->Init_Edit(*record);
                              EditorMgr().origamiList.push_back(made);
                          }));
    }
}

} // namespace OrigamiU
