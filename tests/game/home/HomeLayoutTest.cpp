// The home screen's main buttons grow with the screen's height, from 0.9 at 1920 to 1 from 2300 on.
#include "lab/Driver.h"

#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

#include <gtest/gtest.h>

namespace {

struct Band {
    int height;
    float scale;
    float bottomDrop;
};

class HomeLayout : public testing::TestWithParam<Band> {};

TEST_P(HomeLayout, ScalesTheMainButtonsAndLowersTheFootByTheScreensBand) {
    Driver driver({.size = {1080, GetParam().height}});
    driver.SaveAtSecondRoom(3);
    driver.Launch();
    driver.WaitUntil("the home screen", [] { return MainScene::Instance() && MainScene::Instance()->isReady; });
    driver.Wait(1);
    const Ref<MainSceneUI> screen = MainScene::Instance()->mainSceneUI;
    EXPECT_NEAR(screen->mainBtnScale, GetParam().scale, 1e-4);
    EXPECT_NEAR(screen->bottomHubPos.y - screen->bottomHub->LocalPosition().y, GetParam().bottomDrop, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Heights, HomeLayout,
                         testing::Values(Band{2400, 1, 0}, Band{2300, 1, 0}, Band{2110, 0.95f, 18},
                                         Band{1920, 0.9f, 36}));

}
