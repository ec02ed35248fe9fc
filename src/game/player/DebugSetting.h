// The developer's switches. Those behind functions are kept from one run to the next or act in development builds only.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <map>

namespace DebugSetting {

void Init();
void Load();

// A simulated screen size and notch height, when above 0.
inline int debugScreenWidth = 0;
inline int debugScreenHeight = 0;
inline int debugLiuhai = 0;
// Items other than card packs are not spent.
inline bool debugItem = false;

// The debug panel opens expanded.
bool DebugExpandMain();
void SetDebugExpandMain(bool on);
// Level override files are read, and the level-editing functions open.
bool DebugFunc();
void SetDebugFunc(bool on);
// Board elements show their debug display.
bool DebugInMap();
void SetDebugInMap(bool on);
// Only one advert is kept loaded.
bool DebugAdmobSindleAd();
void SetDebugAdmobSindleAd(bool on);

// Above 0 shuts an event and below 0 opens it. Null outside development builds, unless a tester's tool that drives
// the player's own build holds the switches (HoldEventSwitches): then they act there too, without the console.
std::map<ActivityType, int>* DisableActivityDic();
void HoldEventSwitches(bool held);

} // namespace DebugSetting
