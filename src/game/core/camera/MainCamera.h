// Publishes the scene's camera, and shakes it for bombs, combos and boosters.
#pragma once

#include "engine/render/Camera.h"

struct Shake;

class MainCamera : public Component {
public:
    // Of the newest MainCamera; missing once its scene has gone.
    static inline Ref<Camera> mainCamera;
    static inline Ref<MainCamera> shakeHost;
    // Logs each shake, in development builds.
    static inline bool Debug = false;
    // When the last accepted shake began, and how many frames it lasts.
    static inline int RecordFrames = 0;
    static inline int RecordFrameCount = 0;

    // On high-tier devices only, and not right after a shake about as long. Strength is in board tiles.
    static void Shake(int frames, float strength);
    static void Shake1_D3() { Shake(9, 0.265f); }
    static void Shake1_D4() { Shake(9, 0.19f); }
    static void Shake2_D5() { Shake(19, 0.15f); }
    static void Shake3_D2() { Shake(30, 0.375f); }
    static void ShakeChocolateBomb() { Shake(9, 0.029f); }
    // On every device. Strength is in world units.
    static void ShakeCamera(int frames, Vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut);

protected:
    void OnCreate() override;

private:
    Routine ShakeFrameByFrame(int frames, ::Shake shake);

    RoutineHandle _shakeRoutine;

    COMPONENT(MainCamera, Component);
};
