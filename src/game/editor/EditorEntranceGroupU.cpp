/*
 * Keeps the editor's table of entrance groups in line with the two spawn dictionaries of the
 * edited level, and puts number badges on grouped cells. ShowGroupIdMark builds the table from the
 * level; the two lookups then read the table alone, while the add and remove functions change the
 * level's records. The factories store new chance records in the level and leave the table as it
 * is.
 */
#include "game/editor/EditorEntranceGroupU.h"

#include "engine/core/Lists.h"
#include "engine/scene/Node.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/editor/Grid_Item.h"
#include "game/editor/LEMgr.h"
#include "game/level/board/spawn/ElementGenU.h"
#include "game/level/data/LevelConfig.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

namespace EditorEntranceGroupU {

// Scans the groups one by one; a cell listed in two of them gives the key met first. 0 cannot be
// mistaken for a group, since the rebuild admits only keys above 100000.
int GetEntranceGroudId(int elementIndex) {
    for (const auto& [key, cells] : EditorMgr().entranceGroupIdDic)
        if (cells && Lists::Contains(*cells, elementIndex)) return key;
    return 0;
}

// Null for an unknown key. Otherwise the result is the live list, so writing to it also edits the
// level record it came from.
std::shared_ptr<std::vector<int>> GetEntranceGroud(int groupId) {
    const auto* found = EditorMgr().entranceGroupIdDic.Find(groupId);
    return found ? *found : nullptr;
}

void AddToLevelConfig(int groupId, int elementIndex) {
    LevelConfig& level = EditedLevel();
    // The caller may already have added the cell through the shared list, so each record is
    // checked before the push.
    if (const auto* preset = level.entranceCustomPresetConfigDic.Find(groupId))
        if (!Lists::Contains((*preset)->elementIndexList, elementIndex))
            (*preset)->elementIndexList.push_back(elementIndex);
    if (const auto* chances = level.entranceCustomChanceConfigDic.Find(groupId))
        if (!Lists::Contains((*chances)->elementIndexList, elementIndex))
            (*chances)->elementIndexList.push_back(elementIndex);
}

void RemoveFromLevelConfig(int groupId, int elementIndex) {
    LevelConfig& level = EditedLevel();
    // A record left without cells goes, even when its list was the group's own and is already empty.
    if (const auto* preset = level.entranceCustomPresetConfigDic.Find(groupId)) {
        std::erase((*preset)->elementIndexList, elementIndex);
        // preset points into the dictionary and must not be used after this erase. The table's
        // pointer, if it has one to this record, keeps the emptied list alive.
        if ((*preset)->elementIndexList.empty()) level.entranceCustomPresetConfigDic.erase(groupId);
    }
    if (const auto* chances = level.entranceCustomChanceConfigDic.Find(groupId)) {
        std::erase((*chances)->elementIndexList, elementIndex);
        if ((*chances)->elementIndexList.empty()) level.entranceCustomChanceConfigDic.erase(groupId);
    }
}

namespace {

std::shared_ptr<EntranceCustomChanceConfig> NewChanceConfig(int key, std::vector<int> cells) {
    auto record = std::make_shared<EntranceCustomChanceConfig>();
    record->elementIndexList = std::move(cells);
    for (const SpecialElementType type : EntranceDefaultConfigU::GetSpecialTypeList())
        record->entranceConfigList.push_back(EntranceConfigU::getEntranceConfig(type));
    for (const FlexElementType type : EntranceDefaultConfigU::GetFlexTypeList())
        record->entranceConfigList.push_back(EntranceConfigU::getEntranceConfig(type));
    // Assignment replaces a record already stored under the key.
    EditedLevel().entranceCustomChanceConfigDic[key] = record;
    return record;
}

} // namespace

std::shared_ptr<EntranceCustomChanceConfig> AddCustomEnterConfig(int elementIndex) {
    // Cell 57 is stored under key 57 with the list {57}; the rebuild passes over it, as 57 is not
    // above 100000.
    return NewChanceConfig(elementIndex, {elementIndex});
}

std::shared_ptr<EntranceCustomChanceConfig> AddCustomEnterGroupConfig(int groupId,
                                                                      const std::vector<int>& elementIndexList) {
    return NewChanceConfig(groupId, elementIndexList);
}

void ShowMark(int groupId, int elementIndex) {
    const auto cell = EditorMgr().mapGridItemDic.find(elementIndex);
    if (cell == EditorMgr().mapGridItemDic.end()) return;
    // Key 100003 shows as 3.
    const int number = groupId - kGroupKeyBase;
    ResU::Instantiate(kMarkPath, cell->second->entranceGroupTrans,
                      Unowned([number](const std::string& path, Ref<Node> mark) {
                          if (!LEMgr::Instance()) return;
                          // The path is registered for unloading even when no mark was made.
                          EditorMgr().AddUnloadRes(path);
                          if (!mark) return;
                          if (const Ref<Node> label = mark->Find("Label"))
                              if (const Ref<TextLabelEx> text = label->GetComponent<TextLabelEx>())
                                  text->SetTextStr(std::to_string(number));
                      }));
}

void ShowGroupIdMark() {
    LEMgr& mgr = EditorMgr();
    LevelConfig& level = EditedLevel();
    mgr.entranceGroupIdDic.clear();
    // The table holds the records' own lists, so that an edit through either is seen by both.
    for (const auto& [key, preset] : level.entranceCustomPresetConfigDic)
        if (key > kGroupKeyBase && preset)
            mgr.entranceGroupIdDic[key] = std::shared_ptr<std::vector<int>>(preset, &preset->elementIndexList);
    // Presets went in first, so a key found in both dictionaries keeps the preset's list.
    for (const auto& [key, chances] : level.entranceCustomChanceConfigDic)
        if (key > kGroupKeyBase && chances && !mgr.entranceGroupIdDic.contains(key))
            mgr.entranceGroupIdDic[key] = std::shared_ptr<std::vector<int>>(chances, &chances->elementIndexList);
    // Marking waits for the finished table, so a group with both records is walked once.
    for (const auto& [key, cells] : mgr.entranceGroupIdDic)
        for (const int cell : *cells) ShowMark(key, cell);
}

} // namespace EditorEntranceGroupU
