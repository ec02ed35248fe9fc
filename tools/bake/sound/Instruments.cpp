#include "bake/sound/Instruments.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Sounds {
namespace {

constexpr const char* kSoundFontPath = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr int kDrumBank = 128;
constexpr size_t kSynthBlock = 64; // the synthesiser's own step; whole blocks keep one part out of the next
constexpr float kLongestRingSeconds = 2.5f;

// clang-format off
constexpr Instrument kInstruments[] = {
    {"epiano", 4}, {"harpsichord", 6}, {"celesta", 8}, {"glockenspiel", 9}, {"musicbox", 10}, {"vibraphone", 11},
    {"marimba", 12}, {"xylophone", 13}, {"tubularbells", 14}, {"dulcimer", 15}, {"accordion", 21}, {"harmonica", 22},
    {"guitar", 24}, {"steelguitar", 25}, {"bass", 32}, {"violin", 40}, {"cello", 42}, {"tremolo", 44},
    {"pizzicato", 45}, {"harp", 46}, {"timpani", 47}, {"strings", 48}, {"choir", 52}, {"voice", 53},
    {"trumpet", 56}, {"trombone", 57}, {"tuba", 58}, {"mutedtrumpet", 59}, {"horn", 60}, {"brass", 61},
    {"oboe", 68}, {"bassoon", 70}, {"clarinet", 71}, {"piccolo", 72}, {"flute", 73}, {"recorder", 74},
    {"panflute", 75}, {"bottle", 76}, {"whistle", 78}, {"ocarina", 79}, {"pad", 89}, {"banjo", 105},
    {"kalimba", 108}, {"tinklebell", 112}, {"agogo", 113}, {"steeldrum", 114}, {"woodblock", 115}, {"taiko", 116},
    {"tom", 117}, {"seashore", 122}, {"birdsong", 123}, {"applause", 126},

    {"kick", 0, 36}, {"rim", 0, 37}, {"snare", 0, 38}, {"clap", 0, 39}, {"hihat", 0, 42}, {"cymbal", 0, 49},
    {"tambourine", 0, 54}, {"cowbell", 0, 56}, {"bongo", 0, 60}, {"conga", 0, 63}, {"guiro", 0, 74},
    {"claves", 0, 75}, {"triangle", 0, 81}, {"shaker", 0, 82}, {"sleighbells", 0, 83}, {"belltree", 0, 84},
    {"castanets", 0, 85},
};
// clang-format on

struct KeyEvent {
    size_t sample;
    int velocity; // 0 releases the key, and so sorts before a new stroke of it
    int key;

    auto operator<=>(const KeyEvent&) const = default;
};

// One synthesiser serves the whole bake. Every instrument keeps a channel of its own, so its
// samples are unpacked once, when it first plays, and the rest of the font never is.
class Band {
public:
    Band() {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
        fluid_settings_setint(settings.get(), "synth.midi-channels", 128);
        fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
        fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
        synth.reset(new_fluid_synth(settings.get()));
        font = fluid_synth_sfload(synth.get(), kSoundFontPath, 0);
        if (font == FLUID_FAILED) throw std::runtime_error(std::string("cannot load the sound font ") + kSoundFontPath);
    }

    Signal Play(const Instrument& instrument, const std::vector<KeyEvent>& events, float detune) {
        const std::scoped_lock lock(playing);
        const int channel = static_cast<int>(&instrument - kInstruments);
        if (!ready[channel]) {
            fluid_synth_program_select(synth.get(), channel, font, instrument.drumKey ? kDrumBank : 0,
                                       instrument.program);
            ready[channel] = true;
        }
        fluid_synth_set_gen(synth.get(), channel, GEN_COARSETUNE, detune);

        Signal signal;
        for (const KeyEvent& event : events) {
            while (signal.size() < event.sample) RenderBlock(signal);
            fluid_synth_noteon(synth.get(), channel, event.key, event.velocity);
        }
        const size_t end = signal.size() + SampleCount(kLongestRingSeconds);
        while (signal.size() < end && fluid_synth_get_active_voice_count(synth.get()) > 0) RenderBlock(signal);
        Silence(channel);
        return signal;
    }

private:
    void RenderBlock(Signal& signal) {
        signal.resize(signal.size() + kSynthBlock);
        Sample* block = &signal[signal.size() - kSynthBlock];
        fluid_synth_write_float(synth.get(), kSynthBlock, block, 0, 2, block, 1, 2);
    }

    void Silence(int channel) {
        fluid_synth_all_sounds_off(synth.get(), channel);
        Signal discarded;
        RenderBlock(discarded);
        RenderBlock(discarded);
    }

    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings{new_fluid_settings(),
                                                                                 delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth{nullptr, delete_fluid_synth};
    int font = 0;
    bool ready[std::size(kInstruments)] = {};
    std::mutex playing;
};

} // namespace

const Instrument* FindInstrument(std::string_view name) {
    const Instrument* found = std::ranges::find(kInstruments, name, &Instrument::name);
    return found == std::end(kInstruments) ? nullptr : found;
}

Signal PlayNotes(const Instrument& instrument, const std::vector<Note>& notes, float pitch) {
    // Whole semitones move to another key, which keeps the instrument's natural tone.
    const int keyShift = instrument.drumKey ? 0 : static_cast<int>(std::lround(pitch));
    std::vector<KeyEvent> events;
    for (const Note& note : notes) {
        const int key = instrument.drumKey ? instrument.drumKey : std::clamp(note.key + keyShift, 0, 127);
        events.push_back({SampleCount(note.start), note.velocity, key});
        events.push_back({SampleCount(note.start + note.length), 0, key});
    }
    std::ranges::sort(events);

    static Band band;
    return band.Play(instrument, events, pitch - static_cast<float>(keyShift));
}

} // namespace Sounds
