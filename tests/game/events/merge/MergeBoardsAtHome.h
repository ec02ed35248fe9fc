// The start of most merge board tests: a returning player at level 60 at home, with the content of these boards on
// the device, and coins to spend where the test gives them.
#pragma once

#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

#include <initializer_list>
#include <optional>

inline void ReturnWithTheBoards(Driver& driver, std::initializer_list<int> boards, std::optional<int> coins = {}) {
    driver.SaveReturningPlayer(60);
    if (coins) PlayerData::SetGoldCoin(*coins);
    driver.OpenStage();
    ActivityMgr::Init();
    GameMgr::HadDownloadedActivityList = boards;
}
