// Portals in the level editor: dragged from the entry cell to the exit cell, with a line between them.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/terrain/PortalU.h"
#include "game/resources/ResU.h"

namespace PortalU {

namespace {

// Both ends must match in order: a portal from cell 3 to cell 7 is not the one from 7 to 3.
bool SamePortal(const PortalConfig& a, const PortalConfig& b) {
    return a.enterElementIndex == b.enterElementIndex && a.exitElementIndex == b.exitElementIndex;
}

// Null for an index that has no view in the editor's map, so callers test the result before using
// it.
Ref<Grid_Item> PortalCell(int index) {
    const auto found = EditorMgr().mapGridItemDic.find(index);
    return found == EditorMgr().mapGridItemDic.end() ? nullptr : found->second;
}

float TurnOf(DirectionType direction) {
    switch (direction) {
    case DirectionType::Up: return 180;
    case DirectionType::Left: return -90;
    case DirectionType::Right: return 90;
    default: return 0;
    }
}

// The callback holds `turn` by value and asks for the editor again, because the picture may arrive
// after this call has returned and the editor has closed.
void Picture(const std::string& path, Ref<Node> parent, float turn) {
    ResU::Instantiate(path, parent, Unowned([turn](const std::string& made, Ref<Node> view) {
                          if (!LEMgr::Instance()) return;
                          // Listed for release before the node is tested, so a path that yields no
                          // node is still in the list.
                          EditorMgr().AddUnloadRes(made);
                          if (!view) return;
                          EditorClipU::SetClip(view);
                          // Added to the angle the picture already has, not put in its place: one
                          // made at 10 degrees and turned by 90 ends at 100.
                          view->SetLocalAngle(view->LocalAngle() + turn);
                      }));
}

} // namespace

// Keeps the portal in two places that must agree: the level's list, which is the data, and the
// editor's pairs of portal and line. `lineObj` may be null; the pair is stored all the same.
void Add_Edit(Ref<Grid_Item> enter, Ref<Grid_Item> exit, Ref<Node> lineObj) {
    const PortalConfig portal{.enterElementIndex = enter->elementIndex, .exitElementIndex = exit->elementIndex};
    EditorMgr().portalLineObjDic.emplace_back(portal, lineObj);
    EditedLevel().portalConfigList.push_back(portal);
    if (lineObj) lineObj->SetParent(enter->TopTrans, true);
    SetPortalEnterExit_Edit(portal, enter->portalTrans, exit->portalTrans);
}

void RemovePortal_Edit(const PortalConfig& portalConfig) {
    const PortalConfig portal = portalConfig; // the caller's may be the list's own
    auto& lines = EditorMgr().portalLineObjDic;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (!SamePortal(line->first, portal)) continue;
        if (line->second) Destroy(line->second);
        // Erasing makes the iterator invalid, so the loop must stop here. One line goes, while the
        // level's list below drops every equal portal.
        lines.erase(line);
        break;
    }
    std::erase_if(EditedLevel().portalConfigList, [&](const PortalConfig& other) { return SamePortal(other, portal); });
    for (const int end : {portal.enterElementIndex, portal.exitElementIndex})
        if (const Ref<Grid_Item> cell = PortalCell(end); cell && cell->portalTrans->ChildCount() > 0)
            Destroy(cell->portalTrans->Child(0));
}

// The entry turns with the way pieces leave its tile, the exit with the way they come into its
// own. A cell without a tile counts as Down, which leaves its picture unturned.
void SetPortalEnterExit_Edit(const PortalConfig& portalConfig, Ref<Node> enterParent, Ref<Node> exitParent) {
    LevelConfig& level = EditedLevel();
    const TileConfig* enter = level.GetTileConfig(portalConfig.enterElementIndex);
    const TileConfig* exit = level.GetTileConfig(portalConfig.exitElementIndex);
    Picture(kPortalEnterPath, enterParent, TurnOf(enter ? enter->moveToDirection : DirectionType::Down));
    Picture(kPortalExitPath, exitParent, TurnOf(exit ? exit->moveFromDirection : DirectionType::Down));
}

// Draws the lines afresh from the level's list, which alone decides which portals there are.
void UpdateSprite_Edit() {
    LEMgr& mgr = EditorMgr();
    for (const auto& [portal, line] : mgr.portalLineObjDic)
        if (line) Destroy(line);
    mgr.portalLineObjDic.clear();
    for (const PortalConfig& portal : EditedLevel().portalConfigList) {
        const Ref<Grid_Item> enter = PortalCell(portal.enterElementIndex);
        const Ref<Grid_Item> exit = PortalCell(portal.exitElementIndex);
        // A portal with an end that has no view gets no line and no pictures but stays in the
        // level's data.
        if (!enter || !exit) continue;
        const Ref<Node> line = EditorDrawLineU::Draw(enter->node->Position(), exit->node->Position());
        line->SetParent(enter->TopTrans, true);
        mgr.portalLineObjDic.emplace_back(portal, line);
        SetPortalEnterExit_Edit(portal, enter->portalTrans, exit->portalTrans);
    }
}

// Shifts the points themselves, as they are world positions: an offset of (0, 12) turns a point at
// (3, 5, 0) into (3, 17, 0).
void MovePortalLineWithScrollContent_Edit(Vec2 offsetDis) {
    if (!LEMgr::Instance()) return;
    for (const auto& [portal, line] : EditorMgr().portalLineObjDic) {
        if (!line) continue;
        if (const Ref<LineRenderer> renderer = line->GetComponent<LineRenderer>())
            for (Vec3& point : renderer->points) point += Vec3(offsetDis, 0);
    }
}

} // namespace PortalU
