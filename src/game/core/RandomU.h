// The game's random choices: integers, shuffles and weighted draws.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"

#include <span>
#include <vector>

namespace RandomU {

// The seed of the last end-of-level coin draw, which is made twice: once to count the coins, once to place them.
inline int Coin_Random_Key = 0;
inline bool Coin_Random_isCollectPlane = false;

// The shared generator.
SeededRandom& random();
// A generator of a draw's own, seeded by the moment and a salt of the draw's, for what an event draws beside play:
// it takes no number from the shared stream, so a level plays the same whether or not a draw was made beside it.
SeededRandom MomentRandom(int64_t salt);

// These include `end`,
inline int randomInt(int start, int end) { return random().Next(start, end + 1); }
inline int randomInt(int end) { return randomInt(0, end); }
// and these leave it out.
inline int randomIntOpen(int start, int end) { return random().Next(start, end); }
inline int randomIntOpen(int end) { return randomIntOpen(0, end); }
inline bool RandomBool() { return random().NextDouble() < 0.5; }
// Takes a number from the shared generator and gives it to nothing, as Random::KeepPlace does from the stream.
inline void KeepPlace() { random().Next(); }

template <class List>
void Shuffle(List& list, SeededRandom& generator = random()) {
    for (int count = static_cast<int>(list.size()); count > 1; --count) {
        std::iter_swap(list.begin() + generator.Next(count), list.begin() + count - 1);
    }
}

// The same order for the same seed, on every device.
template <class List>
void Shuffle(List& list, int seed) {
    SeededRandom generator(seed);
    Shuffle(list, generator);
}

// minValue to maxValue - 1 in random order.
std::vector<int> GetIndexRandomNum(int minValue, int maxValue);
// An index with a chance in proportion to its weight; 0 when nothing weighs anything.
int GetIndexByRandomWeightList(std::span<const int> weights);

} // namespace RandomU

// Draws one key by weight. All users of a key type share it: clear, fill, draw and clear in one go.
template <class T>
class RandomMaker {
public:
    static void addKeyWeight(const T& key, int weight) {
        if (mKeyWeightDic.contains(key)) Fail("a key was given a weight twice");
        mKeyWeightDic[key] = weight;
        mTotalWeight += weight;
    }

    static void removeKeyWeight(const T& key) {
        if (!mKeyWeightDic.contains(key)) return;
        mTotalWeight -= mKeyWeightDic[key];
        mKeyWeightDic.erase(key);
    }

    // T{} when there is nothing to draw.
    static T randomKey(bool remove = false) {
        const T key = KeyAt(Random::Range(1, mTotalWeight + 1));
        if (remove) removeKeyWeight(key);
        return key;
    }

    static int size() { return static_cast<int>(mKeyWeightDic.size()); }
    static int TotalWeight() { return mTotalWeight; }

    static void Clear() {
        mKeyWeightDic.clear();
        mTotalWeight = 0;
    }

private:
    static T KeyAt(int drawn) {
        if (mTotalWeight < 1) return T{};
        for (const auto& [key, weight] : mKeyWeightDic) {
            drawn -= weight;
            if (drawn <= 0) return key;
        }
        return T{};
    }

    static inline OrderedMap<T, int> mKeyWeightDic;
    static inline int mTotalWeight = 0;
};
