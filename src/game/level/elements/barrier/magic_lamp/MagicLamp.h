// Magic lamps stand in groups, as key cabinets do, and share their frame. Each shows a colour, and only a match of that
// colour beside it hits it (a special or a booster hits it whatever its colour). By its group's type the colour stays,
// or steps on after every move with a cross-fade. A spent lamp shows a broken picture and waits for its group.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class SnowBackLeftUp;
class SnowBackRightUp;
class SnowBackLeftDown;
class SnowBackRightDown;
class SpliceNeighbors;

class MagicLamp final : public BarrierSprite,
                        public IStepChangeElement,
                        public IGroupElement,
                        public ILargeElement,
                        public ISplice {
public:
    static constexpr float ColorChangeDuration = 0.4f;
    static int ToMatchColorType(MagicLampColor color);

    Ref<SnowBackLeftUp> backLeftUp;
    Ref<SnowBackRightUp> backRightUp;
    Ref<SnowBackLeftDown> backLeftDown;
    Ref<SnowBackRightDown> backRightDown;
    Ref<SpriteRenderer> sprite1; // the colour it shows
    Ref<SpriteRenderer> sprite2; // the next one, faded in over it during a change
    int groupIdx = -1;
    MagicLampType type{};
    MagicLampColor color{};
    bool isColorChanging = false;
    std::vector<MagicLampColor> colorList;
    int curColorIndex = -1;

    int MagicColorType() const { return ToMatchColorType(color); }

    void ApplyConfig(int tileIndex);
    void RebuildColorList();
    MagicLampColor GetNextColor() const;
    void AdvanceToNextColor();
    void StopColorChange();
    void StopShake();
    void PlayShake(float delay);
    void DestoryByGroup();
    void Refresh() override;
    void Refresh(const SpliceNeighbors& around);

    void Init(int tileIndex) override;
    void UpdateElementSprite() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void SideAttacked2(int atkedElementIndex, int matchColorType, int matchColorType2) override;
    void Destroyed() override;
    float CollectedScale() const override { return 0.52f; }
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void OnSetHidden(bool hide) override;
    void SetHp(int savedShowHp) override;

    GroupDestroyedType destroyedType() const override { return GroupDestroyedType::BreakAllDestroyed; }
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;
    void RefreshWhenStep(bool) override {}
    void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    Ref<Node> GetShakeTarget() const;
    void ShowColor(Ref<SpriteRenderer> renderer, std::string_view picture);
    static void SetSpriteAlpha(Ref<SpriteRenderer> renderer, float alpha);

    COMPONENT(MagicLamp, BarrierSprite);
};

namespace MagicLampU {
void CheckAllMagicLampDestroyByGroup(int groupIdx, float delay);
inline void ShakeAllMagicLampByGroup(int) {}
}
