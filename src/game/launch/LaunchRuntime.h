// The root of the object that lasts for the whole run: the managers, the window layers and the loading screens.
#pragma once

#include "engine/scene/Component.h"

class Camera;
class Image;
class LaunchScene;
class LaunchSceneUI;
class UIMgr;

class LaunchRuntime final : public Component {
public:
    // Takes over the bootstrap's camera and picture, wakes, and begins start-up in the next frame. Throws, having
    // changed nothing, unless it is still switched off and the default font is in place.
    void Initialize(Ref<Camera> camera, Ref<Image> background, Ref<Node> backgroundRoot);

private:
    Routine BeginStartup();

    Ref<LaunchScene> launchScene;
    Ref<LaunchSceneUI> launchUI;
    Ref<UIMgr> uiManager;

    COMPONENT(LaunchRuntime, Component);
};
