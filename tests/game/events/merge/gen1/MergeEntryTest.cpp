// The first board's home button at the end of its event's count-down.
#include "game/home/HomeVisit.h"

#include "engine/core/Json.h"
#include "engine/render/Groups.h"
#include "engine/storage/Prefs.h"

#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/home/activity/ActivityButton.h"
#include "game/player/ActivityData.h"

namespace {

class MergeHomeButton : public HomeVisit {};

}

// When the count-down runs out the button is drawn again as the event now stands.
TEST_F(MergeHomeButton, TheCountDownsEndRedrawsTheButtonAsTheEventNowStands) {
    SaveAtSecondRoom();
    Launch();
    // The events whose content comes during the walk open at its end, and every button is drawn again.
    WaitForTheWalk();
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

// The end shows the button again where the event still stands, so it runs the column's cap, and it saves the
// record it read.
TEST_F(MergeHomeButton, TheCountDownsEndKeepsItsColumnWithinItsCapAndSavesTheRecord) {
    SaveAtSecondRoom();
    Launch();
    ActivityData& data = PlayerData::GetActivityData();
    const int64_t end = TimeU::Now() + 3000;
    data.OpenActivity(ActivityType::Merge, end);
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge));
    screen()->OnUpdateActiveBtn_WithoutCheck(ActivityType::Merge);
    const Ref<ActivityButton> button = screen()->ActivityBtn(ActivityType::Merge);
    ASSERT_TRUE(button);
    driver.WaitUntil("the board's node", [&] { return bool(button->activityNode); });
    // Just before the end five buttons of higher rank come up beside it, and the record changes in memory.
    driver.WaitUntil("the last frame", [&] { return TimeU::Now() + 20 >= end; });
    std::vector<Ref<Node>> column = {button->node};
    for (int i = 0; i < 5; ++i) column.push_back(Node::Create("Crowd" + std::to_string(i), screen()->LeftActivityRoot));
    screen()->leftBtnList = column;
    data.SetActivityState(ActivityType::Merge, ActivityInfo::kFinished);
    data.MergeTodayOpenCount = 42;
    driver.Step(3);
    EXPECT_FALSE(button->node->ActiveSelf()) << "the sixth button of the column, and the lowest";
    for (size_t i = 1; i < column.size(); ++i) EXPECT_TRUE(column[i]->ActiveSelf());
    const std::optional<ActivityData> saved = Json::Read<ActivityData>(Prefs::GetString("kActivityData", "{}"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->MergeTodayOpenCount, 42);
    EXPECT_EQ(saved->GetActivityInfo(ActivityType::Merge).State, ActivityInfo::kFinished);
}

// At home the top item's big reward opens while the board fades away; once it closes the board is back, whole.
TEST_F(MergeHomeButton, TheBigRewardFadesTheBoardAwayAndGivesItBackWhole) {
    SaveAtSecondRoom();
    Launch();
    ActivityData& data = PlayerData::GetActivityData();
    data.OpenActivity(ActivityType::Merge, TimeU::Now() + int64_t{3} * 24 * 3600 * 1000);
    data.SetActivityGuideState(ActivityType::Merge, 3);
    data.MergeShowLevel = 10;
    data.MergeShowScore = "10|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    data.SaveData();
    GameMgr::HadDownloadedActivityList.push_back(int(ActivityType::Merge));
    UIMgr::Instance()->ShowAlert(AlertName::Alert_MergeView());
    const Ref<MergeView> board = driver.WaitForWindow("MergeView").As<MergeView>();
    board->ChangeTwoItem(0, 1);
    driver.WaitForWindow("MergeNewItem");
    driver.Wait(1.5f);
    driver.Window("MergeNewItem")->OnCloseBtn();
    driver.WaitUntil("the board's fade", [&] { return bool(board->rootObj->GetComponent<CanvasGroup>()); }, 15);
    driver.Wait(0.25f);
    const float alpha = board->rootObj->GetComponent<CanvasGroup>()->Alpha();
    EXPECT_GT(alpha, 0.05f);
    EXPECT_LT(alpha, 0.95f) << "fading, not gone at once";
    driver.WaitUntil("the board gone", [&] { return !board->rootObj->ActiveSelf(); }, 2);
    EXPECT_FALSE(board->bgObj->ActiveSelf());
    ObserverMgr::notifyObserver("MainSceneUI_MergeActivityRewardsFinished");
    EXPECT_TRUE(board->rootObj->ActiveSelf());
    EXPECT_TRUE(board->bgObj->ActiveSelf());
    EXPECT_FALSE(board->rootObj->GetComponent<CanvasGroup>()) << "the board is drawn whole again";
}
