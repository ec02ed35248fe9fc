#include "game/core/sound/AudioMgrU.h"

#include "game/core/GameMgr.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"

namespace AudioMgrU {
namespace {

void Restart(std::string_view track) { AudioMgr::PlayMusic(track, true); }

}

// A level's track, and the rescue's, is picked at its start; the deals that the levels were tuned with count a number
// of play's stream taken there.
void PlayBGM_InLevelScene() {
    if (GameMgr::LastSelectLevelId() == 1) return Restart(LevelBGMs.at(0));
    RandomU::KeepPlace();
    Restart(LevelBGMs.at(size_t(VisualRandom::Range(0, int(LevelBGMs.size())))));
}

void PlayBGM_InLevelPass() { Restart("MainScene/Victory_activitie_BGM3"); }

void PlayBGM_InRescueLevelScene() {
    RandomU::KeepPlace();
    Restart(RescueLevelBGMs.at(VisualRandom::Value() < 0.5f ? 0 : 1));
}

void PlayBGM_InStoryDecorate() { Restart("MainScene/Story_BGM"); }

void PlayBGM_ContinueBgMusic() { AudioMgr::ContinueBgMusic(); }

void PlayToggleClickSound() { AudioMgr::PlaySound(AudioMgr::kButtonClick); }

void PlaySettingVibrate() { AudioMgr::PlayVibrate(EVibatorType::VeryShort); }

}
