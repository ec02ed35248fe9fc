// The records of the save, which are JSON in the local store and in the cloud mirror.
#include "engine/core/Json.h"
#include "game/player/PlayerLocal.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/JsonAlike.h"

namespace Fuzz {
namespace {

// Every record reads the same text, as a cloud save may hold anything under any key. The text is parsed once, and each
// record is then read from it as `Json::Read` does.
void RunSaveJson(Input input) {
    CheckJsonAlike(Text(input));
    const std::optional<Value> value = Json::Parse(Text(input));
    if (!value) return;
    Json::Print(*value, true);
    if (value->IsNull()) return;
#define VALUE(type, Name, key, step)
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, key, step)                                                                                   \
    if (const std::optional<::type> record = Json::FromValue<::type>(*value)) Json::Write(*record);
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
}

std::vector<Bytes> SaveJsonSeeds(const Content&) {
    std::vector<Bytes> seeds;
#define VALUE(type, Name, key, step)
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, key, step) seeds.push_back(BytesOf(Json::Write(::type())));
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    return seeds;
}

}

extern const Target kSaveJson{"save-json", RunSaveJson, SaveJsonSeeds};

}
