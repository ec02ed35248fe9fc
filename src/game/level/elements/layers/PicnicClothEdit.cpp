// Picnic cloths in the level editor: dragged from corner to corner, drawn over their cells.
#include "engine/scene/Node.h"
#include "game/core/ElementU.h"
#include "game/core/QVAssetPath.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/layers/PicnicCloth.h"
#include "game/resources/ResU.h"

namespace PicnicClothU {

void Add_Edit(int startIndex, int endIndex) {
    // Two different rows and two different columns make at least 2 x 2 cells. A strip is refused
    // whatever its length, even one of 1 x 5.
    if (ElementU::GetRow(startIndex) == ElementU::GetRow(endIndex) ||
        ElementU::GetCol(startIndex) == ElementU::GetCol(endIndex))
        return EditorU::Notice("野餐布至少占4格！");
    auto& cloths = EditedLevel().picnicClothDic;
    if (cloths.contains(startIndex)) return EditorU::Notice("这个位置野餐布已存在！");
    // The record is stored under its start cell, the same key by which the cloth is placed in
    // play.
    const auto cloth = std::make_shared<PicnicClothConfig>(startIndex, endIndex);
    cloth->SetCollectData(LevelCollectType::JewelRed, 99, 1);
    cloths[startIndex] = cloth;
    UpdateSprite_Edit();
}

void Remove_Edit(int elementIndex) {
    auto& cloths = EditedLevel().picnicClothDic;
    for (const auto& [start, cloth] : cloths)
        if (cloth && cloth->Contain(elementIndex)) {
            // Erasing removes the very entry the loop stands on, so the function must return at
            // once instead of going on to the next. If no cloth covers the cell, nothing is
            // redrawn.
            cloths.erase(start);
            return UpdateSprite_Edit();
        }
}

// Clears the drawn cloths and asks for a new node for each record. The nodes may come late, so the
// callback keeps one only if the editor is open and no newer redraw has begun.
void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    LEMgr& mgr = EditorMgr();
    for (const Ref<Node>& cloth : mgr.picnicClothsList)
        if (cloth) Destroy(cloth);
    mgr.picnicClothsList.clear();
    // A callback holding an older number than the manager's belongs to an outdated pass, and
    // destroys its node instead of adding a second picture.
    const int drawing = ++mgr.picnicClothDrawing;
    for (const auto& [start, record] : EditedLevel().picnicClothDic) {
        if (!record) continue;
        const auto first = mgr.mapGridItemDic.find(record->StartElementIndex);
        const auto last = mgr.mapGridItemDic.find(record->EndElementIndex);
        // Both corner cells need a view, since the cloth is centred between them.
        if (first == mgr.mapGridItemDic.end() || last == mgr.mapGridItemDic.end()) continue;
        const Ref<Grid_Item> cell = first->second;
        const Vec3 middle = (cell->node->Position() + last->second->node->Position()) / 2.f;
        const Vec3 scale = cell->skyTrans->LocalScale();
        ResU::Instantiate(QVAssetPath::GetPrefabFullPath(SkyType::PicnicCloth), cell->commonTrans,
                          Unowned([record, cell, drawing, middle, scale](const std::string& path, Ref<Node> made) {
                              if (!made) return ResU::UnloadAsset(path);
                              if (!LEMgr::Instance() || EditorMgr().picnicClothDrawing != drawing) return Destroy(made);
                              EditorMgr().AddUnloadRes(path);
                              EditorClipU::SetClip(made);
                              made->SetLocalScale(scale);
                              EditorU::LiftOverCells(made, cell);
                              // The node hangs under the first corner's cell, but the middle was
                              // taken from world positions, so it is set as a world position and
                              // not as a local one.
                              made->SetPosition(middle);
                              // The same Init as in play, so size, icon and count come straight
                              // from the edited record.
                              if (const Ref<PicnicCloth> cloth = made->GetComponent<PicnicCloth>()) cloth->Init(record);
                              EditorMgr().picnicClothsList.push_back(made);
                          }));
    }
}

} // namespace PicnicClothU
