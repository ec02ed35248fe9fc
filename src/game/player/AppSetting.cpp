/*
 * Keeps the music switch in memory and writes it to PrefsU when it changes.
 */
#include "game/player/AppSetting.h"

#include "game/core/PrefsU.h"

namespace AppSetting {
namespace {

constexpr char kMusicKey[] = "MusicOn";
constexpr char kCreatedKey[] = "AppSetting";

// Must start false: otherwise SetMusicOn(true) in Create would return early and leave the key
// unwritten.
bool musicOn = false;

} // namespace

void Init() {
    if (!PrefsU::HasKey(kCreatedKey)) {
        Create();
        PrefsU::SetInt(kCreatedKey, 1);
    }
    Load();
}

void Create() { SetMusicOn(true); }
void Load() { musicOn = PrefsU::GetInt(kMusicKey) == 1; }
bool MusicOn() { return musicOn; }

void SetMusicOn(bool on) {
    if (on == musicOn) return;
    musicOn = on;
    PrefsU::SetInt(kMusicKey, on ? 1 : 0);
}

} // namespace AppSetting
