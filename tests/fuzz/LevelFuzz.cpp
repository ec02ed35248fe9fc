// The level file, its pack, and the unfinished-level file.
#include "engine/storage/Files.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/resources/LevelConfigPack.h"
#include "tests/fuzz/FuzzTargets.h"

namespace Fuzz {
namespace {

// The level is picked by the input's size, so that each input reaches a different slot of the pack's table.
void RunLevelFile(Input input) {
    LevelConfig::LoadLevelConfig(input, 1);
    const int levelId = 1 + int(input.size() % LevelConfigPack::kLevelsPerPack);
    if (const FileBytes level = LevelConfigPack::ReadLevel(input, levelId))
        LevelConfig::LoadLevelConfig(*level, levelId);
}

std::vector<Bytes> LevelFileSeeds(const Content& content) {
    std::vector<Bytes> seeds;
    for (const char* pack : {"Level", "Level_Rescue"}) {
        const FileBytes file =
            Files::ReadBytes(Format("{0}/{1}/{2}/1.bytes", content.baked, LevelConfigPack::kFolder, pack));
        for (int levelId = 1; file && levelId <= LevelConfigPack::kLevelsPerPack; ++levelId) {
            if (FileBytes level = LevelConfigPack::ReadLevel(*file, levelId)) seeds.push_back(*std::move(level));
        }
    }
    return seeds;
}

// As the launch reads it: a section that breaks off or does not decode makes the level start afresh.
void RunLevelCache(Input input) {
    LevelCacheData record;
    int position = 0;
    try {
        record.ReadHeadLine(input, position);
        record.ReadStartData(input, position);
        record.ReadNoneEnterSceneState(input, position);
        record.ReadLevel(input, position);
    } catch (const std::exception&) {
    }
}

// Unfinished levels come from play, so they are kept with the corpus.
std::vector<Bytes> NoSeeds(const Content&) { return {}; }

}

extern const Target kLevelFile{"level-file", RunLevelFile, LevelFileSeeds};
extern const Target kLevelCache{"level-cache", RunLevelCache, NoSeeds};

}
