#include "engine/render/Canvas.h"
#include "engine/scene/Template.h"
#include "game/rewards/layers/FlyOneRewardAlert.h"
#include "game/rewards/layers/FlyRewardActivity.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

class RewardLayers : public testing::Test {
protected:
    void SetUp() override { driver.OpenStage(); }

    template <class Window, class Show>
    void Open(Show show) {
        UIMgr::Instance()->ShowAlert<Window>(Window::kKey, Unowned(show), {.openAnimation = 0});
        driver.WaitForWindow(Window::StaticClass().Name());
    }

    Driver driver;
    static inline int ended = 0;
};

}

TEST(RewardLayerTexts, AnUnlockedBoosterIsDescribedByItsKind) {
    EXPECT_EQ(FlyRewardActivity::DescriptionId(ItemId::Item_Hammer), "1002006");
    EXPECT_EQ(FlyRewardActivity::DescriptionId(ItemId::Item_Col), "1002008");
    EXPECT_EQ(FlyRewardActivity::DescriptionId(ItemId::Item_Exchange), "1002009");
    EXPECT_EQ(FlyRewardActivity::TapTextY(1700), -414);
    EXPECT_EQ(FlyRewardActivity::TapTextY(1600), -334);
    EXPECT_EQ(FlyRewardActivity::TapTextY(1919), -633);
    EXPECT_EQ(FlyRewardActivity::TapTextY(1920), std::nullopt);
}

TEST_F(RewardLayers, AnUnlockedBoosterFliesItsUnitsAndThenTheQueueGoesOn) {
    Open<FlyRewardActivity>([](Ref<FlyRewardActivity> window) {
        window->ShowRewardLayer({ItemId::Item_Row, 3}, "", "", Unowned([] { ++ended; }));
    });
    driver.Wait(1.5f);
    driver.Tap("getRewardBtn");
    driver.Tap("getRewardBtn");
    driver.WaitUntil("the units to fly", [] { return ended > 0; }, 8);
    driver.Wait(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(FlyRewardActivity::kKey));
}

TEST_F(RewardLayers, OneRewardClosesOnceAboutThreeSecondsAfterTheTap) {
    Open<FlyOneRewardAlert>([](Ref<FlyOneRewardAlert> window) {
        window->ShowRewardLayer({ItemId::Item_SuperColor, 1}, Vec3(0), 0.6f, "1801101", "", "",
                                Unowned([] { ++ended; }));
    });
    driver.Wait(1.5f);
    driver.Tap("getRewardBtn");
    driver.Tap("getRewardBtn");
    driver.Wait(2.6f);
    EXPECT_EQ(ended, 0);
    driver.Wait(0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(UIMgr::Instance()->IsAlertShowing(FlyOneRewardAlert::kKey));
}
