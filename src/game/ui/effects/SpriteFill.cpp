/*
 * FillIn and FillOut run a routine on the host that each frame turns the followed node's position
 * into a fraction of the sprite, which FillSet writes as a threshold in texture coordinates.
 * Starting and resetting both stop the earlier routine first, as it would go on writing the same
 * properties.
 */
#include "game/ui/effects/SpriteFill.h"

FIELDS(SpriteFill, FIELD(spriteRenderer));

namespace {

bool IsStraightFill(DirectionType dir) { return dir >= DirectionType::Up && dir <= DirectionType::Right; }

}

void SpriteFill::OnCreate() {
    if (!spriteRenderer) spriteRenderer = node->GetComponent<SpriteRenderer>();
    // This copy has the fill switched off, and is what ResetSpriteRenderer puts back.
    propertyBlock = spriteRenderer->Properties();
    propertyBlock.SetInt("_FillType", 0);
    propertyBlock.SetFloat("_FillAmount", 0);
}

void SpriteFill::FillIn(Ref<Component> host, DirectionType dir, Ref<Node> posTran, float time) {
    Start(host, {4, 1, 5, 8}, dir, posTran, time);
}

void SpriteFill::FillOut(Ref<Component> host, DirectionType dir, Ref<Node> posTran, float time) {
    Start(host, {3, 2, 6, 7}, dir, posTran, time);
}

void SpriteFill::Start(Ref<Component> host, const FillCodes& codes, DirectionType dir, Ref<Node> posTran, float time) {
    fillRoutine.Stop();
    if (IsStraightFill(dir)) {
        spriteRenderer->Properties().SetInt("_FillType", codes[static_cast<int>(dir) - 1]);
        spriteRenderer->Properties().SetFloat("_FillAmount", 0);
    }
    fillRoutine = host->StartRoutine(Follow(dir, posTran, time));
}

Routine SpriteFill::Follow(DirectionType dir, Ref<Node> posTran, float time) {
    // The body runs once even when time is zero, and the last FillSet completes the fill wherever
    // the point stopped.
    do {
        if (IsStraightFill(dir) && posTran) FillSet(dir, FractionAt(dir, posTran->Position()));
        co_await NextFrame();
        time -= Time::Delta();
    } while (time > 0);
    FillSet(dir, 1);
}

// How much of the sprite lies beyond the point, in the direction of travel.
float SpriteFill::FractionAt(DirectionType dir, Vec3 point) const {
    const Rect bounds = spriteRenderer->WorldBounds();
    const Vec2 way = QVEnumU::ToVector3(dir);
    const float extent = glm::dot(bounds.Size(), glm::abs(way));
    // For a sprite 2 wide centred on 0 and a way of (1, 0), a point at 0.5 gives -0.5 / 2 + 0.5 =
    // 0.25.
    return extent > 0 ? Math::Clamp01(glm::dot(bounds.Center() - Vec2(point), way) / extent + 0.5f) : 1;
}

void SpriteFill::FillSet(DirectionType dir, float f) {
    const Rect uv = spriteRenderer->GetSprite() ? spriteRenderer->GetSprite().Uv() : Rect{0, 0, 1, 1};
    // The sprite may cover only part of its texture, so the fraction is mapped into that part.
    // With u from 0.25 to 0.5, Left runs from 0.25 to 0.5, while Right, measured from the opposite
    // edge, runs from 0.5 to 0.75.
    float threshold = f;
    switch (dir) {
    case DirectionType::Up: threshold = 1 - uv.Max().y + uv.height * f; break;
    case DirectionType::Down: threshold = uv.y + uv.height * f; break;
    case DirectionType::Left: threshold = uv.x + uv.width * f; break;
    case DirectionType::Right: threshold = 1 - uv.Max().x + uv.width * f; break;
    default: break;
    }
    spriteRenderer->Properties().SetFloat("_FillAmount", threshold);
}

void SpriteFill::ResetSpriteRenderer(Ref<Component>) {
    fillRoutine.Stop();
    if (spriteRenderer) spriteRenderer->Properties() = propertyBlock;
}
