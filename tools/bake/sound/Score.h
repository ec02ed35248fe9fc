// The `.sounds` format (docs/CONTENT.md): what a file defines, and its parser.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Sounds {

// A mistake in a definition. The caller knows the file.
struct ScoreError : std::runtime_error {
    ScoreError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
    int line;
};

// One voice of a sound: a recipe, notes on an instrument, `noise` or `tone`, and how it is played.
struct Layer {
    int line = 0;
    std::string source;
    std::string notes; // between the brackets

    float pitch = 0; // semitones
    float at = 0;    // seconds
    float gain = 0;  // dB
    float pan = 0;
    float speed = 1;
    float cut = 0; // seconds; 0 lets it ring
    bool reverse = false;

    float repeat = 1;
    float every = 0.1f; // seconds between repeats
    float rise = 0;     // semitones a repeat
    float fade = 0;     // dB lost a repeat
    float scatter = 0;  // semitones of random pitch either way; also loosens the timing

    // Noise and tones.
    std::vector<float> hertz; // swept through evenly
    float length = 0.3f;
    float attack = 0.003f;
    float decay = 3;   // how steeply it dies away; 0 holds
    float focus = 1;   // noise: higher is narrower, towards a whistle
    float bright = 0;  // tone: strength of the overtones, below 1
    float wobble = 0;  // semitones of vibrato
    float rate = 8;    // vibrato and flutter cycles a second
    float flutter = 0; // depth of the tremolo, up to 1

    // Notes.
    float step = 0.08f; // seconds a step, in an effect
    float octave = 4;   // where chord tones lie, in music
    float firstBar = 1;
    float lastBar = 0; // 0 is the end of the music
};

struct Definition {
    enum class Kind { Recipe, Effect, Music };

    Kind kind = Kind::Effect;
    std::string name; // of a recipe, or the path below the sounds folder
    int line = 0;
    std::string text; // as written, for the cache key
    std::vector<Layer> layers;

    std::optional<float> level; // dB from the common loudness
    std::optional<float> room;
    std::optional<float> loop; // seconds

    // Music.
    std::string chords;
    std::optional<float> bpm;
    std::optional<float> barSteps; // eighth notes a bar
    std::optional<float> swing;
};

std::vector<Definition> ParseDefinitions(std::string_view text);

// The pieces of `text` between any of the separators, without empty ones.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separators);

} // namespace Sounds
