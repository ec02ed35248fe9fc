// A sheet of paper under 4 x 4 cells that folds in half with each hit, and at last flies off as a bird.
// It sits in no cell's ground slot: the board keeps it in `origamisDic`, and GroundSpriteU finds it there.
#pragma once

#include "engine/core/Time.h"
#include "game/level/board/layers/LayerSprites.h"

struct OrigamiConfig;

class Origami final : public GroundSprite, public ILargeElement {
public:
    std::vector<int> areaIndexList; // in the order in which they fold; the last is its own cell
    DirectionType direction{};

    // Lays the level's origami of that top-left cell.
    static Ref<Origami> Place(int leftUpIndex);
    void Init(const OrigamiConfig& config);
    // Its picture in the level editor: only turned the way it folds.
    void Init_Edit(const OrigamiConfig& config);
    using GroundSprite::Init;
    void SetHp(int showHp) override;
    void RemapFrame(GridIndexMap& shift) override;
    bool Contains(int tileIndex) const override { return showHp() > 0 && Covers(tileIndex, showHp()); }
    int GetRotateByDirection() const;

    // It takes no hit while it folds.
    bool IsCanbePreAttackState(bool isSide) const override;
    bool IsCanbeAttackState() const override;
    bool IsAttackable() const override { return showHp() > 0; }
    bool Attacked(bool isSpecial) override;
    using GroundSprite::Attacked;
    void ReduceHp() override {}
    void Collected() override;

    // Whether a plane may aim at that cell, once the sheet is down to `weightHp`.
    bool GridCanlock(int targetIndex, int weightHp) const;
    bool GridCanlock(int targetIndex) const { return GridCanlock(targetIndex, Hp()); }
    int GetWeightHp(PropellerAim aim) const override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    bool Covers(int tileIndex, int hitPoints) const;
    void PlayFoldParticle();
    void Finish();
    void ReleaseBird();

    Time::Moment nextHitTime = 0;

    COMPONENT(Origami, GroundSprite);
};

// ---- In the level editor ----
namespace OrigamiU {
// Every sheet of the edited level, drawn again over its square.
void UpdateSprite_Edit();
} // namespace OrigamiU
