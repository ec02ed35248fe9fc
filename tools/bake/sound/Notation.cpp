#include "bake/sound/Notation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace Sounds {
namespace {

constexpr int kOctave = 12;
constexpr int kMiddleC = 60;
constexpr int kPlainVelocity = 84;
constexpr int kAccentVelocity = 108;
constexpr int kSoftVelocity = 58;
constexpr int kDownbeatLift = 7;
constexpr float kHeldShare = 0.94f; // of its steps that a note sounds, leaving a breath before the next
constexpr float kShortShare = 0.45f;

const std::map<std::string_view, std::vector<int>> kChordShapes = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}}, {"sus", {0, 5, 7}},   {"dim", {0, 3, 6}},
};

struct Chord {
    int root; // semitones above C
    std::vector<int> shape;
};

// Takes a letter with its sharp or flat off the front of `text`.
std::optional<int> TakePitchClass(std::string_view& text) {
    constexpr std::string_view kLetters = "C D EF G A B";
    const size_t natural = text.empty() ? std::string_view::npos : kLetters.find(text.front());
    if (natural == std::string_view::npos) return std::nullopt;
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    if (accidental != 0) text.remove_prefix(1);
    return static_cast<int>(natural) + accidental;
}

// A bar is one chord, or several that share it equally: "F,G".
std::vector<std::vector<Chord>> ReadChords(const Definition& music) {
    std::vector<std::vector<Chord>> bars;
    for (const std::string_view bar : Pieces(music.chords, " |")) {
        bars.emplace_back();
        for (std::string_view name : Pieces(bar, ",")) {
            const std::optional<int> root = TakePitchClass(name);
            const auto shape = kChordShapes.find(name);
            if (!root || shape == kChordShapes.end())
                throw ScoreError(music.line, fmt::format("unknown chord '{}'", bar));
            bars.back().push_back({*root, shape->second});
        }
    }
    if (bars.empty()) throw ScoreError(music.line, "music needs its chords, one a bar");
    return bars;
}

int BarSteps(const Definition& music) { return static_cast<int>(music.barSteps.value_or(8)); }

float EighthSeconds(const Definition& music) { return 30 / music.bpm.value_or(100); }

bool TakeSuffix(std::string_view& text, char mark) {
    if (!text.ends_with(mark)) return false;
    text.remove_suffix(1);
    return true;
}

// Notes are timed in steps while they are read, and in seconds once the layer is complete.
class NoteReader {
public:
    NoteReader(const Layer& layer, const Definition& sound)
        : layer(layer), sound(sound), isMusic(sound.kind == Definition::Kind::Music) {
        if (isMusic) bars = ReadChords(sound);
    }

    std::vector<Note> Read() {
        const std::vector<std::string_view> steps = ReadSteps();
        size_t first = 0;
        size_t end = steps.size();
        if (isMusic) {
            const size_t lastBar = layer.lastBar > 0 ? static_cast<size_t>(layer.lastBar) : bars.size();
            if (lastBar > bars.size() || layer.firstBar > static_cast<float>(lastBar))
                Reject("the bars lie outside the chords");
            first = (static_cast<size_t>(layer.firstBar) - 1) * BarSteps(sound);
            end = lastBar * BarSteps(sound);
        }
        for (size_t step = first; step < end; ++step)
            ReadStep(steps[(step - first) % steps.size()], static_cast<float>(step));
        ToSeconds();
        return std::move(notes);
    }

private:
    [[noreturn]] void Reject(const std::string& message) const { throw ScoreError(layer.line, message); }

    std::vector<std::string_view> ReadSteps() const {
        std::vector<std::string_view> steps;
        for (const std::string_view word : Pieces(layer.notes, " ")) {
            if (word != "|") {
                steps.push_back(word);
            } else if (isMusic && steps.size() % BarSteps(sound) != 0) {
                Reject(fmt::format("a bar line falls after step {}, inside a bar", steps.size()));
            }
        }
        if (steps.empty()) Reject(fmt::format("{} needs notes in brackets", layer.source));
        return steps;
    }

    void ReadStep(std::string_view step, float start) {
        const std::vector<std::string_view> strokes = Pieces(step, ",");
        const float share = 1 / static_cast<float>(strokes.size());
        for (const std::string_view stroke : strokes) {
            if (stroke == "-") {
                for (size_t i = firstHeld; i < notes.size(); ++i) notes[i].length += share;
            } else {
                firstHeld = notes.size();
                if (stroke != ".") ReadStroke(stroke, start, share);
            }
            start += share;
        }
    }

    void ReadStroke(std::string_view stroke, float start, float length) {
        length *= TakeSuffix(stroke, '\'') ? kShortShare : kHeldShare;
        const int velocity = TakeSuffix(stroke, '!')   ? kAccentVelocity
                             : TakeSuffix(stroke, '?') ? kSoftVelocity
                                                       : kPlainVelocity;
        for (const std::string_view name : Pieces(stroke, "+")) {
            for (const int key : Keys(name, start)) notes.push_back({start, length, key, velocity});
        }
    }

    std::vector<int> Keys(std::string_view name, float step) const {
        if (name == "x") return {kMiddleC};
        if (isMusic && name == "*") return CloseVoicing(ChordAt(step));
        if (isMusic && name.size() == 1 && name[0] >= '0' && name[0] <= '9')
            return {ChordTone(ChordAt(step), name[0] - '0')};

        std::string_view octave = name;
        const std::optional<int> pitchClass = TakePitchClass(octave);
        if (!pitchClass || octave.size() != 1 || octave[0] < '0' || octave[0] > '8')
            Reject(fmt::format("'{}' is not a note", name));
        return {(octave[0] - '0' + 1) * kOctave + *pitchClass};
    }

    const Chord& ChordAt(float step) const {
        float bar = 0;
        const float within = std::modf(step / static_cast<float>(BarSteps(sound)), &bar);
        const std::vector<Chord>& chords = bars.at(static_cast<size_t>(bar));
        return chords.at(static_cast<size_t>(within * static_cast<float>(chords.size())));
    }

    // The nearest key to the layer's C, so that parts stay in one register as the chords move.
    int NearKey(int pitchClass) const {
        constexpr int kBelowC = 5;
        return (static_cast<int>(layer.octave) + 1) * kOctave + (pitchClass + kBelowC) % kOctave - kBelowC;
    }

    // 1 is the root, 2 the third, 3 the fifth, 4 the root above, and so on; 0 is the fifth below.
    int ChordTone(const Chord& chord, int number) const {
        const int fromOctaveBelow = number + 2;
        return NearKey(chord.root) + (fromOctaveBelow / 3 - 1) * kOctave + chord.shape[fromOctaveBelow % 3];
    }

    std::vector<int> CloseVoicing(const Chord& chord) const {
        std::vector<int> keys;
        for (const int interval : chord.shape) keys.push_back(NearKey(chord.root + interval));
        return keys;
    }

    // Swing delays the second eighth of every beat.
    float SecondsAt(float step) const {
        if (!isMusic) return step * layer.step;
        const float delay = sound.swing.value_or(0) * (1 - std::abs(std::fmod(step, 2.0f) - 1));
        return (step + delay) * EighthSeconds(sound);
    }

    void ToSeconds() {
        std::minstd_rand touch; // no player strikes every note alike
        for (Note& note : notes) {
            if (isMusic) {
                const bool onDownbeat = std::fmod(note.start, static_cast<float>(BarSteps(sound))) == 0;
                note.velocity += (onDownbeat ? kDownbeatLift : 0) - static_cast<int>(touch() % 8);
            }
            const float end = SecondsAt(note.start + note.length);
            note.start = SecondsAt(note.start);
            note.length = end - note.start;
        }
    }

    const Layer& layer;
    const Definition& sound;
    bool isMusic;
    std::vector<std::vector<Chord>> bars;
    std::vector<Note> notes;
    size_t firstHeld = 0; // the notes from here on are the ones that a '-' holds
};

} // namespace

std::vector<Note> ReadNotes(const Layer& layer, const Definition& sound) { return NoteReader(layer, sound).Read(); }

float MusicSeconds(const Definition& music) {
    return static_cast<float>(ReadChords(music).size() * BarSteps(music)) * EighthSeconds(music);
}

} // namespace Sounds
