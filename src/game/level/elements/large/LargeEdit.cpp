#include "game/level/elements/large/LargeEdit.h"

#include "engine/scene/Node.h"
#include "game/core/QVAssetPath.h"
#include "game/editor/Grid_Item.h"
#include "game/resources/ResU.h"

namespace LargeEditU {

void Clear(Drawn drawn) {
    LEMgr& mgr = EditorMgr();
    for (const Ref<LargeSprite>& picture : mgr.*drawn)
        if (picture) Destroy(picture->node);
    (mgr.*drawn).clear();
}

void DrawOne(const std::string& path, int anchor, Drawn drawn, Vec3 offset, std::function<void(LargeSprite&)> arrive) {
    const auto view = EditorMgr().mapGridItemDic.find(anchor);
    if (view == EditorMgr().mapGridItemDic.end() || !view->second) return;
    const Ref<Grid_Item> cell = view->second;
    // Drawn at the pieces' own scale, its footprint over the anchor's cell and those beside and below it.
    const Vec3 scale = cell->elementTrans->LocalScale();
    const Vec2 size = cell->commonTrans->Size();
    const Vec3 at(offset.x * size.x, offset.y * size.y, 0);
    ResU::Instantiate(
        path, cell->commonTrans,
        Unowned([cell, drawn, scale, at, arrive = std::move(arrive)](const std::string& path, Ref<Node> made) {
            if (!made) return ResU::UnloadAsset(path);
            if (!LEMgr::Instance()) return Destroy(made);
            EditorMgr().AddUnloadRes(path);
            EditorClipU::SetClip(made);
            made->SetLocalPosition(at);
            made->SetLocalScale(scale);
            // The board draws its cells in order: the picture goes over all of them, where it stands.
            EditorU::LiftOverCells(made, cell);
            const Ref<LargeSprite> picture = made->GetComponent<LargeSprite>();
            if (!picture) return Destroy(made);
            arrive(*picture);
            // One that comes after a later redraw is kept until the next one.
            (EditorMgr().*drawn).push_back(picture);
        }));
}

} // namespace LargeEditU
