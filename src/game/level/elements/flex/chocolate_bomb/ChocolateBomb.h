// A chocolate bomb: a falling obstacle of several shells. Each hit cracks one; when the last goes, the bomb inside is
// lit, falls as far as it still can, and then blows up the 3x3 square round its cell. From the last hit until it has
// gone it keeps swapping locked and the board busy, and neither planes nor bookings aim at it.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class Skeleton;
class MapGrid;

class ChocolateBomb final : public FlexSprite {
public:
    static constexpr float kExplodeTime = 19 / 30.0f;

    void MarkAndReturnToPool() override;
    bool IsCanBeAttack() const override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 4 / 15.0f; }
    bool IgnoreCheckHpState() const override { return IsLit(); }
    bool stateCanDrop() const override { return !_hasExploded; }
    void DebugHp() override;
    bool IsCanbePreAttackState(bool isSide) const override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    // Forced removal: it goes off at once, without waiting to fall.
    void Destroyed() override;
    // Counted once, when its blast has finished; nothing flies.
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void PlayMoveEndAnim() override;
    // A saved 0 means that it was lit: it goes off again right after the board is built.
    void SetHp(int showHp) override;

    bool IsPendingExplode() const { return _pendingExplode; }
    bool HasExploded() const { return _hasExploded; }

    // Goes off now, unless it can still fall (or `skipDropWait`).
    void ExplodeAround(bool skipDropWait);
    bool ShouldWaitDropBeforeExplode() const;
    static bool CanDropVertically(const MapGrid* grid, const MapGrid* nextGrid);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnPreLoad(int count) override;

private:
    bool IsLit() const { return _pendingExplode || _hasExploded; }
    void FinishExplode(int explodeIndex, Vec3 explodePos);
    void ClearDropOccupancy(int tileIndex);
    void HoldBoardBusy();
    void ReleaseBoardBusy();
    void ResumeExplodeFromCache();
    void RaiseHpForPendingDrop();
    void ShowBomb();
    void PlayBombAnim();
    void ResetBombSpinePose();
    void PlayHitParticle();
    void PlayClickSound();

    Ref<Skeleton> _bombSpine;
    Ref<Node> _sparkFx;
    Ref<Node> body; // the shells, hidden once the bomb shows
    bool _pendingExplode = false;
    bool _hasExploded = false;
    bool _boostedHpForPendingDrop = false;
    bool _holdingBoardBusy = false;
    bool _allowCollect = false;
    bool _hasCollected = false;

    COMPONENT(ChocolateBomb, FlexSprite);
};
