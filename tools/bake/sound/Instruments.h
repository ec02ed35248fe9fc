// The named instruments and drums of the sound font, and playing notes on them.
#pragma once

#include <string_view>
#include <vector>

#include "bake/sound/Signal.h"

namespace Sounds {

struct Instrument {
    std::string_view name;
    int program;     // General MIDI, from 0
    int drumKey = 0; // set for a drum, which plays this key whatever the note
};

struct Note {
    float start; // seconds
    float length;
    int key; // 60 is C4
    int velocity;
};

const Instrument* FindInstrument(std::string_view name);

// Plays the notes dry, `pitch` semitones higher than written. Safe to call from any thread.
Signal PlayNotes(const Instrument& instrument, const std::vector<Note>& notes, float pitch);

} // namespace Sounds
