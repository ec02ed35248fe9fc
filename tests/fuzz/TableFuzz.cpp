// The baked tables, which also come from the remote settings. The first byte picks the table.
#include "engine/assets/Assets.h"
#include "game/config/CfgFiles.h"
#include "tests/fuzz/FuzzTargets.h"

namespace Fuzz {
namespace {

// `position` must be below the number of tables, since stepping past the end is undefined.
// `TableSeeds` counts in the same order.
BaseCFG& TableAt(size_t position) { return *std::next(CfgFiles::files.begin(), position)->second; }

void RunTable(Input input) {
    if (input.empty()) return;
    // The remainder keeps any byte in range: with 40 tables, byte 43 picks position 3. The table
    // is the shared one, not a copy.
    BaseCFG& table = TableAt(input[0] % CfgFiles::files.size());
    table.Read(input.subspan(1));
    table.ReadIfIntact(input.subspan(1));
}

std::vector<Bytes> TableSeeds(const Content& content) {
    // The baked content has to be mounted before the loads below.
    Assets::Mount(content.baked);
    std::vector<Bytes> seeds;
    for (size_t position = 0; position < CfgFiles::files.size(); ++position) {
        const std::string path = CfgFiles::PathOf(std::next(CfgFiles::files.begin(), position)->first);
        const std::shared_ptr<Blob> file = Assets::TryLoad(path).asset.As<Blob>();
        // A skipped table still uses up its position, so later seeds keep the right first byte.
        if (!file || file->Bytes().empty()) continue;
        Bytes seed{uint8_t(position)};
        seed.insert(seed.end(), file->Bytes().begin(), file->Bytes().end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

}

extern const Target kTables{"tables", RunTable, TableSeeds};

}
