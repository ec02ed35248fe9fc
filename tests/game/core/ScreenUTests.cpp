/*
 * Sets a screen size, notch, tablet flag or level state by hand and checks the layout numbers and
 * time scale that follow. The inputs are static state in Display, DeviceU, GameMgr and QVConst, so
 * each expectation depends on the assignments above it.
 */
#include "game/core/ScreenU.h"

#include "engine/core/Time.h"
#include "engine/os/Display.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"

#include <gtest/gtest.h>

TEST(ScreenU, LayoutValuesFollowTheScreensShape) {
    struct Case {
        int width, height, designHeight;
        float layoutValue, boardScale, cameraHeight;
    };
    // The design height is the screen's height scaled to a width of 1080: 2048 * 1080 / 1536 =
    // 1440. The layout value runs from 10 at 1440 through 20 at 1919 to 40 at 2400, so 1800 gives
    // 10 + 10 * 360 / 479 = 17.5157.
    for (const Case& c : {Case{1536, 2048, 1440, 10, 0.86f, 17.28f},
                          {1080, 1800, 1800, 17.5157f, 0.91277f, 18},
                          {540, 960, 1920, 20.0416f, 1, 19.2f},
                          {1080, 2400, 2400, 40, 1, 24}}) {
        Display::SetSize(c.width, c.height);
        EXPECT_EQ(ScreenU::ds_height(), c.designHeight);
        EXPECT_NEAR(ScreenU::GetFloatByDSHeight(10, 20, 40), c.layoutValue, 1e-3);
        EXPECT_NEAR(ScreenU::getPadMapScale_Camera(), c.boardScale, 1e-4);
        EXPECT_FLOAT_EQ(ScreenU::GetCameraSizeY(), c.cameraHeight);
    }
    // The screen still has the last row's 1080 by 2400, where the form with two values gives the
    // second.
    EXPECT_EQ(ScreenU::GetFloatByDSHeight(10, 20), 20);
    Display::SetNotch(100, 40);
    EXPECT_EQ(ScreenU::GetNotchHeight(), 70);
}

TEST(ScreenU, InALevelATabletShrinksTheBoardWhereAPhoneDropsTheBanner) {
    Display::SetSize(1080, 1920);
    GameMgr::isInLevelScene = true;
    EXPECT_FALSE(ScreenU::IsEnoughShowBanner());
    EXPECT_FALSE(ScreenU::IsPadDevice());
    // Size and level state stay as they were, so the flag alone turns both answers.
    DeviceU::IsPad = true;
    EXPECT_TRUE(ScreenU::IsEnoughShowBanner());
    EXPECT_TRUE(ScreenU::IsPadDevice());
    EXPECT_NEAR(ScreenU::getPadMapScale_Camera(true), 0.90f, 1e-5);
}

TEST(GameMgr, TheLevelSpeedYieldsToADevelopersTimeScale) {
    GameMgr::SetLvSpeed(3);
    EXPECT_EQ(Time::Scale(), 1) << "outside a level";
    GameMgr::isInLevelScene = true;
    GameMgr::SetLvSpeed(3);
    EXPECT_EQ(Time::Scale(), 1.5f);

    QVConst::kDebugMode = 0;
    GameMgr::SetGameTimeScale(1.5f);
    GameMgr::SetEditTimeScale(2);
    // Once marked, the developer's scale outlives OutLvSpeed: 1.5 * 2 = 3 still stands.
    GameMgr::MarkDebugTimeScale();
    GameMgr::OutLvSpeed();
    EXPECT_EQ(Time::Scale(), 3);
}
