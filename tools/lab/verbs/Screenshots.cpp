// The developers' level screenshot tool, off screen: one PNG of each level's opening board.
#include "lab/Verb.h"

#include "engine/core/Format.h"
#include "game/debug/Screenshot.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

class ScreenshotsVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("DIR", folder, "Where the pictures go, one <level>.png each")->required();
        command.add_option("--levels", range, "The first and last level: 1-10")->required();
    }

    bool Run() override {
        int first = 0, last = 0;
        // A single number is accepted too: "7" fills only the first value and leaves the last at
        // 0, which the next line raises to 7. A backward range such as "10-3" likewise becomes
        // level 10 alone.
        if (std::sscanf(range.c_str(), "%d-%d", &first, &last) < 1) Fail("--levels wants A-B, not {0}", range);
        if (last < first) last = first;
        // Drawing has to be on before the driver is built from these options, because the pictures
        // come from what it draws.
        options.draw = true;
        Driver driver(options);
        driver.LaunchToHome(first);
        const Ref<Screenshot> tool = Screenshot::Instance();
        tool->folder = folder;
        tool->StartRoutine(tool->ScreenCapturePng(first, last, 0));
        // The allowance grows with the range, so 1-10 waits up to 600 where a single level waits
        // up to 60.
        driver.WaitUntil("the last picture", [&] { return tool->finished; }, 60.0f * float(last - first + 1));
        for (const int level : tool->taken) std::printf("%s/%d.png\n", folder.c_str(), level);
        for (const int level : tool->failed) std::printf("level %d: no picture\n", level);
        std::printf("%zu pictures of %d levels\n", tool->taken.size(), last - first + 1);
        // An empty failure list is not enough: 1-10 succeeds only with ten pictures taken.
        return tool->failed.empty() && int(tool->taken.size()) == last - first + 1;
    }

    std::string folder, range;
};

}

LAB_VERB(ScreenshotsVerb, "screenshots", "Takes a picture of each level's opening board, as the developers' tool does");
