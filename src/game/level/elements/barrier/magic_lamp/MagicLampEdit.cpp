// Magic lamps in the level editor: a confirmed group shows its colour and its shared frame.
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/magic_lamp/MagicLamp.h"
#include "game/resources/ResU.h"

void MagicLamp::Init_Edit(int, Ref<Node>) { MagicLampU::UpdateSprite_Edit(); }

void MagicLamp::ApplyConfig_Edit(int group) {
    const auto& groups = EditedLevel().magicLampList;
    if (group < 0 || group >= int(groups.size()) || !groups[group]) return;
    groupIdx = group;
    type = groups[group]->type;
    color = groups[group]->color;
    RebuildColorList();
    UpdateElementSprite();
}

void MagicLamp::Refresh_Edit(int tileIndex, int group) {
    // A lamp on the editor's board has not been hit: it shows its colour, not its broken picture.
    if (showHp() < 1) StoreShowHp(1);
    ApplyConfig_Edit(group);
    RefreshFrame_Edit(tileIndex, group, EditedLevel().magicLampList.at(group)->areaIndexList);
    // The editor loads no level: the pictures come first, and the lamp shows its colour once they are there.
    for (const std::string& path : PicturePaths()) {
        if (ResU::IsCached(path)) continue;
        ResU::LoadAsset<Sprite>(path, {this, [this](const std::string& loaded, const Sprite& picture) {
                                           if (LEMgr::Instance()) EditorMgr().AddUnloadRes(loaded);
                                           if (picture) UpdateElementSprite();
                                       }});
    }
    UpdateElementSprite();
}

namespace MagicLampU {

void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    const auto& groups = EditedLevel().magicLampList;
    for (int group = 0; group < int(groups.size()); ++group) {
        if (!groups[group]) continue;
        for (const int cell : groups[group]->areaIndexList) {
            const auto view = EditorMgr().mapGridItemDic.find(cell);
            if (view == EditorMgr().mapGridItemDic.end() || !view->second) continue;
            for (const Ref<Node>& shown : view->second->elementTrans->Children())
                if (const Ref<MagicLamp> lamp = shown->GetComponent<MagicLamp>()) lamp->Refresh_Edit(cell, group);
        }
    }
}

} // namespace MagicLampU
