// The remote settings that the game reads beyond reward lists: the schedule of the events' looks, the schedule of
// level releases with its versions and dates, and the advert floor table.
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "game/ads/kv/KVFloorTable.h"
#include "game/core/GameMgr.h"
#include "game/player/MaxLvData.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/JsonAlike.h"

namespace Fuzz {
namespace {

void RunRemoteSettings(Input input) {
    const std::string text(Text(input));
    // "<type>^<theme>,<start>,<end>|...;...", the looks of the live events.
    GameMgr::CheckActivityTheme(text);
    GameMgr::CheckVersions(text, "2.34.0");
    const KVFloorTable floors(text);
    floors.TryGetFloor("RVGroup1");
    floors.LocateN(1'500'000);
    CheckJsonAlike(text);
    if (const std::optional<MaxLvJson> releases = Json::Read<MaxLvJson>(text)) {
        for (const RemoteMaxLvCfg& release : releases->MaxLvArr) {
            GameMgr::CheckVersions(release.V, "2.34.0");
            DateTime::TryParse(release.T);
        }
        Json::Write(*releases);
    }
}

std::vector<Bytes> RemoteSettingSeeds(const Content&) {
    std::vector<Bytes> seeds;
    for (const char* text : {
             "6^3,2026-12-01 08:00:00,2026-12-31 08:00:00|69^10,2026-07-01 08:00:00,2026-07-15 08:00:00",
             "38^1,2026-10-20 08:00:00,2026-11-02 08:00:00;46^14,2026-03-01 08:00:00,2026-03-15 08:00:00",
             "2.34.0",
             "2.34.1.7",
             R"({"RVGroup1":"400","RVGroup2":"250.5","INGroup1":120})",
             R"({"MaxLvArr":[{"V":"2.30.0","L":1100,"S":40,"T":"2026-11-01 08:00:00"},)"
             R"({"V":"2.34.0","L":1200,"S":44,"T":"2027-01-15 08:00:00"}]})",
         }) {
        seeds.push_back(BytesOf(text));
    }
    return seeds;
}

}

extern const Target kRemoteSettings{"remote-settings", RunRemoteSettings, RemoteSettingSeeds};

}
