// The balloon dog's road as the player meets it: a stage passed and not yet claimed shows its claim button beside
// its chest, the plain chests and the big last one alike, so that neither hides the other.
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_dog/BalloonDogViews.h"
#include "game/events/balloon_dog/BalloonDogWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/Driver.h"
#include "lab/gallery/EventWindows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The picture of a chest: the plain one's image, or the big last one's, drawn over its glow.
Ref<Node> ChestOf(const Ref<BalloonDogStageItem>& item) {
    if (item->normalBox->ActiveInHierarchy()) return item->rewardBoxImage->node;
    return item->finalBox->Children().back();
}

}

TEST(BalloonDogRoad, AClaimButtonStandsClearOfItsChestOnEveryStage) {
    const auto doors = EventWindows::Doors();
    const auto door = std::ranges::find(doors, std::string_view("BalloonDogMainAlert"), &EventWindows::Door::window);
    ASSERT_NE(door, doors.end());
    Driver driver;
    EventWindows::HomeWithEvent(driver, *door);
    // Every stage passed: the road ends at its top, where the last stages stand in view, none of them claimed.
    const ActivityData& run = PlayerData::GetActivityData();
    const int stages = int(ActivityMgr::GetBalloonDogStageList(run.BalloonDogType).size());
    for (int guard = 0; run.BalloonDogStageIdx <= stages && guard < 200; ++guard)
        ActivityMgr::NotifyBalloonDogSuccess();
    ASSERT_EQ(run.BalloonDogStageIdx, stages + 1);
    EventWindows::OpenWindow(driver, *door);
    const auto window = driver.WaitForWindow("BalloonDogMainAlert").As<BalloonDogMainAlert>();
    driver.WaitUntil("the dog at the top", [&] { return !window->inputBlocker->ActiveSelf(); }, 30);
    driver.Wait(1);
    int plain = 0, last = 0;
    for (const Ref<BalloonDogStageItem>& item : window->node->GetComponentsInChildren<BalloonDogStageItem>()) {
        if (!item->node->ActiveInHierarchy() || !item->claimBtn->node->ActiveInHierarchy()) continue;
        (item->normalBox->ActiveInHierarchy() ? plain : last) += 1;
        const Rect claim = driver.ScreenRectOf(item->claimBtn->node), chest = driver.ScreenRectOf(ChestOf(item));
        EXPECT_FALSE(claim.Overlaps(chest))
            << "stage " << item->Stage() << ": the claim button " << claim.x << ".." << claim.x + claim.width
            << " over the chest " << chest.x << ".." << chest.x + chest.width;
    }
    EXPECT_GT(plain, 0);
    EXPECT_EQ(last, 1);
}
