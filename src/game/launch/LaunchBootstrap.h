// The whole of the launch scene: it puts a picture up in the first frame, then brings in the runtime object.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Camera;
class Image;

class LaunchBootstrap final : public Component {
public:
    static constexpr std::string_view RuntimeAddress = "Assets/ResDefault/Launch/LaunchRuntime";

private:
    void OnEnable() override;
    void OnStart() override { StartRoutine(LoadOrRefuse()); }
    // A runtime that cannot be had ends the launch: the game says so and closes (LaunchRefusal).
    Routine LoadOrRefuse();
    Routine LoadRuntime();
    Routine HandOver(Ref<Node> instance);

    Ref<Camera> uiCamera;
    Ref<Image> background;
    std::vector<Sprite> activityBgs; // by the battle pass's theme; the first is the default

    COMPONENT(LaunchBootstrap, Component);
};
