/*
 * Drives the clips of a figure through one ClipPlayer, naming clips by string and looking them up
 * in the skeleton's own set. Playback calls go through Player(), which on first use applies the
 * starting skin and then the starting clip, so they work before OnEnable has run. Skins and
 * attachments change the nodes by way of the player's rig, so restoring the setup pose can undo
 * them.
 */
#include "engine/animation/Skeleton.h"

#include "engine/core/Fault.h"
#include "engine/scene/Node.h"

FIELDS(Skeleton, FIELD(clips), FIELD(play), FIELD(skin), FIELD(mix), FIELD(unscaled), FIELD(handlers), FIELD(clippers));

namespace {

constexpr std::string_view kDefaultSkin = "default";

void MirrorAxis(Node& node, int axis, bool flipped) {
    Vec3 scale = node.LocalScale();
    // Sets the sign rather than toggling it, so repeating a call changes nothing: a scale of 2
    // flipped twice stays -2, and unflipped is 2 again.
    scale[axis] = std::copysign(scale[axis], flipped ? -1.f : 1.f);
    node.SetLocalScale(scale);
}

}

Skeleton::Skeleton() { player.eventFired.Add({this, &Skeleton::CallHandler}); }

void Skeleton::CallHandler(TrackEntry& entry, const std::string& name) {
    if (!handlers) return;
    if (const Callback<> handler = node->FindHandler(name))
        handler();
    else
        Fault("Nothing on {0} handles the event '{1}' of clip '{2}'", node->Path(), name, entry.Name());
}

ClipPlayer& Skeleton::Player() {
    // The flag is set before the body runs because SetSkin and Play call Player() themselves and
    // would otherwise recurse without end.
    if (!std::exchange(initialized, true)) {
        player.unscaled = unscaled;
        SetSkin(skin);
        if (!play.empty()) Play(play, StartingLoop());
    }
    return player;
}

void Skeleton::OnEnable() {
    if (Player().TrackCount() > 0) player.Wake();
}

TrackEntryPtr Skeleton::Mixed(TrackEntryPtr entry) const {
    entry->SetMix(mix);
    return entry;
}

TrackEntryPtr Skeleton::Play(std::string_view clip, bool loop, int track) {
    return Mixed(Player().Play(player.Require(clips, clip), loop, track));
}

TrackEntryPtr Skeleton::Queue(std::string_view clip, bool loop, float delay, int track) {
    return Mixed(Player().Queue(player.Require(clips, clip), loop, track, delay));
}

TrackEntryPtr Skeleton::PlayThenLoop(std::string_view once, std::string_view looped, int track) {
    const TrackEntryPtr first = Play(once, false, track);
    Queue(looped, true, 0, track);
    return first;
}

void Skeleton::PlayEmpty(int track, float mixSeconds) {
    // Skips Mixed, so the blend takes mixSeconds and not the skeleton's own mix.
    Player().Play(std::make_shared<const Clip>(), false, track)->SetMix(mixSeconds);
}

std::string Skeleton::CurrentName(int track) {
    const TrackEntryPtr entry = Current(track);
    return entry ? entry->Name() : std::string();
}

bool Skeleton::StartingLoop() const {
    const ClipSet::Entry clip = clips.Find(play);
    return clip && clip->loop;
}

void Skeleton::SetFrozen(bool frozen) {
    player.frozen = frozen;
    player.Wake();
}

void Skeleton::Reinitialize() {
    player.ClearAll();
    player.RestoreSetup();
    // Makes the Player() call below apply the starting skin and clip again.
    initialized = false;
    Player();
}

void Skeleton::CopyFigure(const Skeleton& source) {
    // Copying from itself would destroy the very children to be copied, so then it only
    // reinitialises.
    if (&source != this) {
        for (const Ref<Node>& child : node->Children()) DestroyNow(child);
        for (const Ref<Node>& child : source.node->Children()) Instantiate(child, node)->SetName(child->Name());
        clips = source.clips;
        play = source.play;
        skin = source.skin;
    }
    Reinitialize();
}

// Attachments chosen with SetAttachment are lost here too, since RestoreSetup undoes them along
// with the old skin.
void Skeleton::SetSkin(std::string_view name) {
    const bool plain = name.empty() || (name == kDefaultSkin && !HasClip(name));
    Player().SetBaseClip(plain ? nullptr : player.Require(clips, name));
    player.RestoreSetup(); // what the last skin changed and this one does not
}

bool Skeleton::HasSlot(std::string_view slot) const { return static_cast<bool>(Rig::FindBelow(node, slot)); }

void Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    const Ref<Node> holder = Rig::FindBelow(node, slot);
    if (!holder || (!attachment.empty() && !holder->Find(attachment)))
        return Fault("{0} has no attachment '{1}' in a slot '{2}'", node->Path(), attachment, slot);
    // Goes through the rig and not the node, so that RestoreSetup can bring back the template's
    // choice.
    for (const Ref<Node>& child : holder->Children()) Player().GetRig().SetActive(child, child->Name() == attachment);
}

void Skeleton::SetFlipX(bool flipped) { MirrorAxis(*node, 0, flipped); }
void Skeleton::SetFlipY(bool flipped) { MirrorAxis(*node, 1, flipped); }

void Skeleton::SetClipping(bool on) {
    for (const Ref<Component>& clipper : clippers)
        if (clipper) clipper->SetEnabled(on);
}
