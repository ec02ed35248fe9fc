// Plays at random: taps, drags, back keys, pauses, jumps of the clock, and services that come and go.
#pragma once

#include "engine/core/Random.h"
#include "lab/Driver.h"

class Monkey {
public:
    Monkey(Driver& driver, int seed) : driver(driver), chance(seed) {}

    // On a game that has started. Throws when input stays blocked, and stops at the first fault.
    void Play(double seconds);
    // What it did last, and what is on screen.
    std::string Trail() const;
    int ActionCount() const { return actionCount; }

private:
    void Act();
    void TapAControl();
    void Swipe();
    void ChangeAService();
    void WatchForBlockedInput();
    Vec2 AnyPoint();
    void Note(std::string action);

    Driver& driver;
    SeededRandom chance;
    std::deque<std::string> lastActions;
    int actionCount = 0;
    double lastTimeInReach = 0;
};
