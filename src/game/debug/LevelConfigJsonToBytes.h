// The developers' level converter: JSON levels in the data folder ("Configs/Level/<id>.json") become binary level files
// beside them ("<id>.txt"), and a round trip reads each back and compares the two JSON forms. Every message goes to
// the error log, in every build.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

class LevelConfig;

class LevelConfigJsonToBytes final : public Component {
public:
    // How one level fared in a round trip.
    struct RoundTrip {
        int levelId = 0;
        bool converted = false; // the JSON gave a level, and it was written
        bool readBack = false;  // the written file gave a level again
        bool same = false;      // and its JSON form is the one it came from
        std::string difference; // where the two part, when they do
    };

    static Routine StartChangeJsonToBytes(int from, int to, float waitT);
    static Routine StartChangeJsonToBytesAll(float waitT);
    static Routine StartChangeJsonToBytesTest(int from, int to, float waitT, std::vector<RoundTrip>* results = nullptr);
    static void StartChangeJsonToBytesAllChoosed(bool choose);
    static void CheckMapConfigJsonError();
    static void CheckMapConfigBytesError();

    // The steps, for the routines and the lab.
    static std::string JsonPath(int levelId);
    static std::string BytesPath(int levelId);
    static bool HasJson(int levelId);
    static std::shared_ptr<LevelConfig> ReadJson(int levelId);
    // False, after a log line, when there is no level to write.
    static bool Write(const std::shared_ptr<LevelConfig>& level, int levelId);
    static RoundTrip TryRoundTrip(int levelId);

    COMPONENT(LevelConfigJsonToBytes, Component);
};
