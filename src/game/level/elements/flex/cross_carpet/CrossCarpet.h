// A rolled-up carpet that falls like a piece. Each hit unrolls it a little; the last rolls carpet out along its whole
// row and column, hitting what stands there, until a biscuit stops a roll.
#pragma once

#include "engine/core/Time.h"
#include "game/level/elements/flex/FlexSprite.h"

class Skeleton;

class CrossCarpet final : public FlexSprite, public IEarnElement {
public:
    // From the last hit to its leaving the board, and to the rolls setting out.
    static constexpr float kOpenTime = 0.26666668f;

    LevelCollectType earnElementCollectType() const override { return LevelCollectType::Carpet; }
    float RemoveDeleyDropTime() const override { return 0.28333333f; }
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void OnClick() override;
    // Nothing drops into that row of the board until `time`.
    static void PreLockRowDropTime(int row, Time::Moment time);

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void ShowSkeleton(std::string_view clip);
    void RestoreAfter(float seconds);
    void ShowSprite();

    Ref<Skeleton> spineAnimation;
    DelayHandle ltDescr; // shows the sprite again

    COMPONENT(CrossCarpet, FlexSprite);
};
