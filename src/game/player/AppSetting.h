// The application's own stored setting. The sound switches that take effect are AudioMgr's.
#pragma once

namespace AppSetting {

// Writes the default on the first run, then loads.
void Init();
void Create();
void Load();

bool MusicOn();
void SetMusicOn(bool on);

} // namespace AppSetting
