// A tank of three by three cells in two stages. First its minnows: every cell a clearing reaches knocks one out, side
// hits included. With the last one out the tank breaks and a whale swims in, which takes five effect hits, one per
// clearing. The last takes the tank away and counts it for its goal.
#pragma once

#include "game/level/elements/large/LargeSprite.h"

class Animator;
class Skeleton;

class WhaleBox final : public LargeSprite {
public:
    static constexpr int kWhaleHp = 5;

    void ReduceHp() override;
    bool IsCanBeSide() const override { return !_isBreakAllMinnow || Hp() > kWhaleHp; }
    bool isSideAtkRemoveDuplicate() const override { return _isBreakAllMinnow || Hp() <= kWhaleHp; }
    bool isAtkRemoveDuplicate() const override { return _isBreakAllMinnow || Hp() <= kWhaleHp; }
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    bool IsCanbePreAttackState(bool isSide) const override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override { MarkAndReturnToPool(); }
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int showHp) override;

    bool IsWhaleStage() const { return _isBreakAllMinnow; }
    bool IsWhaleEntering() const { return _isPlayingWhaleEnterAnim; }
    // The minnows to be seen: none once the whale has come.
    int MinnowsShown() const;
    // Its picture in the level editor: the waves under the minnows narrowed to the tank.
    void InitInEdit();

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int count) override { LargeSprite::PreLoadCollect(6 * count); }

private:
    void InitWhaleHp();
    void InitMinnowHp();
    void Shake();
    void ShakeByAttack();
    void PlayMinnowsWaveAnim();
    void PlayWhaleEnterAnim();
    void PlayWhaleBeAttacked();
    void ShowWhaleSkin();

    Ref<Animator> _minnowFrameAnimator;
    std::vector<Ref<Node>> _minnowList; // minnow 0 goes first
    Ref<Animator> _whaleFrameAnimator;
    std::vector<Ref<Animator>> _minnowWaveAnimators;
    Ref<Animator> _whaleWaveAnimator;
    Ref<Node> _whaleObj, _minnowObj;
    Ref<Skeleton> _whaleSkeleton, _whaleHpSkeleton;
    Ref<Node> _electricEffect;
    std::vector<Ref<Node>> _whaleBrokenPosList; // where the hit that leaves k hit points shows, at k - 1
    std::vector<Ref<Animator>> _minnowAnimators;
    bool _isBreakAllMinnow = false;
    bool _isPlayingWhaleEnterAnim = false;
    bool _stopReduceHpFlag = false;

    COMPONENT(WhaleBox, LargeSprite);
};

// ---- In the level editor ----
namespace WhaleBoxU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace WhaleBoxU
