// The template-made tweens, one for each property, and TweenCombine, which sets several of them going at once.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/core/motion/TweenComponent.h"

class Drawable;
class Graphic;

// Decides which component is looked up and how it is coloured: the drawable's colour, the
// sprite's, every vertex of the mesh, or a named shader property.
ENUM(TweenRenderType, Material, SpriteRenderer, MeshColor, ShaderColor);

// A tween between two values of one type.
template <class T>
class TweenBetween : public TweenComponent {
public:
    // The values at factor 0 and 1 whichever way it plays, so PlayReverse runs from `to` to
    // `from`.
    T from, to;

    // Goes through Read, which for the colour tweens may be the first target lookup and so may
    // switch the tween off.
    void SetStartToCurrentValue() override { from = Read(); }
    void SetEndToCurrentValue() override { to = Read(); }

protected:
    // Both ends start equal, so a tween that was not set up holds one value.
    explicit TweenBetween(T both) : from(both), to(both) {}
    // Must use the same space and units as OnFactor, since the result is stored as an end.
    virtual T Read() = 0;
};

class TweenColor final : public TweenBetween<Color> {
public:
    TweenColor() : TweenBetween(Color::White()) {}

    // To be chosen before the first read or sample, which settles the target for good.
    TweenRenderType renderType = TweenRenderType::Material;
    // Used with ShaderColor only.
    std::string shaderColorName = "_Color";

private:
    Color Read() override;
    void OnFactor(float factor) override;
    // Looks the target up on first use.
    Ref<Drawable> Target();
    bool HasShaderColor() const;

    // The lookup has been tried, whether or not it found anything.
    bool mCash = false;
    Ref<Drawable> mR;
    COMPONENT(TweenColor, TweenComponent);
};

class TweenGraphicColor final : public TweenBetween<Color> {
public:
    TweenGraphicColor() : TweenBetween(Color::White()) {}

private:
    void OnEnable() override;
    Color Read() override;
    void OnFactor(float factor) override;
    Ref<Graphic> Target();

    bool mCash = false;
    Ref<Graphic> graphic;
    COMPONENT(TweenGraphicColor, TweenComponent);
};

class TweenPosition final : public TweenBetween<Vec3> {
public:
    TweenPosition() : TweenBetween(Vec3(0)) {}

    // Governs reading and writing alike. Set it before taking an end from the current value, or
    // that end is in the other space.
    bool worldSpace = false;

private:
    Vec3 Read() override;
    void OnFactor(float factor) override;
    COMPONENT(TweenPosition, TweenComponent);
};

// The anchored position, or the world's x and y.
class TweenRectPosition final : public TweenBetween<Vec2> {
public:
    TweenRectPosition() : TweenBetween(Vec2(0)) {}

    bool worldSpace = false;

    float Speed() const { return _speed; }
    // Sets the duration from the length of the way.
    void SetSpeed(float speed);

private:
    Vec2 Read() override;
    void OnFactor(float factor) override;

    // Kept for Speed() alone; the tween itself runs by `duration`.
    float _speed = 0;
    COMPONENT(TweenRectPosition, TweenComponent);
};

// Between Euler angles.
class TweenRotation final : public TweenBetween<Vec3> {
public:
    TweenRotation() : TweenBetween(Vec3(1)) {}

    bool worldSpace = false;

private:
    Vec3 Read() override;
    void OnFactor(float factor) override;
    COMPONENT(TweenRotation, TweenComponent);
};

class TweenScale final : public TweenBetween<Vec3> {
public:
    TweenScale() : TweenBetween(Vec3(1)) {}

private:
    Vec3 Read() override;
    void OnFactor(float factor) override;
    COMPONENT(TweenScale, TweenComponent);
};

// Drives no property of the node: each sample is stored and passed to the callback.
class TweenValue final : public TweenBetween<float> {
public:
    TweenValue() : TweenBetween(0) {}

    // Also called for the sample that a reset makes, before any time has passed.
    Callback<float> deleValue;
    // Read returns this, so an end taken from the current value is the last one sampled.
    float value = 0;

private:
    float Read() override { return value; }
    void OnFactor(float factor) override;
    COMPONENT(TweenValue, TweenComponent);
};

// Starts its tweens afresh whenever it is enabled. Its positions are offsets from where the node then stands.
class TweenCombine final : public Component {
public:
    // Colour alone is on by default, and a part that is on still stays idle while its ends are
    // equal.
    bool useScale = false, usePosition = false, useRotat = false, useColor = true;
    // Each part has its own style, time and curve, so they need not end together.
    TweenStyle useScaleType = TweenStyle::PingPong, usePositionType = TweenStyle::PingPong;
    TweenStyle useRotatType = TweenStyle::PingPong, useColorType = TweenStyle::PingPong;
    Vec3 fromScale{1}, toScale{1};
    // One way only: at 1, a ping-pong takes 2 seconds there and back.
    float timeOfScaleOnce = 1;
    bool worldSpace = false;
    Vec3 fromPosition{0}, toPosition{0};
    float timeOfPositionOnce = 1;
    Vec3 fromAngle{0}, toAngle{0};
    float timeOfRotatOnce = 1;
    Color fromColor, toColor;
    float timeOfColorOnce = 1;
    TweenRenderType type = TweenRenderType::Material;
    // Overwrites the name in the colour tween whatever `type` is.
    std::string shaderColorName;
    Curve animationCurve_Position, animationCurve_Rotation, animationCurve_Scale, animationCurve_Color;

private:
    void OnEnable() override;
    COMPONENT(TweenCombine, Component);
};
