// A particle emitter, in the world or on a canvas. An effect is a tree of them: playing, stopping, pausing and
// clearing one does the same to those below it.
#pragma once

#include <vector>

#include "engine/particles/FloatRange.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Curve.h"

// What happens to an effect's node when its last particle has gone.
ENUM(WhenDone, Stay, Hide, Destroy);

class Particles : public Drawable {
public:
    // Starts emitting afresh; particles in the air fly on. When paused, or looping already, it only goes on.
    void Play();
    // Particles in the air fly on.
    void StopEmitting();
    // Stops emitting and clears.
    void Stop();
    void Clear();
    void Pause();
    void Resume();
    // Off, a looping effect ends with its present turn.
    void SetLooping(bool looping);

    bool IsEmitting() const { return emitting; }
    bool IsPaused() const { return paused; }
    // Whether it, or an emitter below it, still emits or has particles in the air.
    bool IsAlive() const;
    // Of this emitter alone, as is everything from here on.
    int Count() const { return static_cast<int>(particles.size()); }

    // Makes every play look the same.
    void SetSeed(uint32_t value) { fixedSeed = value; }
    // Sizes and distances are in art pixels: design units on a canvas, hundredths of a unit in the world.
    float StartSize() const { return startSize.max; }
    void SetStartSize(float pixels);
    void SetStartAngle(float degrees) { startAngle = {degrees, degrees}; }
    void SetArea(Vec2 pixels) { area = pixels; }
    void SetBurstCount(int value) { count = value; }
    void SetMaxParticles(int value) { maxParticles = value; }
    void SetArt(Sprite sprite) { art = {std::move(sprite)}; }

    void Draw(Painter& painter) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    // Everything else about a particle follows from these and its age, so nothing is simulated while drawing is off.
    struct Particle {
        double birth = 0, death = 0;
        uint32_t seed = 0;
        float heading = 0; // degrees
        Vec2 origin{0};    // in the world, for `worldSpace`
    };
    enum class Trait { Life, Heading, Radius, AreaX, AreaY, Speed, Size, Angle, Spin, Flutter, Sway, Art, Color };
    class Flight;

    void StartEmitting();
    void EmitOverTime(double from, double to);
    void EmitAlongPath(Vec2 from, Vec2 to, float seconds);
    void Spawn(double birth, Vec2 origin);
    void FinishIfDone();
    // A particle's own random number in [0, 1) for one of its traits.
    static float Chance(uint32_t seed, Trait trait);
    // Local units to an art pixel.
    float Unit() const;

    // Emission.
    int count = 0;     // at the start of each turn
    float rate = 0;    // a second
    float spacing = 0; // one for each such distance that the node travels
    float delay = 0, duration = 1;
    bool loop = false, prewarm = false, playOnEnable = true, unscaled = false;
    int maxParticles = 300;
    WhenDone whenDone = WhenDone::Stay;

    // Where they start and how they fly.
    FloatRange life{0.6f, 0.6f}, radius, speed;
    Vec2 area{0};
    float direction = 90, spread = 360;
    float gravity = 0, drag = 0, sway = 0;
    bool worldSpace = false; // left behind when the node moves
    // Made among world objects: its art pixels are hundredths of a unit even where it is shown on a canvas, as a
    // board piece in a palette is.
    bool inWorld = false;

    // How they look. `art` and `colors` are drawn from at random, and the curves run over a particle's life.
    std::vector<Sprite> art;
    std::vector<Color> colors;
    Color endColor; // multiplies in over a life
    FloatRange startSize{32, 32}, startAngle, spin, flutter;
    float stretch = 1;
    bool align = false, additive = false;
    Curve grow, fade;
    float tail = 0; // seconds of flight that a streak behind each one shows

    std::vector<Particle> particles;
    double clock = 0, startedAt = 0;
    Vec2 lastPlace{0};
    float travelled = 0;
    uint32_t fixedSeed = 0, seed = 0, spawned = 0;
    bool emitting = false, paused = false, running = false, placeIsKnown = false;
    COMPONENT(Particles, Drawable);
};
