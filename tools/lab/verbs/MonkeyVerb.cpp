/*
 * Plays the game at random in a number of runs, spread over workers, and adds up what they report.
 * Each run picks its start by its number, prepares what that start needs (a server, a save from an
 * earlier visit, a date), opens the game and lets a Monkey play for the set time. Its result comes
 * back as text, which Run takes apart to sum actions, server outages and claims, so the words that
 * PlayOnce writes and those that Run searches for must stay the same. In PlayOnce the server and
 * the save folder are made before the driver, and outlive it.
 */
#include "engine/storage/Files.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/resources/download/ActivityContent.h"
#include "lab/EventLedger.h"
#include "lab/EveryEvent.h"
#include "lab/Gallery.h"
#include "lab/Monkey.h"
#include "lab/ServerProcess.h"
#include "lab/Verb.h"
#include "lab/Workers.h"
#include "lab/teams/TeamWorld.h"
#include "services/Services.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace {

constexpr std::string_view kComingBack = "back:";
constexpr int kReturningLevel = 50;

// A player at level 50 who played a minute on the lab's first day (Wednesday 10 March 2027), with every event's
// content fetched and a place in a team, and closed the game there: the save that a player who comes back opens.
void LeaveInMarch(const std::string& folder, int seed) {
    // The visit gets a process of its own, so that the game which comes back later starts from the
    // folder's save and not from what the March game still held in memory.
    const int ended = InAnotherProcess([&] {
        Driver driver({.seed = uint64_t(seed), .dataFolder = folder});
        driver.SaveAtSecondRoom(kReturningLevel);
        for (const ActivityType type : EnumValues<ActivityType>())
            if (ActivityHookTable::IsBuilt(type) && ActivityContent::Of(type)) driver.FetchEventContent(type);
        TeamWorld::UseStarterWorld();
        driver.Launch();
        driver.WaitForHome();
        TeamWorld::JoinStarterTeam(driver, "GoldenHive");
        Monkey(driver, seed).Play(60);
        // A fault here would spoil the save that the real run starts from, so the visit ends as a
        // failure instead of handing it on.
        if (Faults::Count() > 0) Fail("a fault in March, before the player left");
    });
    if (ended != 0) Fail("the March visit of the returning player ended with {0}", ended);
}

class MonkeyVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--minutes", minutes, "Game time of each run")->capture_default_str();
        command.add_option("--runs", runs, "How many runs, with seeds counting up from --seed")->capture_default_str();
        command
            .add_option("--from", starts,
                        "The saves to start from, taken in turn: gallery screens such as home:40 or level:12, "
                        "launch for a first launch, or back:2027-08-17 for a save left at level 50 in March 2027 and "
                        "opened on that day")
            ->delimiter(',');
        command.add_option(
            "--server", serverProgram,
            "Play against a larkbloom-server of each run's own, which the monkey kills and starts again");
        command.add_option("--server-database", serverDatabase,
                           "The PostgreSQL connection string that --server keeps its data in");
        command.add_flag(
            "--every-event", everyEvent,
            "Force every live event open once the game has started, through the switchboard, at the moment when "
            "all can be open unless --now says otherwise");
        command.add_flag("--no-board-play", noBoardPlay,
                         "On a merge board, tap and drag at random only, as runs did before the monkey played the "
                         "boards: to play such a run again");
    }

    bool Run() override {
        bool allWell = true;
        std::map<ActivityType, int> claims;
        int actions = 0, serverKills = 0, serverReturns = 0;
        RunInWorkers(
            runs, jobs, [this](int run) { return PlayOnce(run); },
            [&](int run, const WorkerResult& result) {
                allWell &= result.succeeded && result.faults == 0;
                // Everything after the marker goes to the ledger, which is why PlayOnce puts the
                // claims last in its text.
                if (const size_t at = result.text.find(kClaims); at != std::string::npos)
                    EventLedger::Claims::Add(claims, result.text.substr(at + kClaims.size()));
                // The 8 is the length of "actions=", and atoi stops at the space after the number.
                // A run with faults returns its trail instead, so its actions are not in the sum.
                if (result.text.starts_with("actions=")) actions += std::atoi(result.text.c_str() + 8);
                // The space in " back=" keeps it from matching the end of a longer word. Without a
                // server PlayOnce writes neither word, and the sums stay as they are.
                for (auto& [word, sum] : {std::pair<const char*, int*>{"server-killed=", &serverKills},
                                          std::pair<const char*, int*>{" back=", &serverReturns}})
                    if (const size_t at = result.text.find(word); at != std::string::npos)
                        *sum += std::atoi(result.text.c_str() + at + std::strlen(word));
                // Both the seed and the start are needed to play a run again. With --seed 7 and
                // three starts, run 4 has seed 11 and the second start; run alone with --seed 11
                // it is run 0, which takes the first start of the list, so --from must then name
                // the printed one.
                std::printf("seed=%d from=%s %s faults=%zu %s\n", int(options.seed) + run, StartOf(run).c_str(),
                            result.succeeded ? "ok" : "FAILED", result.faults, result.text.c_str());
            });
        std::printf("%d runs, %d actions", runs, actions);
        if (!serverProgram.empty())
            std::printf(", the server killed %d times and brought back %d", serverKills, serverReturns);
        std::printf("\nclaims and purchases by event: %s\n", EventLedger::Claims::Describe(claims).c_str());
        return allWell;
    }

    std::string PlayOnce(int run) {
        // This changes the member, while Run's report adds the run's number to options.seed
        // itself: the two agree as long as the change stays in the worker's own copy of the verb.
        options.seed += run;
        // Every event can be open only at its moment; each run holds its round's share of the rivals, by its seed, so
        // that a seed plays its run again alone.
        if (everyEvent && !options.now) options.now = EveryEvent::Moment();
        // Declared before the driver and the monkey, and so destroyed after both: the monkey's
        // kill and back callbacks refer to it.
        std::optional<ServerProcess> server;
        if (!serverProgram.empty()) {
            server.emplace(serverProgram, serverDatabase);
            Services::UseServer(server->Address());
        }
        const std::string start = StartOf(run);
        const bool comesBack = start.starts_with(kComingBack);
        // The save folder that the run makes for a player who comes back goes with the run, after its game.
        struct MadeFolder {
            std::string path;
            // Locals are destroyed in reverse order, so the driver, declared further down, is gone
            // before its folder is removed.
            ~MadeFolder() {
                if (!path.empty()) Files::RemoveFolder(path);
            }
        } made;
        if (comesBack) {
            // The day in the start replaces both --now and the moment chosen for --every-event.
            // From "back:2027-08-17" the text after the prefix, "2027-08-17", is what gets parsed.
            options.now = TimeU::ParseUtcStamp(start.substr(kComingBack.size()));
            if (!options.now) Fail("{0} names no day to come back on, such as back:2027-08-17", start);
            // Only a folder made here is noted in made.path; one given on the command line is used
            // as it is and stays after the run.
            if (options.dataFolder.empty()) options.dataFolder = made.path = Files::CreateTemporaryFolder();
            LeaveInMarch(options.dataFolder, int(options.seed));
        }
        Driver driver(options);
        if (comesBack || start == kFirstLaunch) {
            driver.Launch();
        } else {
            Gallery::Open(driver, start);
        }
        // From a save below every event's level some stay closed, by their own rules: the run says how many.
        const std::string closed =
            everyEvent ? Format(" events-closed={0}", EveryEvent::Open(driver, int(options.seed)).size())
                       : std::string();
        EventLedger::Claims claims;
        claims.LookAtEveryCommit();
        claims.Look();
        Monkey monkey(driver, int(options.seed));
        if (server) monkey.PlayAgainst({.kill = [&] { server->Kill(); }, .back = [&] { server->Start(); }});
        // The boards it finds open it plays as boards, not only as buttons.
        if (everyEvent && !noBoardPlay) monkey.PlayTheBoards();
        try {
            monkey.Play(minutes * 60);
        } catch (const GameError& error) {
            // The error alone would not tell how the game got there, so the monkey's trail goes
            // with it.
            Fail("{0}\n{1}", error.what(), monkey.Trail());
        }
        if (Faults::Count() > 0) return "\n" + monkey.Trail();
        std::string counted;
        for (const auto& [kind, count] : claims.Counts()) counted += Format(" {0}={1}", kind, count);
        const std::string outages =
            serverProgram.empty() ? ""
                                  : Format(" server-killed={0} back={1}", monkey.ServerKills(), monkey.ServerReturns());
        // The count of actions must come first, since Run looks for it at the start of the text,
        // and the claims last. A run may give "actions=812 server-killed=3 back=3 events-closed=2
        // claims:" and then the counts by kind.
        return Format("actions={0}{1}{2}{3}{4}", monkey.ActionCount(), outages, closed, kClaims, counted);
    }

    // The starts are taken in turn: with three of them, runs 0 to 4 take the first, second, third,
    // first and second. Without --from each run is a first launch.
    std::string StartOf(int run) const { return starts.empty() ? kFirstLaunch : starts[size_t(run) % starts.size()]; }

    static constexpr const char* kFirstLaunch = "launch";
    static constexpr std::string_view kClaims = " claims:";
    bool everyEvent = false;
    bool noBoardPlay = false;
    std::string serverProgram;
    std::string serverDatabase;
    double minutes = 5;
    int runs = 1;
    std::vector<std::string> starts;
};

}

LAB_VERB(MonkeyVerb, "monkey", "Plays at random, and reports faults and input that stays blocked");
