/*
 * Turns requests for a state into entries on the tracks of a ClipPlayer, a layer being a track's
 * index. Play and SetBool act at once, while SetTrigger only notes an id, which TakeTriggers picks
 * up through beforeStep as the player's next Advance begins. Completions and clip events come back
 * from the player after that step's pose is shown, and lead on to the `next` clip or to a handler
 * on a node.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/Fault.h"
#include "engine/scene/Node.h"

FIELDS(Animator, FIELD(clips), FIELD(play), FIELD(unscaled));

Animator::Animator() {
    player.beforeStep = {this, &Animator::TakeTriggers};
    player.completed.Add({this, &Animator::OnStateCompleted});
    player.eventFired.Add({this, &Animator::CallHandlers});
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Enter(player.Require(clips, state), layer, normalizedTime);
}

void Animator::Play(int stateId, int layer, float normalizedTime) {
    if (ClipSet::Entry state = clips.Find(stateId)) Enter(state, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    Play(state, layer);
    player.Current(layer)->SetMix(seconds);
}

void Animator::Enter(ClipSet::Entry state, int layer, float normalizedTime) {
    // With 0.5, a clip of 2 seconds starts at second 1 and skips the events up to there; with 0,
    // an event at time 0 still fires.
    player.Play(state, state->loop, layer)->SetTrackTime(normalizedTime * state->length, true);
}

ClipSet::Entry Animator::TriggeredState(int id) const {
    for (const ClipSet::Entry& state : clips.All())
        if (!state->trigger.empty() && ClipId(state->trigger) == id) return state;
    return clips.Find(id);
}

void Animator::SetTrigger(std::string_view name) {
    if (!TriggeredState(ClipId(name))) Fault("{0} has no clip for the trigger '{1}'", node->Path(), name);
    SetTrigger(ClipId(name));
}

void Animator::SetTrigger(int id) {
    if (!TriggeredState(id)) return;
    // Setting a trigger again moves it to the end, so the list holds an id once and its last one
    // is the latest.
    ResetTrigger(id);
    triggers.push_back(id);
    player.Wake();
}

void Animator::ResetTrigger(int id) { std::erase(triggers, id); }

void Animator::TakeTriggers() {
    // Only the latest trigger plays. The list is emptied first, so the earlier ones are dropped
    // with it.
    if (!triggers.empty()) Enter(TriggeredState(std::exchange(triggers, {}).back()), 0, 0);
}

void Animator::SetBool(std::string_view name, bool on) {
    ClipSet::Entry state = TriggeredState(ClipId(name));
    if (!state) state = player.Require(clips, name);
    // Repeating `on` does not restart the state, and `off` leaves a different state alone.
    if (on == (CurrentState() == state->name)) return;
    if (on) return Enter(state, 0, 0);
    player.Clear(0);
    if (!play.empty()) Play(play);
}

std::string Animator::CurrentState(int layer) const {
    const TrackEntryPtr entry = player.Current(layer);
    return entry ? entry->Name() : std::string();
}

float Animator::NormalizedTime(int layer) const {
    const TrackEntryPtr entry = player.Current(layer);
    if (!entry) return 0;
    const float turns = entry->Duration() > 0 ? entry->TrackTime() / entry->Duration() : 1;
    return entry->IsComplete() ? std::max(turns, 1.f) : turns;
}

void Animator::Rebind() {
    triggers.clear();
    player.ClearAll();
    player.RestoreSetup();
    if (!play.empty()) Play(play);
}

void Animator::AddEvent(std::string_view state, std::string handler, float seconds) {
    Clip clip = *player.Require(clips, state);
    const auto place = std::ranges::upper_bound(clip.events, seconds, {}, &ClipEvent::time);
    clip.events.insert(place, {.time = seconds, .name = std::move(handler)});
    clips.Add(std::move(clip));
    player.Refresh(clips);
}

void Animator::ClearEvents() {
    // The copy keeps the old list alive for the loop, since Add gives `clips` a new one.
    const ClipSet before = clips;
    for (const ClipSet::Entry& state : before.All()) {
        Clip clip = *state;
        if (std::erase_if(clip.events, [](const ClipEvent& event) { return !event.emits; })) clips.Add(std::move(clip));
    }
    player.Refresh(clips);
}

void Animator::OnEnable() {
    player.unscaled = unscaled;
    if (!play.empty() && !player.Current(0)) Play(play);
    // StepAll drops a player whose host is not running, so it has to be listed again here.
    if (player.TrackCount() > 0 || !triggers.empty()) player.Wake();
}

void Animator::OnDisable() {
    if (node->ActiveInHierarchy()) return;
    triggers.clear();
    player.ClearAll();
    player.RestoreSetup();
}

void Animator::OnStateCompleted(TrackEntry& entry) {
    const std::string& next = entry.GetClip().next;
    // The entry's own listeners are called before this one and may have played something else,
    // which must not be replaced.
    if (!next.empty() && player.Current(entry.TrackIndex()).get() == &entry) Play(next, entry.TrackIndex());
    stateCompleted(entry.Name());
}

void Animator::CallHandlers(TrackEntry& entry, const std::string& name) {
    if (const Callback<> handler = node->FindHandler(name))
        handler();
    else
        Fault("Nothing on {0} handles the event '{1}' of clip '{2}'", node->Path(), name, entry.Name());
}
