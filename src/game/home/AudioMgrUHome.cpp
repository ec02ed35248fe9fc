// AudioMgrU: the home screen's music, which gives way to the level pass's once the pass has gone past its first states.
#include "game/core/sound/AudioMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/events/ActivityMgr.h"

namespace AudioMgrU {
namespace {

constexpr int kLastLevelPassStateAtHome = 2;

}

void PlayBGM_InMainScene() {
    if (ActivityMgr::GetLevelPassState() > kLastLevelPassStateAtHome) return PlayBGM_InLevelPass();
    AudioMgr::PlayMusic("MainScene/BGM_MainScene", true);
}

}
