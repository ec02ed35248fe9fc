/*
 * Gathers palette entries registered during static initialisation and hands out one palette's
 * entries, sorted, as a fresh copy.
 */
#include "game/editor/PaletteEntries.h"

#include "engine/core/Fault.h"

#include <algorithm>

namespace {

// Built while statics are made, so made on first use.
std::vector<PaletteEntry>& Entries() {
    // Created with new and not deleted, so the list outlives the other statics at exit.
    static auto& entries = *new std::vector<PaletteEntry>;
    return entries;
}

}

bool PaletteEntries::Add(const PaletteEntry& entry) {
    for (const PaletteEntry& other : Entries())
        if (other.palette == entry.palette && other.order == entry.order)
            Fail("two entries of the editor's palette {0} stand at {1}", entry.palette, entry.order);
    Entries().push_back(entry);
    return true;
}

std::vector<PaletteEntry> PaletteEntries::Of(Palette palette) {
    std::vector<PaletteEntry> entries;
    for (const PaletteEntry& entry : Entries())
        if (entry.palette == palette) entries.push_back(entry);
    // Registration order across source files is not fixed; unique orders make this sort's result
    // the same in every build.
    std::ranges::sort(entries, {}, &PaletteEntry::order);
    return entries;
}
