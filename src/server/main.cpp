// larkbloom-server: the shared half of the game, for every player who names it in their settings (docs/SERVER.md).
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "server/wire/Server.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    std::string settingsFile;
    std::string database;
    int port = -1;
    CLI::App app("larkbloom-server: teams, chat, help requests, boards and cloud saves, kept in PostgreSQL.",
                 "larkbloom-server");
    app.add_option("--settings", settingsFile, "A JSON file of settings (docs/SERVER.md)");
    app.add_option("--database", database, "A PostgreSQL connection string, in place of the setting");
    app.add_option("--port", port, "The port, in place of the setting (0: any free one)");
    CLI11_PARSE(app, argc, argv);

    ServerSettings settings;
    if (!settingsFile.empty()) {
        const std::optional<std::string> text = Files::Read(settingsFile);
        if (!text) {
            std::fprintf(stderr, "larkbloom-server: cannot read %s\n", settingsFile.c_str());
            return EXIT_FAILURE;
        }
        settings = ServerSettings::Parse(*text);
    }
    if (!database.empty()) settings.database = database;
    if (port >= 0) settings.port = port;

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // every thread started from here on leaves them to this one
    try {
        Server server(settings, RuleChecks);
        const int listening = server.Start();
        std::printf("larkbloom-server: listening on ws://%s:%d\n", settings.address.c_str(), listening);
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "larkbloom-server: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
