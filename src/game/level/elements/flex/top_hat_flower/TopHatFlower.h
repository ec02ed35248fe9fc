// A flower from the magic top hat: a bud that a hit opens, and a second hit picks.
#pragma once

#include "game/level/elements/flex/two_stage/TwoStagePiece.h"

class TopHatFlower final : public TwoStagePiece {
public:
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    float CollectedScale() const override { return 0.645f; }
    void PlayBreakParticle();

protected:
    Clips Names() const override { return {"Open", "", "Click2", "Click1"}; }
    void OnBreakingHit() override;
    void OnPreLoad(int count) override;

    COMPONENT(TopHatFlower, TwoStagePiece);
};
