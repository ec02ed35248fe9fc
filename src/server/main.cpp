// larkbloom-server: the shared half of the game, for every player who names it in their settings (docs/SERVER.md).
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "server/jobs/JobRunner.h"
#include "server/wire/LoadClients.h"
#include "server/wire/Server.h"
#include "services/rules/Rules.h"

#include <CLI/CLI.hpp>

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <thread>

namespace {

// What the database holds after a load run, set against what the server told the simulated games.
struct Stored {
    long messages = 0;
    long missing = 0;   // answered as stored, and not there
    long takenAway = 0; // answered as stored, and taken away by a message later in the chat
};

// The chat keys of one game are its own and never repeat, so a message stored twice would be one too many.
Stored StoredChats(Store& store, const LoadReport& report) {
    // Each place is read once, however many messages were answered there: the first loop collects
    // the distinct places, the second fills in their nodes. An answered message counts as missing
    // only if its key is neither in the node nor among those the report knows were taken away.
    // `messages` counts whatever the node holds, including messages this run did not write.
    Stored stored;
    std::map<std::string, Value> places;
    for (const auto& [place, key] : report.answered) places.try_emplace(place);
    for (auto& [place, messages] : places) {
        messages = store.GetNode(DbPath(place)).value;
        if (messages.IsMap()) stored.messages += long(messages.AsMap().size());
    }
    const std::set<std::pair<std::string, std::string>> gone = report.TakenAway();
    stored.takenAway = long(gone.size());
    for (const auto& [place, key] : report.answered) {
        if (places.at(place).Member(key).IsNull() && !gone.contains({place, key})) ++stored.missing;
    }
    return stored;
}

// Against a server of its own, or against one already running at `plan.port` on the same database; either judges
// every request by the game's rules.
int Measure(ServerSettings settings, LoadPlan plan) {
    // Port 0 lets the measured server take any free port, so it can run beside another one; Start
    // then returns the port the games connect to.
    settings.port = 0;
    // A setting of 400 becomes 1000 for the measurement, while a larger one stands.
    settings.requestBurst = std::max(settings.requestBurst, 1000);
    // The temporary Store lives for this one statement, so it is gone before the server opens its
    // own.
    SeedLoadTeams(*std::make_unique<Store>(settings.database), plan);
    std::optional<Server> server;
    // `plan.port` is filled in only when it was 0. Whether `server` holds a value tells the rest
    // of the function which of the two cases it is in.
    if (plan.port == 0) plan.port = server.emplace(settings, RuleChecks).Start();
    const LoadReport report = RunLoad(plan);
    // After a killed database, it is counted once it is back.
    std::optional<Store> store;
    // Attempts 0 to 59 each sleep a second after failing and attempt 60 throws the error on, so
    // the database has about a minute to come back, plus the time the connection attempts take.
    for (int attempt = 0; !store; ++attempt) {
        try {
            store.emplace(settings.database);
        } catch (const std::exception&) {
            if (attempt == 60) throw;
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    // Counted from the database through a separate Store, not from what the server says about
    // itself, after the games have finished.
    const Stored stored = StoredChats(*store, report);
    const long touched = TouchedByAnother(*store, plan);
    // The flooders are taken out of the expected number because the server is meant to close them;
    // with 100 connections of which 5 flood, 95 should be held.
    std::printf("connections held      %d of %d, in teams of %d\n", report.connected, plan.connections - plan.flooders,
                plan.teamSize);
    std::printf("requests              %ld in %.1f s: %.0f a second, %.0f writes a second (%.0f committed)\n",
                report.requests, report.seconds, double(report.requests) / report.seconds,
                double(report.writes) / report.seconds, double(report.committed) / report.seconds);
    std::printf("latency               p50 %.2f ms, p99 %.2f ms\n", report.p50, report.p99);
    std::printf("the games' processor  %.1f s on %d threads, the busiest %.0f %% of the run\n", report.processorSeconds,
                report.threads, 100 * report.busiestThread);
    std::printf("  while playing       p50 %.2f ms, p99 %.2f ms, %ld answers (once every game listened)\n",
                report.playingP50, report.playingP99, report.playingAnswers);
    std::printf("  start               every game listening %.1f s into the run; connecting p50 %.2f ms, p99 %.2f ms\n",
                report.settledAt, report.connectP50, report.connectP99);
    std::printf("  slowest             %.2f ms, %.1f s into the run; the worst second (%d s in) has p99 %.2f ms\n",
                report.slowest, report.slowestAt, report.worstSecond, report.worstSecondP99);
    std::printf(
        "  longest pause       %.2f ms past a 5 ms sleep, %.1f s into the run (the machine's or the process's)\n",
        report.longestPause, report.longestPauseAt);
    for (const LoadReport::Latency& each : report.byOp) {
        std::printf("  %-19s %ld: p50 %.2f ms, p99 %.2f ms\n", each.op.c_str(), each.count, each.p50, each.p99);
    }
    std::printf("listeners told        %ld times\n", report.eventsHeard);
    std::printf("transactions again    %ld\n", report.conflicts);
    std::printf("chat answered stored  %ld; stored %ld (%ld taken away by the newest 50); answered but missing %ld\n",
                report.chatsAnswered, stored.messages, stored.takenAway, stored.missing);
    if (plan.comeAndGo) std::printf("came and went         %ld times\n", report.rejoined);
    if (plan.forgers > 0)
        std::printf("forged writes         %ld refused, %ld taken; places touched by another %ld\n",
                    report.forgedRefused, report.forgedTaken, touched);
    if (plan.flooders > 0) std::printf("floods closed         %ld of %d\n", report.floodsClosed, plan.flooders);
    if (plan.neverReaders > 0)
        std::printf("never reading closed  %ld of %d\n", report.neverReadersClosed, plan.neverReaders);
    std::printf("failures              %ld\n", report.failures);
    if (server) server->Stop();
    // The exit code is the verdict, for scripts. No answered message may be missing, no forged
    // write may have landed, and each flooder and never-reader must have been closed. Against its
    // own server the run must also have no failures and the chat count must match exactly: 1000
    // answered with 50 taken away means 950 stored. Against a server already running, other
    // messages may lie in the same places and failures may come from a database stopped on
    // purpose, so there the count need only reach 950.
    const bool isSound = stored.missing == 0 && touched == 0 && report.forgedTaken == 0 &&
                         report.floodsClosed == plan.flooders && report.neverReadersClosed == plan.neverReaders &&
                         (server ? report.failures == 0 && stored.messages == report.chatsAnswered - stored.takenAway
                                 : stored.messages >= report.chatsAnswered - stored.takenAway);
    return isSound ? EXIT_SUCCESS : EXIT_FAILURE;
}

}

// Idle sockets against a server already running: they finish the WebSocket's handshake and never start a session.
int Idle(const LoadPlan& plan) {
    // Stopped by a signal, they still tell what they saw.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any thread of the run starts, since threads inherit the mask. Left unblocked,
    // the signal would end the process by default before the figures below are printed.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Static because the detached thread may still be waiting when this function returns, and must
    // not write to a local that is gone.
    static std::atomic<bool> stop = false;
    // Waits for the signal outside a handler, where ordinary code may run. It is detached because
    // a run that ends by itself leaves it in sigwait, and a join would then hang.
    std::thread([stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        stop = true;
    }).detach();
    const LoadReport report = RunIdlers(plan, &stop);
    std::printf("idle sockets          %d, %d from each address: connected %ld times in %.1f s, closed by the server "
                "%ld times\n",
                plan.idlers, plan.idlersPerAddress, report.idleConnected, report.seconds, report.idleClosed);
    return EXIT_SUCCESS;
}

// The connection string as the log may show it: without its password.
std::string Shown(const std::string& database) {
    // Two patterns for the two forms of a connection string. In the key and value form, `host=db
    // password=abc dbname=x` becomes `host=db password=... dbname=x`, and a value in single quotes
    // may contain spaces. In the address form, the part between the user's colon and the @ is
    // replaced, so `ann:abc@db` after the scheme becomes `ann:...@db`.
    static const std::regex kPassword(R"((password\s*=\s*)('[^']*'|\S+))");
    static const std::regex kInAddress(R"((://[^:/@]*:)[^@]*@)");
    return std::regex_replace(std::regex_replace(database, kPassword, "$1..."), kInAddress, "$1...@");
}

// Settings come together in layers: the defaults, then the file, then the command line. After that
// the process takes one of three ways: idle sockets against a running server, a load measurement,
// or serving until SIGINT or SIGTERM. The content limits are set before the ways part, so a
// measured server judges by the same last level as a serving one.
int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The engine keeps one heap for all threads, which suits the game's asset workers; the server's threads all take
    // requests at once and would queue for it. Before any thread starts, each may have a heap of its own again.
    mallopt(M_ARENA_MAX, int(std::max(1u, std::thread::hardware_concurrency())) * 2);
#endif
    std::string settingsFile;
    std::string database;
    // -1 stands for not given, because 0 is a valid choice that asks for any free port.
    int port = -1;
    CLI::App app("larkbloom-server: teams, chat, help requests, boards and cloud saves, kept in PostgreSQL.",
                 "larkbloom-server");
    app.add_option("--settings", settingsFile, "A JSON file of settings (docs/SERVER.md)");
    app.add_option("--database", database, "A PostgreSQL connection string, in place of the setting");
    app.add_option("--port", port, "The port, in place of the setting (0: any free one)");
    std::string certificate;
    std::string key;
    app.add_option("--certificate", certificate, "Speak TLS (wss://) with this PEM certificate chain")
        ->check(CLI::ExistingFile);
    app.add_option("--key", key, "The PEM private key of --certificate")->check(CLI::ExistingFile);
    // No connections unless --load asks for them; this count is what later chooses between
    // measuring and serving.
    LoadPlan load{.connections = 0};
    app.add_option("--load", load.connections,
                   "Measure: run a server and this many simulated games against it, then stop");
    app.add_option("--load-seconds", load.seconds, "How long the simulated games play")->capture_default_str();
    app.add_option("--load-port", load.port, "Load a server already running on this port, on the same database");
    app.add_option("--load-other-port", load.otherPort,
                   "With --load-port: every other game connects to a second server on this port, on the same database");
    app.add_option(
        "--load-first", load.firstGame,
        "The number of the first simulated game: the games of another --load on the same database before it");
    int loadThreads = 0;
    app.add_option("--load-threads", loadThreads,
                   "The simulated games' threads (by default the settings' wireThreads, as many as the server's)");
    app.add_option("--load-pause", load.pause, "Seconds each simulated game waits between its actions")
        ->capture_default_str();
    app.add_flag("--load-come-and-go", load.comeAndGo,
                 "Each simulated game closes its connection after each action and connects again");
    app.add_option("--load-forgers", load.forgers, "This many of the games forge their team mates' writes");
    app.add_option("--load-flooders", load.flooders, "This many of the games flood the server with requests");
    app.add_option("--load-never-readers", load.neverReaders,
                   "This many more games ask for their large save again and again and never read");
    int idlers = 0;
    app.add_option("--load-idle", idlers,
                   "Measure: this many sockets that never start a session, against the server at --load-port");
    app.add_option("--load-idle-per-address", load.idlersPerAddress, "Idle sockets from each loopback address")
        ->capture_default_str();
    // The macro returns from main by itself, with the parser's exit code, on a bad option and
    // after printing --help.
    CLI11_PARSE(app, argc, argv);

    ServerSettings settings;
    if (!settingsFile.empty()) {
        const std::optional<std::string> text = Files::Read(settingsFile);
        // A settings file that was named but cannot be read ends the program, whereas a wrong
        // value inside it only falls back to its default.
        if (!text) {
            std::fprintf(stderr, "larkbloom-server: cannot read %s\n", settingsFile.c_str());
            return EXIT_FAILURE;
        }
        settings = ServerSettings::Parse(*text);
    }
    // Applied after Parse so that the command line wins over the file. An option left out keeps
    // its empty string or -1 and changes nothing.
    if (!database.empty()) settings.database = database;
    if (port >= 0) settings.port = port;
    if (!certificate.empty()) settings.certificate = certificate;
    if (!key.empty()) settings.key = key;
    // Must come before a server starts, since the rules it checks requests with take their bounds
    // from here.
    UseContentLimits({.lastLevel = settings.lastLevel});
    // The games chat as the server lets one account.
    load.chatPerMinute = settings.chatPerMinute;
    load.chatBurst = settings.chatBurst;

    // Set before the ways part, so the level applies to the measurements as well.
    if (const std::optional<LogLevel> level = ParseEnum<LogLevel>(settings.logLevel)) Log::SetConsoleLevel(*level);
    // Tested before --load, so when both are given only the idle sockets run.
    if (idlers > 0) {
        load.idlers = idlers;
        return Idle(load);
    }
    // Without --load-threads the games get as many threads as the server, so wireThreads sets both
    // sides of a measurement.
    load.threads = loadThreads > 0 ? loadThreads : settings.wireThreads;
    if (load.connections > 0) return Measure(settings, load);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // every thread started from here on leaves them to this one
    try {
        // The constructor and Start are inside the try, so a database out of reach or a port
        // already taken ends with one line on stderr and a failing exit code.
        Server server(settings, RuleChecks);
        // The port really in use, which differs from the setting when that is 0; the lines below
        // print this one.
        const int listening = server.Start();
        std::printf("larkbloom-server: listening on %s://%s:%d\n", settings.certificate.empty() ? "ws" : "wss",
                    settings.address.c_str(), listening);
        // Output to a pipe or file is buffered, and the process now waits for a long time; without
        // the flush, a script watching for this line would not see it.
        std::fflush(stdout);
        // Loaded before the log line that counts its teams and players, and moved into the job
        // runner only after it.
        std::optional<Population> population = Population::Load();
        Log::Info("Listening on {0}://{1}:{2}; the database \"{3}\"; the content {4}, with {5}",
                  settings.certificate.empty() ? "ws" : "wss", settings.address, listening, Shown(settings.database),
                  std::filesystem::absolute(Assets::Folder()).string(),
                  population ? Format("{0} starter teams and {1} starter players", population->teams.size(),
                                      population->players.size())
                             : std::string("no starter population"));
        Log::Info("At most {0:N0} connections, within the process's limit of open files", server.MostConnections());
        const Rules::Limits& limits = Rules::CurrentLimits();
        Log::Info("The rules bound what games write by the content: {0} cards to give, {1} a day, {2} to ask for "
                  "before a day's rest, the times of {3} live events, pass seasons of {4} days",
                  limits.cards.size(), limits.cardsPerDay, limits.cardRequestsPerDay, limits.events.size(),
                  limits.passSeasonSeconds / 86'400);
        Log::Info("Limits: messages of {0:N0} bytes, {1} requests a second ({2} at once), {3:N0} bytes waiting to be "
                  "sent, {4} s without a session, {5} connections an address, {6} new accounts a minute an address, "
                  "sessions of {7} days, records of {8:N0} bytes, {9:N0} bytes written a second",
                  settings.maxMessageBytes, settings.requestsPerSecond, settings.requestBurst, settings.maxQueuedBytes,
                  settings.signInTimeout, settings.connectionsPerAddress, settings.newAccountsPerMinute,
                  settings.sessionDays, settings.maxRecordBytes, settings.writeBytesPerSecond);
        if (settings.jobInterval == 0) Log::Info("The jobs do not run on this server (\"jobInterval\": 0)");
        // Declared after the server and so destroyed before it: the runner joins its thread while
        // the store it refers to still exists. With an interval of 0 no thread starts and the
        // object does nothing.
        const JobRunner jobs(server.GetStore(), settings.jobInterval, std::move(population));
        int received = 0;
        // The main thread sleeps here for the server's whole life. The signals were blocked before
        // the other threads started, so they stay pending until this call takes one, and the stop
        // runs as ordinary code.
        sigwait(&stopSignals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "larkbloom-server: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
