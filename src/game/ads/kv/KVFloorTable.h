// The price floors of one kind of advert, highest first, and the windows that a round of requests walks through.
#pragma once

#include "game/ads/kv/KVTypes.h"

struct KVFloorEntry {
    std::string Group;
    double Floor = 0; // US dollars for a thousand impressions
};

class KVFloorTable {
public:
    // {"RVGroup1": "400", ...}. Bad members are skipped, and a malformed text gives an empty table.
    explicit KVFloorTable(std::string_view json = {});

    const std::vector<KVFloorEntry>& GetSorted() const { return sorted; }
    std::optional<double> TryGetFloor(std::string_view group) const;
    // The first layer whose floor the price reaches, or else the last. -1 for an empty table or a negative price.
    int LocateN(int64_t loadMicros) const;

private:
    std::vector<KVFloorEntry> sorted;
};

namespace KVFloorWindow {

// Round layer n. Without such a layer: KV0 alone or, for HighShort, nothing.
KVWindow Build(const std::vector<KVFloorEntry>& sorted, int nIndex, KVWindowKind kind);

}
