/*
 * Shakes the published camera around a fixed rest position. Shake filters requests by device and
 * by the last accepted shake, then passes them to ShakeCamera, which can also be called directly
 * and then neither checks nor updates that record. At performance level 0 the tween runs by
 * itself; at other levels a routine on shakeHost advances it in fixed steps. Both ways begin in
 * ShakeFromRest, so a new shake replaces the current one.
 */
#include "game/core/camera/MainCamera.h"

#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ScreenU.h"

FIELDS(MainCamera);

namespace {

const Vec3 kCameraRest{0, 0, -10};
constexpr float kShakeStep = 1.f / 60;
constexpr int kShakeOverlapFrames = 2;
constexpr int kShakeVibrato = 50;
constexpr float kShakeRandomness = 50;

bool LogsShakes() { return MainCamera::Debug && DebugMgr::IsDevMode(); }

Tween ShakeFromRest(Ref<Node> cameraNode, int frames, const Shake& shake) {
    // An interrupted shake leaves the camera off centre, so its tween is killed and the rest
    // position restored before the new one starts.
    Tween::KillAll(cameraNode);
    cameraNode->SetPosition(kCameraRest);
    return Tween::ShakePosition(cameraNode, static_cast<float>(frames) * kShakeStep, shake);
}

}

void MainCamera::OnCreate() {
    mainCamera = node->GetComponent<Camera>();
    shakeHost = this;
}

void MainCamera::Shake(int frames, float strength) {
    if (!DeviceU::IsHighDevice()) return;
    // After a 9-frame shake accepted at frame 100, requests of up to 11 frames are dropped through
    // frame 102, while a 19-frame one gets through.
    if (Time::FrameCount() <= RecordFrames + kShakeOverlapFrames && frames <= RecordFrameCount + kShakeOverlapFrames)
        return;
    RecordFrames = Time::FrameCount();
    RecordFrameCount = frames;
    if (LogsShakes())
        DebugEx::LogErrorFormat("ShakeCamera frames:{0} strength:{1} RecordFrames:{2} deltaTime:{3}", frames, strength,
                                RecordFrames, Time::Delta());
    const float reach = strength * ScreenU::ScaledTileSizeX;
    ShakeCamera(frames, {reach, reach, 0}, kShakeVibrato, kShakeRandomness, false, true);
}

void MainCamera::ShakeCamera(int frames, Vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    // The leading :: is needed because inside the class Shake names the method.
    const ::Shake shake{strength, vibrato, randomness, fadeOut, snapping};
    if (DeviceU::PerformanceLevel == 0) {
        if (mainCamera) ShakeFromRest(mainCamera->node, frames, shake);
    } else if (shakeHost) {
        // Stopped first, or two routines would move the same camera.
        shakeHost->_shakeRoutine.Stop();
        shakeHost->_shakeRoutine = shakeHost->StartRoutine(shakeHost->ShakeFrameByFrame(frames, shake));
    }
}

// A slower device shows every step of the shake, however long its frames take.
Routine MainCamera::ShakeFrameByFrame(int frames, ::Shake shake) {
    if (!mainCamera) co_return;
    const Ref<Node> cameraNode = mainCamera->node;
    // Paused so that only Advance moves it, not the passing of real time as well.
    const Tween tween = ShakeFromRest(cameraNode, frames, shake).Pause();
    const int began = RecordFrames;
    co_await NextFrame();
    // 30 frames make 30 steps of 1/60, half a second of tween, which takes a full second at 30
    // frames per second.
    for (int step = 0; step < frames; step++) {
        tween.Advance(kShakeStep);
        if (LogsShakes())
            DebugEx::LogErrorFormat("ShakeCamera position:{0},{1} RecordFrames:{2} deltaTime:{3}",
                                    cameraNode->Position().x, cameraNode->Position().y, began, Time::Delta());
        co_await NextFrame();
    }
    tween.Kill();
    cameraNode->SetPosition(kCameraRest);
    if (LogsShakes())
        DebugEx::LogErrorFormat("ShakeCamera 正常结束 RecordFrames:{0} deltaTime:{1}", began, Time::Delta());
}
