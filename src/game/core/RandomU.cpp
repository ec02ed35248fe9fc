/*
 * Makes the game's draws: weighted picks, shuffled index lists, and generators seeded by the
 * moment.
 */
#include "game/core/RandomU.h"

#include "game/core/TimeU.h"

#include <numeric>

SeededRandom& RandomU::random() { return Random::Generator(); }

SeededRandom RandomU::MomentRandom(int64_t salt) {
    const int64_t seed = TimeU::Now() * 31 + salt;
    // Folds the upper half of the 64-bit seed into the lower, so bits the int cast drops still
    // count.
    return SeededRandom(int(seed ^ (seed >> 32)));
}

std::vector<int> RandomU::GetIndexRandomNum(int minValue, int maxValue) {
    std::vector<int> values(std::abs(maxValue - minValue));
    if (minValue < maxValue) std::iota(values.begin(), values.end(), minValue);
    Shuffle(values, Random::NewSeed());
    return values;
}

int RandomU::GetIndexByRandomWeightList(std::span<const int> weights) {
    int drawn = Random::Range(0, std::accumulate(weights.begin(), weights.end(), 0));
    for (int index = 0; index < std::ssize(weights); ++index) {
        // With weights 2, 0, 3 a draw of 3 leaves 1 after the first, passes the zero weight and
        // picks index 2.
        if (drawn < weights[index]) return index;
        drawn -= weights[index];
    }
    return 0;
}
