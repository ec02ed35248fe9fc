// How many of an event kind's notes of what its runs paid are kept: those of its earlier runs go first, the oldest
// first, down to the kind's own count; the notes of its latest run all stay, up to kKeptOfTheLatestRun. A run that pays
// more parts than the kind keeps (a board's stages and then its endless rewards) so keeps its first ones, which a copy
// of the save on another device may reach later.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The server mails collected, noted among the settled runs as one kind (its moment for the run's end, PartOf the mail
// for the part), so that the copy of the save a device sends tells the account's other device which mail it took.
// The rewards set aside by the events and granted follow, by kind: kSetAsidePaidKinds + the event's, the moment each
// was set aside for the run's end. Neither is matched by its end alone when two copies meet: the moments of two devices
// may be one by chance.
inline constexpr int kServerMailKind = 9'000;
inline constexpr int kSetAsidePaidKinds = 10'000;

// The part by which a reward known only by its text (one set aside, a mail) is noted: the same on every device.
inline int PartOf(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ uint8_t(c)) * 16777619u;
    return int(hash & 0x7fffffffu);
}

}
