// The keyframe player under Animator and Skeleton: numbered tracks, each with a playing clip and a queue.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/animation/Rig.h"
#include "engine/core/Callback.h"

class ClipPlayer;
class Component;

// One play of a clip. It may be kept and read after it has been replaced.
class TrackEntry {
public:
    const std::string& Name() const { return clip->name; }
    const Clip& GetClip() const { return *clip; }
    float Duration() const { return clip->length; }
    int TrackIndex() const { return track; }
    bool Loops() const { return loop; }
    // Whether it has reached its end at least once.
    bool IsComplete() const { return complete; }

    // Seconds since its start, over all its loops.
    float TrackTime() const { return static_cast<float>(time); }
    // Events that it jumps over still fire, unless `skipEvents`.
    void SetTrackTime(float seconds, bool skipEvents = false);
    void SetSpeed(float factor) { speed = factor; }
    // The seconds over which it takes over from the clip before it.
    void SetMix(float seconds) { mix = seconds; }

    Event<TrackEntry&> completed; // at the end of every loop
    Event<TrackEntry&, const std::string&> eventFired;

private:
    friend class ClipPlayer;

    Ref<ClipPlayer> player;
    ClipSet::Entry clip;
    int track = 0;
    bool loop = false, complete = false;
    double time = 0;
    double reportedUpTo = -1; // the time up to which events have fired
    double startsAt = 0;      // while queued: a time of the entry before it
    float speed = 1, mix = 0, age = 0;
    Rig::Bindings bindings;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// It runs only while its host is active and enabled, and costs nothing once its clips have ended.
class ClipPlayer final : public Object {
public:
    explicit ClipPlayer(Component& host) : host(host), rig(host) {}
    ClipPlayer(const ClipPlayer&) = delete;

    // A name that the set lacks is a fault, and gives an empty clip that completes at once.
    ClipSet::Entry Require(const ClipSet& clips, std::string_view name) const;

    TrackEntryPtr Play(ClipSet::Entry clip, bool loop, int track);
    // A positive delay counts from the start of the entry before it; any other from that entry's end.
    TrackEntryPtr Queue(ClipSet::Entry clip, bool loop, int track, float delay);
    TrackEntryPtr Current(int track) const;
    int TrackCount() const { return static_cast<int>(tracks.size()); }
    void Clear(int track);
    void ClearAll();
    // Holds the last frame of a clip beneath all tracks.
    void SetBaseClip(ClipSet::Entry clip);
    // Swaps in the set's version of every playing clip.
    void Refresh(const ClipSet& clips);

    // Moves on and shows the result at once.
    void Advance(float seconds);
    // Undoes all that clips have done. Those still playing show again on the next step.
    void RestoreSetup();
    // Call when the host is enabled.
    void Wake();
    Rig& GetRig() { return rig; }

    float speed = 1;
    bool unscaled = false;
    bool frozen = false;
    Callback<> beforeStep;
    Event<TrackEntry&> started, completed;
    Event<TrackEntry&, const std::string&> eventFired;

    static void StepAll();
    // For clips started after StepAll, which would otherwise be drawn a frame late.
    static void ShowLateStarters();

private:
    struct Track {
        TrackEntryPtr current, fading;
        std::vector<TrackEntryPtr> queue;
    };
    struct Notice {
        enum class Kind { Start, Event, Complete } kind;
        TrackEntryPtr entry;
        ClipEvent event;
    };
    using Notices = std::vector<Notice>;

    TrackEntryPtr NewEntry(ClipSet::Entry clip, bool loop, int track);
    void AdvanceTrack(Track& track, float seconds, Notices& notices);
    static void Report(const TrackEntryPtr& entry, Notices& notices);
    void Deliver(const Notice& notice);
    void ShowPose();
    void AddToPose(TrackEntry& entry, float weight, bool overwrite);
    bool IsRunning() const;
    bool HasWork() const;

    Component& host;
    Rig rig;
    std::vector<Track> tracks;
    TrackEntryPtr base;
    Notices spareNotices; // kept from step to step: a looping clip then turns without an allocation
    bool awake = false, poseIsStale = false;
};
