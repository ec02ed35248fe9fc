// Loads and plays one sound effect for AudioMgr. Its node is active from the request until the sound has
// stopped; inactive, it waits to be used again.
#pragma once

#include "engine/audio/AudioSource.h"

class SoundFx : public Component {
public:
    // 0 when it is free, or was stopped while loading.
    int SerialId() const { return serialId; }
    const std::string& SoundName() const { return soundName; }

    // Only a loop starts from `startTime`.
    void Request(int serial, const std::string& name, bool loop, float startTime);
    void StopSound();

protected:
    void OnCreate() override;

private:
    void OnLoaded(const std::string& path, std::shared_ptr<AudioClip> clip);
    void StopPlay();

    int serialId = 0;
    bool isLoading = false;
    std::string soundName;
    bool _isLoop = false;
    bool _playing = false;
    float loopStart = 0;
    Ref<AudioSource> audioSource;
    DelayHandle autoStop;

    COMPONENT(SoundFx, Component);
};
