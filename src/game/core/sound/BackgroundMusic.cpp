/*
 * Loops the music on one AudioSource, muted at creation when the player's switch is off, and fades
 * its volume.
 */
#include "game/core/sound/BackgroundMusic.h"

#include "game/core/sound/AudioMgr.h"

FIELDS(BackgroundMusic);

void BackgroundMusic::OnCreate() {
    source = node->GetOrAddComponent<AudioSource>();
    source->SetLoop(true);
    source->SetMuted(!AudioMgr::IsMusicEnabled());
}

void BackgroundMusic::ContinueBgMusic() {
    if (!source->IsPlaying()) source->Play();
}

void BackgroundMusic::FadeVolume(float volume, float duration) {
    // Killed before either path, or the old fade would go on overwriting the new volume.
    fade.Kill();
    volume = Math::Clamp01(volume);
    if (duration <= 0) return source->SetVolume(volume);
    fade =
        Tween::Float(source->Volume(), volume, duration, {source, &AudioSource::SetVolume}).SetUnscaled().SetLink(this);
}
