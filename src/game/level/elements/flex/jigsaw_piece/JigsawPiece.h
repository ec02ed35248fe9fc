// A boxed jigsaw piece. The first hit opens the box; the second breaks it out, and the piece flies to a frame of the
// puzzle. The cell stays taken until the break has played.
#pragma once

#include "game/level/elements/flex/two_stage/TwoStagePiece.h"
#include "game/level/elements/layers/Jigsaw.h"

class JigsawPiece final : public TwoStagePiece, public IJigsawPiece {
public:
    static constexpr float kFragmentDelay = 13 / 60.0f;

    void SetHp(int showHp) override;
    // Its removal waits for the break.
    void Destroyed() override {}
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    float RemoveDeleyDropTime() const override { return 2 / 60.0f; }

protected:
    Clips Names() const override { return {"Hit_2", "Hit_1", "Click_2", "Click_1"}; }
    void OnOpeningHit() override;
    void OnBreakingHit() override;
    void OnPreLoad(int count) override;

    COMPONENT(JigsawPiece, TwoStagePiece);
};
