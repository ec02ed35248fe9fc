// Both mission events in the running game, as a player on level 40 meets them at home: their content came on earlier
// visits, their guides are seen, and their buttons stand in the column.
#pragma once

#include "game/config/HomeTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/mission/Mission2Windows.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"
#include "lab/HomeColumns.h"

#include <algorithm>
#include <vector>

namespace MissionsAtHome {

// Every mission of the first event done up to `stage`.
inline void CompleteFirstEventStage(int stage) {
    for (const OneMissionData& mission : std::vector(PlayerData::GetMission1Data().MissionList))
        ActivityMgr::AddMission1Progress(
            Mission1Type{mission.MissionId},
            std::max(0, ActivityMgr::GetMission1StageCount(stage, mission.MissionId) - mission.Progress));
}

// Every stage of the second event done.
inline void CompleteSecondEvent() {
    for (const OneMissionData& mission : std::vector(PlayerData::GetMission2Data().MissionList))
        ActivityMgr::AddMission2Progress(
            Mission2Type{mission.MissionId},
            std::max(0, ActivityMgr::GetMission2StageTargetCount(Mission2Data::kStageCount - 1, mission.MissionId) -
                            mission.Progress));
}

// The player met both events on earlier visits: their content is on the device, so home's first check opens them.
inline void FetchContent(Driver& driver) {
    driver.FetchEventContent(ActivityType::Mission1);
    driver.FetchEventContent(ActivityType::Mission2);
}

// On the Monday the missions open, a player of level 40 finds the pass, the cup, the duel, the race and the dream
// adventure open too as their content comes, and their buttons keep their places before the missions' in the column's
// five: the launch closes those while their content is not on the device yet, so that none has opened, and answers
// those that stayed open.
inline std::vector<ActivityType> Launch(Driver& driver) {
    driver.Launch();
    std::vector<ActivityType> open = HomeColumns::LeaveRoomFor({ActivityType::Mission1, ActivityType::Mission2});
    driver.WaitForHome();
    return open;
}

// The save at the second room, launched with both events open and their buttons in the column; answers the events
// above them that stayed open.
inline std::vector<ActivityType> Open(Driver& driver) {
    driver.SaveAtSecondRoom(40);
    FetchContent(driver);
    std::vector<ActivityType> open = Launch(driver);
    driver.Wait(1);
    PlayerData::CompleteConfigGuide(Mission1MainAlert::kGuide);
    PlayerData::CompleteConfigGuide(Mission2MainAlert::kGuide);
    // The 24-hour rescue, which these levels open too, would take the second mission's place in the column.
    ActivityListCFG::items["65"].StartLevel = 1'000'000;
    PlayerData::GetActivityData().SetActivityState(ActivityType::Rescue24, 0);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck");
    driver.WaitUntil("the missions' buttons", [&] {
        const Ref<Node> one = driver.Find("MainSceneUI/Mission1Btn"), two = driver.Find("MainSceneUI/Mission2Btn");
        return PlayerData::GetActivityData().GetActivityInfo(ActivityType::Mission1).State == 1 && one &&
               one->ActiveInHierarchy() && two && two->ActiveInHierarchy();
    });
    // The column lays itself out again without the rescue: a tap before that lands where another button goes.
    driver.Wait(1);
    return open;
}

}
