// The shipped album in the running game: a player on level 25 (or another) at home in its first week, who has seen its
// start.
#pragma once

#include "engine/core/DateTime.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"

namespace CardAlbumAtHome {

inline DriverOptions Start() { return {.now = DateTime(2026, 3, 2, 12).Stamp()}; }

inline void Open(Driver& driver, int level = 25) {
    driver.LaunchToHome(level);
    CardMgr& cards = *CardMgr::Instance();
    cards.Init();
    cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
    cards.InitPlayerData();
    PlayerData::GetPlayerCardData().IsNotifyStart = true;
}

}
