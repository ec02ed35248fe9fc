// A larkbloom-server for the tests, on loopback, over a database of its own on the test run's PostgreSQL cluster.
// The cluster starts when a test first needs it, in a temporary folder, as an unprivileged user, and the runner
// stops it at the end.
#pragma once

#include "server/wire/Server.h"

namespace TestServer {

// A new, empty database on the run's cluster.
std::string NewDatabase();

struct Started {
    std::unique_ptr<Server> server;
    std::string address;
};
// Another server: on a new database unless the settings name one, on a free port unless they name one.
Started Start(ServerSettings settings = {}, ChecksOf checks = {});

// One server for this test, made on first use. Without `checks`, it enforces no rules.
Server& Shared(ChecksOf checks = {});
// "ws://127.0.0.1:PORT" of the shared server.
const std::string& Address();

// Set by the runner before any test starts; stops the cluster that the tests started.
void UseClusterFolder(const std::string& folder);
void StopCluster();

}
