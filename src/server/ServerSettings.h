// How a larkbloom-server runs: its address, its database and its limits. Read from a JSON file (docs/SERVER.md).
#pragma once

#include "engine/core/Fields.h"

int MachineWireThreads();

struct ServerSettings {
    std::string address = "127.0.0.1";
    int port = 8765;
    // A PostgreSQL connection string.
    std::string database = "dbname=larkbloom";
    // Connections to the database, each with a thread of its own, for the reads and the sessions.
    int workers = 32;
    // Connections that commit the writes, each with a thread of its own: the writes waiting for one commit together.
    int writers = 8;
    // Threads that serve the games' connections: by default half the machine's cores, and at least four. A team's
    // games share one thread, so each thread adds capacity; the other half is left to the database.
    int wireThreads = MachineWireThreads();
    // Past these a connection is closed.
    int maxMessageBytes = 256 * 1024;
    int requestsPerSecond = 200;
    int requestBurst = 400;
    // Past this a listen is refused.
    int listenersPerSession = 64;
    // What may wait to be sent to one connection, in bytes: past it, and when sending has not moved for
    // `sendTimeout` seconds, the game is not reading and its connection is closed.
    int maxQueuedBytes = 4 * 1024 * 1024;
    int sendTimeout = 30;
    // How long a listener's news may wait, in milliseconds, for more news to the same game: what waits goes in one
    // write, and a place's newer news replaces its older. An answer goes at once, and takes what waits with it; 0 sends
    // each piece of news as it comes.
    int newsWait = 100;
    // The games' connections open at once; 0 for as many as the process's limit of open files leaves room for.
    int maxConnections = 0;
    // A connection that has no session this many seconds after it opened is closed.
    int signInTimeout = 10;
    // Connections open at once from one address (an IPv6 address by its first 64 bits); 0 for no limit, as behind a
    // balancer that hides the players' addresses.
    int connectionsPerAddress = 256;
    // New accounts (guests' first sessions and accounts made by signing in) from one address: so many a minute, and
    // so many at once; 0 a minute for no limit.
    int newAccountsPerMinute = 10;
    int newAccountBurst = 30;
    // A session unused for this many days has ended; each use renews it. An install keeps its newest
    // `sessionsPerInstall` sessions of one account, and a new one ends the oldest past that.
    int sessionDays = 30;
    int sessionsPerInstall = 8;
    // What one connection may write, in bytes of its write requests: so many a second, and so many at once.
    int writeBytesPerSecond = 64 * 1024;
    int writeByteBurst = 1024 * 1024;
    // What one connection may have the server read for it, in bytes of its answers: so many a second, and so many at
    // once. Past them a read is answered "reading too fast" until the allowance has come back.
    int readBytesPerSecond = 256 * 1024;
    int readByteBurst = 4 * 1024 * 1024;
    // The most a player's record (a realtime node UserData/<account>) and a document may hold, in bytes.
    int maxRecordBytes = 256 * 1024;
    int maxDocumentBytes = 512 * 1024;
    // The most a player's row that others read may hold, in bytes: their rank copy (UserRankData/<account>) and
    // each week's ladder row (LadderTournamentData/<week>/<account>). The game's are a few hundred.
    int maxRankRowBytes = 4 * 1024;
    // The most one value written to a place shared with other players (a chat message, a request, a row, a team's
    // index entry: anything outside the writer's own record) may hold, in bytes as the game sends it. What the game
    // writes there is a few hundred bytes; without a bound one member could fill a team's data for everyone.
    int maxSharedValueBytes = 16 * 1024;
    // The chat messages one account may post, over all its connections and every server of the database: so many a
    // minute, and so many at once. Past them a message is answered "chatting too fast"; 0 a minute for no limit.
    int chatPerMinute = 30;
    int chatBurst = 10;
    // What the log prints: Debug (every connection and session), Info (counts a minute, job runs), Warning, Error.
    std::string logLevel = "Info";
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
