// The developers' level converter on the command line: JSON levels to binary files and back, compared.
#include "lab/Verb.h"

#include "engine/core/Format.h"
#include "engine/core/Value.h"
#include "game/debug/LevelConfigJsonToBytes.h"
#include "game/level/data/LevelConfig.h"
#include "game/resources/FileU.h"
#include "game/resources/LevelConfigPack.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

class ConvertLevelsVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--levels", range, "The first and last level: 1-50")->required();
        command.add_flag("--keep-json", keepJson,
                         "Convert the JSON levels already in the data folder, rather than the game's own levels "
                         "written out as JSON first");
    }

    bool Run() override {
        int first = 0, last = 0;
        if (std::sscanf(range.c_str(), "%d-%d", &first, &last) < 1) Fail("--levels wants A-B, not {0}", range);
        // With one number, as in "7", last is still 0 and is raised to first, so just that level
        // is converted.
        if (last < first) last = first;
        Driver driver(options);
        driver.OpenStage();
        int same = 0;
        for (int level = first; level <= last; ++level) {
            // Writing the JSON afresh makes the round trip start from the game's present level;
            // --keep-json leaves the folder's own files as the starting point.
            if (!keepJson) WriteGameLevelAsJson(level);
            // A level skipped here adds nothing to same but still counts in the total, so it makes
            // the verb fail.
            if (!LevelConfigJsonToBytes::HasJson(level)) {
                std::printf("level %d: no JSON\n", level);
                continue;
            }
            const LevelConfigJsonToBytes::RoundTrip trip = LevelConfigJsonToBytes::TryRoundTrip(level);
            same += trip.same;
            // The stages are told in order, because a later field says something only when the
            // earlier stage worked: the difference matters once the binary file has been read
            // back.
            if (!trip.converted)
                std::printf("level %d: the JSON holds no level\n", level);
            else if (!trip.readBack)
                std::printf("level %d: the binary file reads back as no level\n", level);
            else
                std::printf("level %d: %s\n", level, trip.same ? "same after the round trip" : trip.difference.c_str());
        }
        std::printf("%d of %d levels the same after the round trip\n", same, last - first + 1);
        // The total is the width of the range and not the number of files found: for 1-50 with one
        // level lacking JSON, 49 of 50 are the same and the result is false.
        return same == last - first + 1;
    }

    // Writes nothing when the level has no bytes or they do not load as a level, and leaves it to
    // HasJson in Run to tell what is there.
    static void WriteGameLevelAsJson(int level) {
        const FileBytes bytes = LevelConfigPack::LoadNow("Level", level);
        const std::shared_ptr<LevelConfig> config = bytes ? LevelConfig::LoadLevelConfig(*bytes, level) : nullptr;
        if (config) FileU::SaveJson_To_File(config->SaveLevelConfig(), Format("Configs/Level/{0}", level));
    }

    std::string range;
    bool keepJson = false;
};

}

LAB_VERB(ConvertLevelsVerb, "convert-levels",
         "Turns JSON levels into binary level files, reads each back and compares the two; fails on any difference");
