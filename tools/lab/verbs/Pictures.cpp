// The verbs that take pictures: shot and gallery.
#include "lab/ContactSheet.h"
#include "lab/Gallery.h"
#include "lab/Verb.h"
#include "lab/Workers.h"

#include "engine/core/Strings.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

namespace {

// Returns the screen's layout problems, a line each.
std::string TakePicture(DriverOptions options, const std::string& key, const std::string& file, float wait) {
    // The options are a copy, so drawing is switched on for this picture's game alone.
    options.draw = true;
    Driver driver(options);
    Gallery::Open(driver, key);
    driver.Wait(wait);
    driver.SavePicture(file);
    std::string report;
    // Each line names its screen, because the gallery prints the reports of many screens one after
    // another.
    for (const std::string& problem : driver.LayoutProblems()) report += Format("{0}: {1}\n", key, problem);
    return report;
}

class ShotVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("KEY", key, "A screen of the gallery, home, level:N, or the end of a template's path")
            ->required();
        command.add_option("OUT", file, "The PNG file to write")->required();
        command.add_option("--wait", wait, "Seconds to let pass first");
    }

    bool Run() override {
        std::fputs(TakePicture(options, key, file, wait).c_str(), stdout);
        // Layout problems are printed but do not fail the verb.
        return true;
    }

    std::string key, file;
    float wait = 0;
};

class GalleryVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("DIR", folder, "Where the pictures and the contact sheets (sheet-N.png) go")->required();
        command.add_option("KEYS", keys, "Only these, as for shot (default: every screen)");
    }

    bool Run() override {
        // Settled before the workers start, since a task is only an index into keys.
        if (keys.empty()) keys = Gallery::Names();
        // The folder has to be there before the first worker saves its picture into it.
        std::filesystem::create_directories(folder);
        std::vector<std::string> taken;
        bool allWell = true;
        const auto report = [&](int task, const WorkerResult& result) {
            allWell &= result.succeeded && result.faults == 0;
            // A failed task's text is its error and not a layout report. It returns here, so that
            // its picture is left out of the contact sheets; a screen that only had faults still
            // gets its place there.
            if (!result.succeeded)
                return void(std::printf("%s: FAILED: %s\n", keys[task].c_str(), result.text.c_str()));
            if (result.faults > 0) std::printf("%s: FAULTS\n", keys[task].c_str());
            std::fputs(result.text.c_str(), stdout);
            taken.push_back(FileOf(task));
        };
        RunInWorkers(
            keys.size(), jobs, [this](int task) { return TakePicture(OptionsOf(task), keys[task], FileOf(task), 0); },
            report);
        std::printf("%zu pictures on %d sheets\n", taken.size(), WriteContactSheets(taken, folder));
        return allWell;
    }

    // Makes a key fit for a file name: "level:12" becomes "level-12". A slash left in would point
    // into a subfolder that nobody has made.
    std::string NameOf(int task) const { return Strings::Replace(Strings::Replace(keys[task], ":", "-"), "/", "-"); }
    std::string FileOf(int task) const { return Format("{0}/{1}.png", folder, NameOf(task)); }

    // Screens are taken side by side, and a data folder serves one game at a time: each has its own under the one
    // given.
    DriverOptions OptionsOf(int task) const {
        DriverOptions own = options;
        // With the data folder "saves", the screen "home:40" plays in "saves/home-40". An empty
        // folder stays empty, for otherwise the path would begin at the root.
        if (!own.dataFolder.empty()) own.dataFolder += "/" + NameOf(task);
        return own;
    }

    std::string folder;
    std::vector<std::string> keys;
};

}

LAB_VERB(ShotVerb, "shot",
         "Takes a picture of one screen, and reports clipped texts, missing glyphs, texts and controls off screen");
LAB_VERB(GalleryVerb, "gallery", "The same for every screen, with contact sheets");
