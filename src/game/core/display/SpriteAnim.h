// A flip-book of sprites. It advances at most one a frame, so a slow device plays it slower instead of skipping.
#pragma once

#include "engine/render/SpriteRenderer.h"

class SpriteAnim : public Component {
public:
    // Shows the sprite of index `speed` x `time`, wrapping round.
    void SetTime(float time);
    // Holds the first sprite that long, once in the component's life.
    void SetDelay(float seconds) { delayTime = seconds; }

    Ref<SpriteRenderer> sRender;
    std::vector<Sprite> arr;
    int frame = 60; // sprites a second
    float speed = 1;
    float startTime = 0;
    float delayTime = 0;

protected:
    void OnEnable() override;

private:
    void OnUpdate() override;
    void Show(int spriteIndex);

    int index = 0;
    float t = 0;
    float delayT = 0;

    COMPONENT(SpriteAnim, Component);
};
