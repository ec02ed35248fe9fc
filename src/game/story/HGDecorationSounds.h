// The room sounds of a decoration task: names joined by "&", each with a start delay, a loop interval and a loop
// flag, as the task table and the new-style rooms write them. Sounds play as "MainScene/" and their name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct HGPhaseSounds {
    std::vector<std::string> names;
    std::vector<float> loopIntervals;
    std::vector<float> startDelays;
    std::vector<int> loopFlags;

    static HGPhaseSounds Parse(std::string_view names, std::string_view isLoop, std::string_view beginTimes,
                               std::string_view loopTimes);
    bool HasFirst() const { return !names.empty() && !names.front().empty(); }
    // Pads the other lists to the names, with these values.
    void Pad(float interval, float delay, int loopFlag);
};

struct LoopSound {
    std::string soundName;
    float nextTime = 0;
    float loopInterval = 0;
};

namespace HGSoundU {

std::string FullName(std::string_view name);
std::vector<float> SplitFloats(std::string_view text);
std::vector<int> SplitInts(std::string_view text);

// The loop of a phase's sound at `index`, when its loop flag is above 0: first due after its start delay and one
// interval from `now`. Answers whether it was added.
bool AddLoop(std::vector<LoopSound>& loops, const HGPhaseSounds& sounds, size_t index, float now);
// Stops each of the phase's sounds up to the first empty name, and drops their loops.
void StopPhase(std::vector<LoopSound>& loops, const HGPhaseSounds& sounds);
// The loops due at `now`, each set due again one interval later: the caller plays them (or not).
std::vector<std::string> DueLoops(std::vector<LoopSound>& loops, float now);

}
