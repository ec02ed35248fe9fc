// Simulated games for measuring a server on loopback: many connections in teams, chatting, asking for and giving
// lives, writing cup scores. Bounded in count and in time.
#pragma once

#include <string>
#include <vector>

struct LoadPlan {
    std::string host = "127.0.0.1";
    int port = 0;
    int connections = 2000;
    int teamSize = 30;
    double seconds = 30;
    // Each game waits about this long between its requests.
    double pause = 1.0;
    // A server that judges by the rules: each game then writes only its own record, UserData/load-N.
    bool ownRecords = false;
};

struct LoadReport {
    int connected = 0;
    long requests = 0;
    long writes = 0;
    long failures = 0;
    double seconds = 0;
    double p50 = 0; // milliseconds
    double p99 = 0;
    long chatsAnswered = 0; // messages the server answered as stored
    long eventsHeard = 0;
    // Each answered message: where its key is (TeamData/team/Msg, or UserData/load-N/Msg) and that key.
    std::vector<std::pair<std::string, std::string>> answered;
};

LoadReport RunLoad(const LoadPlan& plan);
