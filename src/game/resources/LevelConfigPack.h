// Levels are shipped in packs of 200: a version, a table of 200 (offset, length) pairs, then the level files; the
// file of a pack is deflated.
#pragma once

#include "engine/core/Callback.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The contents of a file, or nothing when it is missing.
using FileBytes = std::optional<std::vector<uint8_t>>;

namespace LevelConfigPack {

inline constexpr int kLevelsPerPack = 200;
inline constexpr int kVersion = 1;
inline constexpr int kHeaderSize = 4 + 8 * kLevelsPerPack;
inline constexpr const char* kFolder = "LevelConfigs";

struct LevelName {
    std::string folder;
    int levelId = 0;
};

// A path such as "Configs/Level_B/17" names a level.
std::optional<LevelName> TryGetLevel(std::string_view path);
// "Level_B/201.bytes"
std::string GetPackName(std::string_view folder, int levelId);

// The last pack read stays in memory, and its levels answer inside the call.
void Load(std::string_view folder, int levelId, Callback<const FileBytes&> callback);
// Blocks instead.
FileBytes LoadNow(std::string_view folder, int levelId);
FileBytes ReadLevel(std::span<const uint8_t> pack, int levelId);

} // namespace LevelConfigPack
