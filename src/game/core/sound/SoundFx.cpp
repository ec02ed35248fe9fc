/*
 * A request notes what to play and starts loading the clip. The load's callback then plays it, or
 * drops it if the sound was stopped in the meantime. A one-shot schedules its own stop a little
 * after the clip's end, while a loop plays until StopSound is called.
 */
#include "game/core/sound/SoundFx.h"

#include "game/core/sound/AudioMgr.h"
#include "game/resources/ResU.h"

FIELDS(SoundFx);

namespace {

constexpr float kStopAfterEndSeconds = 0.1f;

}

void SoundFx::OnCreate() { audioSource = node->GetOrAddComponent<AudioSource>(); }

void SoundFx::Request(int serial, const std::string& name, bool loop, float startTime) {
    serialId = serial;
    soundName = name;
    _isLoop = loop;
    loopStart = loop ? startTime : 0;
    isLoading = true;
    ResU::LoadAsset<AudioClip>(AudioMgr::PathOf(name), {this, &SoundFx::OnLoaded});
}

void SoundFx::OnLoaded(const std::string& path, std::shared_ptr<AudioClip> clip) {
    isLoading = false;
    // A serial below 1 means StopPlay ran during the load. With isLoading now false, this second
    // call can deactivate the node.
    if (serialId < 1) return StopPlay();
    if (!clip) {
        StopPlay();
        ResU::UnloadAsset(path);
        return;
    }
    audioSource->SetClip(clip);
    audioSource->SetLoop(_isLoop);
    audioSource->Play(loopStart);
    _playing = true;
    if (!_isLoop) autoStop = Delay(clip->length + kStopAfterEndSeconds, {this, &SoundFx::StopSound});
}

void SoundFx::StopSound() {
    if (_playing && !_isLoop) {
        autoStop.Cancel();
        // The path is rebuilt from soundName, so this has to come before StopPlay clears the name.
        ResU::UnloadAsset(AudioMgr::PathOf(soundName));
    }
    StopPlay();
}

void SoundFx::StopPlay() {
    _isLoop = false;
    _playing = false;
    serialId = 0;
    soundName.clear();
    audioSource->SetClip(nullptr);
    // Were it lent out now, the load in flight would answer the next request with this one's clip.
    if (!isLoading) node->SetActive(false);
}
