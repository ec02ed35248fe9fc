// Entrances that share one spawn list form a group, keyed 100000 + the number the designer sees.
#pragma once

namespace EditorEntranceGroupU {

inline constexpr int kGroupKeyBase = 100000;
inline constexpr char kMarkPath[] = "Assets/Res/Prefabs/LevelEditor/EntranceGroup";

// Rebuilds the editor's table of groups from the level, and marks their cells.
void ShowGroupIdMark();

} // namespace EditorEntranceGroupU
