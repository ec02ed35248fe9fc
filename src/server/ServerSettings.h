// How a larkbloom-server runs: its address, its database and its limits. Read from a JSON file (docs/SERVER.md).
#pragma once

#include "engine/core/Fields.h"

struct ServerSettings {
    std::string address = "127.0.0.1";
    int port = 8765;
    // A PostgreSQL connection string.
    std::string database = "dbname=larkbloom";
    // Connections to the database, each with a thread of its own, for the reads and the sessions.
    int workers = 32;
    // Connections that commit the writes, each with a thread of its own: the writes waiting for one commit together.
    int writers = 8;
    // Threads that serve the games' connections.
    int wireThreads = 4;
    // Past these a connection is closed.
    int maxMessageBytes = 256 * 1024;
    int requestsPerSecond = 200;
    int requestBurst = 400;
    // Past this a listen is refused.
    int listenersPerSession = 64;
    // How long a request may wait for the database before it is answered as failed, in seconds.
    int requestTimeout = 20;
    // How often the jobs run, in seconds; 0 runs none.
    int jobInterval = 60;
    // The last level released: no player's record, team entry or ladder row may claim a level past the one after it,
    // nor more keys than the levels give.
    int lastLevel = 1200;
    // With both, the server speaks TLS (wss://): PEM files of the certificate chain and of its private key.
    std::string certificate;
    std::string key;

    // Whatever is wrong is named in the log and keeps its default.
    static ServerSettings Parse(std::string_view json);

    RECORD(ServerSettings);
};
