// Shortcuts that the story's sources share.
#pragma once

#include "game/config/ConfigMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsData.h"

namespace StoryU {

inline constexpr std::string_view kAreaParticleSound = "MainScene/Area_Particle";

inline HelpGameData& Record() { return PlayerData::GetHelpGameData(); }
inline HelpRewardsData& Gifts() { return PlayerData::GetHelpRewardsData(); }

// Null for a scene without tasks.
inline const HelpGameDecorationConfig* TasksOf(int sceneId) {
    return ConfigMgr::Instance()->helpGameConfig.getScencefCfgBySceneId(sceneId);
}

}
