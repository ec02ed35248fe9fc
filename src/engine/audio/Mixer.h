// The voices behind AudioSource. Every call is harmless without a device.
#pragma once

#include "engine/audio/AudioClip.h"

namespace Mixer {

// Never reused, so a voice that has ended cannot be confused with a later one. 0 is none.
using Voice = int;

// Decodes a short clip for the device. Any thread.
void Prepare(AudioClip& clip);

// Long clips share one stream: starting one ends the one before.
Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float fromSeconds, float volume);
void SetVolume(Voice voice, float volume);
void Stop(Voice voice);

}
