/*
 * Note lists the data folder and leaves its answer in found, which Found returns; before Note has
 * run the answer is false, and a further Note starts again from false.
 */
#include "game/player/SaveTraces.h"

#include "engine/storage/Files.h"
#include "game/core/FeatureHooks.h"

namespace SaveTraces {
namespace {

bool found = false;

bool IsTrace(const std::string& folder, const std::string& name) {
    if (name.ends_with(".dat") || name.starts_with("prefs.db.damaged")) return true;
    // An account's folder, with its unfinished level.
    return Files::Exists(folder + "/" + name + "/" + std::string(LevelHooks::fileName()));
}

}

void Note(const std::string& dataFolder) {
    found = false;
    for (const std::string& name : Files::List(dataFolder)) found = found || IsTrace(dataFolder, name);
}

bool Found() { return found; }

}
