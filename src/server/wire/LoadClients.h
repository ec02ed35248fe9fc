// Simulated games for measuring a server on loopback: many connections in teams, chatting, asking for and giving
// lives, writing cup scores, each by the game's own rules. Bounded in count and in time.
#pragma once

#include "engine/core/Value.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Store;

struct LoadPlan {
    std::string host = "127.0.0.1";
    int port = 0;
    // A second server on the same database, or 0: then every other game connects to it, so that a team's games are
    // on both, as a balancer in front of them would spread them.
    int otherPort = 0;
    int connections = 2000;
    // The number of the plan's first game: another plan's games on the same database go before it, each an account
    // of its own, so that no account plays from two plans at once.
    int firstGame = 0;
    int teamSize = 30;
    double seconds = 30;
    // Each game waits about this long between its actions.
    double pause = 1.0;
    // The games' threads: as many as the server's wire threads, where it measures a server.
    int threads = 4;
    // Each game closes its connection after each action, as a killed game does, and comes back with a new session.
    bool comeAndGo = false;
    // The first games of the plan forge their team mates' writes instead of playing; the last ones flood the server
    // with requests without waiting for the answers.
    int forgers = 0;
    int flooders = 0;
    // Games beside the plan's that ask for their own large save again and again and never read an answer, each from
    // an address of its own, until the server closes them.
    int neverReaders = 0;
    // Sockets that finish the WebSocket's handshake and never start a session, coming back a second after the server
    // closes them, so many from each address (RunIdlers).
    int idlers = 0;
    int idlersPerAddress = 100;
    // Each team connects from an address of its own on loopback (127.2.x.y), as players do from their homes; else
    // every game from the host's.
    bool spreadAddresses = true;
    // The chat messages a game posts, as its server allows one account (ServerSettings::chatPerMinute and
    // chatBurst): so many a minute and so many at once. Past them it does something else, as a player who has
    // just chatted does.
    double chatPerMinute = 30;
    int chatBurst = 10;
    // The id of the games' first team, the others after it: drawn from the team counter by SeedLoadTeams, so that
    // the games' teams are never teams that someone else made or is making, such as the world's starter teams.
    int firstTeam = 1;
};

struct LoadReport {
    int connected = 0;
    long requests = 0;
    long writes = 0;    // asked for
    long committed = 0; // of those, the ones that changed the store
    long failures = 0;
    long conflicts = 0; // transactions tried again
    double seconds = 0;
    // The games' own threads, the processor seconds they took together, and the share of the run that the busiest
    // of them took: near 1, its games waited for each other, not only for the server.
    int threads = 0;
    double processorSeconds = 0;
    double busiestThread = 0;
    double p50 = 0; // milliseconds
    double p99 = 0;
    // The same without the start, when every game connects and starts listening at once.
    double playingP50 = 0;
    double playingP99 = 0;
    long playingAnswers = 0; // how many answers those are: few, when a game was slow to connect
    // How long the start took: a game's connection (TCP and the WebSocket's handshake, before its session) at the
    // 50th and 99th centile, and when the last game listened, in seconds from the run's start.
    double connectP50 = 0;
    double connectP99 = 0;
    double settledAt = 0;

    struct Latency {
        std::string op;
        long count = 0;
        double p50 = 0;
        double p99 = 0;
    };
    std::vector<Latency> byOp;
    // The slowest answer, and the second of the run (from its start) with the highest 99th centile: a stall shows.
    double slowest = 0;
    double slowestAt = 0;
    int worstSecond = 0;
    double worstSecondP99 = 0;
    // The longest that a thread of this process asking to sleep 5 ms slept past that, and when: a stall that shows
    // here too is the machine's or the whole process's, not the server's answers'.
    double longestPause = 0;
    double longestPauseAt = 0;
    long rejoined = 0;    // connections closed and opened again
    long forgedTaken = 0; // forged writes the server answered as stored: there must be none
    long forgedRefused = 0;
    long floodsClosed = 0; // flooders whose connection the server closed
    long neverReadersClosed = 0;
    // Idle sockets: how many times they connected, and how many of those the server closed.
    long idleConnected = 0;
    long idleClosed = 0;
    long chatsAnswered = 0; // messages the server answered as stored
    long eventsHeard = 0;
    // Each answered message: where its key is (TeamData/team/Msg) and that key.
    std::vector<std::pair<std::string, std::string>> answered;

    // The answered messages that are gone as they should be: a team's chat keeps its newest messages, and a message
    // so many numbers later took each of these away.
    std::set<std::pair<std::string, std::string>> TakenAway() const;
};

// The teams of the games, their members and their chat counters, under ids drawn from the team counter (into
// `plan.firstTeam`): what the games of the plan would have made before.
void SeedLoadTeams(Store& store, LoadPlan& plan);
LoadReport RunLoad(const LoadPlan& plan);
// The plan's idle sockets alone, for `plan.seconds`: a process of their own beside the games', so that each side
// keeps within its limit of open files.
// With `stop`, they go once it is set.
LoadReport RunIdlers(const LoadPlan& plan, const std::atomic<bool>* stop = nullptr);
// A client that sends one binary frame after its handshake: the close code the server answered with, or 1006 when
// the connection went with no close frame.
int CloseCodeOfABinaryFrame(const std::string& host, int port);

// A game's connection driven a step at a time: it sends what it is given, and reads a message only when asked, through
// a small receive window, so that what the server sends it waits on the server's side meanwhile.
class SlowReader {
public:
    SlowReader(const std::string& host, int port);
    ~SlowReader();
    void Send(const Value& request);
    // The next message; throws when none came within `wait`.
    Value Read(std::chrono::seconds wait = std::chrono::seconds(10));

private:
    struct Socket;
    std::unique_ptr<Socket> socket;
};

// The places of the plan's games that hold what another game wrote in their name: their life requests, chat
// messages in their name under numbers nobody drew, fields of their saves. None, where the rules held.
long TouchedByAnother(Store& store, const LoadPlan& plan);
