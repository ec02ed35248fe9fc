// Small components that keep a view moving.
#pragma once

#include "engine/scene/Component.h"

class Image;

// Spins clockwise by `speed` degrees a frame, whatever the frame rate.
class Rotate : public Component {
public:
    int speed = 5;

private:
    void OnUpdate() override;

    COMPONENT(Rotate, Component);
};

// Turns an effect together with its particles.
class RotateParticle : public Component {
public:
    void Rotate(int z);

    COMPONENT(RotateParticle, Component);
};

// Swells and shrinks for as long as it is enabled.
class AnimationScale : public Component {
public:
    float scale = 1.2f;
    float speed = 0.5f; // seconds each way

protected:
    void OnEnable() override;
    void OnDisable() override;

    COMPONENT(AnimationScale, Component);
};

// Lets a clip's closing event stop the animator, which then costs nothing.
class AnimationEvent : public Component {
public:
    void IdleOver();

    COMPONENT(AnimationEvent, Component);
};

// Scrolls the pictures on and below its node, each wrapping round, by `speed` heights a second.
class ImageLoop : public Component {
public:
    float speed = 1;

protected:
    void OnStart() override;

private:
    void OnUpdate() override;

    std::vector<Ref<Image>> images;
    float offset = 0;

    COMPONENT(ImageLoop, Component);
};

// An item of a scene that plays a clip when it is selected.
class SceneUIItem : public Component {
public:
    virtual void Select();
    // From its start, on both layers. `animation` is one of AnimationClipName.
    virtual void Play(int animation);

    bool isFar = false;

    COMPONENT(SceneUIItem, Component);
};
