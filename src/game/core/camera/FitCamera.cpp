/*
 * Sets the orthographic size of the camera on its node from the design height, on creation and
 * whenever the display size differs from the one last fitted. In development mode it also narrows
 * the viewport to a simulated or editor screen shape. Viewports are fractions of the screen, and
 * an empty result leaves the camera's current one in place.
 */
#include "game/core/camera/FitCamera.h"

#include "engine/os/Display.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/player/DebugSetting.h"

FIELDS(FitCamera, FIELD(_isEditorCamera));
FIELDS(FitPad);
FIELDS(DrawBlack, FIELD(texture));

namespace {

constexpr float kRescueViewScale = 0.82f;
constexpr int kEditorViewHeight = 1728;
constexpr float kNarrowestViewport = 0.001f;

// The part of the screen that has the shape of a design space `targetHeight` tall.
Rect ViewportForHeight(int targetHeight) {
    const auto actual = static_cast<float>(ScreenU::ds_height());
    const auto target = static_cast<float>(targetHeight);
    // A target of 1000 on an actual height of 2000 gives {0, 0.25, 1, 0.5}, with bars above and
    // below. The reverse gives {0.25, 0, 0.5, 1}, with bars at the sides.
    if (target <= actual) return {0, (1 - target / actual) / 2, 1, target / actual};
    return {(1 - actual / target) / 2, 0, actual / target, 1};
}

}

void FitCamera::OnUpdate() {
    if (fittedScreen != Display::Size()) SetResolution();
}

void FitCamera::SetResolution() {
    fittedScreen = Display::Size();
    const Ref<Camera> camera = node->GetComponent<Camera>();
    // An orthographic size is half the visible height.
    float size = ScreenU::GetCameraSizeY() * 0.5f;
    if (Scenes::Find("LevelMap"))
        size *= (GameMgr::IsRescueLevel ? kRescueViewScale : 1) / ScreenU::getPadMapScale_Camera(false);
    camera->SetOrthographicSize(size);
    if (!DebugMgr::IsDevMode()) return;

    forceCameraRectWidth = DebugSetting::debugScreenWidth;
    forceCameraRectHeight = DebugSetting::debugScreenHeight;
    if (const std::optional<Rect> viewport = _isEditorCamera ? EditorViewport() : SimulatedViewport())
        camera->SetViewport(*viewport);
}

std::optional<Rect> FitCamera::SimulatedViewport() const {
    const int width = forceCameraRectWidth, height = forceCameraRectHeight;
    // No simulated size, or the real one, returns the full screen explicitly, which undoes an
    // earlier narrowing.
    if ((width == 0 && height == 0) || (width == ScreenU::ds_weight() && height == ScreenU::ds_height()))
        return Rect{0, 0, 1, 1};
    if (height < 1) return std::nullopt;
    const Rect viewport = ViewportForHeight(height);
    return viewport.width > kNarrowestViewport ? std::optional(viewport) : std::nullopt;
}

std::optional<Rect> FitCamera::EditorViewport() const {
    const int height = forceCameraRectHeight, actual = ScreenU::ds_height();
    if ((height >= 1 && height < kEditorViewHeight) || actual < kEditorViewHeight)
        return ViewportForHeight(kEditorViewHeight);
    // Past this line either the requested height or the actual one is exactly 1728; when both are
    // greater, the viewport stays unchanged.
    if (height < 1 || (actual > kEditorViewHeight && height > kEditorViewHeight)) return std::nullopt;
    return ViewportForHeight(height);
}
