/*
 * Keeps separate streams for play, looks and seeds, plus a shared subtractive generator made on
 * first use. SetSeed derives the three streams from one number and drops the generator, so that
 * its next use takes a new seed. Draws for play, seeds and the shared generator raise one counter;
 * visual draws leave it alone.
 */
#include "engine/core/Random.h"

#include <cstdlib>
#include <limits>
#include <optional>

namespace {

constexpr int kModulus = std::numeric_limits<int>::max();
constexpr int kGoldenSeed = 161803398;

// SplitMix64: tiny, quick, and good enough for a game.
struct RandomStream {
    uint64_t state;

    uint64_t Next() {
        uint64_t z = state += 0x9E3779B97F4A7C15;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
        z = (z ^ z >> 27) * 0x94D049BB133111EB;
        return z ^ z >> 31;
    }
    // Widened to 64 bits because end - min may not fit an int, as from -2000000000 to 2000000000.
    int Range(int min, int end) { return end <= min ? min : int(min + int64_t(Next() % uint64_t(int64_t{end} - min))); }
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and never rounds up to 1.
    float Value() { return float(Next() >> 40) / float(1 << 24); }
};

RandomStream playStream{1};
RandomStream visualStream{2};
RandomStream seedStream{3};
std::optional<SeededRandom> generator;
uint64_t drawn = 0;

}

SeededRandom::SeededRandom(int seed) {
    // The lowest int has no positive counterpart for std::abs to return, so kModulus takes its
    // place. A seed and its negative give the same sequence.
    int previous = kGoldenSeed - (seed == std::numeric_limits<int>::min() ? kModulus : std::abs(seed));
    state[55] = previous;
    int current = 1;
    for (int i = 1; i < 55; ++i) {
        const int slot = 21 * i % 55;
        state[slot] = current;
        current = previous - current;
        if (current < 0) current += kModulus;
        previous = state[slot];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            state[i] -= state[1 + (i + 30) % 55];
            if (state[i] < 0) state[i] += kModulus;
        }
    }
}

int SeededRandom::Next() {
    if (generator && this == &*generator) ++drawn;
    // Both indices run from 1 to 55 and wrap back to 1, so entry 0 is never used; the first call
    // subtracts state[22] from state[1].
    near = near % 55 + 1;
    far = far % 55 + 1;
    int value = state[near] - state[far];
    // Keeps the result below kModulus, which NextDouble needs to stay under 1.
    if (value == kModulus) --value;
    if (value < 0) value += kModulus;
    return state[near] = value;
}

int SeededRandom::Next(int min, int end) {
    const double sample = NextDouble();
    return end <= min ? min : int(min + int64_t(sample * double(int64_t{end} - min)));
}

double SeededRandom::NextDouble() { return Next() * (1.0 / kModulus); }

namespace Random {

void SetSeed(uint64_t seed) {
    RandomStream source{seed};
    playStream = {source.Next()};
    visualStream = {source.Next()};
    seedStream = {source.Next()};
    generator.reset();
    drawn = 0;
}

int NewSeed() {
    ++drawn;
    return seedStream.Range(0, kModulus);
}
SeededRandom& Generator() {
    if (!generator) generator.emplace(NewSeed());
    return *generator;
}
uint64_t Drawn() { return drawn; }
int Range(int min, int end) {
    ++drawn;
    return playStream.Range(min, end);
}
float Range(float min, float max) { return min + (max - min) * Value(); }
float Value() {
    ++drawn;
    return playStream.Value();
}
void KeepPlace() { Value(); }

}

namespace VisualRandom {

int Range(int min, int end) { return visualStream.Range(min, end); }
float Range(float min, float max) { return min + (max - min) * Value(); }
float Value() { return visualStream.Value(); }

}
