// A larkbloom-server of the lab's own, in a process that it can kill with SIGKILL and start again on the same port
// and database: for the long runs that play against a server that comes and goes.
#pragma once

#include <string>
#include <sys/types.h>

class ServerProcess {
public:
    // `program` is a larkbloom-server; `database` a PostgreSQL connection string. Starts it on a free port of
    // loopback, and throws GameError when it does not listen within a few seconds.
    ServerProcess(std::string program, std::string database);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    // "ws://127.0.0.1:PORT", the same for every start.
    std::string Address() const;
    bool IsRunning() const { return process > 0; }
    // SIGKILL, as a crash or an operator would end it.
    void Kill();
    // Back on the same port, when it is not running.
    void Start();

private:
    bool Listens() const;

    std::string program;
    std::string database;
    int port = 0;
    pid_t process = -1;
};
