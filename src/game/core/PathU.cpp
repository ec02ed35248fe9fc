/*
 * Answers path lookups from a remembered choice, then the superlow set, then the low/high set, and
 * returns an unlisted path unchanged and unremembered.
 */
#include "game/core/PathU.h"

#include "game/core/DeviceU.h"

#include <map>

namespace PathU {
namespace {

std::map<std::string, std::string, std::less<>> chosenVariants;

std::string Variant(std::string_view path, std::string_view suffix) {
    // The suffix lands before the last slash, so "A/B/C" with "_low" gives "A/B_low/C"; a path
    // without a slash makes insert throw std::out_of_range.
    return std::string(path).insert(path.rfind('/'), suffix);
}

std::string Choose(std::string_view path, std::string_view suffix) {
    return chosenVariants[std::string(path)] = Variant(path, suffix);
}

} // namespace

std::string GetResPath(std::string_view path) {
    if (const auto chosen = chosenVariants.find(path); chosen != chosenVariants.end()) return chosen->second;
    if (DeviceU::IsSuperLowDevice() && SuperLowResDic().contains(path)) return Choose(path, "_superlow");
    if (HasLowResDic().contains(path)) return Choose(path, DeviceU::IsLowDevice() ? "_low" : "_high");
    return std::string(path);
}

std::string GetTestResPath(std::string_view path, bool isLow) { return Variant(path, isLow ? "_low" : "_high"); }

void ClearCatch() { chosenVariants.clear(); }

} // namespace PathU
