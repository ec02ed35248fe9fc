// Random numbers that repeat from a seed, alike on every machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

// Knuth's subtractive generator.
class SeededRandom {
public:
    explicit SeededRandom(int seed);

    // From 0 to 2^31 - 2.
    int Next();
    // The upper end is excluded; an empty range gives the lower end.
    int Next(int end) { return Next(0, end); }
    int Next(int min, int end);
    // In [0, 1).
    double NextDouble();

private:
    std::array<int, 56> state{};
    int near = 0;
    int far = 21;
};

// The stream for whatever can change how the game plays.
namespace Random {

// Restarts both streams, the seeds that NewSeed hands out and the shared generator.
void SetSeed(uint64_t seed);
// For a generator of one's own, where one might reach for the clock.
int NewSeed();
// A generator of the play stream's for code that draws through one: seeded by NewSeed at its first draw after each
// SetSeed, so it repeats from the seed like the stream.
SeededRandom& Generator();
// How many numbers the stream of play, its seeds and the shared generator have given since the seed: for a check that
// something draws nothing that play draws from.
uint64_t Drawn();

// The upper end is excluded; an empty range gives the lower end.
int Range(int min, int end);
float Range(float min, float max);
// In [0, 1).
float Value();
// Takes a number and gives it to nothing. The deals that the levels were tuned and tested with count a number taken at
// a few moments that every play meets (a track picked, a shake on a hit), whose looks draw from VisualRandom.
void KeepPlace();

}

// The stream for looks and sounds. Drawing from it, or not, never changes how the game plays.
namespace VisualRandom {

int Range(int min, int end);
float Range(float min, float max);
float Value();

template <class List>
void Shuffle(List& list) {
    for (int count = static_cast<int>(list.size()); count > 1; --count)
        std::swap(list[size_t(Range(0, count))], list[size_t(count - 1)]);
}

}
