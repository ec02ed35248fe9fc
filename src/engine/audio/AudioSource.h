// Plays one clip at a time, until the clip ends or the source is disabled. Its progress follows the frames'
// unscaled time, so it is the same on every run, with or without a sound card.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> value);

    bool Loops() const { return loop; }
    // Takes effect at the next Play.
    void SetLoop(bool value) { loop = value; }
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool IsMuted() const { return mute; }
    void SetMuted(bool value);

    // Starts the clip afresh, that many seconds in. Does nothing without a clip, or while disabled.
    void Play(float fromSeconds = 0);
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip; 0 when it is not playing.
    float Position() const;

protected:
    void OnDisable() override { Stop(); }

private:
    float HeardVolume() const { return mute ? 0 : volume; }
    double Elapsed() const;

    bool loop = false;
    float volume = 1;
    bool mute = false;

    std::shared_ptr<const AudioClip> clip;
    int voice = 0;
    bool voiceLoops = false;
    double clipStartTime = 0;

    COMPONENT(AudioSource, Component);
};
