#include "bake/sound/Composer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>

#include "bake/sound/Notation.h"

namespace Sounds {
namespace {

constexpr float kEffectLoudness = -20; // dB below full scale
constexpr float kMusicLoudness = -26;  // under the effects, which must be heard over it
constexpr float kEffectWindow = 0.1f;  // seconds over which loudness is judged
constexpr float kPartWindow = 0.3f;
constexpr float kMusicWindow = 6;
constexpr float kHighestPeak = -4; // leaves room for several sounds at once
constexpr float kEffectRoom = 0.15f;
constexpr float kMusicRoom = 0.4f;
constexpr float kHighestHertz = 15000;
constexpr float kSilence = 1e-5f;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// What the layers above ask of the one being played.
struct Manner {
    float pitch = 0;
    float speed = 1;
};

bool IsWave(std::string_view source) { return source == "noise" || source == "tone"; }

// Rises over the attack and then dies away to nothing.
float Envelope(const Layer& layer, float seconds) {
    const float attack = std::min(layer.attack, layer.length * 0.95f);
    const float flutter = 1 - layer.flutter * (0.5f - 0.5f * std::cos(kTurn * layer.rate * seconds));
    if (seconds < attack) return flutter * (0.5f - 0.5f * std::cos(kTurn / 2 * seconds / attack));
    const float spent = (seconds - attack) / (layer.length - attack);
    return flutter * std::exp(-layer.decay * spent) * (1 - std::pow(spent, 6.0f));
}

// Sweeps are even in pitch rather than in frequency, as the ear expects.
float HertzAt(const Layer& layer, float seconds, float pitch) {
    const float along = seconds / layer.length * static_cast<float>(layer.hertz.size() - 1);
    const size_t stop = std::min(static_cast<size_t>(along), layer.hertz.size() - 1);
    const float from = layer.hertz[stop];
    const float to = layer.hertz[std::min(stop + 1, layer.hertz.size() - 1)];
    const float semitones = pitch + layer.wobble * std::sin(kTurn * layer.rate * seconds);
    return std::min(from * std::pow(to / from, along - static_cast<float>(stop)) * std::exp2(semitones / 12),
                    kHighestHertz);
}

class Oscillator {
public:
    float Next(float hertz, float bright) {
        constexpr int kOvertones = 10;
        phase = std::fmod(phase + kTurn * hertz / kSampleRate, kTurn);
        float value = 0;
        float strength = 1;
        for (float partial = 1; partial <= kOvertones && strength > 0.01f && partial * hertz <= kHighestHertz;
             ++partial) {
            value += strength * std::sin(partial * phase);
            strength *= bright;
        }
        return value;
    }

private:
    float phase = 0;
};

// A resonant band-pass that stays stable while it sweeps, followed by a gentle cut of the hiss above it.
class NoiseFilter {
public:
    float Next(float input, float hertz, float focus) {
        const float warp = std::tan(kTurn / 2 * hertz / kSampleRate);
        const float band = (bandState + warp * (input - lowState)) / (1 + warp * (warp + 1 / focus));
        bandState = 2 * band - bandState;
        lowState += 2 * warp * band;
        softened += (band - softened) * std::min(6 * warp, 1.0f);
        return softened / std::sqrt(warp); // a higher band is wider, and would be louder
    }

private:
    float bandState = 0;
    float lowState = 0;
    float softened = 0;
};

void SetLoudness(Signal& signal, float window, float loudness) {
    const float measured = Loudness(signal, window);
    if (measured > 0) Amplify(signal, loudness / measured);
}

class Performance {
public:
    explicit Performance(const Recipes& recipes) : recipes(recipes) {}

    Signal Play(const Definition& sound, Manner manner) {
        Signal mix;
        for (const Layer& layer : sound.layers) {
            const Manner own{manner.pitch + layer.pitch, manner.speed * layer.speed};
            Signal voice = PlayRepeats(layer, sound, own);
            if (layer.cut > 0) CutAt(voice, layer.cut / manner.speed);
            if (layer.reverse) std::ranges::reverse(voice);
            SetLoudness(voice, sound.kind == Definition::Kind::Music ? kPartWindow : kEffectWindow, 1);
            MixInto(mix, voice, layer.at / manner.speed, FromDecibels(layer.gain), layer.pan);
        }
        return mix;
    }

private:
    // From -1 to 1.
    float Chance() { return static_cast<float>(random() % 20001) / 10000 - 1; }

    Signal PlayRepeats(const Layer& layer, const Definition& sound, Manner manner) {
        const float looseness = layer.scatter > 0 ? 0.5f : 0;
        Signal mix;
        for (float i = 0; i < layer.repeat; ++i) {
            const float pitch = manner.pitch + i * layer.rise + layer.scatter * Chance();
            const float start = i == 0 ? 0 : (i + looseness * Chance()) * layer.every / manner.speed;
            MixInto(mix, PlayOnce(layer, sound, {pitch, manner.speed}), start, FromDecibels(-i * layer.fade),
                    looseness * Chance());
        }
        return mix;
    }

    Signal PlayOnce(const Layer& layer, const Definition& sound, Manner manner) {
        if (IsWave(layer.source)) return PlayWave(layer, manner);
        const Instrument* instrument = FindInstrument(layer.source);
        if (!instrument) return Play(recipes.at(layer.source), manner);

        std::vector<Note> notes = ReadNotes(layer, sound);
        for (Note& note : notes) {
            note.start /= manner.speed;
            note.length /= manner.speed;
        }
        Signal signal = PlayNotes(*instrument, notes, manner.pitch);
        if (Peak(signal) < kSilence)
            throw std::runtime_error(layer.source + " is silent: are the notes beyond its range?");
        TrimTail(signal);
        return signal;
    }

    Signal PlayWave(const Layer& layer, Manner manner) {
        const bool isNoise = layer.source == "noise";
        Signal signal(SampleCount(layer.length / manner.speed));
        Oscillator oscillator;
        NoiseFilter filter;
        for (size_t i = 0; i < signal.size(); ++i) {
            const float seconds = static_cast<float>(i) * manner.speed / kSampleRate;
            const float hertz = HertzAt(layer, seconds, manner.pitch);
            const float wave =
                isNoise ? filter.Next(Chance(), hertz, layer.focus) : oscillator.Next(hertz, layer.bright);
            const float value = wave * Envelope(layer, seconds);
            signal[i] = {value, value};
        }
        return signal;
    }

    const Recipes& recipes;
    std::minstd_rand random; // never seeded: a definition always gives the same samples
};

// A sound without a setting of its own takes that of the recipe it starts with.
std::optional<float> Inherited(const Definition& sound, std::optional<float> Definition::* setting,
                               const Recipes& recipes) {
    if (sound.*setting) return sound.*setting;
    const auto recipe = recipes.find(sound.layers.front().source);
    return recipe == recipes.end() ? std::nullopt : Inherited(recipe->second, setting, recipes);
}

void CollectRecipes(const Definition& sound, const Recipes& recipes, std::set<std::string>& used) {
    for (const Layer& layer : sound.layers) {
        const auto recipe = recipes.find(layer.source);
        if (recipe != recipes.end() && used.insert(layer.source).second) CollectRecipes(recipe->second, recipes, used);
    }
}

void CheckLayer(const Layer& layer, const Definition& sound, const Recipes& recipes) {
    if (IsWave(layer.source) == layer.hertz.empty())
        throw ScoreError(layer.line, "hz= goes with noise and tone, which need it");
    if (FindInstrument(layer.source)) {
        ReadNotes(layer, sound);
    } else if (!IsWave(layer.source) && !recipes.contains(layer.source)) {
        throw ScoreError(layer.line, fmt::format("'{}' is neither a recipe nor an instrument", layer.source));
    } else if (!layer.notes.empty()) {
        throw ScoreError(layer.line, fmt::format("'{}' is not an instrument, and plays no notes", layer.source));
    }
}

} // namespace

bool IsBuiltInSource(std::string_view name) { return IsWave(name) || FindInstrument(name) != nullptr; }

void CheckDefinition(const Definition& sound, const Recipes& recipes) {
    for (const Layer& layer : sound.layers) CheckLayer(layer, sound, recipes);
    if (sound.kind != Definition::Kind::Recipe) return;
    std::set<std::string> used;
    CollectRecipes(sound, recipes, used);
    if (used.contains(sound.name))
        throw ScoreError(sound.line, fmt::format("the recipe '{}' contains itself", sound.name));
}

std::string Fingerprint(const Definition& sound, const Recipes& recipes) {
    std::set<std::string> used;
    CollectRecipes(sound, recipes, used);
    std::string text = fmt::format("{}:{}", static_cast<int>(sound.kind), sound.text);
    for (const std::string& name : used) text += name + "=" + recipes.at(name).text;
    return text;
}

Signal Compose(const Definition& sound, const Recipes& recipes) {
    const bool isMusic = sound.kind == Definition::Kind::Music;
    Signal signal = Performance(recipes).Play(sound, {});
    AddRoom(signal, Inherited(sound, &Definition::room, recipes).value_or(isMusic ? kMusicRoom : kEffectRoom));
    if (isMusic || sound.loop) {
        WrapAt(signal, isMusic ? MusicSeconds(sound) : *sound.loop);
    } else {
        TrimTail(signal);
    }

    const float level = FromDecibels(Inherited(sound, &Definition::level, recipes).value_or(0));
    SetLoudness(signal, isMusic ? kMusicWindow : kEffectWindow,
                FromDecibels(isMusic ? kMusicLoudness : kEffectLoudness));
    Amplify(signal, std::min(1.0f, FromDecibels(kHighestPeak) / Peak(signal)) * level);
    if (const float peak = Peak(signal); peak > FromDecibels(-1)) Amplify(signal, FromDecibels(-1) / peak);
    return signal;
}

} // namespace Sounds
