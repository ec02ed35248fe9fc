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

}
