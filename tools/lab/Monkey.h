// Plays at random: taps, drags, back keys, pauses, jumps of the clock, services that come and go, and a server of its
// own that is killed and comes back.
#pragma once

#include "engine/core/Random.h"
#include "lab/Driver.h"

#include <functional>
#include <optional>

// How the monkey ends the server that the game plays against, and brings it back.
struct ServerSwitch {
    std::function<void()> kill;
    std::function<void()> back;
};

class Monkey {
public:
    Monkey(Driver& driver, int seed) : driver(driver), chance(seed) {}

    // The server that the game plays against, which the monkey kills now and then and starts again.
    void PlayAgainst(ServerSwitch serverSwitch) { server = std::move(serverSwitch); }
    // On a merge board, it mostly plays the board: merges two like items, or taps one twice.
    void PlayTheBoards() { boards = true; }
    // Leaves the deletion of the account alone (the About window's button, and the window that confirms it): a chain
    // of kills that deleted it would go on testing a new player, and tell nothing of the save it was given.
    void KeepTheAccount() { keepsAccount = true; }
    // On a game that has started. Throws when input stays blocked, and stops at the first fault.
    void Play(double seconds);
    // What it did last, and what is on screen.
    std::string Trail() const;
    int ActionCount() const { return actionCount; }
    // How often it killed the server, and brought it back.
    int ServerKills() const { return serverKills; }
    int ServerReturns() const { return serverReturns; }

private:
    void Act();
    void TapAControl();
    void Swipe();
    void ChangeAService();
    void BringTheServerBack();
    void WatchForBlockedInput();
    Vec2 AnyPoint();
    bool IsLeftAlone(const Ref<Node>& control) const;
    bool OnALeftAloneControl(Vec2 point) const;
    void Note(std::string action);

    Driver& driver;
    std::optional<ServerSwitch> server;
    bool boards = false;
    bool keepsAccount = false;
    // When the server that the monkey killed comes back.
    std::optional<double> serverBackAt;
    SeededRandom chance;
    std::deque<std::string> lastActions;
    int actionCount = 0;
    int serverKills = 0;
    int serverReturns = 0;
    double lastTimeInReach = 0;
};
