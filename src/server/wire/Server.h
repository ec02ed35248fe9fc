// larkbloom-server's front: WebSocket connections on one thread, the database on a pool of others, and the
// notifications through which a change made by any server on the same database reaches every listener.
#pragma once

#include "server/Handler.h"
#include "server/ServerSettings.h"
#include "server/wire/Guards.h"

#include <atomic>

// What the connections were sent since the server started.
struct ServerSent {
    std::atomic<long> messages = 0;
    // The writes to the sockets they took: the messages waiting for one connection go in one.
    std::atomic<long> writes = 0;
    // A listener's news replaced by newer news before it went.
    std::atomic<long> replaced = 0;
    // The answers of the places listened to that a change printed anew, on every wire thread.
    std::atomic<long> printed = 0;
    // Connections that moved to their team's wire thread.
    std::atomic<long> moved = 0;
};

class Server {
public:
    Server(ServerSettings settings, ChecksOf checks = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens, and answers the port (the one the system chose when the setting is 0). Throws when it cannot.
    int Start();
    // Closes every connection and waits for the threads.
    void Stop();
    Store& GetStore();

    // The connections open now, and the most that may be, within the process's limit of open files.
    int ConnectionCount() const;
    int MostConnections() const;
    const ServerSent& Sent() const;
    // What the log counts of the connections since the server started: their sessions, and each kind of request or
    // connection turned away.
    const ServerWire::Tally& Counted() const;

    // What the connections share; only the wire sources know it.
    struct Parts;

private:
    std::unique_ptr<Parts> parts;
};
