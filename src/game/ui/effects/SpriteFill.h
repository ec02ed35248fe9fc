// Reveals or hides a world sprite behind a point that moves across it, as a toy rolls out of its conveyor.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/core/DirectionType.h"

class SpriteFill : public Component {
public:
    // Follows `posTran` for `time` seconds, then finishes. The routine runs on `host`.
    void FillIn(Ref<Component> host, DirectionType dir, Ref<Node> posTran, float time);
    void FillOut(Ref<Component> host, DirectionType dir, Ref<Node> posTran, float time);
    // Sets the edge at a fraction of the sprite.
    void FillSet(DirectionType dir, float f);
    // Shows the whole sprite again.
    void ResetSpriteRenderer(Ref<Component> host = {});

    Ref<SpriteRenderer> spriteRenderer;

protected:
    void OnCreate() override;

private:
    // Fill codes for up, down, left and right.
    using FillCodes = std::array<int, 4>;

    void Start(Ref<Component> host, const FillCodes& codes, DirectionType dir, Ref<Node> posTran, float time);
    Routine Follow(DirectionType dir, Ref<Node> posTran, float time);
    float FractionAt(DirectionType dir, Vec3 point) const;

    MaterialProperties propertyBlock; // as the template made them
    RoutineHandle fillRoutine;

    COMPONENT(SpriteFill, Component);
};
