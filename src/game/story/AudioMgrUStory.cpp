// AudioMgrU: the story's music plays while the player decorates the first scenes, and the home screen's after them.
#include "game/core/sound/AudioMgrU.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

namespace AudioMgrU {
namespace {

constexpr int kFirstSceneAfterStory = 2;

}

void PlayBGM_InHelpSceneOrMain() {
    if (PlayerData::GetHelpGameData().mCurrentHelpSceneId < kFirstSceneAfterStory) return PlayBGM_InStoryDecorate();
    PlayBGM_InMainScene();
}

}
