#include "lab/Gallery.h"
#include "lab/gallery/SampleEvents.h"

#include "game/config/HomeTables.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/ui/windows/SceneMgr.h"

// A weekly event on Wednesday noon: open since Monday 08:00 and counting down to Sunday 08:00, its entry at the top
// of the right-hand column.
SCREEN(HomeWeeklyEvent) {
    driver.SaveAtSecondRoom(25);
    driver.Launch();
    driver.SetClock(DateTime(2026, 3, 4, 12).Stamp());
    SampleEvents::Register({{.type = ActivityType::WeekGift, .nodeName = "SampleRight1Btn"}});
    ActivityListVo& row = ActivityListCFG::items.at(std::to_string(int(ActivityType::WeekGift)));
    row.StartType = "6";
    row.StartTime = "1";
    row.EndTime = "7";
    row.Duration = 0;
    SceneMgr::Instance()->LoadScene(SceneName::kMain);
    driver.WaitForScene("MainScene");
    driver.WaitForHome();
    driver.Wait(0.5f);
}
