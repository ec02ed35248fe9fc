// Conveyor belts in the level editor: the belt being laid point by point, and the pictures of the stored belts.
#include "engine/scene/Node.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/Conveyor.h"
#include "game/resources/ResU.h"

namespace {

constexpr char kBeltPath[] = "Assets/Res/Prefabs/Element/Terrain/Conveyor/ConveyorCell";
constexpr float kBeltScale = 70.18f; // a tile of the board on a cell of the editor

} // namespace

void Conveyor::Init_Edit(const ConveyorConfig& config) {
    // Clearing also raises editDrawing, so it has to come before the number is captured below.
    DestroyConveyorCell_Edit();
    Config = &config;
    const std::vector<int>& path = config.editPointIndexList;
    if (path.empty()) return;
    FirstPointIndex = path.front();
    // The editor keeps the belt while its pictures may arrive; one that arrives after a redraw goes.
    const std::weak_ptr<Conveyor> self = weak_from_this();
    // The first drawing captures 1. If the belt is redrawn, the count becomes 2, and a picture
    // still loading for 1 finds the mismatch on arrival and is destroyed.
    const int drawing = editDrawing;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto view = EditorMgr().mapGridItemDic.find(path[i]);
        // A path cell without an item in the editor's grid gets no picture, and the rest of the
        // belt is still drawn.
        if (view == EditorMgr().mapGridItemDic.end()) continue;
        ResU::Instantiate(kBeltPath, view->second->TopTrans,
                          Unowned([self, drawing, i](const std::string& loaded, Ref<Node> picture) {
                              if (!picture) return ResU::UnloadAsset(loaded);
                              const std::shared_ptr<Conveyor> belt = self.lock();
                              // The path may have become shorter since the request, so the
                              // captured index is checked again before PickPicture uses it.
                              if (!LEMgr::Instance() || !belt || belt->editDrawing != drawing || !belt->Config ||
                                  i >= belt->Config->editPointIndexList.size())
                                  return Destroy(picture);
                              EditorMgr().AddUnloadRes(loaded);
                              picture->SetLocalScale(Vec3(kBeltScale, kBeltScale, 0));
                              if (const Ref<ConveyorCell> cell = picture->GetComponent<ConveyorCell>())
                                  PickPicture(*cell, *belt->Config, i);
                              EditorClipU::SetClip(picture);
                              // Pictures are listed in order of arrival, gaps left out, so a
                              // position in this list says nothing about the path. That is why the
                              // callback carries its own i.
                              belt->conveyorCellObjList.push_back(picture);
                          }));
    }
}

void Conveyor::DestroyConveyorCell_Edit() {
    // The count goes up even when no picture has arrived yet, which is what turns away those still
    // on their way.
    ++editDrawing;
    for (const Ref<Node>& picture : conveyorCellObjList)
        if (picture) Destroy(picture);
    conveyorCellObjList.clear();
}

namespace ConveyorU {

void UpdateSprite_Edit() {
    LEMgr& mgr = EditorMgr();
    // Belts are cleared before the list lets go of them, since releasing a belt alone would leave
    // its pictures in the scene.
    for (const std::shared_ptr<Conveyor>& belt : mgr.conveyorList) belt->DestroyConveyorCell_Edit();
    mgr.conveyorList.clear();
    for (const auto& [first, config] : EditedLevel().conveyorDic) {
        if (!config) continue;
        // The belt is made shared and stored before Init_Edit, because weak_from_this needs a
        // shared owner and the callbacks need one that lasts beyond this loop.
        mgr.conveyorList.push_back(std::make_shared<Conveyor>());
        mgr.conveyorList.back()->Init_Edit(*config);
    }
}

void DrawTmpPoint_Editor() {
    // currentEditConveyorConfig must be set before the call, as its path is read straight away.
    EditorDrawLineU::DrawPath(EditorMgr().currentEditConveyorConfig->editPointIndexList, &LEMgr::conveyorDrawObjList);
}

} // namespace ConveyorU
