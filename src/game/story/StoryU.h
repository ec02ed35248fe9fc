// Shortcuts that the story's sources share.
#pragma once

#include "engine/core/Math.h"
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

// A task's button clicked: the click is counted and the room hears of it. Answers the task's row, or null for a task
// without one.
const DecorationTaskVo* ClickDecoration(int decorationId);

// A decoration bought: the stars are paid, the task is recorded (and saved), the room hears of it with the button's
// place, and the purchase is counted. Answers whether the room is now complete.
bool BuyDecoration(int decorationId, int price, Vec3 buttonPosition);

}
