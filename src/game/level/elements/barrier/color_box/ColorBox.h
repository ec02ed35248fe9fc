// A crate in one of the five piece colours. Only a match of its colour beside it takes a hit point; a special, a
// booster or an effect always does.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class ColorBox final : public BarrierSprite {
public:
    // The colour of its row, which the matches beside it must have.
    int ColorType() const { return excel->MatchColorType; }

    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Init(int elementIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void OnClick() override;
    void SetHp(int showHp) override;

    // Takes the code and, unless it is None, the starting strength that the level gives its cell.
    void SetSpriteAndVoId(BarrierElementType type, ColorBoxHpType hpType);
    void PlayBigAnimation();

protected:
    void OnPreLoad(int count) override;

private:
    int beAttackedCount = 0; // always the row's hit points less the shown ones

    COMPONENT(ColorBox, BarrierSprite);
};
