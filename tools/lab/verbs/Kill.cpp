/*
 * Gathers the command line into one KillOptions, has RunKills do the killing and restarting, and
 * prints the summary of its report.
 */
#include "lab/KillRuns.h"
#include "lab/Verb.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

class KillVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--runs", kills.runs, "How many kills, each followed by a start on the same save")
            ->capture_default_str();
        command.add_option("--longest-play", kills.longestPlay, "Frames of play at most before a kill")
            ->capture_default_str();
        command.add_option("--level", kills.level, "The returning player whom a new save starts as")
            ->capture_default_str();
        command.add_flag("--trace", kills.trace, "A line for each run: where it was killed, and its save");
        command.add_flag("--every-event", kills.everyEvent,
                         "Force every live event open at each start, for a player at least at the level and, unless "
                         "--now says otherwise, at the moment when all can be open");
        command.add_flag("--full-disk", kills.fullDisk, "Then fill a small disk while the game plays on it");
    }

    bool Run() override {
        // The flags above write straight into kills, but the options that the verbs share live in
        // options, so they are copied over here, after parsing and before RunKills reads them.
        kills.game = options;
        const KillReport report = RunKills(kills);
        std::printf("%s\n", report.Summary().c_str());
        // A single fault in the report fails the verb; the summary is printed either way.
        return report.faults.empty();
    }

    KillOptions kills;
};

}

LAB_VERB(KillVerb, "kill", "Kills the game at random frames of play, purchases and claims, and checks each restart");
