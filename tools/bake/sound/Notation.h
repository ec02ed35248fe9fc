// Turns the text between a layer's brackets into timed notes.
#pragma once

#include "bake/sound/Instruments.h"
#include "bake/sound/Score.h"

namespace Sounds {

// The notes of a layer of `sound`. In music they repeat from the layer's first bar to its last,
// and numbers stand for the tones of the chord of the moment.
std::vector<Note> ReadNotes(const Layer& layer, const Definition& sound);

float MusicSeconds(const Definition& music);

} // namespace Sounds
