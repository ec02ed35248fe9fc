// Entrances that share one spawn list form a group, keyed 100000 + the number the designer sees.
#pragma once

#include <memory>
#include <vector>

struct EntranceCustomChanceConfig;

namespace EditorEntranceGroupU {

inline constexpr int kGroupKeyBase = 100000;
inline constexpr char kMarkPath[] = "Assets/Res/Prefabs/LevelEditor/EntranceGroup";

// Rebuilds the editor's table of groups from the level, and marks their cells.
void ShowGroupIdMark();
// The key of the group that holds the cell, or 0.
int GetEntranceGroudId(int elementIndex);
std::shared_ptr<std::vector<int>> GetEntranceGroud(int groupId);
// Keeps the group's spawn records in step with its cells.
void AddToLevelConfig(int groupId, int elementIndex);
void RemoveFromLevelConfig(int groupId, int elementIndex);
// A new zero-weight list of everything an entrance may drop, stored under the cell or the group key. The caller
// makes sure that nothing is stored there yet.
std::shared_ptr<EntranceCustomChanceConfig> AddCustomEnterConfig(int elementIndex);
std::shared_ptr<EntranceCustomChanceConfig> AddCustomEnterGroupConfig(int groupId,
                                                                      const std::vector<int>& elementIndexList);
// The badge with the group's number on the cell.
void ShowMark(int groupId, int elementIndex);

} // namespace EditorEntranceGroupU
