/*
 * Compares play under a wrongly set clock with an honest road, and reports every difference as a
 * fault. Without a sweep, Run goes through the named scripts one after another and prints each
 * outcome. With a sweep, it draws cases by seed, builds the honest roads they share in a first
 * round of workers, and only then plays the cases against those roads in a second round. The two
 * rounds meet through folders on disk, and each worker hands its finding back as text, where empty
 * text means no difference. Either way the verb succeeds only if nothing differed.
 */
#include "engine/storage/Files.h"
#include "lab/TurnedClocks.h"
#include "lab/Verb.h"
#include "lab/Workers.h"
#include "services/rules/WireNames.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

class TurnedClockVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--script", only, "Only the scripts whose name holds this, such as \"8 years\"");
        command.add_option("--level", clocks.level, "The player's level")->capture_default_str();
        command
            .add_option("--levels", clocks.levelsWon,
                        "Levels both roads win at each true moment after the first wrong launch")
            ->capture_default_str();
        command
            .add_option("--levels-before", clocks.levelsBefore,
                        "Levels won on the save both roads start from, the day before the first moment")
            ->capture_default_str();
        command.add_option("--pictures", clocks.pictures,
                           "Save the first screen of each launch there, at --size, named by its moment");
        command.add_option("--sweep", sweep,
                           "Play this many cases drawn from the calendar, one a seed counting up from --seed, in "
                           "place of the scripts");
        command
            .add_option("--days", sweeping.days, "The true days each case of the sweep plays after its first moment")
            ->capture_default_str();
        command.add_flag("--landing-days", sweeping.landingDays,
                         "Play the true days each landing reaches too, as the sample in the tests does");
        command.add_flag("--by-kind", sweeping.byKind,
                         "Draw each landing's period from a kind of period taken evenly (another draw for each seed)");
        command.add_flag("--by-calendar", sweeping.byCalendar,
                         "Draw each seed's first landing from the calendar's seasons, months, weekends and install "
                         "windows in turn, before, inside or after it, met ahead (another draw for each seed)");
        command.add_flag("--draw-only", drawOnly, "Print the cases the seeds draw and play none");
        command.add_option("--findings", findings, "Append each case of the sweep that differs to this file at once");
        command.add_option(
            "--keep", keep,
            "Keep the saves and honest roads of the sweep in this folder, and each case's turned save as turned-SEED");
    }

    bool Run() override {
        // A positive count hands the whole run to the sweep, which reads none of the script
        // settings held in clocks, such as the player's level or the pictures folder.
        if (sweep > 0) return Sweep();
        clocks.width = options.size.x;
        clocks.height = options.size.y;
        bool whole = true;
        for (const TurnedClocks::Script& script : TurnedClocks::Scripts()) {
            // The match is a plain, case-sensitive search anywhere in the name. With no --script
            // the text is empty, which is found in every name, so all the scripts run.
            if (script.name.find(only) == std::string::npos) continue;
            const TurnedClocks::Outcome outcome = TurnedClocks::Compare(script, clocks);
            std::printf("%s: %zu differences from the honest road\n", script.name.c_str(), outcome.faults.size());
            for (const std::string& line : outcome.journal) std::printf("  %s\n", line.c_str());
            for (const std::string& fault : outcome.faults) std::printf("  fault: %s\n", fault.c_str());
            whole &= outcome.faults.empty();
        }
        return whole;
    }

    // Each case of the sweep against its save's honest road: the honest roads first, one for each save and first
    // moment the cases start from, then the cases, side by side.
    bool Sweep() {
        const auto began = std::chrono::steady_clock::now();
        const std::vector<TurnedClocks::Period> periods = TurnedClocks::SweepPeriods();
        std::vector<TurnedClocks::SweepCase> cases;
        // Each case gets its own seed: --seed 100 with --sweep 3 draws from 100, 101 and 102. To
        // draw from the third seed alone, pass --seed 102 --sweep 1 with the same drawing flags.
        // The list must not grow after this loop, since the roads below keep pointers into it.
        for (int i = 0; i < sweep; ++i) cases.push_back(TurnedClocks::DrawCase(options.seed + i, sweeping, periods));
        // Leaves before any folder is made or any worker started, so drawing alone writes nothing
        // to disk.
        if (drawOnly) {
            for (const TurnedClocks::SweepCase& one : cases) std::printf("%s\n", one.script.name.c_str());
            return true;
        }
        const std::string folder = keep.empty() ? Files::CreateTemporaryFolder() : keep;
        // The saves and honest roads of a sweep not kept go with it: some 40 MB a road.
        const struct Leaving {
            std::string folder;
            // Runs on every way out of Sweep from here on, including the early return when a road
            // fails. A folder named by --keep is passed in as an empty string, so it is never
            // removed.
            ~Leaving() {
                if (!folder.empty()) Files::RemoveFolder(folder);
            }
        } leaving{keep.empty() ? folder : std::string()};
        std::vector<const TurnedClocks::SweepCase*> roads;
        // Cases that share a road folder share the road, and only the first of them is listed to
        // build it. Five cases that map to two folders give two roads, so no two workers build
        // into the same folder.
        std::set<std::string> seen;
        for (const TurnedClocks::SweepCase& one : cases)
            if (seen.insert(TurnedClocks::RoadFolder(one, folder)).second) roads.push_back(&one);
        std::printf("%zu cases from seed %llu, %d true days each, on %zu honest roads, %zu periods of the calendar\n",
                    cases.size(), static_cast<unsigned long long>(options.seed), sweeping.days, roads.size(),
                    periods.size());
        std::fflush(stdout);
        // Every launch reads the player's name as a screen draws it, whose transforms take a process a while to
        // build: built once here, every launch's process starts with them.
        WireNames::NameKey("Larkbloom");
        bool whole = true;
        RunInWorkers(
            int(roads.size()), jobs,
            [&](int road) {
                TurnedClocks::HonestRoad(roads[road]->age, roads[road]->script,
                                         TurnedClocks::RoadFolder(*roads[road], folder));
                // The road itself is left in its folder, so there is no text to return. The
                // handler below looks at the text only when the worker failed, to say why.
                return std::string();
            },
            [&](int road, const WorkerResult& result) {
                if (!result.succeeded) {
                    std::printf("the honest road of %s failed: %s\n", roads[road]->script.name.c_str(),
                                result.text.c_str());
                    whole = false;
                }
            });
        // The cases are told not to build roads themselves, so one failed road ends the sweep
        // before any case is played.
        if (!whole) return false;
        size_t differing = 0, failed = 0;
        RunInWorkers(
            int(cases.size()), jobs,
            [&](int one) {
                // The roads are ready by now, hence no building here. The third argument is true
                // only with --keep, when each case's turned save is to stay in the folder.
                const TurnedClocks::Outcome outcome = TurnedClocks::CompareCase(cases[one], folder, !keep.empty(),
                                                                                /*buildRoad=*/false);
                std::string text;
                // This text doubles as the verdict: the handler takes a successful case with empty
                // text as the same as its road. Anything added here must therefore depend on there
                // being faults, as the journal lines below do.
                for (const std::string& fault : TurnedClocks::Grouped(outcome.faults)) text += "fault: " + fault + "\n";
                // The wrong launches and the launches back; the true days after them say only what they paid.
                const size_t told = std::min<size_t>(outcome.journal.size(), 6);
                if (!outcome.faults.empty())
                    for (size_t i = 0; i < told; ++i) text += "  " + outcome.journal[i] + "\n";
                return text;
            },
            [&](int one, const WorkerResult& result) {
                const TurnedClocks::SweepCase& drawn = cases[one];
                // A case that failed to play also counts as differing, so the failed are part of
                // the differing and not added to them. Two cases with faults and one that failed
                // are reported as 3 differ (1 failed), and the return value needs to look only at
                // the first number.
                const bool differs = !result.succeeded || !result.text.empty();
                differing += differs;
                failed += !result.succeeded;
                std::printf("%s %s\n", differs ? "DIFFERS" : "same", drawn.script.name.c_str());
                if (differs) std::printf("%s\n", result.text.c_str());
                std::fflush(stdout);
                if (differs && !findings.empty()) {
                    // The file is opened to append and closed again for each case, so findings
                    // already written stay there if a long sweep is stopped, and later sweeps add
                    // to the same file.
                    std::ofstream out(findings, std::ios::app);
                    out << "\n### seed " << drawn.seed << (result.succeeded ? "" : " (the case failed to play)")
                        << "\n\n"
                        << drawn.script.name << "\n\n```\n"
                        << result.text << "```\n";
                }
            });
        // Counted from the start of Sweep, so the time spent on the honest roads is included.
        // Ninety seconds print as 1.5 minutes.
        const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 60;
        std::printf("%zu cases, %zu differ (%zu failed to play), in %.1f minutes with %d jobs\n", cases.size(),
                    differing, failed, minutes, jobs);
        return differing == 0;
    }

    std::string only;
    // Serves the scripts only, while the sweeping options below serve only the sweep.
    TurnedClocks::Options clocks;
    int sweep = 0;
    bool drawOnly = false;
    TurnedClocks::SweepOptions sweeping;
    // Left empty, findings means that no file is written, and keep that the sweep works in a
    // temporary folder.
    std::string findings, keep;
};

}

LAB_VERB(TurnedClockVerb, "turned-clock",
         "Plays each script of a clock turned by hand on a save beside its honest road, and names what differs; "
         "with --sweep, cases drawn from the calendar");
