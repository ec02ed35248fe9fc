// The collect event's markers in a level: R+3 rises where gloves were cleared and goes back to the pool once it has
// shown, so that a long level reuses a handful of markers instead of piling them up.
#include "engine/text/Label.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/collect/CollectItemAni.h"
#include "game/events/collect/CollectItemPanel.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "lab/Driver.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

namespace {

int Showing(const Ref<Node>& pool) {
    int shown = 0;
    for (const Ref<Node>& marker : pool->Children()) shown += marker->ActiveSelf();
    return shown;
}

}

TEST(CollectMarkers, AMarkerShowsItsCountAndGoesBackToThePoolWhenItHasRisen) {
    Driver driver;
    LevelPlay::Open(driver, "3");
    driver.WaitForWindow("LevelSceneUI", 10);
    PlayerData::GetActivityData().SetActivityState(ActivityType::CollectRed, 1);
    const Ref<Node> holder = driver.Find("collectItemPanel");
    ASSERT_TRUE(holder);
    const Ref<CollectItemPanel> panel = holder->GetComponent<CollectItemPanel>();
    ASSERT_TRUE(panel);
    panel->Init();
    driver.Wait(0.2f);
    const Ref<Node> pool = panel->aniPool->node;

    for (int wave = 0; wave < 3; ++wave) {
        panel->ShowCollectItemAni(10 + wave, 3);
        panel->ShowCollectItemAni(20 + wave, 12);
        driver.Step(2);
        EXPECT_EQ(Showing(pool), 2);
        driver.Wait(1.5f);
        EXPECT_EQ(Showing(pool), 0) << "every marker went back once it had risen";
    }
    EXPECT_LE(pool->ChildCount(), 2) << "the markers are reused";
    bool sawCount = false;
    for (const Ref<Node>& marker : pool->Children())
        sawCount |= marker->GetComponent<CollectItemAni>()->numText->Text() == "R+12";
    EXPECT_TRUE(sawCount);
    EXPECT_EQ(CollectItemAni::BgCode("R", 12), "lacd");
    EXPECT_EQ(CollectItemAni::BgCode("S", 1), "nac");
}
