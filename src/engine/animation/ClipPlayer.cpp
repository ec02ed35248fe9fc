/*
 * Steps the clips on a host's tracks and passes the resulting poses to its Rig. A player enters a
 * global list through Wake, is advanced by StepAll once a frame, and leaves the list when it has
 * no work or its host is not running. Advance moves the tracks and gathers notices, shows the
 * pose, and only then delivers the notices. Entries are shared, so a notice can outlive the
 * entry's place on its track.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace {

// Summed frame times must not miss an event by a rounding error and cost a whole frame.
constexpr double kClipTimeTolerance = 1e-6;

// Wake adds a player only when its `awake` flag was off, so the flag and this list have to change
// together.
std::vector<Ref<ClipPlayer>> awakePlayers;

void StepClips() { ClipPlayer::StepAll(); }
void ShowLateClips() { ClipPlayer::ShowLateStarters(); }

}

FRAME_STEP(Clips, StepClips);
FRAME_STEP(Layout, ShowLateClips);

void TrackEntry::SetTrackTime(float seconds, bool skipEvents) {
    time = std::max(seconds, 0.f);
    if (time < clip->length) complete = false;
    // The mark moves along when events are skipped or time runs back; otherwise it stays, and the
    // next Report fires what was jumped over. A mark of -1 lets an event at time 0 fire, as Report
    // wants times strictly after it.
    if (skipEvents || time < reportedUpTo) reportedUpTo = time > 0 ? time : -1;
    if (player) player->Wake();
}

void ClipPlayer::StepAll() {
    // The count is taken beforehand, so players woken by listeners during this pass are not
    // stepped in it. Waking may move the list's storage, hence the index.
    for (size_t i = 0, count = awakePlayers.size(); i < count; ++i) {
        ClipPlayer* player = awakePlayers[i].Get();
        if (!player || !player->IsRunning()) continue;
        const float seconds = player->unscaled ? Time::UnscaledDelta() : Time::Delta();
        Guard("clip", [&] { player->Advance(seconds); });
    }
    std::erase_if(awakePlayers, [](const Ref<ClipPlayer>& player) {
        if (player) player->awake = player->IsRunning() && player->HasWork();
        return !player || !player->awake;
    });
}

void ClipPlayer::ShowLateStarters() {
    // Here the size is read anew on each round, because showing a pose can activate nodes and wake
    // further players that must be shown as well.
    for (size_t i = 0; i < awakePlayers.size(); ++i) {
        ClipPlayer* player = awakePlayers[i].Get();
        if (player && player->poseIsStale && player->IsRunning()) Guard("clip", [&] { player->ShowPose(); });
    }
}

void ClipPlayer::Wake() {
    poseIsStale = true;
    if (!std::exchange(awake, true)) awakePlayers.emplace_back(this);
}

bool ClipPlayer::IsRunning() const { return !frozen && host.Exists() && host.IsActiveAndEnabled(); }

bool ClipPlayer::HasWork() const {
    return poseIsStale || std::ranges::any_of(tracks, [](const Track& track) {
               const TrackEntry* entry = track.current.get();
               // A looping entry is marked complete after its first turn but still moves, unless
               // its length is zero.
               const bool moves = entry && (!entry->complete || (entry->loop && entry->Duration() > 0));
               return moves || track.fading || !track.queue.empty();
           });
}

ClipSet::Entry ClipPlayer::Require(const ClipSet& clips, std::string_view name) const {
    if (ClipSet::Entry clip = clips.Find(name)) return clip;
    Fault("{0} has no clip '{1}'", host.node->Path(), name);
    return std::make_shared<const Clip>(Clip{.name = std::string(name)});
}

TrackEntryPtr ClipPlayer::NewEntry(ClipSet::Entry clip, bool loop, int track) {
    if (track < 0) Fail("{0} is no track", track);
    if (track >= TrackCount()) tracks.resize(track + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->player = this;
    entry->clip = std::move(clip);
    entry->loop = loop;
    entry->track = track;
    Wake();
    return entry;
}

TrackEntryPtr ClipPlayer::Play(ClipSet::Entry clip, bool loop, int track) {
    // Room for a step's notices is made here, where playing allocates anyway, rather than when a clip first turns.
    constexpr size_t kStepNotices = 4;
    if (spareNotices.capacity() == 0) spareNotices.reserve(kStepNotices);
    const TrackEntryPtr entry = NewEntry(std::move(clip), loop, track);
    // The new track value has no queue, so playing directly discards whatever was queued. The old
    // entry stays on as the one to fade from.
    tracks[track] = {.current = entry, .fading = tracks[track].current};
    Deliver({Notice::Kind::Start, entry});
    return entry;
}

TrackEntryPtr ClipPlayer::Queue(ClipSet::Entry clip, bool loop, int track, float delay) {
    if (!Current(track)) {
        if (delay <= 0) return Play(std::move(clip), loop, track);
        // An empty clip serves as a clock for the delay. Marked complete beforehand, it never
        // reports an end of its own.
        const TrackEntryPtr pause = NewEntry(std::make_shared<const Clip>(), false, track);
        pause->complete = true;
        tracks[track].current = pause;
    }
    const TrackEntryPtr entry = NewEntry(std::move(clip), loop, track);
    std::vector<TrackEntryPtr>& queue = tracks[track].queue;
    const TrackEntry& before = queue.empty() ? *tracks[track].current : *queue.back();
    const double length = before.Duration();
    // For a loop this is the end of the turn under way: with a length of 2 at second 5, it is 6. A
    // delay of 0 then starts the next entry at 6 and one of -0.5 at 5.5, while a delay of 1 lies
    // in the past and becomes 5.
    const double end = before.loop && length > 0 ? length * (1 + std::floor(before.time / length)) : length;
    entry->startsAt = std::max(delay > 0 ? delay : end + delay, before.time);
    queue.push_back(entry);
    return entry;
}

TrackEntryPtr ClipPlayer::Current(int track) const {
    return track >= 0 && track < TrackCount() ? tracks[track].current : nullptr;
}

void ClipPlayer::Clear(int track) {
    if (!Current(track)) return;
    tracks[track] = {};
    Wake();
}

void ClipPlayer::ClearAll() {
    for (int track = 0; track < TrackCount(); ++track) Clear(track);
}

void ClipPlayer::SetBaseClip(ClipSet::Entry clip) {
    // The base entry is kept outside the tracks, so it is not advanced and its events do not fire.
    base = clip ? NewEntry(std::move(clip), false, 0) : nullptr;
    if (base) base->time = base->Duration();
    Wake();
}

void ClipPlayer::Refresh(const ClipSet& clips) {
    for (Track& track : tracks) {
        if (ClipSet::Entry clip = track.current ? clips.Find(track.current->Name()) : nullptr) {
            track.current->clip = clip;
            // Bindings point at channels of the old clip and must go with it.
            track.current->bindings.reset();
        }
    }
}

void ClipPlayer::RestoreSetup() {
    rig.RestoreSetup();
    // Fresh bindings forget which key they wrote last, so Active and Art keys are written again.
    if (base) base->bindings.reset();
    for (Track& track : tracks) {
        track.fading = nullptr;
        if (track.current) track.current->bindings.reset();
    }
    Wake();
}

// Listeners hear of a step only when it is over, so they are free to play, clear and destroy.
void ClipPlayer::Advance(float seconds) {
    beforeStep();
    // Taken out while it is delivered: a listener may step this player again.
    Notices notices = std::move(spareNotices);
    notices.clear();
    for (Track& track : tracks)
        if (track.current) AdvanceTrack(track, seconds * speed, notices);
    ShowPose();
    for (const Notice& notice : notices) Deliver(notice);
    notices.clear();
    spareNotices = std::move(notices);
}

void ClipPlayer::AdvanceTrack(Track& track, float seconds, Notices& notices) {
    // Age ignores the entry's own speed, so a mix lasts as long for a slow clip as for a fast one.
    track.current->age += seconds;
    track.current->time += seconds * track.current->speed;
    while (!track.queue.empty() && track.current->time + kClipTimeTolerance >= track.queue.front()->startsAt) {
        const TrackEntryPtr next = track.queue.front();
        track.queue.erase(track.queue.begin());
        // The time past the handover goes to the next entry. From 0.9 with a step of 0.25 and a
        // start at 1, the old entry is set back to 1 and reports up to there, and the next begins
        // at 0.15.
        const double surplus = std::clamp<double>(track.current->time - next->startsAt, 0, seconds);
        track.current->time -= surplus;
        Report(track.current, notices);
        track.fading = std::exchange(track.current, next);
        next->time += surplus * next->speed;
        notices.push_back({Notice::Kind::Start, next});
    }
    Report(track.current, notices);
    if (track.current->age >= track.current->mix) track.fading = nullptr;
}

void ClipPlayer::Report(const TrackEntryPtr& entry, Notices& notices) {
    const double length = entry->Duration(), now = entry->time + kClipTimeTolerance;
    // Events fire in the span after `before` and up to `now`. The tolerance is stored too, so an
    // event fired slightly early does not fire twice. For a loop of length 1 going from 0.9 to
    // 2.1, an event at 0.5 fires once, in the second turn, and Complete is noted twice.
    const double before = std::exchange(entry->reportedUpTo, now);
    const bool loops = entry->loop && length > 0;
    const int lastTurn = loops ? static_cast<int>(now / length) : 0;
    for (int turn = loops ? static_cast<int>(std::max(before, 0.0) / length) : 0; turn <= lastTurn; ++turn) {
        const double start = turn * length;
        for (const ClipEvent& event : entry->clip->events)
            if (start + event.time > before && start + event.time <= now)
                notices.push_back({Notice::Kind::Event, entry, event});
        if (loops ? turn < lastTurn : now >= length && !entry->complete) {
            entry->complete = true;
            notices.push_back({Notice::Kind::Complete, entry});
        }
    }
}

void ClipPlayer::Deliver(const Notice& notice) {
    // A listener to an earlier notice of the same step may have destroyed the host.
    if (!host.Exists()) return;
    TrackEntry& entry = *notice.entry;
    Guard("clip listener", [&] {
        if (notice.kind == Notice::Kind::Start) {
            started(entry);
        } else if (notice.kind == Notice::Kind::Complete) {
            entry.completed(entry);
            completed(entry);
        } else if (notice.event.emits) {
            rig.Emit(notice.event.name);
        } else {
            entry.eventFired(entry, notice.event.name);
            eventFired(entry, notice.event.name);
        }
    });
}

void ClipPlayer::ShowPose() {
    poseIsStale = false;
    if (base) AddToPose(*base, 1, true);
    for (Track& track : tracks) {
        if (!track.current) continue;
        TrackEntry& entry = *track.current;
        // At an age of 0.1 in a mix of 0.4, the new entry weighs 0.25 and the old one 0.75. The
        // old one no longer advances and may not overwrite, so only the new one sets Active, Art
        // and Field.
        const float share = track.fading && entry.age < entry.mix ? entry.age / entry.mix : 1;
        if (share < 1) AddToPose(*track.fading, 1 - share, false);
        AddToPose(entry, share, true);
    }
    rig.Show();
}

void ClipPlayer::AddToPose(TrackEntry& entry, float weight, bool overwrite) {
    const bool loops = entry.loop && entry.Duration() > 0;
    // The tolerance lets a clip whose summed time falls just short of its length still reach its
    // last key.
    const double time = loops ? std::fmod(entry.time, entry.Duration()) : entry.time + kClipTimeTolerance;
    rig.Add(*entry.clip, entry.bindings, {static_cast<float>(time), loops, weight, overwrite});
}
