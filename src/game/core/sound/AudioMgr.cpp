/*
 * Plays sound effects and one music track, and keeps the player's switches for sound, music, tips
 * and vibration in the preferences. PlaySound passes a name through replacement, the hidden-board
 * check and the cooldown, then hands it to a free SoundFx player and answers a serial number that
 * StopSoundById takes. Music is loaded with a callback into one BackgroundMusic source, and a
 * request number discards clips that arrive too late. Paths played or preloaded are gathered in
 * soundPathList until Release unloads them. The static calls that need state share one manager,
 * which Instance makes on demand.
 */
#include "game/core/sound/AudioMgr.h"

#include "engine/core/Lists.h"
#include "engine/scene/Scenes.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/FeatureHooks.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/BackgroundMusic.h"
#include "game/core/sound/SoundFx.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(AudioMgr);

namespace {

// A switch in the preferences. All start on, but two of them store "on" as 0.
struct PlayerSwitch {
    std::string_view key;
    int onValue;
    const char* onTextId;
    const char* offTextId;

    // A missing key reads as on. With onValue 0 a stored 0 is on and 1 is off; with onValue 1 it
    // is the other way round.
    bool IsOn() const { return (PrefsU::GetInt(key, onValue) != 0) == (onValue != 0); }
    void Set(bool on) const { PrefsU::SetInt(key, on ? onValue : 1 - onValue); }

    // Reads the state back from the preferences, so it has to follow Set.
    void Announce() const {
        constexpr float kTipStartHeight = 133;
        constexpr float kTipEndHeight = 333;
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText(IsOn() ? onTextId : offTextId), kTipStartHeight, kTipEndHeight);
    }
};

constexpr PlayerSwitch kMusicSwitch{"music_enabled", 0, "2002026", "2002027"};
constexpr PlayerSwitch kSoundSwitch{"sound_enabled", 0, "2002028", "2002029"};
constexpr PlayerSwitch kTipSwitch{"tip_enabled", 1, "2002030", "2002031"};
constexpr PlayerSwitch kVibrateSwitch{"vibrate_enabled", 1, "2002032", "2002033"};

constexpr int kNormalCooldownMs = 50;
constexpr int kLongestDoubledCooldownMs = 499;

const std::map<std::string_view, int> kCooldownsMs = {
    {"LevelScene/Coin_Counter", 2000},
    {"LevelScene/Plane_Hit", 130},
    {"LevelScene/Plane_Take_Off", 130},
    {"LevelScene/SFX_Elements_Roof_Click", 170},
    {"LevelScene/SFX_Elements_DogHouse_Break2", 250},
};

// Looked up once per name, so a replacement is not replaced again. Two names lead to
// Magic_Ball_Creation2 and therefore share one cooldown.
const std::map<std::string_view, std::string_view> abTestSoundNameList = {
    {"LevelScene/Rocket_creation1", "LevelScene/Rocket_creation2"},
    {"LevelScene/Plane_creation1", "LevelScene/Plane_creation2"},
    {"LevelScene/Bomb_creation1", "LevelScene/Bomb_creation2"},
    {"LevelScene/Magic_Ball_Creation", "LevelScene/Magic_Ball_Creation2"},
    {"LevelScene/Super_Magic_Ball_Creation", "LevelScene/Magic_Ball_Creation2"},
};

// Matched against the name after replacement, so an entry must be the name that is finally played.
constexpr std::string_view kHeardOverHiddenBoard[] = {
    "LevelScene/You_Win",
    "LevelScene/BGM_You_Win",
    "LevelScene/Coin_Counter",
    AudioMgr::kButtonClick,
    "MainScene/Area_Progress_Bar_fill",
    "LevelScene/Winning_Streak_Demote",
    "LevelScene/Winning_Streak_Upgrade",
    "MainScene/1v1_Spear",
    "MainScene/1v1_Begin_Light",
    "MainScene/1v1_Impact_Light",
};

constexpr std::string_view kSparedByStopAll[] = {AudioMgr::kButtonClick, "LevelScene/Continue_Page",
                                                 "MainScene/Gift_dog_go_in"};

Ref<AudioMgr> audioMgrInstance;

std::string_view WithDebugReplacement(std::string_view name) {
    if (!DebugMgr::IsDevMode()) return name;
    if (name == DebugMgr::TestReplaceFromAudio1) return DebugMgr::TestRreplaceToAudio1;
    if (name == DebugMgr::TestReplaceFromAudio2) return DebugMgr::TestRreplaceToAudio2;
    if (name == DebugMgr::TestReplaceFromAudio3) return DebugMgr::TestRreplaceToAudio3;
    return name;
}

std::string_view WithNewerTake(std::string_view name) {
    const auto newer = abTestSoundNameList.find(name);
    return newer == abTestSoundNameList.end() ? name : newer->second;
}

int CooldownMs(std::string_view name) {
    const auto own = kCooldownsMs.find(name);
    const int cooldown = own == kCooldownsMs.end() ? kNormalCooldownMs : own->second;
    // On a super low device 50 becomes 100 and 250 becomes 500, while Coin_Counter's 2000 is above
    // the limit and stays.
    return DeviceU::IsSuperLowDevice() && cooldown <= kLongestDoubledCooldownMs ? cooldown * 2 : cooldown;
}

bool IsBoardHidden() { return SoundHooks::boardHidden(); }

}

Ref<AudioMgr> AudioMgr::Instance() {
    if (!audioMgrInstance) {
        const Ref<Node> home = Node::Create("AudioMgr");
        Scenes::KeepAcrossScenes(home);
        home->AddComponent<AudioMgr>();
    }
    return audioMgrInstance;
}

void AudioMgr::OnCreate() {
    if (audioMgrInstance) return Destroy(this);
    // Set before the music node is made, so that a call to Instance from there finds this manager
    // and does not make a second.
    audioMgrInstance = this;
    for (const PlayerSwitch& setting : {kTipSwitch, kSoundSwitch, kMusicSwitch, kVibrateSwitch}) {
        if (!PrefsU::HasKey(setting.key)) setting.Set(true);
    }
    bgMusic = Node::Create("BackgroundMusic", node)->AddComponent<BackgroundMusic>();
}

std::string AudioMgr::PathOf(std::string_view soundName) { return "Assets/Res/Sounds/" + std::string(soundName); }

int AudioMgr::PlaySound(std::string_view soundName, bool loop, bool ignoreCheck, float startTime,
                        bool ignoreCheckCdTime) {
    if (!IsSoundEnabled()) return 0;
    const std::string name(WithNewerTake(WithDebugReplacement(soundName)));
    // A refusal here comes before the cooldown, so a muted sound does not use up its turn.
    if (!ignoreCheck && IsBoardHidden() && !Lists::Contains(kHeardOverHiddenBoard, name)) return 0;

    AudioMgr& self = *Instance();
    // StartCooldown stands first so that it runs even when its answer is ignored: such a play
    // starts a new cooldown if none is running and leaves a running one as it is.
    if (!self.StartCooldown(name) && !ignoreCheckCdTime) return 0;
    // Counted up before use, so the first sound gets 1 and 0 stays free to mean refused.
    const int serial = ++self.serialId;
    self.NoteLoaded(name);
    self.TakeFreePlayer()->Request(serial, name, loop, startTime);
    return serial;
}

// A start that lies ahead means that the clock was set back, which must not silence the sound until it catches up.
bool AudioMgr::StartCooldown(const std::string& soundName) {
    const int64_t now = TimeU::Now();
    const auto [last, isFirst] = sound_CdTime_Dic.try_emplace(soundName, now);
    // With its normal cooldown of 130, Plane_Hit started at 1000 is refused up to 1129 and allowed
    // at 1130. A refusal keeps the old start, so steady calls still get through once per cooldown.
    if (!isFirst && now >= last->second && now < last->second + CooldownMs(soundName)) return false;
    last->second = now;
    return true;
}

// An inactive node marks a free player; activating it here claims it before the next call looks.
// When none is free the pool grows by one.
Ref<SoundFx> AudioMgr::TakeFreePlayer() {
    for (const Ref<SoundFx>& player : soundPool) {
        if (player->node->ActiveSelf()) continue;
        player->node->SetActive(true);
        return player;
    }
    return soundPool.emplace_back(Node::Create("SoundFx", node)->AddComponent<SoundFx>());
}

// The set lists a path once however often it is played, so Release unloads it once.
std::string AudioMgr::NoteLoaded(std::string_view soundName) { return *soundPathList.insert(PathOf(soundName)).first; }

void AudioMgr::PreLoadSound(std::string_view soundName) {
    ResU::LoadAsset<AudioClip>(Instance()->NoteLoaded(WithDebugReplacement(soundName)),
                               [](const std::string& path, const std::shared_ptr<AudioClip>& clip) {
                                   if (!clip) ResU::UnloadAsset(path);
                               });
}

void AudioMgr::StopSound(std::string_view soundName) {
    for (const Ref<SoundFx>& player : Instance()->soundPool) {
        if (player->SoundName() == WithDebugReplacement(soundName)) player->StopSound();
    }
}

void AudioMgr::StopSoundById(int serialId) {
    for (const Ref<SoundFx>& player : Instance()->soundPool) {
        if (player->SerialId() == serialId) player->StopSound();
    }
}

bool AudioMgr::IsSoundPlaying(std::string_view soundName) {
    const Ref<AudioMgr> self = Instance();
    // Serial 0 counts as a player without a sound. The name goes through the same replacements as
    // in PlaySound, or it would not match the one the player was given.
    return self && std::ranges::any_of(self->soundPool, [&](const Ref<SoundFx>& player) {
               return player && player->SerialId() != 0 &&
                      player->SoundName() == WithNewerTake(WithDebugReplacement(soundName));
           });
}

void AudioMgr::StopAllSound() {
    for (const Ref<SoundFx>& player : Instance()->soundPool) {
        if (!Lists::Contains(kSparedByStopAll, player->SoundName())) player->StopSound();
    }
}

void AudioMgr::PlayMusic(std::string_view musicName, bool restart) {
    const Ref<AudioMgr> self = Instance();
    musicName = WithDebugReplacement(musicName);
    if (!restart && musicName == self->_musicName) return;
    self->_musicName = musicName;
    // If track A is request 1 and B is request 2, a clip of A that arrives last compares 1 with 2
    // and is ignored.
    const int request = ++self->_musicLoadId;
    ResU::LoadAsset<AudioClip>(self->NoteLoaded(musicName),
                               {self, [self, request](const std::string& path, const std::shared_ptr<AudioClip>& clip) {
                                    if (request == self->_musicLoadId) self->OnMusicLoaded(path, clip);
                                }});
}

void AudioMgr::OnMusicLoaded(const std::string& path, const std::shared_ptr<AudioClip>& clip) {
    if (!clip) {
        // Forgotten so that the next PlayMusic of this track tries again and does not take it as
        // playing already. The source keeps what it had.
        _musicName.clear();
        ResU::UnloadAsset(path);
        return;
    }
    bgMusic->audioSource().SetClip(clip);
    bgMusic->audioSource().Play();
}

void AudioMgr::StopMusic() {
    AudioMgr& self = *Instance();
    self._musicName.clear();
    // Makes a clip that is still loading out of date, so it cannot start after the stop.
    ++self._musicLoadId;
    self.bgMusic->StopBgMusic();
}

void AudioMgr::ContinueBgMusic() { Instance()->bgMusic->ContinueBgMusic(); }

void AudioMgr::FadeMusicVolume(float volume, float duration) { Instance()->bgMusic->FadeVolume(volume, duration); }
float AudioMgr::MusicVolume() { return Instance()->bgMusic->audioSource().Volume(); }

void AudioMgr::Release() {
    for (const std::string& path : std::exchange(Instance()->soundPathList, {})) ResU::UnloadAsset(path);
}

bool AudioMgr::IsSoundEnabled() { return kSoundSwitch.IsOn(); }
bool AudioMgr::IsMusicEnabled() { return kMusicSwitch.IsOn(); }
bool AudioMgr::IsTipEnabled() { return kTipSwitch.IsOn(); }
bool AudioMgr::IsVibrateEnabled() { return kVibrateSwitch.IsOn(); }

void AudioMgr::SetSoundEnabled(bool enabled) { kSoundSwitch.Set(enabled); }

void AudioMgr::SetMusicEnabled(bool enabled) {
    kMusicSwitch.Set(enabled);
    // Muted, not stopped: the track goes on unheard and is back when the switch is turned on.
    Instance()->bgMusic->audioSource().SetMuted(!enabled);
}

void AudioMgr::ToggleSound(bool tips, float delay) {
    const Ref<AudioMgr> self = Instance();
    SetSoundEnabled(!IsSoundEnabled());
    if (IsSoundEnabled()) {
        // Drops a stop still pending from the last switch-off, which would cut sounds started
        // since.
        self->ltdescr.Cancel();
    } else if (delay > 0) {
        self->ltdescr = Delay(delay, &AudioMgr::StopAllSound);
    } else {
        StopAllSound();
    }
    if (tips) kSoundSwitch.Announce();
}

void AudioMgr::ToggleMusic(bool tips) {
    SetMusicEnabled(!IsMusicEnabled());
    if (tips) kMusicSwitch.Announce();
}

void AudioMgr::ToggleTip(bool tips) {
    kTipSwitch.Set(!IsTipEnabled());
    if (tips) kTipSwitch.Announce();
}

void AudioMgr::ToggleVibrate(bool tips) {
    kVibrateSwitch.Set(!IsVibrateEnabled());
    if (tips) kVibrateSwitch.Announce();
}

void AudioMgr::PlayVibrate(EVibatorType type, bool force) {
    // Force overrides the player's switch but not EnableVibrate.
    if (!QVConst::EnableVibrate || !(force || IsVibrateEnabled())) return;
    DebugEx::LogErrorFormat("震动！{0}", type);
    Vibrator::PlayerVibrator(type);
}
