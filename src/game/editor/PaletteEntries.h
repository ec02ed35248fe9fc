// The entries of the level editor's palettes. Each kind that the editor places registers its entry from its own
// folder, with its place in its palette (entries stand by their order, lowest first; the editor's own entries, the
// eraser and the random ones, are registered beside the palettes):
//
//     PALETTE_ENTRY({.palette = Palette::Cover, .order = 10, .code = int(CoverType::ChainLock1)});
//
// Two entries of one palette at one order are a fault.
#pragma once

#include "engine/core/Enum.h"

#include <vector>

ENUM(Palette, Element, Barrier, Large, Ground, Surround, Cover, Sky);

struct PaletteEntry {
    Palette palette = Palette::Element;
    int order = 0;
    // The code of the palette's family that the entry places; on the pieces' palette a special in its place.
    int code = 0;
    int special = 0;
    // Offered in development mode only.
    bool developerOnly = false;
};

namespace PaletteEntries {

bool Add(const PaletteEntry& entry);
// The palette's entries by their order.
std::vector<PaletteEntry> Of(Palette palette);

}

#define PALETTE_ENTRY_JOIN2(a, b) a##b
#define PALETTE_ENTRY_JOIN(a, b) PALETTE_ENTRY_JOIN2(a, b)
#define PALETTE_ENTRY(...)                                                                                             \
    [[maybe_unused]] static const bool PALETTE_ENTRY_JOIN(paletteEntryIsListed, __COUNTER__) =                         \
        PaletteEntries::Add(__VA_ARGS__)
