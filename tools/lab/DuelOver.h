// The one-on-one race over, as a player comes to its result: joined on a level's start, the level's energy won, home
// again from the level and, the visit's pop-ups passed, a minute past the race's end.
#pragma once

#include "engine/core/Fault.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/one_on_one/OneOnOneView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/Driver.h"

namespace DuelOver {

// From home with the race offered: `energy` won in the level joined on, and home a minute after the race has ended.
inline void HomeAfterTheEnd(Driver& driver, int energy) {
    if (!OneOnOneView::Join(true)) Fail("the race would not start");
    ActivityMgr::AddOneOnOneItems(energy);
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.PassTheVisitsPopups();
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::OneOnOne).EndTime + 60'000);
    driver.Wait(2);
}

}
