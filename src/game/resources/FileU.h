// Data files by a short path such as "Configs/Level/17". A copy written on the device wins over the packed file; for a
// level, only while the developer's override is on. The writers throw when they fail.
#pragma once

#include "game/resources/LevelConfigPack.h"

class Value;

namespace FileU {

bool CanReadLevelOverride();

void SaveJson_To_File(const Value& jsonObj, std::string_view path);
// An empty object when there is no such file. Throws when it is no JSON.
Value LoadJson_From_File(std::string_view path);

void SaveBytes_To_File(std::span<const uint8_t> bytes, std::string_view path);
// A level in the text form the campaign's levels are drawn in, to the path plus ".level", ready to be committed.
void SaveText_To_File(std::string_view text, std::string_view path);
void LoadBytes_From_File(std::string_view path, Callback<const FileBytes&> callback);
// Blocks instead.
FileBytes LoadBytes_From_File(std::string_view path);

} // namespace FileU
