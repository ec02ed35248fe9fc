/*
 * Gathers the targets into one table, finds them by name, and sets up the log and the game tables
 * they rely on. A new target must be both declared and added to the array here.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "engine/core/Log.h"
#include "game/config/CfgFiles.h"
#include "game/config/PlayerTables.h"

#include <array>
#include <cstdlib>

namespace Fuzz {

extern const Target kLevelFile, kLevelCache, kTables, kSaveJson, kRewards, kCatalogue, kServerMessage, kOnlineRecords,
    kRemoteSettings, kPicture;

std::span<const Target> Targets() {
    static const std::array targets{kLevelFile, kLevelCache,    kTables,        kSaveJson,       kRewards,
                                    kCatalogue, kServerMessage, kOnlineRecords, kRemoteSettings, kPicture};
    return targets;
}

// Points into the static table, so the result stays valid between calls; an unknown name gives
// null.
const Target* Find(std::string_view name) {
    for (const Target& target : Targets())
        if (target.name == name) return &target;
    return nullptr;
}

void Prepare() {
    if (!std::getenv("LARKBLOOM_LOG")) Log::SetConsoleLevel(LogLevel::Silent);
    CfgFiles::Init();
    // What a hidden card pack becomes, as the game's settings give it.
    ParameterCFG::items.Add("CardPackReplaceRewards", {"CardPackReplaceRewards", "2_50|2_100|2_150|2_250|2_400"});
}

}
