/*
 * Turns the joined sound texts of a decoration phase into parallel lists and keeps the timing of
 * its looping sounds. Parse splits the texts, Pad evens out the lists, AddLoop enters a looping
 * sound in the caller's list, and DueLoops names those whose time has come. The current time is
 * passed in by the caller.
 */
#include "game/story/HGDecorationSounds.h"

#include "engine/core/Strings.h"
#include "game/core/sound/AudioMgr.h"

std::string HGSoundU::FullName(std::string_view name) { return "MainScene/" + std::string(name); }

std::vector<float> HGSoundU::SplitFloats(std::string_view text) {
    std::vector<float> values;
    // An unreadable item becomes 0 instead of being dropped, so the later values stay in line with
    // their names: "0.5&x&2" gives 0.5, 0, 2.
    for (const std::string& item : Strings::Split(text, '&')) values.push_back(Strings::ParseFloat(item).value_or(0));
    return values;
}

std::vector<int> HGSoundU::SplitInts(std::string_view text) {
    std::vector<int> values;
    for (const std::string& item : Strings::Split(text, '&')) values.push_back(Strings::ParseInt(item).value_or(0));
    return values;
}

HGPhaseSounds HGPhaseSounds::Parse(std::string_view names, std::string_view isLoop, std::string_view beginTimes,
                                   std::string_view loopTimes) {
    HGPhaseSounds sounds;
    sounds.names = Strings::Split(names, '&');
    sounds.loopIntervals = HGSoundU::SplitFloats(loopTimes);
    sounds.startDelays = HGSoundU::SplitFloats(beginTimes);
    sounds.loopFlags = HGSoundU::SplitInts(isLoop);
    return sounds;
}

void HGPhaseSounds::Pad(float interval, float delay, int loopFlag) {
    // Without a first name there is nothing to pad for. Lists longer than the names are not cut.
    if (!HasFirst()) return;
    const size_t count = names.size();
    while (loopIntervals.size() < count) loopIntervals.push_back(interval);
    while (startDelays.size() < count) startDelays.push_back(delay);
    while (loopFlags.size() < count) loopFlags.push_back(loopFlag);
}

bool HGSoundU::AddLoop(std::vector<LoopSound>& loops, const HGPhaseSounds& sounds, size_t index, float now) {
    // A missing flag means no loop, while a missing interval or delay below counts as 0.
    if (index >= sounds.names.size() || index >= sounds.loopFlags.size() || sounds.loopFlags[index] <= 0) return false;
    const float interval = index < sounds.loopIntervals.size() ? sounds.loopIntervals[index] : 0;
    const float delay = index < sounds.startDelays.size() ? sounds.startDelays[index] : 0;
    // At now 10 with delay 0.5 and interval 2 the loop is first due at 12.5.
    loops.push_back({FullName(sounds.names[index]), now + delay + interval, interval});
    return true;
}

void HGSoundU::StopPhase(std::vector<LoopSound>& loops, const HGPhaseSounds& sounds) {
    for (const std::string& name : sounds.names) {
        if (name.empty()) break;
        const std::string full = FullName(name);
        AudioMgr::StopSoundByName(full);
        // Loops are matched by full name, so an entry with the same name added for another phase
        // goes as well.
        std::erase_if(loops, [&](const LoopSound& loop) { return loop.soundName == full; });
    }
}

std::vector<std::string> HGSoundU::DueLoops(std::vector<LoopSound>& loops, float now) {
    std::vector<std::string> due;
    for (LoopSound& loop : loops) {
        if (loop.nextTime > now) continue;
        // Counted from now and not from the missed time, so a late call doesn't bunch up repeats:
        // due at 12.5 with interval 2 and called at 17, the sound is named once and is next due at
        // 19. With interval 0 it is due on every call.
        loop.nextTime = now + loop.loopInterval;
        due.push_back(loop.soundName);
    }
    return due;
}
