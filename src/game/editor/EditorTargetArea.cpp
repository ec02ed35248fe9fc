/*
 * Puts coloured marks on board cells and keeps each kind's marks in its own LEMgr list, chosen by
 * a pointer to member. Redraw clears the list and requests new marks, which join it from a
 * callback only if no later redraw has begun. SetEnable stores the visibility as well as applying
 * it, so marks still on their way pick it up.
 */
#include "game/editor/EditorTargetArea.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/resources/ResU.h"

FIELDS(EditorTargetArea, REQUIRED(sprite));

void EditorTargetArea::Init(TargetAreaType areaType) {
    sprite->SetSortingOrder(kOrder);
    switch (areaType) {
    case TargetAreaType::FirstArea: return sprite->SetColor(Color(0, 1, 0, 1));
    case TargetAreaType::SecondArea: return sprite->SetColor(Color(0, 1, 1, 1));
    case TargetAreaType::ExceptArea: return sprite->SetColor(Color(1, 0, 0, 1));
    }
}

namespace EditorTargetAreaU {

void Redraw(const TargetAreaDic& areas, Marks marks) {
    if (!LEMgr::Instance()) return;
    EditorTargetAreaList& list = EditorMgr().*marks;
    for (const Ref<Node>& mark : list.marks)
        if (mark) Destroy(mark);
    list.marks.clear();
    // Each request carries this number. If a second redraw raises it from 4 to 5, a mark requested
    // under 4 is destroyed on arrival.
    const int drawing = ++list.drawing;
    for (const auto& [cell, area] : areas) {
        const auto view = EditorMgr().mapGridItemDic.find(area.elementIndex);
        if (view == EditorMgr().mapGridItemDic.end() || !view->second) continue;
        const TargetAreaType type = area.areaType;
        ResU::Instantiate(kTargetAreaPath, view->second->commonTrans,
                          Unowned([marks, drawing, type](const std::string& path, Ref<Node> mark) {
                              if (!mark) return ResU::UnloadAsset(path);
                              if (!LEMgr::Instance()) return Destroy(mark);
                              // The list is looked up afresh, because a reference kept from the
                              // request could outlive its manager.
                              EditorTargetAreaList& list = EditorMgr().*marks;
                              // The path is recorded before the stale test, since the asset was
                              // loaded even if this mark is dropped.
                              EditorMgr().AddUnloadRes(path);
                              if (drawing != list.drawing) return Destroy(mark);
                              if (const Ref<EditorTargetArea> area = mark->GetComponent<EditorTargetArea>())
                                  area->Init(type);
                              mark->SetActive(list.shown);
                              list.marks.push_back(mark);
                          }));
    }
}

void SetEnable(Marks marks, bool enable) {
    if (!LEMgr::Instance()) return;
    EditorTargetAreaList& list = EditorMgr().*marks;
    list.shown = enable;
    for (const Ref<Node>& mark : list.marks)
        if (mark) mark->SetActive(enable);
}

} // namespace EditorTargetAreaU
