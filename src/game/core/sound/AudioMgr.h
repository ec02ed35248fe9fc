// Sound effects, music, and the player's switches for sound, music, tips and vibration. Names are paths below
// the sounds folder: AudioMgr::PlaySound("LevelScene/Coin_Counter"). The manager outlives scenes, and makes
// itself at first use, so every call is safe at any time.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/sound/Vibrator.h"

#include <map>
#include <set>

class BackgroundMusic;
class SoundFx;
struct AudioClip;

class AudioMgr : public Component {
public:
    static constexpr std::string_view kButtonClick = "Common/SFX_ButtonClick";

    static Ref<AudioMgr> Instance();
    static std::string PathOf(std::string_view soundName);

    // Answers the sound's serial number, or 0 when it is refused: sound is off, the level's board is hidden
    // (unless `ignoreCheck`), or the name is still cooling down (unless `ignoreCheckCdTime`). The hidden board's mute
    // is for the board's own sounds, which may still come after it has gone: a window that opens over it (the won
    // level's badge, the retry, the climb, a button's click, a reward's coins) passes `ignoreCheck`.
    static int PlaySound(std::string_view soundName, bool loop = false, bool ignoreCheck = false, float startTime = 0,
                         bool ignoreCheckCdTime = false);
    static void PreLoadSound(std::string_view soundName);
    static void StopSound(std::string_view soundName);
    static void StopSoundByName(std::string_view nameStr) { StopSound(nameStr); }
    static void StopSoundById(int serialId);
    // Spares the few sounds that carry over a change of scene.
    static void StopAllSound();
    // Whether a sound of that name has been asked for and not stopped.
    static bool IsSoundPlaying(std::string_view soundName);

    static void PlayMusic(std::string_view musicName, bool restart = false);
    static void StopMusic();
    static void ContinueBgMusic();
    static void FadeInMusic(float duration) { FadeMusicVolume(1, duration); }
    static void FadeOutMusic(float duration) { FadeMusicVolume(0, duration); }
    static void FadeMusicVolume(float volume, float duration);
    // The music's volume now, mid-fade included.
    static float MusicVolume();

    // Releases every clip that was loaded through the manager.
    static void Release();

    static bool IsSoundEnabled();
    static bool IsMusicEnabled();
    static bool IsTipEnabled();
    static bool IsVibrateEnabled();
    static void SetSoundEnabled(bool enabled);
    static void SetMusicEnabled(bool enabled);
    // With `tips` the player is told the new state. Switching sound off lets what plays go on for `delay`.
    static void ToggleSound(bool tips, float delay = 0);
    static void ToggleMusic(bool tips);
    static void ToggleTip(bool tips);
    static void ToggleVibrate(bool tips);

    static void PlayVibrate(EVibatorType type, bool force = false);

protected:
    void OnCreate() override;

private:
    bool StartCooldown(const std::string& soundName);
    Ref<SoundFx> TakeFreePlayer();
    std::string NoteLoaded(std::string_view soundName);
    void OnMusicLoaded(const std::string& path, const std::shared_ptr<AudioClip>& clip);

    std::vector<Ref<SoundFx>> soundPool;
    Ref<BackgroundMusic> bgMusic;
    std::string _musicName;
    int _musicLoadId = 0;
    std::map<std::string, int64_t> sound_CdTime_Dic; // when each name last started
    int serialId = 0;
    std::set<std::string> soundPathList;
    DelayHandle ltdescr; // the pending stop after sound was switched off

    COMPONENT(AudioMgr, Component);
};
