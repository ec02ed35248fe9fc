#include "game/core/sound/AudioMgrU.h"

#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"

namespace AudioMgrU {
namespace {

void Restart(std::string_view track) { AudioMgr::PlayMusic(track, true); }

}

void PlayBGM_InLevelScene() {
    Restart(LevelBGMs.at(GameMgr::LastSelectLevelId() == 1 ? 0 : RandomU::randomIntOpen(LevelBGMs.size())));
}

void PlayBGM_InLevelPass() { Restart("MainScene/Victory_activitie_BGM3"); }

void PlayBGM_InRescueLevelScene() { Restart(RescueLevelBGMs.at(RandomU::RandomBool() ? 0 : 1)); }

void PlayBGM_InStoryDecorate() { Restart("MainScene/Story_BGM"); }

void PlayBGM_ContinueBgMusic() { AudioMgr::ContinueBgMusic(); }

void PlayToggleClickSound() { AudioMgr::PlaySound(AudioMgr::kButtonClick); }

void PlaySettingVibrate() { AudioMgr::PlayVibrate(EVibatorType::VeryShort); }

}
