// The lists of objects of several cells at the end of an unfinished-level file: their order, and how each entry is
// laid out. The writer and both readers walk the same table.
#pragma once

#include "engine/storage/BytesU.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/level/cache/CacheRecords.h"

#include <functional>
#include <optional>

class LevelCacheData;

namespace LevelCacheLists {

enum class Entry {
    IndexHp,  // (cell, shown hit points); a count still to collect rides in the hit points
    TNT,      // (cell, the four candles' two-bit counts)
    Balloon,  // (cell, cleared count | hit points << 4, the cleared cells)
    Neon,     // (cell, colour | hit points << 4)
    Slot,     // (cell, special | hit points << 4)
    MidGummy, // (cell, direction | hit points << 4)
    Tesla,    // (cell, two bytes still to collect, hit points)
    Gacha,    // (cell, hit points, opening)
};

using Records = CacheData::Records<CacheData::ElementRecord>;

struct List {
    std::string_view name;
    Entry entry;
    LargeElementType kind; // None for the lists that are not large elements
    bool isLate;           // files of older builds may end before it
    bool isSecondVersion;  // only files of the second version have it
    // Moves the read entries into the record's own list, or reads them back out of it: none for a late list that
    // the file lacked.
    std::function<void(LevelCacheData&, Records)> store;
    std::function<std::optional<Records>(const LevelCacheData&)> load;
};

// In file order.
const std::vector<List>& All();
const List* Of(LargeElementType kind);

std::shared_ptr<CacheData::ElementRecord> MakeEntry(Entry entry);
void WriteEntry(Entry entry, const CacheData::ElementRecord& record, BytesU::Buffer& bytes);
std::shared_ptr<CacheData::ElementRecord> ReadEntry(Entry entry, BytesU::View bytes, int& pos);

} // namespace LevelCacheLists
