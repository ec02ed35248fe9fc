/*
 * Runs the emitters' timing and keeps the list of live particles; how they move is left to
 * drawing. The public controls walk the node's subtree through ForEachEmitter and set flags on
 * each emitter found. StartEmitting resets the counters, then OnLateUpdate moves the clock, drops
 * the dead and has EmitAlongPath and EmitOverTime call Spawn with birth times inside the frame.
 * When emission is off, FinishIfDone waits for the last particle and applies whenDone.
 */
#include "engine/particles/Particles.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

FIELDS(Particles, FIELD(count), FIELD(rate), FIELD(spacing), FIELD(delay), FIELD(duration), FIELD(loop), FIELD(prewarm),
       FIELD(playOnEnable), FIELD(unscaled), FIELD(maxParticles), FIELD(whenDone), FIELD(life), FIELD(radius),
       FIELD(speed), FIELD(area), FIELD(direction), FIELD(spread), FIELD(gravity), FIELD(drag), FIELD(sway),
       FIELD(worldSpace), FIELD(inWorld), FIELD(art), FIELD(colors), FIELD(endColor), FIELD(startSize),
       FIELD(startAngle), FIELD(spin), FIELD(flutter), FIELD(stretch), FIELD(align), FIELD(additive), FIELD(grow),
       FIELD(fade), FIELD(tail));

namespace {

constexpr float kShortestTurn = 0.01f;

uint32_t ScrambleSeed(uint32_t x) {
    x = (x ^ x >> 16) * 0x7feb352du;
    x = (x ^ x >> 15) * 0x846ca68bu;
    return x ^ x >> 16;
}

// Visited where they stand, without a list of them: a sparkle that plays every few seconds, like a frame's on each
// row of a leaderboard, costs no allocation.
template <class Action>
void ForEachEmitter(const Particles& root, Action action) {
    root.node->ForEachInSubtree(true, [&](const Node& each) {
        for (const Ref<Component>& component : each.ComponentSpan())
            if (const Ref<Particles> emitter = component.As<Particles>()) action(*emitter);
    });
}

}

// Mixing the trait into the seed gives each trait its own number with nothing stored. Only the top
// 24 bits are kept, which a float holds exactly, so the result cannot round up to 1.
float Particles::Chance(uint32_t seed, Trait trait) {
    constexpr int kBits = 24;
    return static_cast<float>(ScrambleSeed(seed + 0x9e3779b9u * static_cast<uint32_t>(trait)) >> (32 - kBits)) /
           (1 << kBits);
}

void Particles::Play() {
    ForEachEmitter(*this, [](Particles& emitter) {
        // The exchange comes first so that a pause is lifted in either case; a paused emitter then
        // keeps its clock and counters instead of starting afresh.
        const bool goesOn = std::exchange(emitter.paused, false) || (emitter.emitting && emitter.loop);
        if (!goesOn) emitter.StartEmitting();
    });
}

void Particles::StopEmitting() {
    ForEachEmitter(*this, [](Particles& emitter) { emitter.emitting = false; });
}

void Particles::Stop() {
    StopEmitting();
    Clear();
    // OnLateUpdate returns early while paused, so without this a paused emitter would never get to
    // FinishIfDone.
    Resume();
}

void Particles::Clear() {
    ForEachEmitter(*this, [](Particles& emitter) {
        emitter.particles.clear();
        // Makes the next update take the node's place anew, so that no path is filled in from the
        // old one.
        emitter.placeIsKnown = false;
    });
}

void Particles::Pause() {
    ForEachEmitter(*this, [](Particles& emitter) { emitter.paused = true; });
}

void Particles::Resume() {
    ForEachEmitter(*this, [](Particles& emitter) { emitter.paused = false; });
}

void Particles::SetLooping(bool looping) {
    ForEachEmitter(*this, [looping](Particles& emitter) {
        const double turn = std::max(emitter.duration, kShortestTurn), played = emitter.clock - emitter.startedAt;
        // Moves the start past the finished turns, or EmitOverTime would see the end as long gone
        // and cut the present turn short. With turns of 2 and 5 seconds played, the start moves by
        // 4, leaving 1 second played.
        if (emitter.loop && !looping && played > 0) emitter.startedAt += std::floor(played / turn) * turn;
        emitter.loop = looping;
    });
}

bool Particles::IsAlive() const {
    bool alive = false;
    ForEachEmitter(*this, [&](const Particles& emitter) {
        alive |= emitter.IsActiveAndEnabled() && (emitter.emitting || !emitter.particles.empty());
    });
    return alive;
}

void Particles::SetStartSize(float pixels) {
    // Keeps the proportion of min to max: 16 to 32 set to 64 becomes 32 to 64.
    startSize = {startSize.max > 0 ? startSize.min * pixels / startSize.max : pixels, pixels};
}

float Particles::Unit() const { return !inWorld && Canvas::RootOf(*node) ? 1 : 1 / kDesignUnitsPerWorldUnit; }

void Particles::OnEnable() {
    // The climb begins at this node, so an emitter with playOnEnable off holds back itself and
    // those below it until Play.
    for (Ref<Node> above = node; above; above = above->Parent())
        if (const Ref<Particles> emitter = above->GetComponent<Particles>(); emitter && !emitter->playOnEnable) return;
    StartEmitting();
}

void Particles::OnDisable() {
    particles.clear();
    emitting = paused = running = false;
}

void Particles::StartEmitting() {
    running = true;
    emitting = count > 0 || rate > 0 || spacing > 0;
    placeIsKnown = false;
    travelled = 0;
    spawned = 0;
    seed = fixedSeed ? fixedSeed : VisualRandom::Range(0, std::numeric_limits<int>::max());
    // Prewarming dates the start back by the longest life, so the first update fills in the
    // particles that would still be flying. The delay is then ignored.
    startedAt = clock + (prewarm ? -life.max : delay);
}

void Particles::OnLateUpdate() {
    if (paused || !running) return;
    const float seconds = unscaled ? Time::UnscaledDelta() : Time::Delta();
    // The clock stands still while paused, and so do the ages of particles. It must move before
    // the dead are dropped and before Spawn compares deaths with it.
    const double before = std::exchange(clock, clock + seconds);
    std::erase_if(particles, [this](const Particle& particle) { return particle.death <= clock; });
    if (!emitting) return FinishIfDone();

    const Vec2 place = node->Position();
    if (!std::exchange(placeIsKnown, true)) lastPlace = place;
    if (spacing > 0 && clock >= startedAt) EmitAlongPath(lastPlace, place, seconds);
    lastPlace = place;
    EmitOverTime(prewarm && spawned == 0 ? 0 : before - startedAt, clock - startedAt);
}

// Whatever is due in [from, to), as times since the start.
void Particles::EmitOverTime(double from, double to) {
    // The lower bound keeps a zero duration from dividing by zero below.
    const double turn = std::max(duration, kShortestTurn);
    from = std::max(from, 0.0);
    // A turn's end is left out of the window, so no burst is made there for a next turn.
    if (!loop && to >= turn) {
        to = turn;
        emitting = false;
    }
    for (double i = std::ceil(from / turn); count > 0 && i * turn < to; ++i)
        for (int n = 0; n < count; ++n) Spawn(startedAt + i * turn, lastPlace);
    // Starting from the ceiling and stopping short of `to` means that neighbouring frames neither
    // repeat nor skip a birth. At a rate of 10, the window 0.25 to 0.45 gives births at 0.3 and
    // 0.4.
    for (double i = std::ceil(from * rate); rate > 0 && i / rate < to; ++i) Spawn(startedAt + i / rate, lastPlace);
    // With bursts alone, nothing more can come once the start has passed, so the duration is not
    // waited out.
    if (!loop && rate <= 0 && spacing <= 0 && to > 0) emitting = false;
}

void Particles::EmitAlongPath(Vec2 from, Vec2 to, float seconds) {
    const float step = spacing * Unit() * std::abs(node->WorldScale().x), distance = glm::distance(from, to);
    if (step <= 0 || distance <= 0) return;
    // Travel left over from earlier frames counts. With a step of 10, 4 left over and 18 moved,
    // the total is 22: two are due, 6 and 16 along the path, and 2 stays for the next frame.
    const float total = travelled + distance;
    const int due = std::min(Math::FloorToInt(total / step), maxParticles);
    for (int i = 1; i <= due; ++i) {
        const float share = Math::Clamp01((i * step - travelled) / distance);
        Spawn(clock - seconds * (1 - share), Math::Lerp(from, to, share));
    }
    travelled = std::fmod(total, step);
}

void Particles::Spawn(double birth, Vec2 origin) {
    // Golden-ratio steps fan any number of particles out evenly, where plain chance would clump them.
    constexpr double kGoldenStep = 0.6180339887;
    const uint32_t ownSeed = ScrambleSeed(seed + ++spawned);
    const double death = birth + life.At(Chance(ownSeed, Trait::Life));
    // After a long frame or a prewarm, a particle may be over before it is ever seen. The counter
    // has risen even so, which keeps the fan of headings going.
    if (death <= clock || Count() >= maxParticles) return;
    const double fan = std::fmod(Chance(seed, Trait::Heading) + spawned * kGoldenStep, 1);
    particles.push_back({birth, death, ownSeed, direction + spread * static_cast<float>(fan - 0.5), origin});
}

void Particles::FinishIfDone() {
    if (!particles.empty() || (whenDone != WhenDone::Stay && IsAlive())) return;
    // Switched off before hiding or destroying, so the ending is carried out once for each start.
    running = false;
    if (whenDone == WhenDone::Hide) node->SetActive(false);
    if (whenDone == WhenDone::Destroy) Destroy(node);
}
