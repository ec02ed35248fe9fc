// Writes the levels of the plan that are not drawn by hand, from the outlines and motifs of tools/lab/compose/.
#include "lab/Compose.h"
#include "lab/Verb.h"

#include "engine/core/Format.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Pads the number to four digits, so level 62 is 0062.level; the %d in Run reads it back as 62,
// leading zeros and all.
std::string LevelFile(const std::string& folder, int level) { return Format("{0}/{1:D4}.level", folder, level); }

class ComposeVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--levels", range, "The levels of the plan to write: 62-68")->required();
        command.add_option("--plan", planFile, "Each level's mark and kinds")->capture_default_str();
        command.add_option("--data", dataFolder, "The outlines, motifs and kinds")->capture_default_str();
        command.add_option("--out", outFolder, "The campaign, which the new boards must not repeat")
            ->capture_default_str();
        command.add_flag("--replace", replace, "Draws levels again that are already written (their limit is lost)");
    }

    bool Run() override {
        int first = 0, last = 0;
        if (std::sscanf(range.c_str(), "%d-%d", &first, &last) < 1) Fail("--levels wants A-B, not {0}", range);
        // A lone number leaves last at 0, so "62" becomes 62 to 62. A range given backwards
        // shrinks to its first number.
        last = std::max(first, last);
        const ComposeData data = ReadComposeData(dataFolder);

        // Holds the text of the boards already in the out folder, by level number, for
        // ComposeLevel to compare against.
        std::map<int, std::string> campaign;
        for (const auto& entry : std::filesystem::directory_iterator(outFolder)) {
            int level = 0;
            // The count is 1 as soon as a leading number is read, so names that do not start with
            // one are passed over.
            if (std::sscanf(entry.path().filename().c_str(), "%d.level", &level) != 1) continue;
            std::ifstream file(entry.path());
            campaign[level] = std::string(std::istreambuf_iterator(file), {});
        }
        for (const ComposePlan& plan : ReadComposePlan(planFile)) {
            if (plan.level < first || plan.level > last) continue;
            if (campaign.contains(plan.level) && !replace) {
                std::printf("level %d is written already\n", plan.level);
                continue;
            }
            // The right side runs before the entry is assigned, so a level being replaced is
            // composed with its old text still in the map. Once stored, the new board is there for
            // the plans that follow.
            const std::string& level = campaign[plan.level] = ComposeLevel(data, plan, campaign, options.seed);
            std::ofstream(LevelFile(outFolder, plan.level)) << level;
            // Prints the first line without its two leading characters: for "# abc" the line break
            // is at 5, so three characters are taken from position 2, giving "abc".
            std::printf("level %d: %s\n", plan.level, level.substr(2, level.find('\n') - 2).c_str());
        }
        return true;
    }

    std::string range;
    std::string planFile = "tools/lab/compose/campaign.txt";
    std::string dataFolder = "tools/lab/compose";
    std::string outFolder = "content/levels/main";
    bool replace = false;
};

}

LAB_VERB(ComposeVerb, "compose",
         "Composes the campaign's levels between those drawn by hand, from outlines and motifs");
