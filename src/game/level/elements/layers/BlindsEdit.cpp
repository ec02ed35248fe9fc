// Blinds in the level editor: dragged over a rectangle from the rail's cell, drawn faded over their cells.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/QVAssetPath.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/layers/Blinds.h"
#include "game/resources/ResU.h"

void Blinds::SetEditShow() {
    // The flag takes in inactive renderers too, so parts that are switched on later are faded as
    // well.
    for (const Ref<SpriteRenderer>& slat : mainBodyRoot->GetComponentsInChildren<SpriteRenderer>(true))
        slat->SetColor({1, 1, 1, 0.8f});
}

namespace BlindsU {

namespace {

void Add(int startIndex, int endIndex, bool isHor) {
    auto& blinds = EditedLevel().blindsDic;
    // Returns before anything is written, so the record already there is kept.
    if (blinds.contains(startIndex)) return EditorU::Notice("这个位置百叶窗已存在！");
    blinds[startIndex] = std::make_shared<BlindsConfig>(startIndex, endIndex, isHor);
    UpdateSprite_Edit();
}

} // namespace

void Add_Edit_Hor(int startIndex, int endIndex) { Add(startIndex, endIndex, true); }
void Add_Edit_Ver(int startIndex, int endIndex) { Add(startIndex, endIndex, false); }

void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    LEMgr& mgr = EditorMgr();
    // A picture may already be gone, so empty references are passed over before the list is
    // cleared.
    for (const Ref<Node>& blinds : mgr.blindsList)
        if (blinds) Destroy(blinds);
    mgr.blindsList.clear();
    // Numbers this redraw so that pictures arriving late can be told apart. If redraw 7 is still
    // loading when an edit starts redraw 8, the callbacks of 7 find 8 and destroy what they made,
    // and no blinds show twice.
    const int drawing = ++mgr.blindsDrawing;
    for (const auto& [start, record] : EditedLevel().blindsDic) {
        // Without cells there is no front() to place the picture by.
        if (!record || record->areaIndexList.empty()) continue;
        const bool sideways = record->Direction == DirectionType::Left || record->Direction == DirectionType::Right;
        // The number of cells along the rail, chosen as Blinds::Init chooses its width, but capped
        // by the list so that the lookup below stays inside it.
        const int rail = std::min(int(record->areaIndexList.size()), sideways ? record->RowLen : record->ColLen);
        const auto cell = mgr.mapGridItemDic.find(start);
        const auto first = mgr.mapGridItemDic.find(record->areaIndexList.front());
        const auto last = mgr.mapGridItemDic.find(record->areaIndexList.at(std::max(rail, 1) - 1));
        if (cell == mgr.mapGridItemDic.end() || first == mgr.mapGridItemDic.end() || last == mgr.mapGridItemDic.end())
            continue;
        const Ref<Grid_Item> view = cell->second;
        // The rail's middle lies halfway between its first and last cell: for a rail of three,
        // entries 0 and 2.
        const Vec3 middle = (first->second->node->Position() + last->second->node->Position()) / 2.f;
        const Vec3 scale = view->skyTrans->LocalScale();
        ResU::Instantiate(QVAssetPath::GetPrefabFullPath(SkyType::Blinds), view->commonTrans,
                          Unowned([record, view, drawing, middle, scale](const std::string& path, Ref<Node> made) {
                              // Nothing was made, so the asset is released at once and its path is
                              // not put on the editor's list.
                              if (!made) return ResU::UnloadAsset(path);
                              if (!LEMgr::Instance() || EditorMgr().blindsDrawing != drawing) return Destroy(made);
                              EditorMgr().AddUnloadRes(path);
                              EditorClipU::SetClip(made);
                              made->SetLocalScale(scale);
                              EditorU::LiftOverCells(made, view);
                              made->SetPosition(middle);
                              if (const Ref<Blinds> blinds = made->GetComponent<Blinds>()) {
                                  blinds->Init(*record);
                                  // Follows Init, which creates the stars, so that those under the
                                  // sliding body are there to be faded too.
                                  blinds->SetEditShow();
                              }
                              // From here on the next redraw finds the picture and destroys it.
                              EditorMgr().blindsList.push_back(made);
                          }));
    }
}

} // namespace BlindsU
