// The two mission events' windows at their last look: the run over with stages done and nothing collected, the
// button at home opens the window, which collects what is left by itself, the end's words where its countdown stood.
#include "lab/Gallery.h"
#include "lab/HomeColumns.h"

#include "engine/core/DateTime.h"
#include "game/config/HomeTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/mission/Mission2Windows.h"
#include "game/events/mission/MissionData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A player on level 40 on a Monday the missions open, their content fetched on earlier visits and their guides seen,
// with both buttons in the column.
void HomeWithTheMissions(Driver& driver) {
    driver.SetClock(DateTime(2026, 3, 2, 9).Stamp());
    driver.SaveAtSecondRoom(40);
    driver.FetchEventContent(ActivityType::Mission1);
    driver.FetchEventContent(ActivityType::Mission2);
    driver.Launch();
    HomeColumns::LeaveRoomFor({ActivityType::Mission1, ActivityType::Mission2});
    driver.WaitForHome();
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
    driver.Wait(1);
}

// A second past the run's end, the button's last look, until `shown` holds.
void LastLook(Driver& driver, ActivityType type, const std::string& name, const std::function<bool()>& shown) {
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(type).EndTime + 1000);
    driver.Wait(2);
    driver.Tap("MainSceneUI/" + name + "Btn");
    driver.WaitForWindow(name + "MainAlert");
    driver.WaitUntil("the last look", shown, 10);
}

}

// Three of the first event's stages done: their boxes open one after another.
SCREEN(Mission1LastLook) {
    HomeWithTheMissions(driver);
    for (const OneMissionData& mission : std::vector(PlayerData::GetMission1Data().MissionList))
        ActivityMgr::AddMission1Progress(
            Mission1Type{mission.MissionId},
            std::max(0, ActivityMgr::GetMission1StageCount(2, mission.MissionId) - mission.Progress));
    LastLook(driver, ActivityType::Mission1, "Mission1", [] { return true; });
    driver.Wait(1.5f);
}

// Every stage of the second event done: its boxes fill with their drops.
SCREEN(Mission2LastLook) {
    HomeWithTheMissions(driver);
    for (const OneMissionData& mission : std::vector(PlayerData::GetMission2Data().MissionList))
        ActivityMgr::AddMission2Progress(
            Mission2Type{mission.MissionId},
            std::max(0, ActivityMgr::GetMission2StageTargetCount(Mission2Data::kStageCount - 1, mission.MissionId) -
                            mission.Progress));
    LastLook(driver, ActivityType::Mission2, "Mission2", [] { return true; });
    driver.Wait(1.5f);
}
