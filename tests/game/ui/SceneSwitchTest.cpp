// Going from home to a level and back, as a player does: the loading screen, the windows and the assets left behind.
#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "game/core/GameMgr.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

namespace {

// Counts the seconds that the switch to a scene keeps its loading screen up.
double SecondsToSwitch(Driver& driver, std::string_view scene) {
    SceneMgr::Instance()->LoadScene(scene);
    int frames = 0;
    driver.WaitUntil("the switch to end", [&] {
        ++frames;
        return !SceneMgr::isSceneLoading;
    });
    return frames / 60.0;
}

}

TEST(SceneSwitch, ClosesEveryWindowReleasesWhatWaitedAndShowsTheLoadingScreenLongEnough) {
    Driver driver;
    driver.SaveReturningPlayer(3);
    driver.Launch();
    driver.WaitForScene(SceneName::kMain);
    const std::string picture = "Art/coin";
    for (const std::string_view scene : {SceneName::kLevel, SceneName::kMain}) {
        UIMgr::Instance()->ShowTip("on the way");
        ResU::LoadAsset<Sprite>(picture);
        ResU::UnloadAsset(picture);
        driver.Step();
        ASSERT_TRUE(ResU::IsCached(picture));
        const std::vector<Ref<BaseAlert>> before = UIMgr::Instance()->AlertList();

        EXPECT_GE(SecondsToSwitch(driver, scene), 0.9) << scene;
        EXPECT_FALSE(ResU::IsCached(picture)) << scene;
        for (const Ref<BaseAlert>& window : before) EXPECT_FALSE(window) << scene;
        EXPECT_EQ(Scenes::Active()->Name(), scene);
    }
}
