// The source that the music plays on, and its fades. It belongs to AudioMgr.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

class BackgroundMusic : public Component {
public:
    AudioSource& audioSource() const { return *source; }

    void StopBgMusic() { source->Stop(); }
    void ContinueBgMusic();

    // In unscaled time, so that a fade finishes while the game is paused.
    void FadeVolume(float volume, float duration);
    void FadeIn(float duration) { FadeVolume(1, duration); }
    void FadeOut(float duration) { FadeVolume(0, duration); }

protected:
    void OnCreate() override;

private:
    Ref<AudioSource> source;
    Tween fade;

    COMPONENT(BackgroundMusic, Component);
};
