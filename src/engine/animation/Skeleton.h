// A figure made of child nodes, in the world or on a canvas, with clips on numbered tracks, skins and slots.
#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/render/Groups.h"

// Its parts draw as one: the skeleton's colour, alpha, sorting order and material serve them all.
// While it is hidden its clips wait. An unknown clip is a fault, and completes on the next step.
class Skeleton : public DrawableGroup {
public:
    Skeleton();
    // Replaces the track's clip and drops its queue.
    TrackEntryPtr Play(std::string_view clip, bool loop = false, int track = 0);
    // Follows the end of the last clip on the track; with a positive delay, that long after that clip's start.
    TrackEntryPtr Queue(std::string_view clip, bool loop = false, float delay = 0, int track = 0);
    // Plays one clip, then loops another. Returns the first.
    TrackEntryPtr PlayThenLoop(std::string_view once, std::string_view looped, int track = 0);
    // Blends the track back to rest.
    void PlayEmpty(int track = 0, float mixSeconds = 0);
    void ClearTrack(int track) { Player().Clear(track); }
    void ClearTracks() { Player().ClearAll(); }

    // Null, or empty, when the track has no clip. A clip that has ended stays current.
    TrackEntryPtr Current(int track = 0) { return Player().Current(track); }
    std::string CurrentName(int track = 0);
    int TrackCount() { return Player().TrackCount(); }
    bool HasClip(std::string_view clip) const { return clips.Find(clip) != nullptr; }
    float Duration(std::string_view clip) const { return player.Require(clips, clip)->length; }
    const ClipSet& Clips() const { return clips; }
    // What the template has it begin with; the name may be empty.
    const std::string& StartingClip() const { return play; }
    bool StartingLoop() const;

    // Whether it is a figure of the interface rather than of the world.
    bool IsInterface() const { return Rig::IsInterface(*node); }

    float Speed() const { return player.speed; }
    void SetSpeed(float factor) { player.speed = factor; }
    bool IsFrozen() const { return player.frozen; }
    void SetFrozen(bool frozen);

    // Moves on and shows the result at once.
    void Advance(float seconds) { Player().Advance(seconds); }
    // Undoes what clips and SetAttachment have changed; the skin stays.
    void SetToSetupPose() { Player().RestoreSetup(); }
    // As the template made it: setup pose, starting skin and starting clip. Listeners stay.
    void Reinitialize();
    // Becomes another figure, with copies of that one's child nodes and its clips, and reinitialises.
    void CopyFigure(const Skeleton& source);

    // A skin is a clip whose last frame is held beneath all tracks. "default" needs no clip.
    void SetSkin(std::string_view name);
    // A slot is a node below the skeleton, and its attachments are its children: this shows that one alone, or none.
    void SetAttachment(std::string_view slot, std::string_view attachment);
    bool HasSlot(std::string_view slot) const;
    // Mirrors the node.
    void SetFlipX(bool flipped);
    void SetFlipY(bool flipped);
    // Switches the masks that the template lists as `clippers`.
    void SetClipping(bool on);

    Event<TrackEntry&>& Started() { return player.started; }
    Event<TrackEntry&>& Completed() { return player.completed; } // at the end of every loop
    Event<TrackEntry&, const std::string&>& EventFired() { return player.eventFired; }

protected:
    void OnEnable() override;

private:
    // Starts it on first use, which for a hidden node comes before any hook.
    ClipPlayer& Player();
    void CallHandler(TrackEntry& entry, const std::string& name);
    TrackEntryPtr Mixed(TrackEntryPtr entry) const;

    ClipSet clips;
    std::string play, skin;
    float mix = 0; // seconds from one clip to the next
    bool unscaled = false;
    // Whether each clip event calls the HANDLER of its name on the node or above, as an Animator's do.
    bool handlers = false;
    std::vector<Ref<Component>> clippers;
    ClipPlayer player{*this};
    bool initialized = false;
    COMPONENT(Skeleton, DrawableGroup);
};
