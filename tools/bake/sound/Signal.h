// Stereo sample buffers and the few operations that the sound step needs on them.
#pragma once

#include <string>
#include <vector>

namespace Sounds {

constexpr int kSampleRate = 44100;

struct Sample {
    float left = 0;
    float right = 0;
};

using Signal = std::vector<Sample>;

size_t SampleCount(float seconds);
float FromDecibels(float decibels);

// Adds `source` to `mix` from `start` seconds on, growing `mix`. `pan` runs from -1 (left) to 1.
void MixInto(Signal& mix, const Signal& source, float start, float gain, float pan);
void Amplify(Signal& signal, float gain);

// RMS of the loudest stretch of `window` seconds, with the bass discounted as the ear discounts it.
float Loudness(const Signal& signal, float window);
float Peak(const Signal& signal);

// Shortens the signal, fading its end.
void CutAt(Signal& signal, float seconds);
// Drops the inaudible end of a decay.
void TrimTail(Signal& signal);
// Folds whatever rings past `seconds` back onto the start, so that the signal repeats without a seam.
void WrapAt(Signal& signal, float seconds);
// Adds the echo of a small warm room. `amount` runs from 0 (dry) to 1.
void AddRoom(Signal& signal, float amount);

std::string EncodeOgg(const Signal& signal);

} // namespace Sounds
