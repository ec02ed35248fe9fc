/*
 * Steps through sprites on scaled time, carrying the unused fraction in `t`; each enabling jumps
 * back to the start time.
 */
#include "game/core/display/SpriteAnim.h"

FIELDS(SpriteAnim, FIELD(sRender), FIELD(arr), FIELD(frame), FIELD(speed), FIELD(startTime), FIELD(delayTime));

void SpriteAnim::OnEnable() {
    if (!sRender) sRender = node->GetComponent<SpriteRenderer>();
    SetTime(std::max(startTime, 0.f));
}

void SpriteAnim::SetTime(float time) {
    const int whole = Math::FloorToInt(speed * time);
    t = speed * time - static_cast<float>(whole);
    Show(whole);
}

void SpriteAnim::OnUpdate() {
    const float step = Time::Delta() * speed;
    if (delayT < delayTime) {
        // The delay also runs on scaled time: at speed 2 a delayTime of 1 is over in half a
        // second.
        delayT += step;
        if (delayT < delayTime) return;
        t += delayT - delayTime;
    } else {
        t += step;
    }
    // A frame of 0 leaves here too, before the division.
    if (t * static_cast<float>(frame) <= 1) return;
    t -= 1.f / static_cast<float>(frame);
    Show(index + 1);
}

void SpriteAnim::Show(int spriteIndex) {
    const int len = static_cast<int>(arr.size());
    if (len == 0) return;
    // The second modulo brings negatives into range: -1 of 4 sprites gives 3.
    index = (spriteIndex % len + len) % len;
    if (sRender) sRender->SetSprite(arr[index]);
}
