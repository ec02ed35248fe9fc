// A can that starts empty. The first match beside it paints it in that match's colour; after that only a match of the
// same colour beside it, or a direct hit, empties it, and then it breaks and counts for the goal. An empty can takes
// direct hits only from the boosters of the level.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class Skeleton;

class PaintCan final : public BarrierSprite, public IOneColorSideHitElement {
public:
    // 0 while empty, else the match colour (1 red ... 5 pink).
    int GetColor() const { return color; }

    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 0.26666668f; }
    bool IsCanbePreAttackState(bool isSide) const override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void OnPreSideRealAttackedElement(int atkedElementIndex, int matchColorType) override;
    float CollectedScale() const override { return 1; }
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    bool IgnoreAddWidget(PropellerAim aim) const override;
    void Breaked(int atkedElementIndex) override;
    void SetHp(int showHp) override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    void SetPaintColor(int paintColor);
    void SetColor(int matchColorType);

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    // Puts the real hit points back in step with the shown ones, less the hits booked on it.
    void TryFixHp();
    int FixedHp() const;
    bool IsBoosterHit() const;
    // A full can is left alone by planes, unless a cover or a surround over it is what they aim at.
    bool IsShieldedFromPlanes(PropellerAim aim) const;
    // The end of the last hit, once its delay is over.
    void BreakAfterHit(bool goalNeedsIt);
    void SetRandomColor();
    void PlayRenderColor();
    void PlayBrokenParticle(bool evenWhenEmpty);

    Ref<Skeleton> spineAnim;
    std::vector<Sprite> colorArr; // the empty can, then one for each colour
    int color = 0;
    bool openfix = true;
    int collectIndex = -1;

    COMPONENT(PaintCan, BarrierSprite);
};
