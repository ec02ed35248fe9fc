/*
 * Picks one picture out of six for a corner piece and shifts the piece by half that picture's size
 * towards its corner.
 */
#include "game/level/elements/flex/snow_corner/SnowBack.h"

#include "engine/render/SpriteRenderer.h"

FIELDS(SnowBackCorner);

void SnowBackCorner::Reset() {
    for (const Ref<SpriteRenderer>& picture : Own())
        if (picture) picture->node->SetActive(false);
    node->SetActive(true);
}

void SnowBackCorner::Choose(bool side, bool upright, bool diagonal, float sx, float sy) {
    Reset();
    const Pictures own = Own();
    Ref<SpriteRenderer> chosen;
    // With neither straight neighbour the diagonal is ignored, so a lone cell and one touching
    // only at the corner look alike.
    if (!side && !upright)
        chosen = own[0];
    else if (side && upright)
        chosen = diagonal ? own[5] : own[4];
    else if (!diagonal)
        chosen = side ? own[2] : own[3];
    // One straight neighbour together with the diagonal selects nothing, so the piece stays
    // centred with its pictures hidden.
    if (!chosen) return node->SetLocalPosition({0, 0, 0});
    chosen->node->SetActive(true);
    const Rect bounds = chosen->WorldBounds();
    // For signs -1, -1 a picture of 0.5 by 0.5 lands at -0.25, -0.25.
    node->SetLocalPosition({sx * bounds.width / 2, sy * bounds.height / 2, 0});
}
FIELDS(SnowBackLeftDown, FIELD(noneObj), FIELD(leftDownObj), FIELD(leftObj), FIELD(downObj), FIELD(left_down_obj),
       FIELD(left_down_leftDown_obj));
FIELDS(SnowBackLeftUp, FIELD(noneObj), FIELD(leftUpObj), FIELD(leftObj), FIELD(upObj), FIELD(left_up_obj),
       FIELD(left_up_leftUp_obj));
FIELDS(SnowBackRightDown, FIELD(noneObj), FIELD(rightDownObj), FIELD(rightObj), FIELD(downObj), FIELD(right_down_obj),
       FIELD(right_down_rightDown_obj));
FIELDS(SnowBackRightUp, FIELD(noneObj), FIELD(rightUpObj), FIELD(rightObj), FIELD(upObj), FIELD(right_up_obj),
       FIELD(right_up_rightUp_obj));
