// A hen on an empty nest that cannot be hit until the henhouse of its pair sends it an egg. Then it shows the egg at
// two hit points and the chick at one; the last hit sends the chick to the goal.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class Skeleton;
class TrackEntry;

class Chicken final : public BarrierSprite, public ILargeElement {
public:
    Ref<Skeleton> _skeletonAnim;
    Ref<Node> _staticRoot; // the still picture, below the high tier
    Ref<Node> _chick;
    Ref<Node> _egg;

    static constexpr const char* ClickAnimsByHp[] = {"", "Click1", "Click2", "Click3"};
    static constexpr const char* IdleAnimsByHp[] = {"", "idle1", "idle2", "idle3"};

    int PairId() const { return pairId; }
    bool IsEmpty() const { return isEmpty; }
    void SetPairId(int value) { pairId = value; }
    void SetIsEmpty(bool value);
    // The henhouse: an egg has been sent, and has landed.
    void BeginEgg() { ++_pendingEggs; }
    void LandEgg();

    void Init(int elementIndex) override;
    // In the level editor: the pair number shown, and the record's pair and nest taken.
    void Init_Edit(int tileIndex, Ref<Node> elementObj) override;
    bool IsCanBeAttack() const override { return !isEmpty && BarrierSprite::IsCanBeAttack(); }
    void PlayBeAttackedSound() override;
    bool IsFrameReady() const override { return BarrierSprite::IsFrameReady() && _pendingEggs <= 0; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int showHp) override;
    bool IsLastBlood(int gridIndex, PropellerAim aim) override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    void PlayIdleAnim();
    void PlayHitAnim();

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    static constexpr int _randMaxFrame = 210;

    int AnimationIndex() const { return isEmpty ? 3 : showHp() < 2 ? 1 : 2; }
    void ShowSkeleton(bool show);
    void LoopIdleAfter(TrackEntry* entry, int index);
    void PlayAttackedParticle();
    void PlayAttackedAnim();
    void PlayClickAnim();
    void PlayClickSound();
    void SyncConfigIsEmpty(bool value) const;

    int _pendingEggs = 0;
    int pairId = 0;
    bool isEmpty = true;

    COMPONENT(Chicken, BarrierSprite);
};

namespace ChickenU {
// ---- In the level editor ----
// A chicken record outlives no chicken: a cell that was one and becomes anything else loses it.
void SyncRemoveConfigWhenReplaced_Edit(int tileIndex, BarrierElementType previousBarrierType,
                                       BarrierElementType newBarrierType);
// A new chicken, or the pair number of the one on the cell.
void Add_Edit(int tileIndex, uint8_t pairId);
void Remove_Edit(int tileIndex);
// The chicken's pair number on its picture, in blue.
void ShowPairIdMark_Edit(Ref<Node> chickenObj, int elementIndex);
// A fresh level: every chicken takes its pair and its nest from the level.
void ApplyPairId();
}
