/*
 * Sends a pooled shadow picture along a collected piece's curve, and slides merging pieces
 * together. ElementShadowAnim borrows the shadow, dresses it, then starts Tilt and FlyAlong on it
 * with one shared time; the end of the flight gives the shadow back. The merge half starts its
 * moves and answers at once with their length, so waiting is up to the caller.
 */
#include "game/rewards/flight/BoardFlights.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/BezierU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/flex/jewel/FiveColorSprite.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

namespace ElementCollectAnimU {

void ElementShadowAnim(Ref<Node> collectElementObj, LevelCollectType collectType, Vec3 startPos, Vec3 controlPoint,
                       Vec3 endPos, float time, Sprite sprite) {
    const Ref<Node> shadow = TilePool::Instance()->GetCollectTargetShadowPool()->ApplyObject();
    const Ref<SpriteRenderer> picture = shadow ? shadow->GetComponent<SpriteRenderer>() : nullptr;
    if (!picture) return;
    if (sprite)
        picture->SetSprite(sprite);
    else
        ILevelLogic::Instance()->AddUnloadRes(
            ResU::LoadSpriteFromNotAtlas(picture, "ElementCollectTarget", Format("{0}", collectType)));

    shadow->SetParent(collectElementObj->Parent());
    shadow->SetPosition(collectElementObj->Position());
    shadow->SetLocalScale(collectType == LevelCollectType::JigsawPiece ? 0.82f : 0.62f);
    shadow->SetLayer(kFlightLayer);
    picture->SetSortingOrder(kFlightOrder - 1);
    Tilt(shadow, time);
    // The picture is cleared before the shadow goes back, so that the pool's next user does not
    // start with an old sprite.
    FlyAlong(shadow, startPos, controlPoint, endPos, time).OnComplete({picture, [picture] {
                                                                           picture->SetSprite({});
                                                                           ReturnToPool(picture->node);
                                                                       }});
}

Tween FlyAlong(Ref<Node> flier, Vec3 startPos, Vec3 controlPoint, Vec3 endPos, float time) {
    if (!flier) return nullptr;
    // Receives the eased progress, so the level's curve sets the pace while the path stays the
    // same.
    const auto place = [=](float t) {
        flier->SetPosition(BezierU::CalculateCubicBezierPoint(t, startPos, controlPoint, endPos));
    };
    return Tween::Float(0, 1, time, {flier, place})
        .SetEase(ILevelLogic::Instance()->ElementCollectAncu)
        .SetTarget(flier);
}

void Tilt(Ref<Node> flier, float time) {
    // The two parts add up to `time`: for 0.5 s it tips for 0.2 s and rights itself in 0.3 s.
    Tween::Sequence()
        .Append(Tween::Rotate(flier, {0, 0, -10}, 0.4f * time))
        .Append(Tween::Rotate(flier, Vec3(0), 0.6f * time))
        .SetTarget(flier);
}

}

namespace EffectMergeAnimU {

float OtherMaterialElementAnim_B(Ref<ElementSprite> mainMaterial, const ElementList& materialElementList) {
    constexpr float kPause = 3.0f / 60, kSlideTime = 13.0f / 60;
    for (const Ref<ElementSprite>& piece : materialElementList) {
        if (piece == mainMaterial || !piece.Is<FiveColorSprite>()) continue;
        if (CoverSpriteU::IsCover(piece->elementIndex) || SurroundSpriteU::IsSurround(piece->elementIndex)) continue;
        // The goal is read here once, so the main piece has to stay put during the slide.
        Tween::Move(piece->node, mainMaterial->node->Position(), kSlideTime).SetDelay(kPause);
    }
    // 16 frames of 60, about 0.27 s, answered even when no piece had to move.
    return kPause + kSlideTime;
}

void PreWarm() {
    for (const char* light : {"Total/EffectMergePointLight", "Total/EffectMergeLineLight"})
        FxPool::Instance()->SetCommonParticlePool("Assets/Res/Effects/Particle/Element/Terrain/", light, 1);
}

}
