// The ripple that runs over the screen from an explosion.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/tween/Curve.h"

// What all ripples share. Without a `renderer` it makes a cover for the screen itself, so a scene needs
// nothing but the component.
class RippleEffect : public Component {
public:
    RippleEffect();
    void HideWaves();

protected:
    void OnCreate() override;
    // Shows the renderer, and keeps the component running for that long.
    void RunFor(float seconds);
    float Aspect() const;
    static Vec2 ViewportPointOf(Vec3 position);

    Ref<Camera> renderCamera;
    Curve waveform; // the profile of the ring
    float waveSpeed = 0.1f;
    Ref<Drawable> renderer;
    float waveRadius = 0.1f;
    float renderTime = 0; // game time at which it stops advancing

private:
    void MakeScreenCover();

    int coverOrder = 20000; // over the board, under pieces that fly to the goals

    COMPONENT(RippleEffect, Component);
};

// One ripple at a time.
class BombWaves : public RippleEffect {
public:
    void ShowWaves(Vec3 postion, float radius_, float renderTime_);

private:
    void OnUpdate() override;

    float bombTime = 0;

    COMPONENT(BombWaves, RippleEffect);
};

// The ripple that levels use, through BombWavesControll.
class BombWaves2 : public BombWaves {
public:
    void ShowWaves(Vec3 postion, float radius_, float renderTime_, float speed_);

protected:
    void OnCreate() override;

    COMPONENT(BombWaves2, BombWaves);
};

class BombWavesControll {
public:
    static BombWavesControll* Instance();

    // Mind the last two: `speed` is how long the ripple runs, and `renderTime` how fast. Callers are tuned to that.
    // Shakes the board's tiles too (level/board/BombWavesShake.cpp).
    void ShowWaves(Vec3 postion, float radius, float shakeSize, float speed, float renderTime);
    void HideWaves();
    // A passed level shows no more ripples.
    void SetWaveState(bool isPass);

    Ref<BombWaves2> bombWaves;
    bool isLevelPass = false;
};

// Up to fifteen ripples at once.
class Waves : public RippleEffect {
public:
    void ShowWaves(Vec3 pos);

protected:
    void OnCreate() override;

private:
    static constexpr int kSlots = 15;

    struct Wave {
        float lastUpdate = -1; // negative once it has ended
        float time = 0;
        float lastUseTime = 0;
        Vec2 position{0};
    };

    void OnUpdate() override;

    std::array<Wave, kSlots> waves;
    std::vector<Vec4> wavesData = std::vector<Vec4>(kSlots, Vec4(0));
    int nextSlot = 0;

    COMPONENT(Waves, RippleEffect);
};

class Waves2 : public Waves {
protected:
    void OnCreate() override;

    COMPONENT(Waves2, Waves);
};

class WavesControll {
public:
    static WavesControll* Instance();

    Ref<Waves2> waves;
};
