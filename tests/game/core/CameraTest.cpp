/*
 * Checks how the game camera fits a screen, shakes, and bends the picture for a blast. The fixture
 * builds one node that carries both a Camera and a MainCamera; the tests step frames by hand and
 * read back the size, viewport, position or captured pixels. Settings such as QVConst::kDebugMode
 * and DeviceU::PerformanceLevel are static, so a test sets them before the call that depends on
 * them.
 */
#include "engine/core/Frame.h"
#include "engine/render/RenderFixtures.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/core/camera/BombWaves.h"
#include "game/core/camera/FitCamera.h"
#include "game/core/camera/MainCamera.h"
#include "game/player/DebugSetting.h"

#include <gtest/gtest.h>

namespace {

class SceneCamera : public testing::Test {
protected:
    // Member initializers run first, in declaration order, so the node and its Camera already
    // exist here. The position is set before MainCamera is added, and the tests expect a shake to
    // return there.
    SceneCamera() {
        node->SetPosition(rest);
        node->AddComponent<MainCamera>();
        Frame::StepFrames(5);
    }

    const Vec3 rest{0, 0, -10};
    Ref<Node> node = Node::Create("Camera");
    Ref<Camera> camera = node->AddComponent<Camera>();
};

TEST_F(SceneCamera, FitsTheScreenAndLetterboxesOnlyInDevelopment) {
    Display::SetSize(1536, 2048);
    const Ref<FitCamera> fit = node->AddComponent<FitCamera>();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.64f);

    Display::SetSize(1080, 2400);
    Frame::Step();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12);

    // A rescue level with a LevelMap node shrinks the fitted size from 12 to 9.84. The viewport
    // stays full, since debugScreenHeight counts only once kDebugMode is 0.
    Node::Create("LevelMap");
    GameMgr::IsRescueLevel = true;
    DebugSetting::debugScreenHeight = 1920;
    fit->SetResolution();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12 * 0.82f);
    EXPECT_EQ(camera->Viewport(), (Rect{0, 0, 1, 1}));

    // 1920 / 2400 gives a height of 0.8, centred by (1 - 0.8) / 2 = 0.1. The later 4800 exceeds
    // the screen, so the width shrinks instead: 2400 / 4800 = 0.5, with 0.25 at each side.
    QVConst::kDebugMode = 0;
    fit->SetResolution();
    EXPECT_NEAR(camera->Viewport().y, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(camera->Viewport().height, 0.8f);
    DebugSetting::debugScreenHeight = 4800;
    fit->SetResolution();
    EXPECT_EQ(camera->Viewport(), (Rect{0.25f, 0, 0.5f, 1}));
}

TEST_F(SceneCamera, AShakeEndsAtRestAndOnlyALongerOneInterruptsItsStart) {
    MainCamera::Shake(9, 0.3f);
    Frame::StepFrames(2);
    EXPECT_NE(node->Position(), rest);
    // Two frames more than the running 9 are not enough to replace a shake that has just begun; 30
    // are.
    MainCamera::Shake(11, 0.3f);
    EXPECT_EQ(MainCamera::RecordFrameCount, 9);
    MainCamera::Shake(30, 0.3f);
    EXPECT_EQ(MainCamera::RecordFrameCount, 30);
    Frame::StepFrames(32);
    EXPECT_TRUE(Math::Approximately(node->Position(), rest));
}

TEST_F(SceneCamera, ASlowerTierShakesByFramesNotByTime) {
    DeviceU::PerformanceLevel = 1;
    MainCamera::ShakeCamera(9, {1, 1, 0}, 50, 50, false, true);
    // Half a second passes in five steps, yet the 9-frame shake still runs; it is over by the
    // tenth step.
    for (int i = 0; i < 5; i++) Frame::Step(0.1);
    EXPECT_NE(node->Position(), rest);
    for (int i = 0; i < 5; i++) Frame::Step(0.1);
    EXPECT_EQ(node->Position(), rest);
}

TEST_F(SceneCamera, ARippleBendsThePictureAndThenCostsNothing) {
    Display::Open({.mode = DisplayMode::Offscreen, .width = 108, .height = 192});
    AddSprite({}, WhiteSprite(200));
    Node::Create("Waves")->AddComponent<BombWaves2>();
    // The undisturbed picture must be captured before the first blast, because the lambda compares
    // against it.
    const Bitmap calm = Renderer::Capture();
    const auto isBentAfterBlast = [&] {
        BombWavesControll::Instance()->ShowWaves(Vec3(0), 0.3f, 0.3f, 1, 4);
        Frame::StepFrames(4);
        return Renderer::Capture().pixels != calm.pixels;
    };
    EXPECT_TRUE(isBentAfterBlast());
    // Once the ripple has run out, the one draw call left is the sprite's.
    Frame::StepSeconds(1);
    EXPECT_EQ(Renderer::Stats().drawCalls, 1);
    EXPECT_FALSE(BombWavesControll::Instance()->bombWaves->Enabled());

    // True suppresses waves: ShowWaves then leaves the picture as it was, until false allows them
    // again.
    BombWavesControll::Instance()->SetWaveState(true);
    EXPECT_FALSE(isBentAfterBlast());
    BombWavesControll::Instance()->SetWaveState(false);
    EXPECT_TRUE(isBentAfterBlast());
}

}
