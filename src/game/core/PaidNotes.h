// How many of an event kind's notes of what its runs paid are kept: those of its earlier runs go first, the oldest
// first, down to the kind's own count; the notes of its latest run all stay, up to kKeptOfTheLatestRun. A run that pays
// more parts than the kind keeps (a board's stages and then its endless rewards) so keeps its first ones, which a copy
// of the save on another device may reach later.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace PaidNotes {

inline constexpr size_t kKeptOfTheLatestRun = 64;

// `notes` in the order they were kept; `endOf` reads a note's run end.
template <class Notes, class EndOf>
void Trim(Notes& notes, size_t kept, EndOf endOf) {
    int64_t latest = 0;
    for (const auto& note : notes) latest = std::max(latest, int64_t(endOf(note)));
    while (notes.size() > kept) {
        const auto older = std::ranges::find_if(notes, [&](const auto& note) { return endOf(note) != latest; });
        if (older == notes.end()) break;
        notes.erase(older);
    }
    while (notes.size() > kKeptOfTheLatestRun) notes.erase(notes.begin());
}

}
