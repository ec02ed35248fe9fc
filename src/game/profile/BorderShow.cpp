/*
 * Turns the clips of a frame's skeleton into a small sequence and the events of those clips into
 * particle effects. Enabling a frame plays "Init", then "active", whose completion callback starts
 * the "idle" loop; a missing clip is passed over. EventBorder subscribes to the skeleton's events
 * and hands them to OnClipEvent, where the concrete frames pick an effect and sometimes a place
 * for it. Frames held by tips can also be put at rest and restarted. BorderParticleSizeFix stands
 * apart and counters the scale of whatever node holds the effects.
 */
#include "game/profile/BorderShow.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

FIELDS(BorderShow, LEFT_OUT(_skeleton, "the first skeleton among the border's children stands in when none is named"),
       FIELD(_delay));
FIELDS(LimeBorder);
FIELDS(EventBorder);
FIELDS(BorderPlayFxEntry, FIELD(AnimName), FIELD(EventName), FIELD(UIEffects));
FIELDS(BorderWithParticle, FIELD(entries));
FIELDS(BeachBorder, FIELD(playPosArray), OPTIONAL(_showParticle), OPTIONAL(_fallParticle));
FIELDS(AnniversaryPartyBorder, FIELD(_particles), FIELD(_activePos), FIELD(_idlePos));
FIELDS(VineBorder, FIELD(_activeParticles), FIELD(_particles));
FIELDS(BorderParticleSizeFix, FIELD(_uiEffects), FIELD(_needUpdate));

namespace {

constexpr std::string_view kInit = "Init", kActive = "active", kIdle = "idle";

void PlayAll(const std::vector<Ref<Particles>>& effects) {
    for (const Ref<Particles>& effect : effects)
        if (effect) effect->Play();
}

void ClearAll(const std::vector<Ref<Particles>>& effects) {
    for (const Ref<Particles>& effect : effects)
        if (effect) effect->Clear();
}

void StopAndClear(const std::vector<Ref<Particles>>& effects) {
    for (const Ref<Particles>& effect : effects) {
        if (!effect) continue;
        effect->Stop();
        effect->Clear();
    }
}

// An effect whose place is missing is not played at all, rather than played where it last stood.
void MoveAndPlay(const Ref<Particles>& effect, const std::vector<Ref<Node>>& places, size_t index) {
    if (!effect || index >= places.size() || !places[index]) return;
    effect->node->SetPosition(places[index]->Position());
    effect->Play();
}

}

// ---- BorderShow ----

void BorderShow::OnCreate() {
    if (!_skeleton) _skeleton = node->GetComponentInChildren<Skeleton>(true);
}

void BorderShow::OnEnable() { PlayActive(); }

void BorderShow::PlayActive() {
    if (!Has(kActive)) return PlayIdle(nullptr);
    if (!Has(kInit)) return PlayActiveNow();
    // Both calls use track 0, so "active" follows the rest pose instead of mixing with it. The
    // loop is not queued here; it starts from the completion callback.
    _skeleton->Play(kInit, false, 0);
    if (const TrackEntryPtr active = _skeleton->Queue(kActive, false, _delay, 0))
        active->completed.Add({this, &BorderShow::OnActiveDone});
    // The first pose shows in this very frame.
    _skeleton->Advance(0);
}

void BorderShow::PlayActiveNow() {
    if (!Has(kActive)) return PlayIdle(nullptr);
    if (const TrackEntryPtr active = _skeleton->Play(kActive, false, 0))
        active->completed.Add({this, &BorderShow::OnActiveDone});
    _skeleton->Advance(0);
}

void BorderShow::PlayIdle(TrackEntry* entry) {
    // Null when there was no intro to play. After an intro the callback is taken off its entry
    // before the loop takes over the track.
    if (entry) entry->completed.Remove({this, &BorderShow::OnActiveDone});
    if (!Has(kIdle)) return; // keeps the intro's last pose
    _skeleton->Play(kIdle, true, 0);
    _skeleton->Advance(0);
}

// Queues nothing behind "Init", so the frame stays in that pose until something plays it again.
// Without that clip the call changes nothing.
void BorderShow::ShowRestPose() {
    if (Has(kInit)) _skeleton->Play(kInit, false, 0);
}

// ---- EventBorder ----

void EventBorder::OnStart() {
    // _skeleton is public and may be replaced later, so the one subscribed to is kept apart and
    // OnDestroy unsubscribes from that same one.
    listened = _skeleton;
    if (listened) listened->EventFired().Add({this, &EventBorder::OnClipEvent});
}

void EventBorder::OnDestroy() {
    if (listened) listened->EventFired().Remove({this, &EventBorder::OnClipEvent});
    BorderShow::OnDestroy();
}

// ---- BorderWithParticle ----

void BorderWithParticle::OnClipEvent(TrackEntry& entry, const std::string& event) {
    for (const BorderPlayFxEntry& fx : entries)
        if (fx.AnimName == entry.Name() && fx.EventName == event) PlayAll(fx.UIEffects);
}

// ---- BeachBorder ----

void BeachBorder::OnClipEvent(TrackEntry&, const std::string& event) {
    // The order of playPosArray matters: places 0 and 1 belong to _showParticle, 2 and 3 to
    // _fallParticle, so "play_fx2" goes to index 2. Both places of an effect share one node, which
    // jumps when the second event comes.
    if (event == "play_fx1") return MoveAndPlay(_showParticle, playPosArray, 0);
    if (event == "play_fx2") return MoveAndPlay(_fallParticle, playPosArray, 2);
    if (event == "play_fx3") return MoveAndPlay(_showParticle, playPosArray, 1);
    if (event == "play_fx4") return MoveAndPlay(_fallParticle, playPosArray, 3);
}

// ---- AnniversaryPartyBorder ----

void AnniversaryPartyBorder::OnClipEvent(TrackEntry& entry, const std::string& event) {
    // The skeleton may go on sending events after StopAnim; without this flag they would restart
    // the effects just cleared.
    if (_isStop) return;
    // A row moves _particles[particle] to one place of the list chosen by inActive. "yellow"
    // during "active" takes _particles[3] to _activePos[3], but during "idle" to _idlePos[2].
    struct Burst {
        std::string_view clip, event;
        int particle;
        bool inActive;
        size_t place;
    };
    // The loop has no red.
    static constexpr Burst kBursts[] = {
        {kActive, "red", 2, true, 1},   {kActive, "blue", 0, true, 2},    {kActive, "yellow", 3, true, 3},
        {kActive, "green", 1, true, 4}, {kActive, "yellow2", 4, true, 5}, {kIdle, "blue", 0, false, 0},
        {kIdle, "green", 1, false, 1},  {kIdle, "yellow", 3, false, 2},   {kIdle, "yellow2", 4, false, 3},
    };
    for (const Burst& burst : kBursts) {
        if (burst.clip != entry.Name() || burst.event != event) continue;
        const std::vector<Ref<Node>>& places = burst.inActive ? _activePos : _idlePos;
        if (burst.place < places.size() && places[burst.place])
            PlayParticle(burst.particle, places[burst.place]->Position());
        // No pair of clip and event occurs twice in the table, so the first match is the whole
        // answer.
        return;
    }
}

void AnniversaryPartyBorder::PlayParticle(int index, Vec3 pos) {
    if (index < 0 || index >= int(_particles.size()) || !_particles[index]) return;
    _particles[index]->node->SetPosition(pos);
    _particles[index]->Play();
}

void AnniversaryPartyBorder::StopAnim() {
    _isStop = true;
    ShowRestPose();
    StopAndClear(_particles);
}

void AnniversaryPartyBorder::PlayAnim() {
    _isStop = false;
    PlayActive();
    // No remains of an earlier run.
    ClearAll(_particles);
}

// ---- VineBorder ----

void VineBorder::OnEnable() {
    PlayActive();
    StopAndClear(_activeParticles);
    StopAndClear(_particles);
    // The same _delay queues the intro behind the rest pose, so clip and effects start together.
    _delayCall = Delay(node, _delay, {this, &VineBorder::StartActiveParticles});
}

void VineBorder::StartActiveParticles() {
    _delayCall = {};
    PlayAll(_activeParticles);
    ClearAll(_particles);
}

// Otherwise the intro effects could start on a frame that is already hidden.
void VineBorder::OnDisable() { CancelDelayCall(); }

void VineBorder::CancelDelayCall() {
    // Also reached with an empty handle, for instance when PlayAnim comes after the delayed start
    // has run.
    _delayCall.Cancel();
    _delayCall = {};
}

void VineBorder::OnClipEvent(TrackEntry& entry, const std::string& event) {
    if (entry.Name() == kIdle && event == "start") PlayParticles();
}

void VineBorder::PlayParticles() { PlayAll(_particles); }

void VineBorder::StopAnim() {
    ShowRestPose();
    StopAndClear(_activeParticles);
    StopAndClear(_particles);
}

void VineBorder::InitAnim() {
    // A start still pending from OnEnable would play the intro effects over the rest pose.
    CancelDelayCall();
    StopAnim();
}

void VineBorder::PlayAnim() {
    CancelDelayCall();
    // A tip's restart skips the rest pose and the wait.
    PlayActiveNow();
    PlayAll(_activeParticles);
    ClearAll(_particles);
}

// ---- BorderParticleSizeFix ----

void BorderParticleSizeFix::Init() {
    // Must run before the first scaling and just once: a second run would record sizes already
    // changed as the originals and list the effects again.
    for (const Ref<Particles>& effect : _uiEffects) {
        if (!effect) continue;
        std::vector<Ref<Particles>> systems = effect->node->GetComponentsInChildren<Particles>(true);
        for (const Ref<Particles>& system : systems) _particleSystemOriginSize[system.Get()] = system->StartSize();
        _uiEffect2ParticleSystemsDic.emplace_back(effect, std::move(systems));
    }
}

void BorderParticleSizeFix::OnUpdate() {
    if (_needUpdate) UpdateScaleAndSize();
}

void BorderParticleSizeFix::UpdateScaleAndSize() {
    if (_particleSystemOriginSize.empty() || _uiEffect2ParticleSystemsDic.empty()) return;
    // The tolerance is relative: 2 and 2.000001 count as equal, being less than 0.000002 apart.
    // Against 0 just the tiny floor is left, so a small but real scale is not taken for zero.
    const auto approximately = [](float a, float b) {
        return std::abs(a - b) <
               std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
    };
    for (const auto& [effect, systems] : _uiEffect2ParticleSystemsDic) {
        if (!effect) continue;
        const Ref<Node> parent = effect->node->Parent();
        const float parentScale = parent ? parent->WorldScale().x : 1;
        // Cancels the parent's scale: a parent at 0.5 gives 2, and 0.5 * 2 is 1 again. A parent at
        // zero would divide by zero, so it counts as 1.
        const float s = approximately(parentScale, 0) ? 1 : 1 / parentScale;
        // Under a mirrored parent the effect keeps its last scale and sizes.
        if (s <= 0) continue;
        const auto last = _uiEffect2LastScaleDic.find(effect.Get());
        if (last != _uiEffect2LastScaleDic.end() && approximately(last->second, s)) continue;
        _uiEffect2LastScaleDic[effect.Get()] = s;
        effect->node->SetLocalScale(s);
        // Works from the sizes Init recorded, so repeated passes do not compound: with s at 2, an
        // original 0.04 becomes 0.04 * 100 / 2 = 2.
        for (const Ref<Particles>& system : systems)
            if (system) system->SetStartSize(_particleSystemOriginSize.at(system.Get()) * 100 / s);
    }
}
