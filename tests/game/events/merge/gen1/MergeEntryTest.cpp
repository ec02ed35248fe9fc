// The first board's home button at the end of its event's count-down.
#include "game/home/HomeVisit.h"

#include "game/core/TimeU.h"
#include "game/home/activity/ActivityButton.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"

namespace {

class MergeHomeButton : public HomeVisit {};

}

// When the count-down runs out the button is drawn again as the event now stands.
TEST_F(MergeHomeButton, TheCountDownsEndRedrawsTheButtonAsTheEventNowStands) {
    SaveAtSecondRoom();
    Launch();
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(ActivityType::Merge, TimeU::Now() + 3000);
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge));
    screen()->OnUpdateActiveBtn_WithoutCheck(ActivityType::Merge);
    const Ref<ActivityButton> button = screen()->ActivityBtn(ActivityType::Merge);
    ASSERT_TRUE(button);
    driver.WaitUntil("the board's node", [&] { return bool(button->activityNode); });
    ASSERT_TRUE(button->node->ActiveSelf());
    // The event closes without a refresh of the home screen; the count-down's end is what shows it.
    data.SetActivityState(ActivityType::Merge, ActivityInfo::kClosed);
    driver.Wait(1);
    ASSERT_TRUE(button->node->ActiveSelf()) << "still counting down";
    driver.Wait(3);
    EXPECT_FALSE(button->node->ActiveSelf());
}
