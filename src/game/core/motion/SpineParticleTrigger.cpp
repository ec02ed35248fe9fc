/*
 * Turns a skeleton's start, complete and event signals into effects listed in a table. While
 * enabled it listens to one skeleton, and each signal runs through the whole table in order, so
 * several items may answer it. A matching item shows its nodes, then plays or stops its particles,
 * then calls its handlers and last hides its nodes. A list of effects that were told to stop is
 * kept between signals, because the Continue action depends on it.
 */
#include "game/core/motion/SpineParticleTrigger.h"

#include <algorithm>

#include "engine/particles/Particles.h"
#include "engine/scene/Node.h"
#include "game/core/DeviceU.h"

FIELDS(SpineObjectState, FIELD(targetObject), FIELD(show));
FIELDS(SpineParticleItem, FIELD(particles), FIELD(particleAction), FIELD(objects), FIELD(mode), FIELD(device),
       FIELD(eventName), FIELD(animationName), FIELD(trackIndex), FIELD(onTrigger));
FIELDS(SpineParticleTrigger, FIELD(_spine), FIELD(_items));

namespace {

bool SuitsDevice(SpineDeviceMode device) {
    return device == SpineDeviceMode::All ||
           (device == SpineDeviceMode::High ? DeviceU::IsHighDevice() : DeviceU::IsLowDevice());
}

// An empty animation name matches any animation, but an empty event name matches no event. The
// track must agree in every case.
bool ItemMatches(const SpineParticleItem& item, const TrackEntry& entry, SpineParticleMode mode,
                 std::string_view eventName) {
    if (item.mode != mode || item.trackIndex != entry.TrackIndex()) return false;
    if (!item.animationName.empty() && item.animationName != entry.Name()) return false;
    if (mode == SpineParticleMode::SpineEvent && (item.eventName.empty() || item.eventName != eventName)) return false;
    return SuitsDevice(item.device);
}

// Called twice for an item: nodes to show come before the particles and handlers, nodes to hide
// after them.
void SwitchItemObjects(const SpineParticleItem& item, bool show) {
    for (const SpineObjectState& state : item.objects)
        if (state.show == show && state.targetObject) state.targetObject->SetActive(show);
}

// Each effect once. A holder of effects is shown on the way, unless they are to stop.
std::vector<Ref<Particles>> CollectItemEffects(const SpineParticleItem& item) {
    // Nodes may overlap, as when both a holder and its child are listed; the search keeps such an
    // effect from being played twice.
    std::vector<Ref<Particles>> effects;
    const auto collect = [&](const Ref<Node>& node) {
        const Ref<Particles> effect = node->GetComponent<Particles>();
        if (effect && std::ranges::find(effects, effect) == effects.end()) effects.push_back(effect);
        return static_cast<bool>(effect);
    };
    for (const Ref<Node>& node : item.particles) {
        if (!node || collect(node)) continue;
        // Counts instead of stopping at the first hit, because `collect` also gathers and must
        // visit each child. A listed node that is itself an effect is taken alone, without its
        // children.
        const bool holdsEffects = std::ranges::count_if(node->Children(), collect) > 0;
        if (holdsEffects && item.particleAction != SpineParticleAction::StopEmitting) node->SetActive(true);
    }
    return effects;
}

}

// Listens afresh, then passes on by hand the animations still at time 0, whose start went by
// unheard. Handlers called on the way may disable this component or drop the skeleton, so the loop
// tests both before each track.
void SpineParticleTrigger::AddListener() {
    RemoveListener();
    // Remembered apart from `_spine`, which may be changed later: the listeners must come off the
    // skeleton they were put on.
    _animState = _spine;
    if (!_animState) return;
    const int trackCount = _spine->TrackCount(); // starts the skeleton first, or its starting clip would be heard twice
    _spine->Started().Add({this, &SpineParticleTrigger::OnAnimationStart});
    _spine->Completed().Add({this, &SpineParticleTrigger::OnAnimationComplete});
    _spine->EventFired().Add({this, &SpineParticleTrigger::OnAnimationEvent});

    // Animations set just before this began to listen.
    for (int track = 0; track < trackCount && _spine && IsActiveAndEnabled(); ++track)
        if (const TrackEntryPtr entry = _spine->Current(track); entry && entry->TrackTime() == 0)
            OnAnimationStart(*entry);
}

void SpineParticleTrigger::RemoveListener() {
    // Emptied first, so a second call finds nothing to remove.
    const Ref<Skeleton> skeleton = std::exchange(_animState, nullptr);
    if (!skeleton) return;
    skeleton->Started().Remove({this, &SpineParticleTrigger::OnAnimationStart});
    skeleton->Completed().Remove({this, &SpineParticleTrigger::OnAnimationComplete});
    skeleton->EventFired().Remove({this, &SpineParticleTrigger::OnAnimationEvent});
}

void SpineParticleTrigger::SetTrigger(int index, SpineParticleMode mode, std::string eventName) {
    // `at` throws for an index outside the table. The table is read at each signal, so the change
    // needs no new AddListener.
    SpineParticleItem& item = _items.at(index);
    item.mode = mode;
    item.eventName = std::move(eventName);
}

void SpineParticleTrigger::Trigger(const TrackEntry& entry, SpineParticleMode mode, std::string_view eventName) {
    for (const SpineParticleItem& item : _items) {
        if (!ItemMatches(item, entry, mode, eventName)) continue;
        SwitchItemObjects(item, true);
        ApplyParticles(item);
        for (const std::string& name : item.onTrigger) {
            const Callback<> handler = node->FindHandler(name);
            handler ? handler() : Fault("Nothing on {0} handles '{1}'", node->Path(), name);
        }
        SwitchItemObjects(item, false);
    }
}

void SpineParticleTrigger::ApplyParticles(const SpineParticleItem& item) {
    for (const Ref<Particles>& effect : CollectItemEffects(item)) {
        // An effect that is really running is left alone, where Play would call it again.
        if (item.particleAction == SpineParticleAction::Continue && IsPlaying(effect)) continue;
        // Erased before either branch, so the list holds an effect at most once and a played
        // effect loses its mark.
        std::erase(_stoppedParticles, effect);
        if (item.particleAction == SpineParticleAction::StopEmitting) {
            effect->StopEmitting();
            // A paused effect would hold its last particles in place; resumed, they can live out
            // their time.
            effect->Resume();
            _stoppedParticles.push_back(effect);
        } else {
            effect->node->SetActive(true);
            effect->Play();
        }
    }
}

bool SpineParticleTrigger::IsPlaying(Ref<Particles> effect) const {
    // An effect told to stop stays alive until its last particles are gone. Without this mark
    // Continue would take it for playing and not start it again.
    const bool stopped = std::ranges::find(_stoppedParticles, effect) != _stoppedParticles.end();
    return effect->IsActiveAndEnabled() && !effect->IsPaused() && !stopped && effect->IsAlive();
}
