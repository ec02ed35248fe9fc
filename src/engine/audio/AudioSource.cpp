/*
 * Keeps playback as a start time on the unscaled clock: Play sets it, and IsPlaying and Position
 * work from it without asking the mixer. The voice number passes volume changes and stops on to
 * the mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

FIELDS(AudioSource, FIELD(loop), FIELD(volume), FIELD(mute));

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    Stop();
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = Math::Clamp01(value);
    Mixer::SetVolume(voice, HeardVolume());
}

void AudioSource::SetMuted(bool value) {
    mute = value;
    Mixer::SetVolume(voice, HeardVolume());
}

void AudioSource::Play(float fromSeconds) {
    Stop();
    if (!clip || clip->length <= 0 || !IsActiveAndEnabled()) return;
    fromSeconds = loop ? Math::Repeat(fromSeconds, clip->length) : Math::Clamp(fromSeconds, 0, clip->length);
    // Starting 3 seconds in at time 10 stores 7, so at time 12 Elapsed gives 5.
    clipStartTime = Time::PreciseUnscaledNow() - fromSeconds;
    voiceLoops = loop;
    voice = Mixer::Start(clip, loop, fromSeconds, HeardVolume());
}

void AudioSource::Stop() { Mixer::Stop(std::exchange(voice, 0)); }

// The voice stays set after a clip runs out, so time decides.
bool AudioSource::IsPlaying() const { return voice != 0 && (voiceLoops || Elapsed() < clip->length); }

float AudioSource::Position() const { return IsPlaying() ? float(std::fmod(Elapsed(), clip->length)) : 0; }

double AudioSource::Elapsed() const { return Time::PreciseUnscaledNow() - clipStartTime; }
