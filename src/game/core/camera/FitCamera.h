// Fits a scene's camera to the design space.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class FitCamera : public Component {
public:
    // Runs on creation and when the window is resized; the debug screens call it after changing the simulated screen
    // size.
    void SetResolution();

    // The simulated screen size, in development builds.
    int forceCameraRectWidth = 0;
    int forceCameraRectHeight = 0;

protected:
    void OnCreate() override { SetResolution(); }

private:
    void OnUpdate() override;
    std::optional<Rect> SimulatedViewport() const;
    std::optional<Rect> EditorViewport() const;

    bool _isEditorCamera = false;
    Vec2 fittedScreen{0};

    COMPONENT(FitCamera, Component);
};

// Markers without behaviour.
class FitPad : public Component {
    COMPONENT(FitPad, Component);
};

class DrawBlack : public Component {
public:
    Sprite texture;

    COMPONENT(DrawBlack, Component);
};
