/*
 * Checks the inactive runtime object and its font, binds the camera and background to its windows,
 * canvases and launch screen, then keeps it across scenes and wakes it. Start-up proper is left to
 * LaunchScene, which is called one frame later.
 */
#include "game/launch/LaunchRuntime.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/config/language/FontMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/launch/LaunchScene.h"
#include "game/launch/LaunchSceneUI.h"
#include "game/launch/Loading_New.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LaunchRuntime, REQUIRED(launchScene), REQUIRED(launchUI), REQUIRED(uiManager));

void LaunchRuntime::Initialize(Ref<Camera> camera, Ref<Image> background, Ref<Node> backgroundRoot) {
    if (node->ActiveSelf() || !camera || !background || !backgroundRoot || !launchScene || !launchUI || !uiManager)
        Fail("LaunchRuntime requires an inactive hierarchy and complete startup bindings.");
    const Ref<FontMgr> fonts = node->GetComponentInChildren<FontMgr>(true);
    if (!fonts || !fonts->IsLabelFontDefaultLoaded())
        Fail("The persistent default font must be ready before activating LaunchRuntime.");

    // The bindings are made while the object is inactive, so that components waking in SetActive
    // already find them.
    uiManager->uiCamera = camera;
    for (const Ref<Canvas>& canvas : node->GetComponentsInChildren<Canvas>(true)) canvas->SetCamera(camera);
    launchUI->BindBackground(background, backgroundRoot);
    launchUI->PrepareForStartup();
    launchScene->launchSceneUI = launchUI;
    for (const Ref<Loading_New>& loading : node->GetComponentsInChildren<Loading_New>(true))
        loading->InitializeHidden();

    Scenes::KeepAcrossScenes(node);
    node->SetActive(true);
    // The camera and the picture belong to the launch scene; as children of the kept object they
    // outlast it.
    camera->node->SetParent(node);
    backgroundRoot->SetParent(node);
    // It makes itself when first asked for, and then writes the defaults of the sound switches.
    AudioMgr::Instance();
    // Started after the object is active, and it waits a frame so that the woken components can
    // start first.
    StartRoutine(BeginStartup());
}

Routine LaunchRuntime::BeginStartup() {
    co_await NextFrame();
    launchScene->BeginStartup();
}
