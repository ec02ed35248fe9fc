// Maps the plain path of an asset to its quality variant for this device: the same file in the sibling folder that
// ends in "_high", "_low" or "_superlow".
#pragma once

#include "engine/core/Enum.h"

#include <set>
#include <string>
#include <string_view>

namespace PathU {

using PathSet = std::set<std::string, std::less<>>;

// The atlas names, and the paths, that have a "_superlow" version.
const PathSet& SuperLowAtlas();
const PathSet& SuperLowResDic();
// The paths that have "_low" and "_high" versions.
const PathSet& HasLowResDic();

// A path keeps its first answer until ClearCatch, so that it is released as it was loaded.
std::string GetResPath(std::string_view path);
std::string GetTestResPath(std::string_view path, bool isLow);
void ClearCatch();

// The member's name, or its number when it has none.
template <class Enum>
std::string ToStringByCatch(Enum value) {
    return EnumName(value);
}

} // namespace PathU
