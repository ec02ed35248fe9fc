// The slab stone in the level editor: laid by dragging over a rectangle of tiles that hold nothing fixed.
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/editor/EditorU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/elements/barrier/slabstone/Slabstone.h"
#include "game/ui/messages/TipMgr.h"

namespace SlabstoneU {

namespace {

// Gives no value, so callers join it to `false` with a comma to show the notice and refuse in one
// statement.
void Refuse(std::string_view notice) {
    if (const Ref<TipMgr> tips = TipMgr::Instance()) tips->ShowNotice(notice);
}

// Null for an index that has no cell on the editor's map.
Ref<Grid_Item> SlabCell(int index) {
    const auto found = EditorMgr().mapGridItemDic.find(index);
    return found == EditorMgr().mapGridItemDic.end() ? nullptr : found->second;
}

} // namespace

// The whole rectangle is checked before anything is written, so a slab refused at its last cell
// leaves the level unchanged.
bool Add_Edit(int startIndex, int endIndex) {
    if (startIndex == endIndex) return Refuse("石板至少为 1x2 / 2x1，不支持 1x1"), false;
    LevelConfig& level = EditedLevel();
    auto slab = std::make_shared<SlabstoneConfig>(startIndex, endIndex);
    if (!IsValidSize(slab->RowLen, slab->ColLen))
        return Refuse(Format("不支持的石板尺寸 {0}x{1}", slab->RowLen, slab->ColLen)), false;
    if (level.slabstoneDic.contains(slab->StartElementIndex)) return Refuse("这个位置石板已存在！"), false;
    for (const int cell : slab->areaIndexList) {
        if (level.IsBare(cell)) return Refuse("石板不能放在空地上！"), false;
        // Relies on the order of the enum: each kind past Random counts as a barrier in the way.
        if (level.GetElementConfig(cell)->barrierType > BarrierElementType::Random)
            return Refuse("区域内已有障碍，无法放置石板！"), false;
        // The key test above sees only a slab with the same top-left cell; this one finds a slab
        // that overlaps anywhere.
        if (TryGetConfig(cell)) return Refuse("区域内已有石板！"), false;
    }
    // Entered before the drawing below, because Init_Edit looks the slab up in this dictionary.
    level.slabstoneDic[slab->StartElementIndex] = slab;
    for (const int cell : slab->areaIndexList) {
        ElementConfig* config = level.GetElementConfig(cell);
        if (!config) continue;
        config->flexType = FlexElementType::None;
        config->specialType = SpecialElementType::None;
        config->barrierType = BarrierElementType::Slabstone;
        config->largeType = LargeElementType::None;
        if (const Ref<Grid_Item> view = SlabCell(cell)) {
            view->random->node->SetActive(false);
            view->none->node->SetActive(false);
            view->updateBarrierLayer();
        }
    }
    // Comes after the loop, as it only reaches cells whose piece is already drawn, and it needs
    // the finished entry to tell the top-left cell from the others.
    UpdateSprite_Edit();
    return true;
}

void Remove_Edit(int elementIndex) {
    // Any covered cell will do. The shared pointer keeps the slab's cell list usable after its
    // entry is erased.
    const std::shared_ptr<SlabstoneConfig> slab = TryGetConfig(elementIndex);
    if (!slab) return;
    EditedLevel().slabstoneDic.erase(slab->StartElementIndex);
    for (const int cell : slab->areaIndexList)
        if (const Ref<Grid_Item> view = SlabCell(cell))
            for (const Ref<Node>& drawn : view->elementTrans->Children()) DestroyNow(drawn);
    EditorU::SetAreaRandomType(slab->areaIndexList);
}

void SyncRemoveConfigWhenReplaced_Edit(int tileIndex, BarrierElementType previousBarrierType,
                                       BarrierElementType newBarrierType) {
    // Acts only when a slab stone gives way to something else; painting one over another changes
    // nothing here.
    if (previousBarrierType != BarrierElementType::Slabstone || newBarrierType == BarrierElementType::Slabstone) return;
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    const std::shared_ptr<SlabstoneConfig> slab = TryGetConfig(tileIndex);
    if (!slab) return;
    LevelConfig& level = EditedLevel();
    level.slabstoneDic.erase(slab->StartElementIndex);
    for (const int cell : slab->areaIndexList) {
        // The painted cell keeps its new content. The other cells lose their slab with it and go
        // back to a random jewel, so painting over one cell of a 2 by 2 slab resets three.
        if (cell == tileIndex) continue;
        if (ElementConfig* config = level.GetElementConfig(cell)) {
            config->flexType = FlexElementType::Jewel_Random;
            config->specialType = SpecialElementType::None;
            config->barrierType = BarrierElementType::None;
            config->largeType = LargeElementType::None;
        }
        if (const Ref<Grid_Item> view = SlabCell(cell)) view->updateFlexLayer();
    }
}

void UpdateSprite_Edit() {
    if (!LEMgr::Instance() || !EditorMgr().levelConfig) return;
    for (const auto& [corner, slab] : EditedLevel().slabstoneDic) {
        if (!slab) continue;
        for (const int cell : slab->areaIndexList) {
            const Ref<Grid_Item> view = SlabCell(cell);
            // A cell with nothing drawn yet is skipped.
            if (!view || view->elementTrans->ChildCount() == 0) continue;
            const Ref<Node> drawn = view->elementTrans->Child(0);
            if (const Ref<Slabstone> stone = drawn->GetComponent<Slabstone>()) stone->Init_Edit(cell, drawn);
        }
    }
}

} // namespace SlabstoneU

void Slabstone::Init_Edit(int tileIndex, Ref<Node>) {
    // Binding comes first, as RefreshSlabVisual needs to know whether this is the top-left cell.
    BindConfig(tileIndex);
    elementIndex = tileIndex;
    RefreshSlabVisual();
    // With no hit points shown, UpdatePetalState hides both the skeleton and the still pictures.
    StoreShowHp(0);
    UpdatePetalState();
}
