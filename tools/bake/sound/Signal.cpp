/*
 * Mixes, measures, trims, loops, echoes and encodes stereo buffers. Times arrive in seconds and
 * pass through SampleCount, so negative ones count as zero. The editing functions change the
 * buffer in place and may alter its length; CutAt and TrimTail both finish with FadeEnd, so that a
 * shortened sound ends in silence instead of a click. AddRoom builds its echo from two RoomSides
 * made of DelayLines, and EncodeOgg writes through libsndfile into a string.
 */
#include "bake/sound/Signal.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace Sounds {
namespace {

// As a factor this is about 0.005 of the peak.
constexpr float kInaudibleBelowPeak = -46; // dB
constexpr float kCutFadeSeconds = 0.08f;
constexpr float kBassDiscount = 0.975f; // a one-pole high-pass near 180 Hz
constexpr float kRoomTailSeconds = 1.6f;
constexpr double kOggQuality = 0.35;

// A ring buffer whose cursor rests on the oldest sample, the one pushed `length` calls ago. The
// length must not be zero. Comb and AllPass move the same cursor, so a line should serve as one or
// the other.
class DelayLine {
public:
    explicit DelayLine(size_t length) : samples(length) {}

    // A decaying echo that loses its treble on every round.
    float Comb(float input) {
        constexpr float kFeedback = 0.8f;
        constexpr float kDamping = 0.35f;
        const float output = samples[cursor];
        // Keeps 65% of the new output and 35% of the last damped value, which is a low-pass
        // filter. With the feedback below 1 the echo must die away: an impulse of 1 comes back
        // first as 1 and a round later as 0.65 * 0.8 = 0.52.
        damped = std::lerp(output, damped, kDamping);
        Push(input + damped * kFeedback);
        return output;
    }

    // Smears echoes in time without colouring them.
    float AllPass(float input) {
        // An impulse of 1 gives -0.5 at once and, one length later, 1 - 0.5 * 0.5 = 0.75.
        const float delayed = samples[cursor];
        const float fed = input + delayed * 0.5f;
        Push(fed);
        return delayed - fed * 0.5f;
    }

private:
    void Push(float value) {
        samples[cursor] = value;
        cursor = (cursor + 1) % samples.size();
    }

    std::vector<float> samples;
    size_t cursor = 0;
    float damped = 0;
};

// One ear's share of the room. The delays are primes, so that their echoes do not line up.
class RoomSide {
public:
    // The offset lengthens each delay, so that two sides with different offsets echo differently
    // and the room sounds wide.
    explicit RoomSide(size_t offset) {
        for (const size_t length : {1051, 1201, 1327, 1453, 1583, 1709}) combs.emplace_back(length + offset);
        for (const size_t length : {523, 373, 211}) diffusers.emplace_back(length + offset);
    }

    // The combs run side by side on the same input and the diffusers one after another on their
    // sum. Each call moves the lines on by one sample, so it must be made once a sample, in order.
    float Echo(float input) {
        float echo = 0;
        for (DelayLine& comb : combs) echo += comb.Comb(input);
        for (DelayLine& diffuser : diffusers) echo = diffuser.AllPass(echo);
        return echo / static_cast<float>(combs.size());
    }

private:
    std::vector<DelayLine> combs;
    std::vector<DelayLine> diffusers;
};

float Magnitude(Sample sample) { return std::max(std::abs(sample.left), std::abs(sample.right)); }

// A straight ramp down to exactly 0 at the last sample. A fade covers at most half of the signal,
// and for one of fewer than two samples the length is 0, so the loop and its division never run.
void FadeEnd(Signal& signal, size_t length) {
    length = std::min(length, signal.size() / 2);
    for (size_t i = 0; i < length; ++i) {
        Sample& sample = signal[signal.size() - 1 - i];
        const float gain = static_cast<float>(i) / static_cast<float>(length);
        sample = {sample.left * gain, sample.right * gain};
    }
}

// The encoder only ever appends, so its file is a growing string.
SF_VIRTUAL_IO AppendToString() {
    const auto size = [](void* text) { return static_cast<sf_count_t>(static_cast<std::string*>(text)->size()); };
    return {
        .get_filelen = size,
        .seek = [](sf_count_t offset, int, void*) { return offset; },
        .read = [](void*, sf_count_t, void*) { return sf_count_t{0}; },
        .write =
            [](const void* bytes, sf_count_t count, void* text) {
                static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), count);
                return count;
            },
        .tell = size,
    };
}

} // namespace

size_t SampleCount(float seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate)); }

float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }

// The squares of the two pan gains add up to 2, so a voice keeps its power wherever it is placed:
// the middle gives 1 and 1, hard right gives 0 and about 1.41.
void MixInto(Signal& mix, const Signal& source, float start, float gain, float pan) {
    const size_t first = SampleCount(start);
    mix.resize(std::max(mix.size(), first + source.size()));
    const float leftGain = gain * std::sqrt(1 - std::clamp(pan, -1.0f, 1.0f));
    const float rightGain = gain * std::sqrt(1 + std::clamp(pan, -1.0f, 1.0f));
    // Taken after the resize, which may have moved the samples.
    Sample* target = mix.data() + first;
    for (const Sample& sample : source) {
        target->left += sample.left * leftGain;
        target->right += sample.right * rightGain;
        ++target;
    }
}

void Amplify(Signal& signal, float gain) {
    for (Sample& sample : signal) sample = {sample.left * gain, sample.right * gain};
}

// Keeps a running sum over a ring of the last `length` powers, so each step replaces one power
// instead of adding up the window again. The window must hold at least one sample. A signal
// shorter than the window is averaged as if silence followed, so short sounds measure quieter.
float Loudness(const Signal& signal, float window) {
    const size_t length = SampleCount(window);
    std::vector<float> powers(length);
    double sum = 0;
    double loudest = 0;
    float previous = 0;
    float weighted = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const float middle = (signal[i].left + signal[i].right) / 2;
        weighted = kBassDiscount * (weighted + middle - previous);
        previous = middle;
        float& power = powers[i % length];
        sum -= power;
        power = weighted * weighted;
        sum += power;
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(loudest / static_cast<double>(length)));
}

float Peak(const Signal& signal) {
    float peak = 0;
    for (const Sample& sample : signal) peak = std::max(peak, Magnitude(sample));
    return peak;
}

void CutAt(Signal& signal, float seconds) {
    if (SampleCount(seconds) >= signal.size()) return;
    signal.resize(SampleCount(seconds));
    // A cut at 3 seconds fades over 1 second. A cut at 0.1 asks for 3528 samples, of which FadeEnd
    // allows half the signal, 2205.
    FadeEnd(signal, std::max(SampleCount(kCutFadeSeconds), signal.size() / 3));
}

void TrimTail(Signal& signal) {
    // The floor follows the signal's own peak, so quiet sounds keep their tails. In pure silence
    // it is 0, nothing lies below it and the length stays.
    const float floor = Peak(signal) * FromDecibels(kInaudibleBelowPeak);
    while (!signal.empty() && Magnitude(signal.back()) < floor) signal.pop_back();
    FadeEnd(signal, SampleCount(0.01f));
}

void WrapAt(Signal& signal, float seconds) {
    const size_t length = SampleCount(seconds);
    // The modulo folds a tail longer than the loop several times over. The length must not be zero
    // while there is anything to fold; a signal that is too short is filled up with silence by the
    // resize.
    for (size_t i = length; i < signal.size(); ++i) {
        signal[i % length].left += signal[i].left;
        signal[i % length].right += signal[i].right;
    }
    signal.resize(length);
}

void AddRoom(Signal& signal, float amount) {
    if (amount <= 0) return;
    // The added silence gives the echo time to ring out after the last dry sample.
    signal.resize(signal.size() + SampleCount(kRoomTailSeconds));
    RoomSide left(0);
    RoomSide right(30);
    for (Sample& sample : signal) {
        const float input = (sample.left + sample.right) / 2 * amount;
        sample.left += left.Echo(input);
        sample.right += right.Echo(input);
    }
}

std::string EncodeOgg(const Signal& signal) {
    std::string bytes;
    SF_VIRTUAL_IO io = AppendToString();
    SF_INFO format{};
    format.samplerate = kSampleRate;
    format.channels = 2;
    format.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open_virtual(&io, SFM_WRITE, &format, &bytes), sf_close);
    if (!file) throw std::runtime_error(std::string("cannot encode Ogg Vorbis: ") + sf_strerror(nullptr));

    double quality = kOggQuality;
    // Must come before the first write, when the encoder is set up.
    sf_command(file.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // The encoder keeps each write on its stack, so a whole song at once would overflow it.
    constexpr size_t kBlock = 4096;
    for (size_t first = 0; first < signal.size(); first += kBlock) {
        // A Sample is two floats, left and then right, which is the interleaved order libsndfile
        // reads. The count is in frames, not in floats.
        sf_writef_float(file.get(), &signal[first].left,
                        static_cast<sf_count_t>(std::min(kBlock, signal.size() - first)));
    }
    // Closing the file writes what the encoder still holds, so it has to happen before `bytes` is
    // returned.
    file.reset();
    return bytes;
}

} // namespace Sounds
