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

using Synth = std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)>;

// Every part gets a new synthesiser, since a used one colours the next notes and the bake must repeat exactly.
// One more, which never plays, holds each instrument on a channel of its own. That keeps its samples in the
// library's cache: they are unpacked once, when it first plays, and the rest of the font never is.
class Band {
public:
    Band() {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
        fluid_settings_setint(settings.get(), "synth.midi-channels", 128);
        fluid_settings_setint(settings.get(), "synth.polyphony", 96);
        fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
        fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
        keeper = NewSynth();
    }

    Signal Play(const Instrument& instrument, const std::vector<KeyEvent>& events, float detune) {
        Keep(instrument);
        const Synth synth = NewSynth();
        Select(synth, 0, instrument);
        fluid_synth_set_gen(synth.get(), 0, GEN_COARSETUNE, detune);

        Signal signal;
        for (const KeyEvent& event : events) {
            Render(synth, signal, event.sample);
            fluid_synth_noteon(synth.get(), 0, event.key, event.velocity);
        }
        Render(synth, signal, signal.size() + SampleCount(kLongestRingSeconds));
        return signal;
    }

private:
    void Keep(const Instrument& instrument) {
        const std::scoped_lock lock(keeping);
        Select(keeper, static_cast<int>(&instrument - kInstruments), instrument);
    }

    Synth NewSynth() const {
        Synth synth(new_fluid_synth(settings.get()), delete_fluid_synth);
        if (fluid_synth_sfload(synth.get(), kSoundFontPath, 0) == FLUID_FAILED) {
            throw std::runtime_error(std::string("cannot load the sound font ") + kSoundFontPath);
        }
        return synth;
    }

    static void Select(const Synth& synth, int channel, const Instrument& instrument) {
        const int font = fluid_sfont_get_id(fluid_synth_get_sfont(synth.get(), 0));
        fluid_synth_program_select(synth.get(), channel, font, instrument.drumKey ? kDrumBank : 0, instrument.program);
    }

    static void Render(const Synth& synth, Signal& signal, size_t end) {
        const size_t first = signal.size();
        if (end <= first) return;
        signal.resize(end);
        fluid_synth_write_float(synth.get(), static_cast<int>(end - first), &signal[first], 0, 2, &signal[first], 1, 2);
    }

    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings{new_fluid_settings(),
                                                                                 delete_fluid_settings};
    Synth keeper{nullptr, delete_fluid_synth};
    std::mutex keeping;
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
